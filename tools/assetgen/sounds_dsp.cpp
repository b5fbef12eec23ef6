/*
 * Synthesizes mono sound effects as float buffers at kRate, from envelopes, oscillators, FM,
 * noise, a state-variable filter, decaying modal resonators, a formant-shaped harmonic voice and a
 * comb/allpass room. Curves are functions of time in seconds, sampled per frame at i/kRate, so
 * generators, Filter and Shape can all sweep their parameters. Mix lets layers be placed at time
 * offsets in a growing buffer. Finish then high-passes a mix, trims its silent tail, fades its
 * edges and sets its loudness under a peak ceiling.
 */
#include "sounds_dsp.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sfx {

// Adding 0.5 before truncation rounds to the nearest frame, and negative durations give zero
// frames.
size_t Frames(double seconds) { return size_t(std::max(0.0, seconds) * kRate + 0.5); }
Buf Silence(double seconds) { return Buf(Frames(seconds), 0.0f); }
double Seconds(const Buf& b) { return double(b.size()) / kRate; }

void Mix(Buf& dst, const Buf& src, double atSeconds, double gain) {
  const size_t at = Frames(atSeconds);
  // The destination only ever grows, with zeros, so mixing into an empty or shorter buffer extends
  // it to hold the whole source.
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += float(src[i] * gain);
}

void Scale(Buf& b, double gain) {
  for (float& s : b) s = float(s * gain);
}

void Shape(Buf& b, const Curve& gain) {
  for (size_t i = 0; i < b.size(); ++i) b[i] = float(b[i] * gain(double(i) / kRate));
}

// Rises linearly from 0 to 1 over attack, then decays exponentially with time constant decay, e.g.
// gain ≈ 0.37 one decay after the peak.
double AttackDecay(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

double Hump(double t, double start, double length) {
  double u = (t - start) / length;
  if (u <= 0 || u >= 1) return 0;
  return 0.5 - 0.5 * std::cos(kTwoPi * u);
}

// Exponential glide holding its endpoints outside [0, length], e.g. 200 → 800 over 1 s gives 400
// at 0.5 s.
double Glide(double t, double from, double to, double length) {
  double u = std::clamp(t / length, 0.0, 1.0);
  return from * std::pow(to / from, u);
}

double Ramp(double t, double from, double to, double length) {
  double u = std::clamp(t / length, 0.0, 1.0);
  return from + (to - from) * u;
}

namespace {

// Smooths the jump of a saw or square at its wrap (polyBLEP).
double Blep(double p, double dt) {
  // Just after the wrap this is −(1−x)², and just before it (x+1)², with x the distance in
  // samples, so the step is rounded over about two samples.
  if (p < dt) {
    p /= dt;
    return p + p - p * p - 1.0;
  }
  if (p > 1.0 - dt) {
    p = (p - 1.0) / dt;
    return p * p + p + p + 1.0;
  }
  return 0.0;
}

}  // namespace

Buf Osc(double seconds, Wave wave, const Curve& freq, const Curve& amp, double phase) {
  Buf b(Frames(seconds));
  // Reduces the starting phase to [0, 1).
  double p = phase - std::floor(phase);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    // Keeps dt between 1/kRate and 0.45, so the two Blep windows of one cycle never overlap.
    const double f = std::clamp(freq(t), 1.0, kRate * 0.45);
    const double dt = f / kRate;
    double v = 0;
    switch (wave) {
      case Wave::Sine:
        v = std::sin(kTwoPi * p);
        break;
      case Wave::Saw:
        v = 2.0 * p - 1.0 - Blep(p, dt);
        break;
      case Wave::Square: {
        // A square has two edges: rising at the wrap and falling at p = 0.5, which q, shifted half
        // a cycle, puts under its own Blep.
        v = p < 0.5 ? 1.0 : -1.0;
        v += Blep(p, dt);
        double q = p + 0.5;
        q -= std::floor(q);
        v -= Blep(q, dt);
        break;
      }
      case Wave::Triangle: {
        // Odd harmonics up to the Nyquist limit.
        for (int k = 1; k * f < kRate * 0.45 && k <= 31; k += 2) {
          // Signs alternate +, −, + for k = 1, 3, 5, and 8/π² scales the series to peaks of ±1.
          const double sign = ((k / 2) % 2) ? -1.0 : 1.0;
          v += sign * std::sin(kTwoPi * p * k) / double(k * k);
        }
        v *= 8.0 / (M_PI * M_PI);
        break;
      }
    }
    b[i] = float(v * amp(t));
    p += dt;
    p -= std::floor(p);
  }
  return b;
}

// The carrier phase pc runs at f and the modulator pm at f·ratio; index(t) is the peak phase swing
// in radians, so 0 gives a pure sine.
Buf Fm(double seconds, const Curve& freq, double ratio, const Curve& index, const Curve& amp) {
  Buf b(Frames(seconds));
  double pc = 0, pm = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    const double f = freq(t);
    b[i] = float(std::sin(kTwoPi * pc + index(t) * std::sin(kTwoPi * pm)) * amp(t));
    pc += f / kRate;
    pm += f * ratio / kRate;
    pc -= std::floor(pc);
    pm -= std::floor(pm);
  }
  return b;
}

Buf WhiteNoise(double seconds, Random& rng) {
  Buf b(Frames(seconds));
  for (float& s : b) s = float(rng.Uniform(-1.0, 1.0));
  return b;
}

Buf BrownNoise(double seconds, Random& rng) {
  Buf b(Frames(seconds));
  double y = 0;
  for (float& s : b) {
    // A leaky integrator of white noise that tilts energy toward low frequencies; its steady RMS
    // is about 0.58 (variance 0.01·(1/3)/(1−0.995²) ≈ 0.33).
    y = 0.995 * y + 0.1 * rng.Uniform(-1.0, 1.0);
    s = float(y);
  }
  return b;
}

// Trapezoidal state-variable filter: ic1 and ic2 are its integrator states, and coefficients are
// recomputed every sample so cutoff can sweep; k = 1/q sets the damping.
void Filter(Buf& b, Pass pass, const Curve& cutoff, double q) {
  double ic1 = 0, ic2 = 0;
  const double k = 1.0 / q;
  for (size_t i = 0; i < b.size(); ++i) {
    const double fc = std::clamp(cutoff(double(i) / kRate), 10.0, kRate * 0.45);
    // The tangent prewarps the cutoff so the digital response meets fc exactly.
    const double g = std::tan(M_PI * fc / kRate);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v0 = b[i];
    const double v3 = v0 - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    double out = v2;
    if (pass == Pass::Band) out = v1 * k;  // unity gain at the centre
    if (pass == Pass::High) out = v0 - k * v1 - v2;
    b[i] = float(out);
  }
}

void HighPass(Buf& b, double hz) {
  // A q of 0.7071 (1/√2) gives a maximally flat two-pole response.
  Filter(b, Pass::High, [hz](double) { return hz; }, 0.7071);
}

void LowPass(Buf& b, double hz) {
  Filter(b, Pass::Low, [hz](double) { return hz; }, 0.7071);
}

// Sums one exponentially decaying sine per mode, skipping modes above 0.45·kRate, then shapes the
// onset.
Buf Struck(double seconds, double f0, const std::vector<Mode>& modes, double attack) {
  Buf b(Frames(seconds));
  for (const Mode& m : modes) {
    const double f = f0 * m.ratio;
    if (f >= kRate * 0.45) continue;
    // Rotating phasor with a per-sample decay: exact and cheap.
    const double w = kTwoPi * f / kRate;
    // Per-sample factor that lowers a mode by e once m.decay seconds have passed.
    const double r = std::exp(-1.0 / (m.decay * kRate));
    double c = std::cos(w), s = std::sin(w);
    double re = 1, im = 0, a = m.amp;
    for (size_t i = 0; i < b.size(); ++i) {
      // Each mode starts on im = 0, so every partial begins at a zero crossing.
      b[i] += float(a * im);
      const double nre = re * c - im * s;
      im = re * s + im * c;
      re = nre;
      a *= r;
    }
  }
  // A quarter-sine rise over attack seconds; an attack of 0 gives no rise frames and leaves the
  // onset untouched.
  const size_t rise = std::min(b.size(), Frames(attack));
  for (size_t i = 0; i < rise; ++i) b[i] = float(b[i] * std::sin(0.5 * M_PI * double(i) / double(rise)));
  return b;
}

// Four inharmonic modes; brightness scales only the upper three, which also decay faster relative
// to seconds.
Buf Chime(double f0, double seconds, double brightness) {
  return Struck(seconds, f0,
                {{1.0, 1.0, seconds * 0.32},
                 {2.756, 0.32 * brightness, seconds * 0.11},
                 {5.404, 0.14 * brightness, seconds * 0.05},
                 {8.933, 0.06 * brightness, seconds * 0.025}});
}

Buf Pluck(double f0, double seconds, double brightness) {
  std::vector<Mode> modes;
  for (int k = 1; k <= 12; ++k) {
    // Plucked near the end: upper harmonics weaker and shorter.
    const double amp = std::pow(double(k), -1.4) * (k == 1 ? 1.0 : brightness);
    // A slight upward stretch of the harmonics, e.g. k = 12 sits at ratio 12.69.
    const double ratio = k * (1.0 + 0.0004 * k * k);
    // Decay shortens with k: 0.3·seconds for k = 1, about 0.062·seconds for k = 12.
    modes.push_back({ratio, amp, seconds * 0.3 / (1.0 + 0.35 * (k - 1))});
  }
  Buf b = Struck(seconds, f0, modes);
  // A soft finger, not a hammer: take the edge off the first milliseconds.
  for (size_t i = 0; i < b.size() && i < 90; ++i) b[i] = float(b[i] * double(i) / 90.0);
  return b;
}

Buf Grain(double f0, double seconds) {
  // Two short modes with a 44-frame linear ramp make a small blip used by Sparkles.
  Buf b = Struck(seconds, f0, {{1.0, 1.0, seconds * 0.25}, {2.0, 0.12, seconds * 0.1}});
  for (size_t i = 0; i < b.size() && i < 44; ++i) b[i] = float(b[i] * double(i) / 44.0);
  return b;
}

void Sparkles(Buf& dst, Random& rng, double t0, double t1, int count, double gain,
              const std::function<double(double, Random&)>& pitchAt) {
  // Each grain lands at t0 + u·(t1 − t0), and pitchAt gets that same u so pitch can follow
  // position; the order of rng draws fixes the result for a given seed.
  for (int i = 0; i < count; ++i) {
    const double u = rng.Uniform();
    const double f = pitchAt(u, rng);
    const double len = rng.Uniform(0.06, 0.16);
    Mix(dst, Grain(f, len), t0 + u * (t1 - t0), gain * rng.Uniform(0.45, 1.0));
  }
}

// Additive voice: harmonics up to 7500 Hz, capped at 399, each weighted by a k^−tilt slope and a
// sum of formant bells.
Buf Voice(double seconds, const VoiceShape& shape, Random& rng) {
  Buf b(Frames(seconds));
  double phase = 0, jitter = 0, flutter = 1.0, flutterTarget = 1.0;
  std::vector<Formant> formants;
  std::vector<double> slope(400);
  for (size_t k = 1; k < slope.size(); ++k) slope[k] = std::pow(double(k), -shape.tilt);
  for (size_t i = 0; i < b.size(); ++i) {
    const double t = double(i) / kRate;
    // Formants and the random pitch walk update every 64 frames, while flutter eases toward its
    // target by 2% per frame, smoothing those steps.
    if (i % 64 == 0) {
      formants = shape.formants(t);
      // A slow random walk of pitch and a fast flutter make a growl rough.
      jitter = 0.97 * jitter + shape.roughness * rng.Uniform(-0.02, 0.02);
      flutterTarget = 1.0 - shape.roughness * 0.5 * rng.Uniform(0.0, 1.0);
    }
    flutter += (flutterTarget - flutter) * 0.02;
    const double f0 = shape.pitch(t) * (1.0 + jitter);
    const double a = shape.amp(t);
    double v = 0;
    // For f0 = 100 Hz this gives 75 harmonics.
    const int count = std::min(int(slope.size()) - 1, int(7500.0 / f0));
    for (int k = 1; k <= count; ++k) {
      // Formant envelope at this harmonic: a sum of resonance bells.
      const double fk = k * f0;
      double env = 0;
      for (const Formant& fm : formants) {
        // A harmonic half a width from a formant's centre gets half its gain.
        const double d = (fk - fm.freq) / (fm.width * 0.5);
        env += fm.gain / (1.0 + d * d);
      }
      v += env * slope[size_t(k)] * std::sin(kTwoPi * phase * k);
    }
    if (shape.roughness > 0) {
      // Half-frequency partials: the period-doubling of a rough throat.
      const double fh = f0 * 0.5;
      double env = 0;
      for (const Formant& fm : formants) {
        // Weights the 1.5·f0 partial (three times the half frequency) by the formants.
        const double d = (fh * 3 - fm.freq) / (fm.width * 0.5);
        env += fm.gain / (1.0 + d * d);
      }
      v += shape.roughness * 0.5 * env * std::sin(kTwoPi * phase * 1.5);
      v += shape.roughness * 0.3 * std::sin(kTwoPi * phase * 0.5);
    }
    b[i] = float(v * a * flutter);
    phase += f0 / kRate;
    // The 0.5 and 1.5 multiples repeat only every two cycles, so wrapping at 1 would click them;
    // integer harmonics are unaffected.
    if (phase > 2.0) phase -= 2.0;  // keeps the half-frequency partials continuous
  }
  if (shape.breath > 0) {
    Buf noise = WhiteNoise(seconds, rng);
    Buf air(noise.size(), 0.0f);
    const std::vector<Formant> f = shape.formants(seconds * 0.5);
    for (const Formant& fm : f) {
      Buf band = noise;
      // Noise band-filtered at each formant, taken once at the clip's midpoint, with q =
      // freq/width but at least 0.7.
      Filter(band, Pass::Band, [&](double) { return fm.freq; }, std::max(0.7, fm.freq / fm.width));
      Mix(air, band, 0, fm.gain);
    }
    Shape(air, shape.amp);
    Mix(b, air, 0, shape.breath);
  }
  return b;
}

// Eight parallel damped feedback combs feed four series allpasses; delay lengths scale by 0.6 +
// 0.5·size, and the buffer grows by tailSeconds so the echoes ring out.
void Room(Buf& b, double size, double damp, double wet, double tailSeconds) {
  static const int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int kAllpasses[] = {556, 441, 341, 225};
  const size_t dryLen = b.size();
  b.resize(dryLen + Frames(tailSeconds), 0.0f);
  // Comb feedback ranges from 0.7 at size 0 to 0.98 at size 1.
  const double feedback = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
  std::vector<double> out(b.size(), 0.0);
  for (int d : kCombs) {
    const size_t len = size_t(d * (0.6 + 0.5 * size));
    std::vector<double> line(len, 0.0);
    size_t pos = 0;
    double store = 0;
    for (size_t i = 0; i < b.size(); ++i) {
      const double y = line[pos];
      // One-pole low-pass inside the loop: larger damp darkens later echoes faster.
      store = y * (1.0 - damp) + store * damp;
      line[pos] = b[i] * 0.015 + store * feedback;
      out[i] += y;
      if (++pos == len) pos = 0;
    }
  }
  for (int d : kAllpasses) {
    const size_t len = size_t(d * (0.6 + 0.5 * size));
    std::vector<double> line(len, 0.0);
    size_t pos = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const double buffered = line[pos];
      const double in = out[i];
      out[i] = buffered - in;
      line[pos] = in + buffered * 0.5;
      if (++pos == len) pos = 0;
    }
  }
  for (size_t i = 0; i < b.size(); ++i) b[i] = float(b[i] + out[i] * wet * 3.0);
}

namespace {

// A hit at full strength on the very first sample is a click, and the
// encoder smears a sharp onset back onto the start (pre-echo); a few
// milliseconds of fade keep both below hearing without dulling the attack.
constexpr double kFadeInSeconds = 0.005;
constexpr double kFadeOutSeconds = 0.02;

// Raised cosine from 0 at step 0 to 1 at `length`: starts and ends flat, so
// the fade itself adds no edge.
double FadeGain(size_t step, size_t length) {
  const double s = std::sin(0.5 * M_PI * double(step) / double(length));
  return s * s;
}

}  // namespace

AudioClip Finish(Buf b, double targetDb) {
  HighPass(b, 30.0);
  double peak = 0;
  for (float s : b) peak = std::max(peak, double(std::fabs(s)));
  AudioClip clip;
  // A silent result is returned unscaled, avoiding a division by a zero peak.
  if (peak <= 0) {
    clip.samples = std::move(b);
    return clip;
  }
  // Cut the inaudible end of the tail.
  size_t end = b.size();
  const double floor = peak * 0.0005;  // -66 dB below the peak
  while (end > 1 && std::fabs(b[end - 1]) < floor) --end;
  // Keeps 10 ms after the last audible sample, and the min stops this from lengthening the buffer.
  b.resize(std::min(b.size(), end + Frames(0.01)));

  // Fades are capped at a quarter of the length, so very short clips keep their body.
  const size_t fadeIn = std::min(b.size() / 4, Frames(kFadeInSeconds));
  const size_t fadeOut = std::min(b.size() / 4, Frames(kFadeOutSeconds));
  for (size_t i = 0; i < fadeIn; ++i) b[i] = float(b[i] * FadeGain(i, fadeIn));
  // Mirrored from the end: i = 0 scales the last sample by gain 0.
  for (size_t i = 0; i < fadeOut; ++i) b[b.size() - 1 - i] = float(b[b.size() - 1 - i] * FadeGain(i, fadeOut));

  clip.samples = std::move(b);
  // Sets the loudest 50 ms window's RMS to targetDb; the 1e-9 floor prevents division by zero.
  double gain = DbToGain(targetDb) / std::max(1e-9, LoudestWindowRms(clip, 0.05));
  const double ceiling = DbToGain(-1.5);
  // If that gain would push the peak above −1.5 dB (about 0.84), the peak ceiling wins instead.
  gain = std::min(gain, ceiling / PeakOf(clip));
  for (float& s : clip.samples) s = float(s * gain);
  return clip;
}

}  // namespace assetgen::sfx
