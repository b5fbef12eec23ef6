// Writing finished audio: Ogg Vorbis and 16-bit WAV, plus the level measures
// that the effects and the music are balanced with. Used by both steps, so it
// lives with the music sources (a change here renews the music too).
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kAudioRate = 44100;

// Interleaved float samples in -1..1.
struct AudioClip {
  int channels = 1;
  std::vector<float> samples;
  size_t Frames() const { return samples.size() / size_t(channels); }
};

// Encodes to Ogg Vorbis at the given VBR quality (-0.1..1). The stream serial
// comes from the length, so the bytes depend only on the samples.
std::vector<uint8_t> EncodeOgg(const AudioClip& clip, float quality);
void SaveOgg(const AudioClip& clip, const std::string& relativePath, float quality);
// 16-bit PCM WAV, plainly rounded (the same bytes every run).
void SaveWav(const AudioClip& clip, const std::string& relativePath);

double PeakOf(const AudioClip& clip);
// Loudest short-window RMS (over all channels): how loud a sound feels at its
// strongest moment, which suits short effects better than a whole-file RMS.
double LoudestWindowRms(const AudioClip& clip, double windowSeconds);
double RmsOf(const AudioClip& clip);

inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

}  // namespace assetgen
