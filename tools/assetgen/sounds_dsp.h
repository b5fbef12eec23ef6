// The small synthesiser the sound effects are made with: oscillators, noise,
// envelopes, filters, struck and plucked bodies, a formant voice and a room.
// Everything works on mono float buffers at kAudioRate.
#pragma once

#include <functional>
#include <vector>

#include "canvas.h"
#include "music_audio.h"

namespace assetgen::sfx {

using Buf = std::vector<float>;
using Curve = std::function<double(double)>;  // a value over time in seconds

constexpr double kRate = kAudioRate;
constexpr double kTwoPi = 6.283185307179586;

size_t Frames(double seconds);
Buf Silence(double seconds);
double Seconds(const Buf& b);
// Adds src into dst from the given time on, growing dst when needed.
void Mix(Buf& dst, const Buf& src, double atSeconds, double gain = 1.0);
void Scale(Buf& b, double gain);
void Shape(Buf& b, const Curve& gain);  // multiplies by gain(t)

// Envelope pieces.
double AttackDecay(double t, double attack, double decay);  // linear rise, exponential fall (time constant)
double Hump(double t, double start, double length);         // 0 -> 1 -> 0, raised cosine
double Glide(double t, double from, double to, double length);   // exponential pitch glide, holds at `to`
double Ramp(double t, double from, double to, double length);    // linear, holds at `to`

// Band-limited oscillators following a frequency curve.
enum class Wave { Sine, Triangle, Saw, Square };
Buf Osc(double seconds, Wave wave, const Curve& freq, const Curve& amp, double phase = 0);
// Two-operator FM: carrier freq(t), modulator at ratio x freq, index(t).
Buf Fm(double seconds, const Curve& freq, double ratio, const Curve& index, const Curve& amp);

Buf WhiteNoise(double seconds, Random& rng);
Buf BrownNoise(double seconds, Random& rng);

// Time-varying state-variable filter (stable under fast sweeps).
enum class Pass { Low, Band, High };
void Filter(Buf& b, Pass pass, const Curve& cutoff, double q);
void HighPass(Buf& b, double hz);  // fixed second-order high-pass
void LowPass(Buf& b, double hz);

// A struck body: decaying sine modes at ratios of f0.
struct Mode {
  double ratio, amp, decay;  // decay = time constant in seconds
};
// A short attack keeps even a hard strike from spraying clicks across the spectrum.
Buf Struck(double seconds, double f0, const std::vector<Mode>& modes, double attack = 0.0006);
// A glockenspiel-like tuned bar, used for chimes.
Buf Chime(double f0, double seconds, double brightness = 1.0);
// A harp-like pluck: harmonics whose upper partials die away first.
Buf Pluck(double f0, double seconds, double brightness);
// A tiny sparkle grain: a short high ping.
Buf Grain(double f0, double seconds);
// Scatters `count` grains between t0 and t1 with pitches from pitchAt(u, rng)
// (u runs 0..1 across the span) into dst.
void Sparkles(Buf& dst, Random& rng, double t0, double t1, int count, double gain,
              const std::function<double(double, Random&)>& pitchAt);

// A voice of harmonics whose amplitudes follow a formant envelope.
struct Formant {
  double freq, width, gain;
};
struct VoiceShape {
  Curve pitch;                                           // Hz over time
  Curve amp;                                             // 0..1 over time
  std::function<std::vector<Formant>(double)> formants;  // over time
  double tilt = 1.2;        // source roll-off: harmonic k has 1/k^tilt
  double roughness = 0.0;   // subharmonic and jitter, for growls
  double breath = 0.0;      // noise through the same formants
};
Buf Voice(double seconds, const VoiceShape& shape, Random& rng);

// A small room (parallel combs into allpasses); appends the tail.
void Room(Buf& b, double size, double damp, double wet, double tailSeconds);

// Ready for the game: no DC, short fades at both ends, trailing silence cut,
// loudest 50 ms at the target level and the peak kept below -1.5 dBFS.
AudioClip Finish(Buf b, double targetDb);

}  // namespace assetgen::sfx
