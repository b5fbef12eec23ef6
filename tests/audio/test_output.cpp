#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include "app/globals.h"
#include "app/scene_handler.h"
#include "audio/audio_fixture.h"
#include "player/config.h"
#include "sound/sound_handler.h"

namespace {

using AudioOutput = AudioTest;

TEST_F(AudioOutput, HeadlessRunsUseTheDummyDriver) {
  ScopedEnv driver("SDL_AUDIODRIVER", nullptr);
  ASSERT_TRUE(InitAudio(true));
  EXPECT_EQ(AudioDriver(), "dummy");
  ShutdownAudio();
  EXPECT_EQ(AudioDriver(), "");
}

TEST_F(AudioOutput, ADriverThatCannotOpenFallsBackToDummy) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  ASSERT_TRUE(InitAudio(false));
  EXPECT_EQ(AudioDriver(), "dummy");
  EXPECT_TRUE(Logged("Audio: no output device"));
}

// The game's own path: the handler cues the track, UpdateFrame() starts it, and
// SDL's disk driver writes what the device would have played.
TEST_F(AudioOutput, TheDiskDriverReceivesTheMusic) {
  const fs::path stream = At("stream.raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", stream.string().c_str());
  ASSERT_TRUE(InitAudio(true));
  ASSERT_EQ(AudioDriver(), "disk");

  // 1 kHz, ten whole periods, so the loop joins cleanly.
  auto sine = [](int i) { return int16_t(8000 * std::sin(i * 2 * std::numbers::pi / 441 * 10)); };
  const Samples tone = Frames(441, sine, sine);
  WriteBytes(At("data/music/tone.wav"), WavBytes(tone));
  SoundHandler handler;
  g_config.currentMusicVolume = g_config.musicVolume = 280;
  g_currentScene = kSceneLoading;
  g_paused = -1;
  std::error_code ec;
  // Whatever the device had written before the music started is skipped.
  const uintmax_t before = fs::exists(stream) ? fs::file_size(stream, ec) : 0;
  ASSERT_EQ(handler.PlayMusic(u"tone.wav"), 1);
  handler.UpdateFrame();
  ASSERT_EQ(ChannelPlaying(handler.musicChannel), 1);

  const uintmax_t enough = 64 * 1024;
  for (int i = 0; i < 2000; ++i) {
    if (fs::exists(stream) && fs::file_size(stream, ec) >= before + enough) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ShutdownAudio();
  Bytes written = ReadBytes(stream);
  ASSERT_GE(written.size(), before + enough) << "the device never asked for data";
  written.erase(written.begin(), written.begin() + std::ptrdiff_t(before));
  size_t loud = 0;
  for (size_t i = 0; i + 1 < written.size(); i += 2)
    if (std::abs(int16_t(written[i] | written[i + 1] << 8)) > 1000) loud += 1;
  EXPECT_GT(loud, written.size() / 8) << "the stream is (nearly) silent";
}

}  // namespace
