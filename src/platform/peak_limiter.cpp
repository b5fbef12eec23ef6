/*
 * Runs the peak envelope over interleaved stereo frames and converts decibels to sample units.
 */
#include "platform/peak_limiter.h"

#include <algorithm>
#include <cmath>

PeakLimiter::PeakLimiter(float ceiling, float releaseSeconds, int rate)
    : ceiling_(ceiling), release_(std::exp(-1.0f / (releaseSeconds * float(rate)))) {}

void PeakLimiter::Process(float* frames, int n) {
  for (int i = 0; i < n; ++i) {
    float& left = frames[2 * i];
    float& right = frames[2 * i + 1];
    // Both sides share one gain, so a sound keeps its place between them.
    const float peak = std::max(std::fabs(left), std::fabs(right));
    envelope_ = std::max(peak, envelope_ * release_);
    if (envelope_ <= ceiling_) continue;
    const float gain = ceiling_ / envelope_;
    left *= gain;
    right *= gain;
  }
}

float g_samplesAtDecibels(float decibels) { return 32767.0f * std::pow(10.0f, decibels / 20.0f); }
