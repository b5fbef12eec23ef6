#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include "app/globals.h"
#include "engine/scene_handler.h"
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

// What SDL's disk driver wrote after `before` bytes, once at least 64 KiB
// more have come (or after 20 seconds): the stream and how many of its
// samples are clearly not silence.
struct Written {
  Bytes stream;
  size_t loud = 0;
};

Written WaitForStream(const fs::path& stream, uintmax_t before) {
  std::error_code ec;
  const uintmax_t enough = 64 * 1024;
  for (int i = 0; i < 2000; ++i) {
    if (fs::exists(stream) && fs::file_size(stream, ec) >= before + enough) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ShutdownAudio();
  Written out;
  out.stream = ReadBytes(stream);
  if (out.stream.size() < before + enough) return out;
  out.stream.erase(out.stream.begin(), out.stream.begin() + std::ptrdiff_t(before));
  for (size_t i = 0; i + 1 < out.stream.size(); i += 2)
    if (std::abs(int16_t(out.stream[i] | out.stream[i + 1] << 8)) > 1000) out.loud += 1;
  return out;
}

// 1 kHz, ten whole periods, so the loop joins cleanly.
Samples Tone() {
  auto sine = [](int i) { return int16_t(8000 * std::sin(i * 2 * std::numbers::pi / 441 * 10)); };
  return Frames(441, sine, sine);
}

// The game's own path: the handler cues the track, UpdateFrame() starts it, and
// SDL's disk driver writes what the device would have played.
TEST_F(AudioOutput, TheDiskDriverReceivesTheMusic) {
  const fs::path stream = At("stream.raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", stream.string().c_str());
  ASSERT_TRUE(InitAudio(true));
  ASSERT_EQ(AudioDriver(), "disk");

  WriteBytes(At("data/music/tone.wav"), WavBytes(Tone()));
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

  const Written written = WaitForStream(stream, before);
  ASSERT_FALSE(written.stream.empty()) << "the device never asked for data";
  EXPECT_GT(written.loud, written.stream.size() / 8) << "the stream is (nearly) silent";
}

// In a window the device opens on a thread of its own: music started before
// it is open is heard once it is, and the game can end while it opens.
TEST_F(AudioOutput, ADeviceOpenedInTheBackgroundPlaysWhatStartedBefore) {
  const fs::path stream = At("stream.raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", stream.string().c_str());

  StartAudio(false);
  ShutdownAudio();  // while it may still be opening: waits, then closes
  EXPECT_EQ(AudioDriver(), "");

  WriteBytes(At("data/music/tone.wav"), WavBytes(Tone()));
  StartAudio(false);
  SoundHandler handler;
  g_config.currentMusicVolume = g_config.musicVolume = 280;
  g_currentScene = kSceneLoading;
  g_paused = -1;
  ASSERT_EQ(handler.PlayMusic(u"tone.wav"), 1);
  handler.UpdateFrame();
  for (int i = 0; i < 2000 && AudioDriver().empty(); ++i) {
    PollAudioStart();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(AudioDriver(), "disk");
  EXPECT_EQ(ChannelPlaying(handler.musicChannel), 1);
  const Written written = WaitForStream(stream, 0);
  ASSERT_FALSE(written.stream.empty()) << "the device never asked for data";
  EXPECT_GT(written.loud, written.stream.size() / 8) << "the music was not heard";
}

}  // namespace
