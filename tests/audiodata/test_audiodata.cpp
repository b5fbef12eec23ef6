// The generated sounds and music of the data folder: every file the game
// names exists and decodes, nothing is silent or clipped, effects start and
// end at rest, and every music track loops without a jump.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kBuild = VELMORA_BINARY_DIR;

struct Pcm {
  bool ok = false;
  std::string error;
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;  // interleaved
  size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
  double Seconds() const { return rate ? double(Frames()) / rate : 0; }
  float At(size_t frame, int channel) const { return samples[frame * size_t(channels) + size_t(channel)]; }
};

Pcm DecodeOgg(const std::string& path) {
  Pcm pcm;
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    pcm.error = "not an Ogg Vorbis file";
    return pcm;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  pcm.channels = info->channels;
  pcm.rate = int(info->rate);
  int section = 0;
  for (;;) {
    float** data = nullptr;
    const long n = ov_read_float(&vf, &data, 4096, &section);
    if (n < 0) {
      pcm.error = "damaged stream";
      ov_clear(&vf);
      return pcm;
    }
    if (n == 0) break;
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(data[c][i]);
  }
  ov_clear(&vf);
  pcm.ok = true;
  return pcm;
}

uint32_t LE(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint32_t(b[at + size_t(i)]) << (8 * i);
  return v;
}

// Just enough of RIFF WAVE for 16-bit PCM.
Pcm DecodeWav(const std::string& path) {
  Pcm pcm;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    pcm.error = "not a RIFF WAVE file";
    return pcm;
  }
  int bits = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    const uint32_t size = LE(b, at + 4, 4);
    const size_t body = at + 8;
    if (body + size > b.size()) {
      pcm.error = "chunk runs past the end";
      return pcm;
    }
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      if (LE(b, body, 2) != 1) {
        pcm.error = "not PCM";
        return pcm;
      }
      pcm.channels = int(LE(b, body + 2, 2));
      pcm.rate = int(LE(b, body + 4, 4));
      bits = int(LE(b, body + 14, 2));
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (bits != 16 || pcm.channels == 0) {
        pcm.error = "data before a 16-bit format";
        return pcm;
      }
      for (size_t i = 0; i + 1 < size; i += 2) pcm.samples.push_back(float(int16_t(LE(b, body + i, 2))) / 32768.0f);
      pcm.ok = true;
      return pcm;
    }
    at = body + size + (size & 1);
  }
  pcm.error = "no data chunk";
  return pcm;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

Pcm Decode(const std::string& relativePath) {
  const std::string path = kBuild + "/" + relativePath;
  return EndsWith(relativePath, ".wav") ? DecodeWav(path) : DecodeOgg(path);
}

// Decoding the music takes a moment; each file is decoded once per run.
const Pcm& Decoded(const std::string& relativePath) {
  static std::map<std::string, Pcm> cache;
  auto it = cache.find(relativePath);
  if (it == cache.end()) it = cache.emplace(relativePath, Decode(relativePath)).first;
  return it->second;
}

double Db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-12)); }

double Peak(const Pcm& p) {
  double peak = 0;
  for (float s : p.samples) peak = std::max(peak, double(std::fabs(s)));
  return peak;
}

double Rms(const Pcm& p, size_t fromFrame, size_t toFrame) {
  double sum = 0;
  const size_t from = fromFrame * size_t(p.channels), to = std::min(p.samples.size(), toFrame * size_t(p.channels));
  for (size_t i = from; i < to; ++i) sum += double(p.samples[i]) * p.samples[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

// The loudest short stretch: how loud a short effect feels.
double LoudestWindow(const Pcm& p, double seconds) {
  const size_t window = size_t(seconds * p.rate);
  if (p.Frames() <= window) return Rms(p, 0, p.Frames());
  double best = 0;
  for (size_t f = 0; f + window <= p.Frames(); f += window / 4) best = std::max(best, Rms(p, f, f + window));
  return best;
}

double Percentile(std::vector<double> v, double q) {
  const size_t k = std::min(v.size() - 1, size_t(q * double(v.size())));
  std::nth_element(v.begin(), v.begin() + long(k), v.end());
  return v[k];
}

std::vector<std::string> ListedAudio(const std::string& folder) {
  std::vector<std::string> files;
  std::ifstream in(std::string(VELMORA_TEST_SOURCE_DIR) + "/../content/data-files.txt");
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.rfind(folder, 0) == 0) files.push_back(line);
  }
  return files;
}

std::string NameOf(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (char c : info.param.substr(info.param.rfind('/') + 1)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// ---- The lists --------------------------------------------------------------

// The files of the sound table, each once.
const char* const kSoundTable[] = {
    "mark1.ogg",       "mark2.ogg",      "turnup.ogg",        "turndown.ogg",      "bell1.ogg",     "shuffle.ogg",
    "hint.ogg",        "failure.ogg",    "gamebutt1.ogg",     "mo.ogg",            "button1.ogg",   "bomb.ogg",
    "explosion2.wav",  "pucollect.ogg",  "colorer.ogg",       "match.ogg",         "swap.wav",      "enterping.ogg",
    "pucollect2.ogg",  "contact2.ogg",   "explosion.ogg",     "pu_select.wav",     "pu_deselect.wav", "puhit.ogg",
    "takepu.ogg",      "glitter.ogg",    "laypart.ogg",       "pustart.ogg",       "stone2.ogg",    "butt.ogg",
    "moss2.ogg",       "mmh1.ogg",       "pufull.ogg",        "puno.ogg",          "cash.ogg",      "build.ogg",
    "quelbanto_down.ogg", "lionroar.wav", "pu_unlocked.wav",
};
const char* const kTracks[] = {"titel.ogg", "introstory.ogg", "ingame1.ogg", "ingame2.ogg", "ingame3.ogg", "win.ogg"};

TEST(AudioDataList, NamesEverySoundOfTheTableAndEveryTrack) {
  const std::vector<std::string> sounds = ListedAudio("data/sound/");
  const std::vector<std::string> music = ListedAudio("data/music/");
  for (const char* f : kSoundTable)
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), std::string("data/sound/") + f), sounds.end()) << f;
  for (const char* f : kTracks)
    EXPECT_NE(std::find(music.begin(), music.end(), std::string("data/music/") + f), music.end()) << f;
}

// ---- Every audio file -------------------------------------------------------

class AudioDataFile : public ::testing::TestWithParam<std::string> {};

TEST_P(AudioDataFile, DecodesWithADuration) {
  const Pcm& p = Decoded(GetParam());
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.rate, 44100);
  EXPECT_GE(p.channels, 1);
  EXPECT_LE(p.channels, 2);
  EXPECT_GT(p.Seconds(), 0.03);
  for (float s : p.samples) ASSERT_TRUE(std::isfinite(s));
}

TEST_P(AudioDataFile, IsNeitherSilentNorClipped) {
  const Pcm& p = Decoded(GetParam());
  ASSERT_TRUE(p.ok) << p.error;
  // Below full scale with room to spare for the codec, and well above silence.
  EXPECT_LT(Db(Peak(p)), -0.5);
  EXPECT_GT(Db(Peak(p)), -24.0);
  EXPECT_GT(Db(Rms(p, 0, p.Frames())), -40.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, AudioDataFile, ::testing::ValuesIn(ListedAudio("data/sound/")), NameOf);
INSTANTIATE_TEST_SUITE_P(Music, AudioDataFile, ::testing::ValuesIn(ListedAudio("data/music/")), NameOf);

// ---- Effects ----------------------------------------------------------------

class AudioDataEffect : public ::testing::TestWithParam<std::string> {};

TEST_P(AudioDataEffect, IsShort) {
  const Pcm& p = Decoded(GetParam());
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_LE(p.Seconds(), 3.0);
}

TEST_P(AudioDataEffect, StartsAndEndsAtRest) {
  const Pcm& p = Decoded(GetParam());
  ASSERT_TRUE(p.ok) << p.error;
  ASSERT_GT(p.Frames(), 200u);
  const double peak = Peak(p);
  for (int c = 0; c < p.channels; ++c) {
    // A click is a first or last sample far from zero (the codec leaves a trace).
    EXPECT_LT(std::fabs(p.At(0, c)), 0.05 * peak + 0.002) << "channel " << c;
    EXPECT_LT(std::fabs(p.At(p.Frames() - 1, c)), 0.05 * peak + 0.002) << "channel " << c;
  }
  // The last few milliseconds have faded out.
  const size_t tail = size_t(0.003 * p.rate);
  EXPECT_LT(Rms(p, p.Frames() - tail, p.Frames()), 0.05 * peak);
}

// What the player hears is the decoded file, so the codec's smear of a sharp
// onset back onto the start counts too. The effects keep their first and
// last samples under 1.1% of their peak and their first half millisecond
// under 3.1%; an effect that starts on a full hit shows 12% and more there.
constexpr double kEdgeSampleOfPeak = 0.02;
constexpr double kOnsetSeconds = 0.0005;
constexpr double kOnsetOfPeak = 0.06;

TEST_P(AudioDataEffect, FadesInAndOutWithoutAClick) {
  const Pcm& p = Decoded(GetParam());
  ASSERT_TRUE(p.ok) << p.error;
  const size_t onset = size_t(kOnsetSeconds * p.rate);
  ASSERT_GT(p.Frames(), onset);
  const double peak = Peak(p);
  for (int c = 0; c < p.channels; ++c) {
    EXPECT_LE(std::fabs(p.At(0, c)), kEdgeSampleOfPeak * peak) << "first sample, channel " << c;
    EXPECT_LE(std::fabs(p.At(p.Frames() - 1, c)), kEdgeSampleOfPeak * peak) << "last sample, channel " << c;
    double loudest = 0;
    for (size_t i = 0; i < onset; ++i) loudest = std::max(loudest, double(std::fabs(p.At(i, c))));
    EXPECT_LE(loudest, kOnsetOfPeak * peak) << "onset, channel " << c;
  }
}

TEST_P(AudioDataEffect, IsAsLoudAsTheOthers) {
  const Pcm& p = Decoded(GetParam());
  ASSERT_TRUE(p.ok) << p.error;
  const double loudest = Db(LoudestWindow(p, 0.05));
  EXPECT_GT(loudest, -26.0);
  EXPECT_LT(loudest, -10.0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, AudioDataEffect, ::testing::ValuesIn(ListedAudio("data/sound/")), NameOf);

// ---- Music ------------------------------------------------------------------

class AudioDataMusic : public ::testing::TestWithParam<std::string> {};

TEST_P(AudioDataMusic, IsAStereoPieceOfOneToThreeMinutes) {
  const Pcm& p = Decoded(GetParam());
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.channels, 2);
  EXPECT_GE(p.Seconds(), 60.0);
  EXPECT_LE(p.Seconds(), 180.0);
}

TEST_P(AudioDataMusic, PlaysThroughWithoutGaps) {
  const Pcm& p = Decoded(GetParam());
  ASSERT_TRUE(p.ok) << p.error;
  // Every two seconds hold music, and the tracks sit at about the same level.
  const size_t window = size_t(2 * p.rate);
  for (size_t f = 0; f + window <= p.Frames(); f += window)
    EXPECT_GT(Db(Rms(p, f, f + window)), -42.0) << "quiet at " << double(f) / p.rate << " s";
  const double level = Db(Rms(p, 0, p.Frames()));
  EXPECT_GT(level, -24.0);
  EXPECT_LT(level, -16.0);
}

// The loop point: from the last sample back to the first must be a step like
// the ones inside the piece, in value and in slope.
TEST_P(AudioDataMusic, LoopsWithoutAJump) {
  const Pcm& p = Decoded(GetParam());
  ASSERT_TRUE(p.ok) << p.error;
  const size_t n = p.Frames();
  ASSERT_GT(n, 1000u);
  for (int c = 0; c < p.channels; ++c) {
    std::vector<double> steps, bends;
    steps.reserve(n);
    bends.reserve(n);
    for (size_t i = 1; i + 1 < n; ++i) {
      steps.push_back(std::fabs(p.At(i + 1, c) - p.At(i, c)));
      bends.push_back(std::fabs(p.At(i + 1, c) - 2.0 * p.At(i, c) + p.At(i - 1, c)));
    }
    const double step = std::fabs(p.At(0, c) - p.At(n - 1, c));
    const double bend = std::fabs(p.At(0, c) - 2.0 * p.At(n - 1, c) + p.At(n - 2, c));
    EXPECT_LT(step, Percentile(steps, 0.999)) << "channel " << c;
    EXPECT_LT(bend, Percentile(bends, 0.999)) << "channel " << c;
    // Nor bigger than the steps around the join: a cut through a held note
    // passes the first check but not this one.
    const size_t around = 2048;
    double local = 0;
    for (size_t i = 0; i < around; ++i) local = std::max({local, steps[i], steps[steps.size() - 1 - i]});
    EXPECT_LT(step, 1.25 * local) << "channel " << c;
    // Nor does the music fade away before the join: the last half second is
    // about as full as the first.
    const size_t w = size_t(0.5 * p.rate);
    const double before = Rms(p, n - w, n), after = Rms(p, 0, w);
    EXPECT_LT(std::fabs(Db(before) - Db(after)), 8.0) << "channel " << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Tracks, AudioDataMusic, ::testing::ValuesIn(ListedAudio("data/music/")), NameOf);

}  // namespace
