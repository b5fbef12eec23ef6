// What the player hears while level 12 is played fast at full volume: the
// music, "Game on!", swaps and their cascades. The device is taken away after
// the start, so every sample the mixer puts out lands here, frame by frame
// as the game runs, and none of it may reach full scale.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bot/player_bot.h"
#include "platform/audio.h"
#include "player/config.h"
#include "scenes/match3_scene.h"
#include "sound/sound_handler.h"
#include "support/game_harness.h"

namespace {

constexpr int kMaxVolume = 280;
constexpr int kFramesPlayed = 40 * 90;  // a minute and a half of play
constexpr float kHeadroomDb = -1.0f;

float Decibels(int peak) { return 20.0f * std::log10(float(std::max(peak, 1)) / 32767.0f); }

TEST(MixHeadroom, AFastGameOfLevelTwelveAtFullVolumeStaysBelowOneDecibelUnderFullScale) {
  SetFrameDropping(true);
  GameHarness game({"--level", "12", "--seed", "4", "--data-dir", VELMORA_BINARY_DIR});
  ASSERT_TRUE(game.Boot());
  g_config.effectsVolume = g_config.effectsVolumeTarget = kMaxVolume;
  g_config.musicVolume = kMaxVolume;
  DetachAudioDevice();

  PlayerBot bot(PlayerBot::Pace{8, 2, 20});  // a quick player: cascades on top of cascades
  std::vector<int16_t> block;
  int peak = 0;
  long long loudSamples = 0;  // within 6 dB of full scale: where the mix is busy
  for (int frame = 0; frame < kFramesPlayed && g_match3.winSequenceFrame != -1; ++frame) {
    ASSERT_TRUE(game.Step());
    bot.Act();
    // 44100 samples a second at 40 frames: 1102 and 1103 in turn.
    const int frames = frame % 2 == 0 ? kMixerRate / 40 : kMixerRate / 40 + 1;
    block.assign(size_t(frames) * kMixerChannels, 0);
    MixAudio(block.data(), frames);
    for (int16_t s : block) {
      const int magnitude = std::abs(int(s));
      peak = std::max(peak, magnitude);
      if (magnitude > 16384) ++loudSamples;
    }
  }
  SetFrameDropping(false);
  std::printf("level 12 at full volume: %d swaps, peak %d (%.2f dBFS), %lld samples above -6 dBFS\n", bot.Moves(),
              peak, double(Decibels(peak)), loudSamples);
  EXPECT_GT(bot.Moves(), 10) << "the bot hardly played";
  EXPECT_GT(peak, 8000) << "nothing was heard";
  EXPECT_LT(Decibels(peak), kHeadroomDb);
}

// "Game on!" sounds once, in the frame its sign starts to grow into view.
TEST(LevelStart, GameOnIsHeardAsItsSignComesIntoView) {
  GameHarness game({"--level", "6", "--data-dir", VELMORA_BINARY_DIR});
  ASSERT_TRUE(game.Boot());
  g_config.effectsVolume = kMaxVolume;
  DetachAudioDevice();  // nothing ends while nobody mixes: every sound started stays counted
  std::vector<int> started;  // channels started in each frame
  while (g_match3.elapsedFrames < Match3Scene::kStartSignFirstFrame + 20) {
    const int before = ChannelsInUse();
    ASSERT_TRUE(game.Step());
    started.push_back(ChannelsInUse() - before);
    if (g_match3.elapsedFrames == Match3Scene::kStartSignFirstFrame) {
      EXPECT_EQ(started.back(), 1) << "no sound as the sign appears";
    }
  }
  int total = 0;
  for (int n : started) total += n;
  EXPECT_EQ(total, 1) << "the level's start plays one sound, and only once";
}

}  // namespace
