#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "audio/audio_fixture.h"

namespace {

using AudioLoading = AudioTest;

bool HaveTool(const std::string& name) { return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0; }

bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Tone files as other programs write them: a sine at half level, 440 Hz on
// the first channel and 660 Hz on the second.
struct ToneFile {
  std::string container;  // "wav" or "ogg"
  int channels;
  int rate;
  int bits;
};

std::string Describe(const ToneFile& f) {
  return f.container + "_" + std::to_string(f.channels) + "ch_" + std::to_string(f.rate) + "Hz_" +
         std::to_string(f.bits) + "bit";
}

constexpr double kSeconds = 0.25;

// sox for the WAV, oggenc on top of it for the Ogg; an empty path when the
// tools are missing.
fs::path MakeTone(const fs::path& dir, const ToneFile& f, double seconds = kSeconds) {
  if (!HaveTool("sox") || (f.container == "ogg" && !HaveTool("oggenc"))) return {};
  const fs::path wav = dir / (Describe(f) + ".wav");
  std::string synth = f.channels == 2 ? "sine 440 sine 660" : "sine 440";
  if (!Run("sox -n -r " + std::to_string(f.rate) + " -c " + std::to_string(f.channels) + " -b " +
           std::to_string(f.bits) + " '" + wav.string() + "' synth " + std::to_string(seconds) + " " + synth +
           " vol 0.5"))
    return {};
  if (f.container == "wav") return wav;
  const fs::path ogg = dir / (Describe(f) + ".ogg");
  if (!Run("oggenc -Q -o '" + ogg.string() + "' '" + wav.string() + "'")) return {};
  return ogg;
}

// Cycles per second, counted as swings through ±2000 (hysteresis keeps the
// noise of 8-bit and Vorbis files from counting twice).
double Frequency(const Samples& s, int from, int to) {
  int swings = 0, side = 0;
  for (int i = from; i < to; ++i) {
    const int now = s[i] > 2000 ? 1 : s[i] < -2000 ? -1 : side;
    if (side != 0 && now != side) swings += 1;
    side = now;
  }
  return swings / 2.0 / (double(to - from) / kMixerRate);
}

int LastLoud(const Samples& s) {
  for (int i = int(s.size()) - 1; i >= 0; --i)
    if (std::abs(s[i]) > 2000) return i;
  return -1;
}

int Peak(const Samples& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

void PrintTo(const ToneFile& f, std::ostream* os) { *os << Describe(f); }

class AudioDecoding : public AudioTest, public ::testing::WithParamInterface<ToneFile> {};

TEST_P(AudioDecoding, ComesOutAtTheMixerRateWithItsPitchLengthAndChannels) {
  const fs::path file = MakeTone(dir_, GetParam());
  if (file.empty()) GTEST_SKIP() << "sox or oggenc is missing (scripts/install-deps.sh installs them)";
  SoundPtr sound = LoadSound(FromUtf8(file.string()), 0);
  ASSERT_NE(sound, nullptr) << (log_.empty() ? "" : log_.back());
  EXPECT_FALSE(sound->loop);
  EXPECT_NEAR(sound->Frames(), kSeconds * kMixerRate, 0.02 * kSeconds * kMixerRate);

  ChannelPtr c = PlaySound(sound);
  Samples out = Mix(int(1.4 * kSeconds * kMixerRate));
  EXPECT_EQ(ChannelPlaying(c), 0) << "still playing after its end";
  const Samples left = Left(out), right = Right(out);
  const int body = int(0.9 * kSeconds * kMixerRate);
  EXPECT_NEAR(Frequency(left, 0, body), 440, 440 * 0.02);
  EXPECT_NEAR(Frequency(right, 0, body), GetParam().channels == 2 ? 660 : 440, 660 * 0.02);
  EXPECT_NEAR(Peak(left), 16384, 2000);
  EXPECT_NEAR(Peak(right), 16384, 2000);
  EXPECT_NEAR(LastLoud(left), kSeconds * kMixerRate, 0.02 * kSeconds * kMixerRate);
}

INSTANTIATE_TEST_SUITE_P(Files, AudioDecoding,
                         ::testing::Values(ToneFile{"wav", 1, 22050, 8}, ToneFile{"wav", 2, 44100, 16},
                                           ToneFile{"wav", 1, 44100, 16}, ToneFile{"wav", 2, 22050, 8},
                                           ToneFile{"ogg", 1, 22050, 16}, ToneFile{"ogg", 2, 44100, 16},
                                           ToneFile{"ogg", 1, 44100, 8}, ToneFile{"ogg", 2, 22050, 8}),
                         [](const auto& info) { return Describe(info.param); });

// --- music decoded while it plays ------------------------------------------

// What the mixer puts out for a track started on one channel, then, a little
// later, on a second one panned left, over more than two rounds of its loop.
Samples TwoChannelsThroughTheLoop(const SoundPtr& track, int trackFrames) {
  ChannelPtr first = PlaySound(track);
  Samples out = Mix(777);
  ChannelPtr second = AllocChannel();
  SetChannelPan(second, -0.5f);
  PlaySound(track, second);
  const Samples rest = Mix(2 * trackFrames + 1000);
  out.insert(out.end(), rest.begin(), rest.end());
  StopChannel(first);
  StopChannel(second);
  return out;
}

class MusicStreaming : public AudioTest, public ::testing::WithParamInterface<int> {};

// A track at the mixer's rate stays compressed, and the mixer plays exactly
// the samples the whole decode gives: the loop has no gap, and each channel
// keeps its own place in the track.
TEST_P(MusicStreaming, PlaysTheSamplesOfTheWholeDecode) {
  const int channels = GetParam();
  const fs::path file = MakeTone(dir_, {"ogg", channels, kMixerRate, 16}, 0.1);
  if (file.empty()) GTEST_SKIP() << "sox or oggenc is missing";
  const String path = FromUtf8(file.string());
  SoundPtr decoded = LoadSound(path, 1);
  SoundPtr streamed = LoadMusic(path);
  ASSERT_NE(decoded, nullptr);
  ASSERT_NE(streamed, nullptr);
  EXPECT_TRUE(streamed->Streamed());
  EXPECT_TRUE(streamed->samples.empty());
  EXPECT_EQ(streamed->vorbis.size(), fs::file_size(file)) << "the track holds its file, nothing more";
  EXPECT_TRUE(streamed->loop);

  const Samples expected = TwoChannelsThroughTheLoop(decoded, decoded->Frames());
  const Samples heard = TwoChannelsThroughTheLoop(streamed, decoded->Frames());
  ASSERT_EQ(heard.size(), expected.size());
  size_t wrong = 0;
  while (wrong < heard.size() && heard[wrong] == expected[wrong]) ++wrong;
  EXPECT_EQ(wrong, heard.size()) << "differs at frame " << wrong / 2 << " of a track of " << decoded->Frames();
  EXPECT_EQ(ChannelsInUse(), 0);
}

INSTANTIATE_TEST_SUITE_P(Channels, MusicStreaming, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "mono" : "stereo"; });

// Anything the stream cannot play as it is gets decoded whole, as a sound is.
TEST_F(AudioLoading, MusicAtAnotherRateOrInAWavIsDecodedWhole) {
  const fs::path ogg = MakeTone(dir_, {"ogg", 2, 22050, 16});
  if (ogg.empty()) GTEST_SKIP() << "sox or oggenc is missing";
  WriteBytes(At("ramp.wav"), WavBytes(Ramp(1000)));
  for (const fs::path& file : {ogg, At("ramp.wav")}) {
    SoundPtr track = LoadMusic(FromUtf8(file.string()));
    ASSERT_NE(track, nullptr) << file;
    EXPECT_FALSE(track->Streamed()) << file;
    EXPECT_FALSE(track->samples.empty()) << file;
    EXPECT_TRUE(track->loop) << file;
  }
}

TEST_F(AudioLoading, TheLoopFlagComesFromTheCaller) {
  EXPECT_TRUE(SoundOf(Ramp(10), 1)->loop);
  EXPECT_FALSE(SoundOf(Ramp(10), 0)->loop);
}

// --- damaged files -----------------------------------------------------------

struct BadFile {
  const char* name;
  std::function<Bytes(const Bytes& goodOgg)> make;
};

Bytes Cut(Bytes b, size_t size) {
  b.resize(std::min(size, b.size()));
  return b;
}

Bytes Garbage(size_t n) {
  std::mt19937 rng(7);
  Bytes b(n);
  for (uint8_t& v : b) v = uint8_t(rng());
  return b;
}

Bytes WithPrefix(const std::string& prefix, Bytes rest) {
  rest.insert(rest.begin(), prefix.begin(), prefix.end());
  return rest;
}

// The length field of the data chunk of a WavBytes file set to `length`.
Bytes WithDataLength(Bytes wav, uint32_t length) {
  constexpr size_t kDataLengthAt = 40;
  for (int i = 0; i < 4; ++i) wav[kDataLengthAt + i] = uint8_t(length >> (8 * i));
  return wav;
}

const BadFile kBadFiles[] = {
    {"empty", [](const Bytes&) { return Bytes{}; }},
    {"garbage", [](const Bytes&) { return Garbage(4000); }},
    {"ogg_magic_then_garbage", [](const Bytes&) { return WithPrefix("OggS", Garbage(4000)); }},
    {"riff_wave_then_garbage",
     [](const Bytes&) { return WithPrefix(std::string("RIFF\x10\x0f\0\0WAVE", 12), Garbage(4000)); }},
    {"wav_cut_in_its_header", [](const Bytes&) { return Cut(WavBytes(Ramp(1000)), 30); }},
    {"wav_cut_in_its_data", [](const Bytes&) { return Cut(WavBytes(Ramp(1000)), 2000); }},
    {"wav_data_chunk_claiming_4_gigabytes",
     [](const Bytes&) { return WithDataLength(WavBytes(Ramp(1000)), 0xFFFFFF3Eu); }},
    {"wav_without_samples", [](const Bytes&) { return WavBytes(Samples{}); }},
    {"wav_at_one_sample_a_second", [](const Bytes&) { return WavBytes(Ramp(1000), 1, 1); }},
    {"wav_at_a_million_samples_a_second", [](const Bytes&) { return WavBytes(Ramp(1000), 2, 1000000); }},
    {"ogg_cut_in_its_headers", [](const Bytes& ogg) { return Cut(ogg, 100); }},
    {"ogg_cut_in_half", [](const Bytes& ogg) { return Cut(ogg, ogg.size() / 2); }},
    {"ogg_without_its_last_byte", [](const Bytes& ogg) { return Cut(ogg, ogg.size() - 1); }},
    {"ogg_with_a_damaged_page",
     [](const Bytes& ogg) {
       Bytes b = ogg;
       b[b.size() * 3 / 4] ^= 0x5a;
       return b;
     }},
};

void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class AudioBadFile : public AudioTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(AudioBadFile, GivesNoSoundAndATraceLine) {
  Bytes ogg;
  // Long enough that half of it lies in the audio pages, past the headers.
  const fs::path tone = MakeTone(dir_, {"ogg", 2, 44100, 16}, 3.0);
  if (!tone.empty()) ogg = ReadBytes(tone);
  const std::string name = GetParam().name;
  if (ogg.empty() && name.rfind("ogg_", 0) == 0 && name != "ogg_magic_then_garbage")
    GTEST_SKIP() << "sox or oggenc is missing";
  WriteBytes(At("data/sound/" + name + ".ogg"), GetParam().make(ogg));
  const String path = FromUtf8("data/sound/" + name + ".ogg");
  for (bool asMusic : {false, true}) {
    SCOPED_TRACE(asMusic ? "loaded as music" : "loaded as a sound");
    log_.clear();
    SoundPtr sound = asMusic ? LoadMusic(path) : LoadSound(path, 0);
    EXPECT_EQ(sound, nullptr);
    EXPECT_TRUE(Logged(name + ".ogg")) << "no trace line names the file";
    EXPECT_TRUE(Silent(Mix(64)));
    EXPECT_EQ(ChannelPlaying(PlaySound(sound)), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, AudioBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// SDL sets aside what a chunk claims before reading it: a damaged length must
// be caught before SDL sees the file, not by SDL after it took gigabytes.
TEST_F(AudioLoading, AWavChunkRunningPastTheEndIsRefusedBeforeSdlReadsIt) {
  const Bytes wav = WavBytes(Ramp(1000));
  for (uint32_t length : {uint32_t(wav.size()), 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    log_.clear();
    EXPECT_EQ(LoadSoundFromBytes(WithDataLength(wav, length), 0, u"claims.wav"), nullptr) << length;
    EXPECT_TRUE(Logged("runs past the end of the file")) << length;
  }
}

TEST_F(AudioLoading, AMissingFileGivesNoSoundAndATraceLine) {
  EXPECT_EQ(LoadSound(u"data/sound/nothere.ogg", 0), nullptr);
  EXPECT_TRUE(Logged("data/sound/nothere.ogg"));
}

TEST_F(AudioLoading, FilesAreFoundWithoutRegardToLetterCase) {
  WriteBytes(At("data/Sound/Beep.WAV"), WavBytes(Ramp(10)));
  EXPECT_NE(LoadSound(u"data/sound/beep.wav", 0), nullptr);
}

}  // namespace
