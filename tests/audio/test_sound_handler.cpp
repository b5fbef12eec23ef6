#include <gtest/gtest.h>

#include "app/game.h"
#include "app/globals.h"
#include "app/scene_handler.h"
#include "audio/audio_fixture.h"
#include "player/config.h"
#include "match3/scene_match3.h"
#include "sound/sound_handler.h"

namespace {

using H = mivoTSoundHandler;

// A clean game in the main menu, a constant looping track "hum.wav" of
// +10000 left and -10000 right, and effects at full volume.
class SoundHandlerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    g_resetGame();
    g_currentScene = SCENE_MAINMENU;
    g_previousScene = SCENE_LOADSCREEN;
    sceneHandler.FaderColor = 256;
    sceneHandler.FaderShow = SCENE_MAINMENU;
    g_config.soundlaut = 280;
    g_config.musiklaut = g_config.musiklautsoll = 280;
    WriteBytes(At("data/music/hum.wav"), WavBytes(Constant(500, 10000, -10000)));
  }
  void TearDown() override {
    g_resetGame();
    AudioTest::TearDown();
  }

  // The left sample of the next frame the mixer gives.
  static int Next() { return Mix(1)[0]; }
};

// --- effects -----------------------------------------------------------------

TEST_F(SoundHandlerTest, AnEffectStartsOncePerFrame) {
  soundHandler._sound[H::SOUND_MATCH] = SoundOf(Constant(4000, 1000, 1000));
  soundHandler._sound[H::SOUND_BOMB] = SoundOf(Constant(4000, 1000, 1000));
  soundHandler.PlayS(H::SOUND_MATCH, 512);
  soundHandler.PlayS(H::SOUND_MATCH, 100);
  EXPECT_EQ(ChannelsInUse(), 1);
  soundHandler.PlayS(H::SOUND_BOMB, 512);  // another identifier is another sound
  EXPECT_EQ(ChannelsInUse(), 2);
  soundHandler.sounds();
  soundHandler.PlayS(H::SOUND_MATCH, 512);
  EXPECT_EQ(ChannelsInUse(), 3);
}

struct EffectVolumeCase {
  int soundlaut;
  int level;  // of a 10000 sample
};
void PrintTo(const EffectVolumeCase& c, std::ostream* os) { *os << "soundlaut " << c.soundlaut; }

class SoundHandlerEffectVolume : public SoundHandlerTest, public ::testing::WithParamInterface<EffectVolumeCase> {};

TEST_P(SoundHandlerEffectVolume, FollowsTheSetting) {
  g_config.soundlaut = GetParam().soundlaut;
  soundHandler._sound[H::SOUND_MATCH] = SoundOf(Constant(100, 10000, 10000));
  soundHandler.PlayS(H::SOUND_MATCH, 512);
  EXPECT_NEAR(Next(), GetParam().level, 1);
  EXPECT_EQ(ChannelsInUse(), GetParam().level > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundHandlerEffectVolume,
                         ::testing::Values(EffectVolumeCase{0, 0}, EffectVolumeCase{10, 0},
                                           EffectVolumeCase{11, 10000 * 11 / 280}, EffectVolumeCase{140, 5000},
                                           EffectVolumeCase{280, 10000}));

TEST_F(SoundHandlerTest, TheScreenXPlacesTheEffect) {
  soundHandler._sound[H::SOUND_MATCH] = SoundOf(Constant(100, 10000, 10000));
  struct {
    float x;
    int order;  // -1 left louder, 0 centred, +1 right louder
  } const cases[] = {{0, -1}, {300, -1}, {512, 0}, {700, 1}, {1024, 1}};
  for (const auto& c : cases) {
    ShutdownAudio();
    soundHandler.sounds();
    soundHandler.PlayS(H::SOUND_MATCH, c.x);
    Samples out = Mix(1);
    EXPECT_EQ((out[1] > out[0]) - (out[0] > out[1]), c.order) << "x = " << c.x;
    EXPECT_GT(std::min(out[0], out[1]), 0) << "x = " << c.x << ": a side went silent";
  }
}

TEST_F(SoundHandlerTest, IdentifiersWithoutASoundPlayNothing) {
  for (int id : {0, H::SOUND_WIN, H::SOUND_MATCH, H::_NUM_SOUNDS + 1, -3}) soundHandler.PlayS(id, 512);
  EXPECT_EQ(ChannelsInUse(), 0);
  EXPECT_TRUE(Silent(Mix(16)));
}

// --- music volume ----------------------------------------------------------

struct RampCase {
  int from, target;
  int settle;  // the value it ends on
  int frames;  // sounds() calls until it first gets there
};
void PrintTo(const RampCase& c, std::ostream* os) { *os << c.from << " to " << c.target; }

class SoundHandlerRamp : public SoundHandlerTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(SoundHandlerRamp, MovesFiveAFrameAndSettlesOnItsGrid) {
  g_config.musiklaut = GetParam().from;
  g_config.musiklautsoll = GetParam().target;
  int reached = -1;
  for (int frame = 1; frame <= 40; ++frame) {
    soundHandler.sounds();
    if (reached < 0 && g_config.musiklaut == GetParam().settle) reached = frame;
  }
  EXPECT_EQ(g_config.musiklaut, GetParam().settle);
  EXPECT_EQ(reached, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Targets, SoundHandlerRamp,
                         ::testing::Values(RampCase{140, 100, 100, 8}, RampCase{140, 153, 150, 2},
                                           RampCase{160, 153, 150, 2}, RampCase{140, 8, 0, 1},
                                           RampCase{0, 140, 140, 28}, RampCase{0, 9, 0, 1}));

TEST_F(SoundHandlerTest, TheMusicVolumeFollowsTheRamp) {
  g_config.musiklaut = 140;
  g_config.musiklautsoll = 100;
  ASSERT_EQ(soundHandler.play_music(u"hum.wav"), 1);
  EXPECT_EQ(ChannelPlaying(soundHandler.musicChannel), 0) << "cued, not started";
  soundHandler.sounds();
  EXPECT_EQ(ChannelPlaying(soundHandler.musicChannel), 1);
  EXPECT_NEAR(Next(), 10000 * 135 / 280, 1);
  for (int i = 0; i < 7; ++i) soundHandler.sounds();
  EXPECT_NEAR(Next(), 10000 * 100 / 280, 1);
}

struct FadeCase {
  const char* name;
  int current, target, previous, winrun;
  bool fades;
};
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class SoundHandlerFade : public SoundHandlerTest, public ::testing::WithParamInterface<FadeCase> {};

// Half-way through a fade the music plays at half level, unless the change
// is one during which it plays on.
TEST_P(SoundHandlerFade, AppliesTheFaderUnlessTheMusicPlaysOn) {
  ASSERT_EQ(soundHandler.play_music(u"hum.wav"), 1);
  g_currentScene = GetParam().current;
  g_previousScene = GetParam().previous;
  sceneHandler.FaderShow = GetParam().target;
  sceneHandler.FaderColor = 128;
  g_sceneMatch3._winrun = GetParam().winrun;
  soundHandler.sounds();
  EXPECT_NEAR(Next(), GetParam().fades ? 5000 : 10000, 1);
}

const FadeCase kFades[] = {
    {"loading_screen", SCENE_LOADSCREEN, SCENE_MAINMENU, SCENE_INTRO, 0, false},
    {"menu_to_roadmap", SCENE_MAINMENU, SCENE_ROADMAP, SCENE_LOADSCREEN, 0, false},
    {"roadmap_to_menu", SCENE_ROADMAP, SCENE_MAINMENU, SCENE_MATCH3, 0, false},
    {"menu_after_roadmap", SCENE_MAINMENU, SCENE_MAINMENU, SCENE_ROADMAP, 0, false},
    {"roadmap_after_menu", SCENE_ROADMAP, SCENE_ROADMAP, SCENE_MAINMENU, 0, false},
    {"won_level_to_roadmap", SCENE_MATCH3, SCENE_ROADMAP, SCENE_ROADMAP, 1, false},
    {"lost_level_to_roadmap", SCENE_MATCH3, SCENE_ROADMAP, SCENE_ROADMAP, 0, true},
    {"roadmap_to_level", SCENE_ROADMAP, SCENE_MATCH3, SCENE_MATCH3, 0, true},
    {"story_to_level", SCENE_STORY, SCENE_MATCH3, SCENE_ROADMAP, 0, true},
    {"menu_to_story", SCENE_MAINMENU, SCENE_STORY, SCENE_LOADSCREEN, 0, true},
    {"level_to_menu", SCENE_MATCH3, SCENE_MAINMENU, SCENE_ROADMAP, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Changes, SoundHandlerFade, ::testing::ValuesIn(kFades),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundHandlerTest, NothingHappensDuringTheIntro) {
  ASSERT_EQ(soundHandler.play_music(u"hum.wav"), 1);
  g_currentScene = SCENE_INTRO;
  g_config.musiklaut = 100;
  g_config.musiklautsoll = 140;
  soundHandler.soundplaying[H::SOUND_MATCH] = 1;
  soundHandler.sounds();
  EXPECT_EQ(g_config.musiklaut, 100);
  EXPECT_EQ(soundHandler.soundplaying[H::SOUND_MATCH], 1);
  EXPECT_EQ(ChannelPlaying(soundHandler.musicChannel), 0);
}

// --- music track -----------------------------------------------------------

TEST_F(SoundHandlerTest, PausedMusicResumesOnlyOnceTheGameRuns) {
  ASSERT_EQ(soundHandler.play_music(u"hum.wav"), 1);
  soundHandler.sounds();
  ASSERT_EQ(ChannelPlaying(soundHandler.musicChannel), 1);
  soundHandler.pauseMusic();
  g_paused = 1;
  for (int i = 0; i < 3; ++i) soundHandler.sounds();
  EXPECT_EQ(ChannelPlaying(soundHandler.musicChannel), 0);
  EXPECT_TRUE(Silent(Mix(64)));
  g_paused = -1;
  soundHandler.sounds();
  EXPECT_EQ(ChannelPlaying(soundHandler.musicChannel), 1);
}

TEST_F(SoundHandlerTest, PlayingTheSameTrackAgainStartsItOver) {
  WriteBytes(At("data/music/ramp.ogg"), WavBytes(Ramp(1000)));  // found by its contents, not its name
  ASSERT_EQ(soundHandler.play_music(u"ramp.ogg"), 1);
  soundHandler.sounds();
  Mix(300);
  ASSERT_EQ(soundHandler.play_music(u"ramp.ogg"), 1);
  soundHandler.sounds();
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(ChannelsInUse(), 1);
  EXPECT_EQ(soundHandler.akttitle, u"ramp.ogg");
}

TEST_F(SoundHandlerTest, AMissingTrackLeavesTheMusicSilent) {
  ASSERT_EQ(soundHandler.play_music(u"hum.wav"), 1);
  soundHandler.sounds();
  EXPECT_EQ(soundHandler.play_music(u"gone.ogg"), 0);
  soundHandler.sounds();
  EXPECT_EQ(soundHandler.music, nullptr);
  EXPECT_EQ(soundHandler.akttitle, u"gone.ogg");
  EXPECT_TRUE(Silent(Mix(64)));
  EXPECT_TRUE(Logged("data/music/gone.ogg"));
}

TEST_F(SoundHandlerTest, QuittingOrResettingTheGameReleasesEveryChannel) {
  ASSERT_EQ(soundHandler.play_music(u"hum.wav"), 1);
  soundHandler.sounds();
  soundHandler.stopAll();
  EXPECT_EQ(ChannelsInUse(), 0);

  ASSERT_EQ(soundHandler.play_music(u"hum.wav"), 1);
  soundHandler.sounds();
  g_resetGame();  // the handler is put back as constructed; its loop must not go on alone
  EXPECT_EQ(ChannelsInUse(), 0);
  EXPECT_EQ(soundHandler.musicChannel, nullptr);
  soundHandler.stopAll();
  soundHandler.pauseMusic();
}

// --- the sound table -----------------------------------------------------------

class SoundHandlerTable : public SoundHandlerTest {
 protected:
  void Provide(std::initializer_list<const char*> files) {
    for (const char* f : files) WriteBytes(At(std::string("data/sound/") + f), WavBytes(Constant(50, 100, 100)));
  }
};

TEST_F(SoundHandlerTable, LoadsEveryRowOnItsOwn) {
  Provide({"button1.ogg", "bell1.ogg", "pustart.ogg", "explosion2.wav"});
  soundHandler.init_sound();
  EXPECT_EQ(soundHandler.soundpossible, 1);
  ASSERT_NE(soundHandler._sound[H::SOUND_BUTTON1], nullptr);
  // Rows that share a file still get sounds of their own.
  ASSERT_NE(soundHandler._sound[H::SOUND_DO2], nullptr);
  EXPECT_NE(soundHandler._sound[H::SOUND_DO2], soundHandler._sound[H::SOUND_PUZZLEMATCH]);
  for (int id : {H::SOUND_PU_REMOVELINE_START, H::SOUND_PU_REMOVESAMEITEMS_START, H::SOUND_PU_REPLACEALLITEMS_START}) {
    ASSERT_NE(soundHandler._sound[id], nullptr) << id;
    EXPECT_NE(soundHandler._sound[id], soundHandler._sound[H::SOUND_PUSTART]) << id;
  }
  ASSERT_NE(soundHandler._sound[H::SOUND_PU_THROWEXPLOSIVE_START], nullptr);
  EXPECT_NE(soundHandler._sound[H::SOUND_PU_THROWEXPLOSIVE_START], soundHandler._sound[H::SOUND_EXPLOSION2]);
  // Effects are played once; missing files and the rows without one stay empty.
  EXPECT_FALSE(soundHandler._sound[H::SOUND_BUTTON1]->loop);
  EXPECT_EQ(soundHandler._sound[H::SOUND_MARK1], nullptr);
  EXPECT_TRUE(Logged("data/sound/mark1.ogg"));
  for (int id : {H::SOUND_WIN, H::SOUND_FLASH, H::SOUND_DOOR, H::SOUND_HEHE}) {
    EXPECT_EQ(soundHandler._sound[id], nullptr) << id;
    EXPECT_EQ(H::_soundFile(id), nullptr) << id;
  }
  EXPECT_NE(soundHandler.musicChannel, nullptr);
  EXPECT_NE(soundHandler.soundChannel, nullptr);
  EXPECT_EQ(ChannelsInUse(), 0);
}

TEST_F(SoundHandlerTable, WithoutTheTestSoundNothingIsLoaded) {
  Provide({"bell1.ogg", "pustart.ogg"});
  soundHandler.init_sound();
  EXPECT_EQ(soundHandler.soundpossible, 0);
  for (int id = 1; id <= H::_NUM_SOUNDS; ++id) EXPECT_EQ(soundHandler._sound[id], nullptr) << id;
  soundHandler.PlayS(H::SOUND_DO2, 512);
  EXPECT_TRUE(Silent(Mix(16)));
}

}  // namespace
