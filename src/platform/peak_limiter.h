// Keeps a stereo mix under a ceiling without clipping. The gain follows the
// loudest sample at once (nothing ever passes the ceiling) and comes back up
// slowly, so a burst of sounds is turned down as a whole instead of having
// its waveform cut flat. Below the ceiling the mix passes unchanged.
#pragma once

class PeakLimiter {
 public:
  // ceiling in sample units; release: seconds for the gain to recover most
  // of the way after a peak.
  PeakLimiter(float ceiling, float releaseSeconds, int rate);
  // Scales n interleaved stereo frames in place.
  void Process(float* frames, int n);
  // Forgets past peaks: the next sample is judged alone.
  void Reset() { envelope_ = 0; }
  float Ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  float release_;  // the envelope's decay per frame
  float envelope_ = 0;
};

// A level in decibels relative to full scale (32767), in sample units.
float g_samplesAtDecibels(float decibels);
