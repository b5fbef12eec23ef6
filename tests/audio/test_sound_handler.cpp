/*
 * Tests the game's sound handler against the mixer fixture through shared global state: g_config
 * volumes, the current and previous scene, sceneHandler's target scene and fadeBrightness, and
 * g_paused. PlayEffect starts an effect at most once per identifier per frame. PlayMusic only cues
 * a track; UpdateFrame, called once per game frame, starts the cued music, ramps the music volume,
 * applies the scene fader and looks again for a missing track. InitSounds loads the sound table
 * and reports through soundAvailable whether anything loaded. The fixture resets the game before
 * and after each test, so the handler's state does not carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/globals.h"
#include "engine/scene_handler.h"
#include "audio/audio_fixture.h"
#include "player/config.h"
#include "sound/sound_handler.h"

namespace {

using H = SoundHandler;

// A clean game in the main menu, a constant looping track "hum.wav" of
// +10000 left and -10000 right, and effects at full volume.
class SoundHandlerTest : public AudioTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, so the game reset below already finds the audio fixture in
    // place.
    AudioTest::SetUp();
    g_resetGame();
    g_currentScene = kSceneMainMenu;
    g_previousScene = kSceneLoading;
    // 256 means no fade, and a target scene equal to the current one means no scene change is
    // under way; 128 gives half level in the fade tests.
    sceneHandler.fadeBrightness = 256;
    sceneHandler.targetScene = kSceneMainMenu;
    // 280 is full level: with a 10000 sample, the tests expect 10000 * volume / 280.
    g_config.effectsVolume = 280;
    g_config.currentMusicVolume = g_config.musicVolume = 280;
    WriteBytes(At("data/music/hum.wav"), WavBytes(Constant(500, 10000, -10000)));
  }
  void TearDown() override {
    // The game is reset before the base fixture is torn down, so the handler's channels are
    // released first.
    g_resetGame();
    AudioTest::TearDown();
  }

  // The left sample of the next frame the mixer gives.
  static int Next() { return Mix(1)[0]; }
};

// --- effects -----------------------------------------------------------------

TEST_F(SoundHandlerTest, AnEffectStartsOncePerFrame) {
  // Both effects last 4000 frames, so they are all still in use when the channels are counted.
  soundHandler.effectSounds[H::kSoundMatch] = SoundOf(Constant(4000, 1000, 1000));
  soundHandler.effectSounds[H::kSoundBomb] = SoundOf(Constant(4000, 1000, 1000));
  soundHandler.PlayEffect(H::kSoundMatch, 512);
  // A second request in the same frame is ignored, even at a different x.
  soundHandler.PlayEffect(H::kSoundMatch, 100);
  EXPECT_EQ(ChannelsInUse(), 1);
  soundHandler.PlayEffect(H::kSoundBomb, 512);  // another identifier is another sound
  EXPECT_EQ(ChannelsInUse(), 2);
  // A new frame allows kSoundMatch again; the first one is still playing, hence 3.
  soundHandler.UpdateFrame();
  soundHandler.PlayEffect(H::kSoundMatch, 512);
  EXPECT_EQ(ChannelsInUse(), 3);
}

struct EffectVolumeCase {
  int effectsVolume;
  int level;  // of a 10000 sample
};
void PrintTo(const EffectVolumeCase& c, std::ostream* os) {
  *os << "soundlaut " << c.effectsVolume;
}

class SoundHandlerEffectVolume : public SoundHandlerTest, public ::testing::WithParamInterface<EffectVolumeCase> {};

TEST_P(SoundHandlerEffectVolume, FollowsTheSetting) {
  g_config.effectsVolume = GetParam().effectsVolume;
  soundHandler.effectSounds[H::kSoundMatch] = SoundOf(Constant(100, 10000, 10000));
  soundHandler.PlayEffect(H::kSoundMatch, 512);
  EXPECT_NEAR(Next(), GetParam().level, 1);
  // Settings below 11 play nothing and take no channel; 11 gives 10000 * 11 / 280 = 392 and 140
  // gives 5000.
  EXPECT_EQ(ChannelsInUse(), GetParam().level > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, SoundHandlerEffectVolume,
                         ::testing::Values(EffectVolumeCase{0, 0}, EffectVolumeCase{10, 0},
                                           EffectVolumeCase{11, 10000 * 11 / 280}, EffectVolumeCase{140, 5000},
                                           EffectVolumeCase{280, 10000}));

TEST_F(SoundHandlerTest, TheScreenXPlacesTheEffect) {
  soundHandler.effectSounds[H::kSoundMatch] = SoundOf(Constant(100, 10000, 10000));
  struct {
    float x;
    int order;  // -1 left louder, 0 centred, +1 right louder
  } const cases[] = {{0, -1}, {300, -1}, {512, 0}, {700, 1}, {1024, 1}};
  for (const auto& c : cases) {
    ShutdownAudio();
    // A new frame lets kSoundMatch start again in this case.
    soundHandler.UpdateFrame();
    soundHandler.PlayEffect(H::kSoundMatch, c.x);
    Samples out = Mix(1);
    // (right > left) - (left > right) gives -1, 0 or +1, which matches order.
    EXPECT_EQ((out[1] > out[0]) - (out[0] > out[1]), c.order) << "x = " << c.x;
    EXPECT_GT(std::min(out[0], out[1]), 0) << "x = " << c.x << ": a side went silent";
  }
}

TEST_F(SoundHandlerTest, IdentifiersWithoutASoundPlayNothing) {
  // These are 0, a negative id and an id past kSoundCount, plus kSoundWin and kSoundMatch, whose
  // slots are empty after the reset in SetUp.
  for (int id : {0, H::kSoundWin, H::kSoundMatch, H::kSoundCount + 1, -3}) soundHandler.PlayEffect(id, 512);
  EXPECT_EQ(ChannelsInUse(), 0);
  EXPECT_TRUE(Silent(Mix(16)));
}

// --- music volume ----------------------------------------------------------

struct RampCase {
  int from, target;
  int settle;  // the value it ends on
  // This is counted from 1, after each UpdateFrame.
  int frames;  // UpdateFrame() calls until it first gets there
};
void PrintTo(const RampCase& c, std::ostream* os) { *os << c.from << " to " << c.target; }

class SoundHandlerRamp : public SoundHandlerTest, public ::testing::WithParamInterface<RampCase> {};

TEST_P(SoundHandlerRamp, MovesFiveAFrameAndSettlesOnItsGrid) {
  g_config.currentMusicVolume = GetParam().from;
  g_config.musicVolume = GetParam().target;
  int reached = -1;
  for (int frame = 1; frame <= 40; ++frame) {
    soundHandler.UpdateFrame();
    if (reached < 0 && g_config.currentMusicVolume == GetParam().settle) reached = frame;
  }
  EXPECT_EQ(g_config.currentMusicVolume, GetParam().settle);
  EXPECT_EQ(reached, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Targets, SoundHandlerRamp,
                         ::testing::Values(RampCase{140, 100, 100, 8}, RampCase{140, 153, 150, 2},
                                           RampCase{160, 153, 150, 2}, RampCase{140, 8, 0, 1},
                                           RampCase{0, 140, 140, 28}, RampCase{0, 9, 0, 1}));

TEST_F(SoundHandlerTest, TheMusicVolumeFollowsTheRamp) {
  g_config.currentMusicVolume = 140;
  g_config.musicVolume = 100;
  ASSERT_EQ(soundHandler.PlayMusic(u"hum.wav"), 1);
  // PlayMusic only cues the track; nothing plays until the next UpdateFrame.
  EXPECT_EQ(ChannelPlaying(soundHandler.musicChannel), 0) << "cued, not started";
  soundHandler.UpdateFrame();
  EXPECT_EQ(ChannelPlaying(soundHandler.musicChannel), 1);
  // The first frame already ramps 140 to 135: 10000 * 135 / 280 is about 4821.
  EXPECT_NEAR(Next(), 10000 * 135 / 280, 1);
  for (int i = 0; i < 7; ++i) soundHandler.UpdateFrame();
  // Seven more steps reach 100, which is about 3571.
  EXPECT_NEAR(Next(), 10000 * 100 / 280, 1);
}

struct FadeCase {
  const char* name;
  int current, target, previous;
  bool levelWon;
  bool fades;
};
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class SoundHandlerFade : public SoundHandlerTest, public ::testing::WithParamInterface<FadeCase> {};

// Half-way through a fade the music plays at half level, unless the change
// is one during which it plays on.
TEST_P(SoundHandlerFade, AppliesTheFaderUnlessTheMusicPlaysOn) {
  ASSERT_EQ(soundHandler.PlayMusic(u"hum.wav"), 1);
  g_currentScene = GetParam().current;
  g_previousScene = GetParam().previous;
  sceneHandler.targetScene = GetParam().target;
  // Half of 256, so music that fades plays at 5000.
  sceneHandler.fadeBrightness = 128;
  soundHandler.UpdateFrame(GetParam().levelWon);
  EXPECT_NEAR(Next(), GetParam().fades ? 5000 : 10000, 1);
}

// The music plays on for the loading screen, for changes between the menu and the road map, and
// when a won level returns to the road map. It fades when a level is lost, when a level or the
// story is entered, and when a level goes back to the menu, even if it was won.
const FadeCase kFades[] = {
    {"loading_screen", kSceneLoading, kSceneMainMenu, kSceneIntro, false, false},
    {"menu_to_roadmap", kSceneMainMenu, kSceneMap, kSceneLoading, false, false},
    {"roadmap_to_menu", kSceneMap, kSceneMainMenu, kSceneMatch3, false, false},
    {"menu_after_roadmap", kSceneMainMenu, kSceneMainMenu, kSceneMap, false, false},
    {"roadmap_after_menu", kSceneMap, kSceneMap, kSceneMainMenu, false, false},
    {"won_level_to_roadmap", kSceneMatch3, kSceneMap, kSceneMap, true, false},
    {"lost_level_to_roadmap", kSceneMatch3, kSceneMap, kSceneMap, false, true},
    {"roadmap_to_level", kSceneMap, kSceneMatch3, kSceneMatch3, false, true},
    {"story_to_level", kSceneStory, kSceneMatch3, kSceneMap, false, true},
    {"menu_to_story", kSceneMainMenu, kSceneStory, kSceneLoading, false, true},
    {"level_to_menu", kSceneMatch3, kSceneMainMenu, kSceneMap, true, true},
};

INSTANTIATE_TEST_SUITE_P(Changes, SoundHandlerFade, ::testing::ValuesIn(kFades),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundHandlerTest, NothingHappensDuringTheIntro) {
  ASSERT_EQ(soundHandler.PlayMusic(u"hum.wav"), 1);
  g_currentScene = kSceneIntro;
  g_config.currentMusicVolume = 100;
  g_config.musicVolume = 140;
  soundHandler.playedThisFrame[H::kSoundMatch] = 1;
  // During the intro, UpdateFrame leaves everything alone: no volume ramp, no clearing of the
  // per-frame flags, and no start of the cued track.
  soundHandler.UpdateFrame();
  EXPECT_EQ(g_config.currentMusicVolume, 100);
  EXPECT_EQ(soundHandler.playedThisFrame[H::kSoundMatch], 1);
  EXPECT_EQ(ChannelPlaying(soundHandler.musicChannel), 0);
}

// --- music track -----------------------------------------------------------

TEST_F(SoundHandlerTest, PausedMusicResumesOnlyOnceTheGameRuns) {
  ASSERT_EQ(soundHandler.PlayMusic(u"hum.wav"), 1);
  soundHandler.UpdateFrame();
  ASSERT_EQ(ChannelPlaying(soundHandler.musicChannel), 1);
  soundHandler.PauseMusic();
  g_paused = 1;
  // While g_paused is 1, UpdateFrame must not resume the paused music.
  for (int i = 0; i < 3; ++i) soundHandler.UpdateFrame();
  EXPECT_EQ(ChannelPlaying(soundHandler.musicChannel), 0);
  EXPECT_TRUE(Silent(Mix(64)));
  g_paused = -1;
  soundHandler.UpdateFrame();
  EXPECT_EQ(ChannelPlaying(soundHandler.musicChannel), 1);
}

TEST_F(SoundHandlerTest, PlayingTheSameTrackAgainStartsItOver) {
  // The contents are WAV behind an .ogg name, so the loader is expected to tell the format from
  // the bytes.
  WriteBytes(At("data/music/ramp.ogg"), WavBytes(Ramp(1000)));  // found by its contents, not its name
  ASSERT_EQ(soundHandler.PlayMusic(u"ramp.ogg"), 1);
  soundHandler.UpdateFrame();
  Mix(300);
  ASSERT_EQ(soundHandler.PlayMusic(u"ramp.ogg"), 1);
  soundHandler.UpdateFrame();
  // Replaying the same track restarts it from frame 1, on one channel.
  EXPECT_EQ(Next(), 1);
  EXPECT_EQ(ChannelsInUse(), 1);
  EXPECT_EQ(soundHandler.currentTrack, u"ramp.ogg");
}

TEST_F(SoundHandlerTest, AMissingTrackLeavesTheMusicSilent) {
  ASSERT_EQ(soundHandler.PlayMusic(u"hum.wav"), 1);
  soundHandler.UpdateFrame();
  EXPECT_EQ(soundHandler.PlayMusic(u"gone.ogg"), 0);
  soundHandler.UpdateFrame();
  EXPECT_EQ(soundHandler.music, nullptr);
  // The failed name is still recorded as the current track, the music is left empty, and the full
  // path appears in the log.
  EXPECT_EQ(soundHandler.currentTrack, u"gone.ogg");
  EXPECT_TRUE(Silent(Mix(64)));
  EXPECT_TRUE(Logged("data/music/gone.ogg"));
}

TEST_F(SoundHandlerTest, AMissingTrackStartsOnceItsFileArrives) {
  // A browser fetches the music while the first screens show.
  EXPECT_EQ(soundHandler.PlayMusic(u"late.wav"), 0);
  // 80 frames with no file leave the music empty.
  for (int frame = 0; frame < 80; ++frame) soundHandler.UpdateFrame();
  EXPECT_EQ(soundHandler.music, nullptr);
  WriteBytes(At("data/music/late.wav"), WavBytes(Constant(500, 10000, -10000)));
  // The file is looked for again only once a second, so it can take up to 40 frames to be found.
  for (int frame = 0; frame < 40; ++frame) soundHandler.UpdateFrame();  // looked for once a second
  EXPECT_NE(soundHandler.music, nullptr);
  EXPECT_EQ(soundHandler.currentTrack, u"late.wav");
  EXPECT_FALSE(Silent(Mix(64)));
}

TEST_F(SoundHandlerTest, QuittingOrResettingTheGameReleasesEveryChannel) {
  ASSERT_EQ(soundHandler.PlayMusic(u"hum.wav"), 1);
  soundHandler.UpdateFrame();
  soundHandler.StopAll();
  EXPECT_EQ(ChannelsInUse(), 0);

  ASSERT_EQ(soundHandler.PlayMusic(u"hum.wav"), 1);
  soundHandler.UpdateFrame();
  // After a reset, the handler must let go of its looping channel.
  g_resetGame();  // the handler is put back as constructed; its loop must not go on alone
  EXPECT_EQ(ChannelsInUse(), 0);
  EXPECT_EQ(soundHandler.musicChannel, nullptr);
  // These calls must also work when musicChannel is null after the reset.
  soundHandler.StopAll();
  soundHandler.PauseMusic();
}

// --- the sound table -----------------------------------------------------------

class SoundHandlerTable : public SoundHandlerTest {
 protected:
  void Provide(std::initializer_list<const char*> files) {
    // Each provided file is a 50-frame WAV at 100, placed under data/sound/.
    for (const char* f : files) WriteBytes(At(std::string("data/sound/") + f), WavBytes(Constant(50, 100, 100)));
  }
};

TEST_F(SoundHandlerTable, LoadsEveryRowOnItsOwn) {
  // button1.ogg is required: the next test, which leaves it out, loads nothing.
  Provide({"button1.ogg", "bell1.ogg", "pustart.ogg", "explosion2.wav"});
  soundHandler.InitSounds();
  EXPECT_EQ(soundHandler.soundAvailable, 1);
  ASSERT_NE(soundHandler.effectSounds[H::kSoundButton], nullptr);
  // Rows that share a file still get sounds of their own.
  ASSERT_NE(soundHandler.effectSounds[H::kSoundBell], nullptr);
  // Rows that share bell1.ogg each get a sound of their own.
  EXPECT_NE(soundHandler.effectSounds[H::kSoundBell], soundHandler.effectSounds[H::kSoundPuzzleMatch]);
  // The three power-up starts share pustart.ogg with kSoundPowerUpStart.
  for (int id : {H::kSoundRemoveLineStart, H::kSoundRemoveSameItemsStart, H::kSoundReplaceAllItemsStart}) {
    ASSERT_NE(soundHandler.effectSounds[id], nullptr) << id;
    EXPECT_NE(soundHandler.effectSounds[id], soundHandler.effectSounds[H::kSoundPowerUpStart]) << id;
  }
  ASSERT_NE(soundHandler.effectSounds[H::kSoundThrowExplosiveStart], nullptr);
  EXPECT_NE(soundHandler.effectSounds[H::kSoundThrowExplosiveStart], soundHandler.effectSounds[H::kSoundBigExplosion]);
  // Effects are played once; missing files and the rows without one stay empty.
  EXPECT_FALSE(soundHandler.effectSounds[H::kSoundButton]->loop);
  // Files that are not provided leave their slots empty, and their paths are logged.
  EXPECT_EQ(soundHandler.effectSounds[H::kSoundPop], nullptr);
  EXPECT_TRUE(Logged("data/sound/mark1.ogg"));
  // These rows have no file at all, so EffectFile gives nullptr for them.
  for (int id : {H::kSoundWin, H::kSoundFlash, H::kSoundDoor, H::kSoundGiggle}) {
    EXPECT_EQ(soundHandler.effectSounds[id], nullptr) << id;
    EXPECT_EQ(H::EffectFile(id), nullptr) << id;
  }
  // Both channels exist after InitSounds, yet none is in use.
  EXPECT_NE(soundHandler.musicChannel, nullptr);
  EXPECT_NE(soundHandler.soundChannel, nullptr);
  EXPECT_EQ(ChannelsInUse(), 0);
}

TEST_F(SoundHandlerTable, WithoutTheTestSoundNothingIsLoaded) {
  Provide({"bell1.ogg", "pustart.ogg"});
  soundHandler.InitSounds();
  EXPECT_EQ(soundHandler.soundAvailable, 0);
  // Without button1.ogg, every slot from 1 to kSoundCount stays empty, even those whose files were
  // provided.
  for (int id = 1; id <= H::kSoundCount; ++id) EXPECT_EQ(soundHandler.effectSounds[id], nullptr) << id;
  soundHandler.PlayEffect(H::kSoundBell, 512);
  EXPECT_TRUE(Silent(Mix(16)));
}

}  // namespace
