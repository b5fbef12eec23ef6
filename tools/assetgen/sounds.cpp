// The game's sound effects, each synthesised from scratch. Every effect is a
// small recipe below; the table at the end names its file and loudness.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "generators.h"
#include "sounds_dsp.h"

namespace assetgen {
namespace {

using namespace sfx;

double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
Curve Const(double v) {
  return [v](double) { return v; };
}

// ---- Interface --------------------------------------------------------------

// A soft wooden "tock": a body mode that drops a little in pitch, a tap on top.
Buf Click(Random& rng, double pitch, double body) {
  Buf b = Osc(0.12, Wave::Sine, [&](double t) { return Glide(t, pitch * 1.25, pitch, 0.02); },
              [](double t) { return AttackDecay(t, 0.0008, 0.022); });
  Mix(b, Struck(0.12, pitch * 0.5, {{1.0, body, 0.03}, {2.32, body * 0.4, 0.012}}), 0);
  Buf tap = WhiteNoise(0.012, rng);
  Filter(tap, Pass::Band, Const(pitch * 3.0), 1.5);
  Shape(tap, [](double t) { return AttackDecay(t, 0.0005, 0.002); });
  Mix(b, tap, 0, 0.6);
  return b;
}

Buf Button1(Random& rng) { return Click(rng, 1150, 0.6); }
Buf GameButton(Random& rng) { return Click(rng, 820, 0.9); }

// A round "bop" that tips upwards.
Buf Butt(Random& rng) {
  Buf b = Osc(0.14, Wave::Triangle, [](double t) { return Glide(t, Hz(74), Hz(81), 0.03); },
              [](double t) { return AttackDecay(t, 0.002, 0.035); });
  Mix(b, Click(rng, 1400, 0.3), 0, 0.35);
  return b;
}

// Pointer over something: the lightest tick.
Buf MouseOver(Random& rng) {
  Buf b = Struck(0.06, 2600, {{1.0, 1.0, 0.008}, {1.5, 0.3, 0.005}});
  Buf air = WhiteNoise(0.01, rng);
  HighPass(air, 4000);
  Shape(air, [](double t) { return AttackDecay(t, 0.0005, 0.0015); });
  Mix(b, air, 0, 0.3);
  return b;
}

// Picking an item: a bubbly pop that rises.
Buf Pop(double from, double to) {
  Buf b = Osc(0.16, Wave::Sine, [=](double t) { return Glide(t, from, to, 0.045); },
              [](double t) { return AttackDecay(t, 0.002, 0.04); });
  Mix(b, Osc(0.16, Wave::Sine, [=](double t) { return 2.0 * Glide(t, from, to, 0.045); },
             [](double t) { return 0.25 * AttackDecay(t, 0.002, 0.02); }),
      0);
  return b;
}
Buf Mark1(Random&) { return Pop(480, 1050); }
Buf Mark2(Random&) {
  Buf b = Pop(640, 1400);
  Mix(b, Pop(900, 1900), 0.05, 0.6);
  return b;
}

// A breath of air through a band that sweeps, with a faint tone under it.
Buf Swoosh(Random& rng, double fromHz, double toHz, double seconds, double toneFrom, double toneTo) {
  Buf b = WhiteNoise(seconds, rng);
  Filter(b, Pass::Band, [=](double t) { return Glide(t, fromHz, toHz, seconds * 0.8); }, 2.2);
  LowPass(b, 6500);
  Shape(b, [=](double t) { return std::pow(Hump(t, 0.0, seconds), 1.3); });
  Mix(b, Osc(seconds, Wave::Sine, [=](double t) { return Glide(t, toneFrom, toneTo, seconds * 0.7); },
             [=](double t) { return 0.12 * Hump(t, 0.0, seconds); }),
      0);
  return b;
}
Buf TurnUp(Random& rng) { return Swoosh(rng, 700, 3800, 0.22, 420, 820); }
Buf TurnDown(Random& rng) { return Swoosh(rng, 3200, 550, 0.26, 760, 360); }

// "Uh-uh": heard whenever something is refused, so it must stay friendly.
// One round, flute-like voice sings two notes a minor third apart and slides
// from the first into the second without a break; a small dip in loudness at
// the slide makes the two notes heard as two.
constexpr double kNoLength = 0.3;
constexpr double kNoStep = 0.125;   // where the second note begins
constexpr double kNoSlide = 0.022;  // the glide between the notes
constexpr double kNoRelease = 0.1;  // the second note dies away over this

double NoPitch(double t) {
  const double high = Hz(67), low = Hz(64);  // G4 down to E4
  return t < kNoStep ? high : Glide(t - kNoStep, high, low, kNoSlide);
}

double NoLoudness(double t) {
  const double swell = std::min(1.0, t / 0.012);
  const double dip = 1.0 - 0.3 * Hump(t, kNoStep - 0.03, 0.07);
  const double releaseAt = kNoLength - kNoRelease;
  const double release = t < releaseAt ? 1.0 : std::cos(0.5 * M_PI * std::min(1.0, (t - releaseAt) / kNoRelease));
  return swell * dip * release;
}

Buf No(Random&) {
  // A sine with a faint second and third harmonic: rounded, never buzzy.
  const double harmonics[3][2] = {{1.0, 1.0}, {2.0, 0.16}, {3.0, 0.05}};
  Buf b;
  for (const auto& h : harmonics) {
    const double k = h[0], gain = h[1];
    const Curve pitch = [=](double t) { return k * NoPitch(t); };
    const Curve loudness = [=](double t) { return gain * NoLoudness(t); };
    Mix(b, Osc(kNoLength, Wave::Sine, pitch, loudness), 0);
  }
  return b;
}

// A muted, wobbly "wah-wah-waah" that sinks.
Buf Failure(Random&) {
  Buf b;
  const double notes[3] = {Hz(62), Hz(61), Hz(60)};
  const double lengths[3] = {0.17, 0.17, 0.5};
  double at = 0;
  for (int i = 0; i < 3; ++i) {
    const double f = notes[i], len = lengths[i];
    const bool last = i == 2;
    Buf n = Osc(len, Wave::Saw,
                [=](double t) {
                  double bend = last ? Glide(std::max(0.0, t - 0.2), 1.0, 0.89, 0.3) : 1.0;
                  return f * bend * (1.0 + 0.012 * std::sin(kTwoPi * 6.0 * t));
                },
                [=](double t) { return std::min(1.0, t / 0.015) * (t < len - 0.05 ? 1.0 : std::max(0.0, (len - t) / 0.05)); });
    // The mute opens and closes on each note.
    Filter(n, Pass::Low, [=](double t) { return 500 + 1400 * Hump(t, 0.0, std::min(len, 0.3)); }, 1.6);
    Mix(b, n, at);
    at += len - 0.01;
  }
  Room(b, 0.3, 0.5, 0.12, 0.3);
  return b;
}

// Power-up chosen: two quick rising marimba-like blips; the reverse to let go.
Buf Blips(double first, double second) {
  Buf b;
  const double notes[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    Buf n = Struck(0.22, notes[i], {{1.0, 1.0, 0.06}, {4.0, 0.22, 0.012}, {9.9, 0.03, 0.004}}, 0.001);
    Mix(b, n, i * 0.07);
  }
  Room(b, 0.25, 0.4, 0.1, 0.15);
  return b;
}
Buf PuSelect(Random&) { return Blips(Hz(79), Hz(86)); }
Buf PuDeselect(Random&) { return Blips(Hz(86), Hz(79)); }

// Typing a name: a small bright typewriter-bell ping.
Buf EnterPing(Random& rng) {
  Buf b = Struck(0.3, Hz(93), {{1.0, 1.0, 0.07}, {2.41, 0.3, 0.03}, {3.88, 0.12, 0.015}});
  Buf tick = WhiteNoise(0.008, rng);
  HighPass(tick, 3000);
  Shape(tick, [](double t) { return AttackDecay(t, 0.0005, 0.0015); });
  Mix(b, tick, 0, 0.4);
  return b;
}

// ---- Chimes and magic -------------------------------------------------------

// A line is made: three chime notes run up a major triad.
Buf LineChime(Random& rng) {
  Buf b;
  const double notes[3] = {Hz(88), Hz(92), Hz(95)};  // E6 G#6 B6
  for (int i = 0; i < 3; ++i) Mix(b, Chime(notes[i], 0.6, 0.8), i * 0.045, 1.0 - 0.12 * i);
  Sparkles(b, rng, 0.05, 0.25, 5, 0.12, [](double, Random& r) { return r.Uniform(5000, 8000); });
  Room(b, 0.4, 0.5, 0.12, 0.35);
  return b;
}

// A bright two-bell chord with a shimmer on top.
Buf Match(Random& rng) {
  Buf b = Chime(Hz(84), 0.8, 0.7);
  Mix(b, Chime(Hz(91), 0.8, 0.6), 0.02, 0.8);
  Sparkles(b, rng, 0.0, 0.3, 8, 0.1, [](double u, Random& r) { return r.Uniform(4000, 7000) * (1.0 + 0.3 * u); });
  Room(b, 0.45, 0.5, 0.14, 0.4);
  return b;
}

// A hand bell: a strong hum, a minor third and an octave above.
Buf Bell(Random&) {
  Buf b = Struck(1.4, Hz(81),
                 {{1.0, 1.0, 0.45}, {2.0, 0.5, 0.3}, {2.4, 0.28, 0.22}, {3.0, 0.18, 0.16}, {4.16, 0.12, 0.09},
                  {5.43, 0.07, 0.05}, {0.5, 0.2, 0.6}});
  Room(b, 0.5, 0.5, 0.12, 0.4);
  return b;
}

// A glassy two-note "look here".
Buf Hint(Random&) {
  Buf b = Struck(0.6, Hz(83), {{1.0, 1.0, 0.18}, {3.0, 0.08, 0.05}});
  Mix(b, Struck(0.7, Hz(88), {{1.0, 1.0, 0.22}, {3.0, 0.08, 0.06}}), 0.11, 0.9);
  Room(b, 0.5, 0.4, 0.18, 0.5);
  return b;
}

// Twinkles of a pentatonic scale high up, falling, rising or anywhere.
double PentatonicHigh(Random& r, int lowMidi, int span) {
  static const int kSteps[5] = {0, 2, 4, 7, 9};
  const int n = r.Int(0, span - 1);
  return Hz(lowMidi + 12 * (n / 5) + kSteps[n % 5]);
}

// A bomb forms: a rising shimmer of sparks over a swelling tone.
Buf BombForms(Random& rng) {
  Buf b = Fm(0.9, [](double t) { return Glide(t, Hz(72), Hz(84), 0.6); }, 2.0, [](double t) { return 1.2 - t; },
             [](double t) { return 0.25 * Hump(t, 0.0, 0.9); });
  Sparkles(b, rng, 0.0, 0.75, 28, 0.35, [](double u, Random& r) { return PentatonicHigh(r, 84 + int(u * 10), 6); });
  Room(b, 0.55, 0.45, 0.2, 0.5);
  return b;
}

// Glitter: a dense cloud of tiny high twinkles.
Buf Glitter(Random& rng) {
  Buf b;
  Sparkles(b, rng, 0.0, 0.6, 40, 0.35, [](double, Random& r) { return PentatonicHigh(r, 91, 8); });
  Buf air = WhiteNoise(0.7, rng);
  Filter(air, Pass::Band, Const(8000), 1.0);
  Shape(air, [](double t) { return 0.05 * Hump(t, 0.0, 0.7); });
  Mix(b, air, 0);
  Room(b, 0.5, 0.3, 0.18, 0.4);
  return b;
}

// A collected thing: a bright "bling" a fifth up.
Buf Collect2(Random& rng) {
  Buf b = Chime(Hz(84), 0.5, 1.0);
  Mix(b, Chime(Hz(91), 0.6, 1.0), 0.07);
  Sparkles(b, rng, 0.08, 0.35, 6, 0.12, [](double, Random& r) { return r.Uniform(5500, 8500); });
  Room(b, 0.4, 0.5, 0.12, 0.35);
  return b;
}

// Colours change: harp-like plucks run up a scale over a rising breath.
Buf Colorer(Random& rng) {
  Buf b;
  static const int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
  for (int i = 0; i < 11; ++i) Mix(b, Pluck(Hz(67 + kScale[i]), 0.5, 0.6), i * 0.045, 0.55 + 0.03 * i);
  Buf air = WhiteNoise(0.6, rng);
  Filter(air, Pass::Band, [](double t) { return Glide(t, 800, 6000, 0.5); }, 1.5);
  Shape(air, [](double t) { return 0.25 * Hump(t, 0.0, 0.6); });
  Mix(b, air, 0);
  Room(b, 0.5, 0.4, 0.15, 0.45);
  return b;
}

// Something lands: a soft thump with a small bright tink.
Buf Contact(Random& rng) {
  Buf b = Osc(0.2, Wave::Sine, [](double t) { return Glide(t, 320, 170, 0.05); },
              [](double t) { return AttackDecay(t, 0.002, 0.045); });
  Mix(b, Struck(0.3, 3150, {{1.0, 0.35, 0.06}, {2.76, 0.1, 0.02}}), 0.004);
  Sparkles(b, rng, 0.02, 0.2, 4, 0.12, [](double, Random& r) { return r.Uniform(4500, 7500); });
  Room(b, 0.3, 0.5, 0.1, 0.25);
  return b;
}

// The guide spark bursts at its button: a pling and sparks that fall.
Buf LayPart(Random& rng) {
  Buf b = Chime(Hz(86), 0.6, 0.9);
  Mix(b, Osc(0.1, Wave::Sine, [](double t) { return Glide(t, 260, 150, 0.05); },
             [](double t) { return 0.5 * AttackDecay(t, 0.002, 0.03); }),
      0);
  Sparkles(b, rng, 0.03, 0.6, 16, 0.28, [](double u, Random& r) { return PentatonicHigh(r, 96 - int(u * 14), 5); });
  Room(b, 0.5, 0.4, 0.16, 0.4);
  return b;
}

// Power-up starts: a magic zap that sweeps up and rings out.
Buf PuStart(Random& rng) {
  Buf b = Fm(0.7, [](double t) { return Glide(t, 260, 1300, 0.35); }, 1.5, [](double t) { return 2.5 * std::exp(-t / 0.2); },
             [](double t) { return 0.5 * AttackDecay(t, 0.02, 0.18); });
  Buf air = WhiteNoise(0.5, rng);
  Filter(air, Pass::Band, [](double t) { return Glide(t, 1000, 7000, 0.35); }, 2.0);
  Shape(air, [](double t) { return 0.35 * Hump(t, 0.0, 0.45); });
  Mix(b, air, 0);
  Mix(b, Chime(Hz(88), 0.6, 0.7), 0.3, 0.5);
  Mix(b, Chime(Hz(95), 0.6, 0.7), 0.33, 0.35);
  Room(b, 0.5, 0.4, 0.15, 0.4);
  return b;
}

// Power-up hits: a short zap down and a thump.
Buf PuHit(Random& rng) {
  Buf b = Osc(0.3, Wave::Sine, [](double t) { return Glide(t, 1500, 180, 0.14); },
              [](double t) { return 0.6 * AttackDecay(t, 0.001, 0.07); });
  Mix(b, Osc(0.3, Wave::Sine, [](double t) { return Glide(t, 140, 55, 0.12); },
             [](double t) { return 0.8 * AttackDecay(t, 0.002, 0.08); }),
      0);
  Buf crack = WhiteNoise(0.15, rng);
  Filter(crack, Pass::Low, [](double t) { return Glide(t, 7000, 800, 0.1); }, 0.8);
  Shape(crack, [](double t) { return 0.4 * AttackDecay(t, 0.001, 0.025); });
  Mix(b, crack, 0);
  Room(b, 0.3, 0.5, 0.1, 0.2);
  return b;
}

// Taking a power-up: plucks up a major arpeggio.
Buf TakePu(Random&) {
  Buf b;
  const int notes[4] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) Mix(b, Pluck(Hz(notes[i]), 0.45, 0.8), i * 0.06, 0.8 + 0.05 * i);
  Room(b, 0.4, 0.4, 0.12, 0.3);
  return b;
}

// Power-up is charged: chimes rise and a soft chord shimmers.
Buf PuFull(Random& rng) {
  Buf b;
  const int notes[4] = {79, 83, 86, 91};
  for (int i = 0; i < 4; ++i) Mix(b, Chime(Hz(notes[i]), 0.7, 0.7), i * 0.08, 0.9);
  for (int n : {67, 71, 74}) {
    Mix(b, Osc(0.9, Wave::Triangle, [=](double t) { return Hz(n) * (1.0 + 0.003 * std::sin(kTwoPi * 5.0 * t)); },
               [](double t) { return 0.12 * Hump(t, 0.1, 0.8); }),
        0);
  }
  Sparkles(b, rng, 0.3, 0.8, 10, 0.15, [](double, Random& r) { return PentatonicHigh(r, 91, 8); });
  Room(b, 0.55, 0.4, 0.18, 0.5);
  return b;
}

// A power-up unlocks: a little fanfare with a bell on top.
Buf Unlocked(Random& rng) {
  Buf b;
  const int notes[4] = {72, 76, 79, 84};
  const double at[4] = {0.0, 0.09, 0.18, 0.3};
  for (int i = 0; i < 4; ++i) {
    const double len = i == 3 ? 0.75 : 0.2;
    Buf n = Osc(len, Wave::Saw, [=](double t) { return Hz(notes[i]) * (1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t)); },
                [=](double t) { return std::min(1.0, t / 0.02) * std::exp(-t / (len * 0.6)); });
    Filter(n, Pass::Low, [](double t) { return 900 + 2200 * std::exp(-t / 0.1); }, 1.0);
    Mix(b, n, at[i], 0.55);
    Mix(b, Chime(Hz(notes[i] + 12), 0.5, 0.6), at[i], 0.35);
  }
  Sparkles(b, rng, 0.3, 0.9, 12, 0.15, [](double, Random& r) { return PentatonicHigh(r, 96, 6); });
  Room(b, 0.55, 0.4, 0.18, 0.5);
  return b;
}

// "Game on!": two quick upbeats and a bright open chord that rings out as the
// sign settles over the board.
Buf GameOn(Random& rng) {
  Buf b;
  const int upbeats[2] = {79, 84};  // G5 C6
  for (int i = 0; i < 2; ++i) {
    Buf n = Struck(0.2, Hz(upbeats[i]), {{1.0, 1.0, 0.07}, {2.0, 0.3, 0.04}, {4.0, 0.1, 0.015}}, 0.002);
    Mix(b, n, i * 0.11, 0.7);
  }
  const int chord[3] = {84, 88, 91};  // C6 E6 G6
  for (int i = 0; i < 3; ++i) {
    // Long enough for the ring to die away to nothing before the end.
    Buf n = Osc(1.6, Wave::Triangle, [=](double t) { return Hz(chord[i]) * (1.0 + 0.004 * std::sin(kTwoPi * 5.0 * t)); },
                [](double t) { return std::min(1.0, t / 0.015) * std::exp(-t / 0.3) * std::min(1.0, (1.6 - t) / 0.3); });
    Mix(b, n, 0.22 + 0.012 * i, 0.32);
    Mix(b, Chime(Hz(chord[i] + 12), 0.6, 0.6), 0.22 + 0.012 * i, 0.3);
  }
  Sparkles(b, rng, 0.25, 0.8, 9, 0.12, [](double, Random& r) { return PentatonicHigh(r, 96, 6); });
  Room(b, 0.5, 0.45, 0.15, 0.45);
  return b;
}

// Points paid: two coin strikes and a jingle.
Buf Cash(Random& rng) {
  Buf b;
  auto coin = [](double f, double len) {
    return Struck(len, f, {{1.0, 1.0, len * 0.3}, {1.47, 0.7, len * 0.25}, {2.09, 0.5, len * 0.2}, {2.56, 0.3, len * 0.15}});
  };
  Mix(b, coin(2100, 0.35), 0.0, 0.7);
  Mix(b, coin(2650, 0.5), 0.09, 0.8);
  for (int i = 0; i < 7; ++i) Mix(b, coin(rng.Uniform(3000, 5200), 0.12), 0.16 + i * rng.Uniform(0.025, 0.045), 0.3);
  Buf shh = WhiteNoise(0.2, rng);
  HighPass(shh, 5000);
  Shape(shh, [](double t) { return 0.08 * AttackDecay(t, 0.003, 0.05); });
  Mix(b, shh, 0.0);
  Room(b, 0.35, 0.4, 0.1, 0.3);
  return b;
}

// Building: three wooden knocks and a ding.
Buf Build(Random& rng) {
  Buf b;
  for (int i = 0; i < 3; ++i) {
    const double f = 210 + 25 * i;
    Buf knock = Struck(0.2, f, {{1.0, 1.0, 0.04}, {2.57, 0.6, 0.025}, {4.3, 0.3, 0.012}, {6.1, 0.12, 0.008}});
    Buf hit = WhiteNoise(0.02, rng);
    Filter(hit, Pass::Band, Const(1800), 1.0);
    Shape(hit, [](double t) { return AttackDecay(t, 0.0005, 0.004); });
    Mix(knock, hit, 0, 0.5);
    Mix(b, knock, i * 0.17);
  }
  Mix(b, Chime(Hz(84), 0.6, 0.8), 0.52, 0.4);
  Room(b, 0.35, 0.5, 0.1, 0.3);
  return b;
}

// Something comes down: a slide whistle that lands with a plop.
Buf QuelbantoDown(Random&) {
  Buf b = Osc(0.62, Wave::Sine, [](double t) { return Glide(t, 1250, 420, 0.6) * (1.0 + 0.015 * std::sin(kTwoPi * 7.0 * t)); },
              [](double t) { return std::min(1.0, t / 0.03) * (t < 0.55 ? 1.0 : std::max(0.0, (0.62 - t) / 0.07)); });
  Mix(b, Osc(0.62, Wave::Sine, [](double t) { return 2.0 * Glide(t, 1250, 420, 0.6); },
             [](double t) { return 0.08 * Hump(t, 0.0, 0.62); }),
      0);
  Mix(b, Osc(0.25, Wave::Sine, [](double t) { return Glide(t, 240, 110, 0.06); },
             [](double t) { return 0.9 * AttackDecay(t, 0.003, 0.06); }),
      0.6);
  Room(b, 0.3, 0.5, 0.1, 0.25);
  return b;
}

// ---- Board ------------------------------------------------------------------

// Shuffling the board: a swirl of air with items tinkling into place.
Buf Shuffle(Random& rng) {
  Buf b = WhiteNoise(1.1, rng);
  Filter(b, Pass::Band, [](double t) { return 900 + 2200 * Hump(t, 0.0, 1.1) + 500 * std::sin(kTwoPi * 5.0 * t); }, 1.8);
  Shape(b, [](double t) { return 0.5 * Hump(t, 0.0, 1.1) * (0.75 + 0.25 * std::sin(kTwoPi * 9.0 * t)); });
  LowPass(b, 7000);
  Sparkles(b, rng, 0.05, 0.95, 18, 0.3, [](double, Random& r) { return PentatonicHigh(r, 79, 10); });
  for (int i = 0; i < 10; ++i) {
    Buf tick = Struck(0.05, rng.Uniform(900, 1600), {{1.0, 1.0, 0.01}, {2.3, 0.4, 0.005}});
    Mix(b, tick, rng.Uniform(0.05, 0.95), 0.25);
  }
  Room(b, 0.45, 0.5, 0.12, 0.35);
  return b;
}

// Moss cleared: leafy rustling, short grains of soft filtered noise.
Buf Moss(Random& rng) {
  Buf b = Silence(0.5);
  for (int i = 0; i < 40; ++i) {
    const double at = 0.38 * (double(i) + rng.Uniform()) / 40.0;
    const double len = rng.Uniform(0.012, 0.04);
    Buf g = WhiteNoise(len, rng);
    Filter(g, Pass::Band, Const(rng.Uniform(1500, 4200)), 2.0);
    Shape(g, [=](double t) { return Hump(t, 0.0, len); });
    Mix(b, g, at, rng.Uniform(0.2, 1.0) * (1.0 - 0.7 * at / 0.38));
  }
  Buf body = WhiteNoise(0.45, rng);
  Filter(body, Pass::Band, Const(2200), 1.2);
  Shape(body, [](double t) { return 0.12 * AttackDecay(t, 0.01, 0.12); });
  Mix(b, body, 0);
  LowPass(b, 5500);
  return b;
}

// Crumbling debris: many small knocks, thinning out.
void Debris(Buf& b, Random& rng, double from, double to, int count, double gain) {
  for (int i = 0; i < count; ++i) {
    const double u = std::pow(rng.Uniform(), 1.8);
    const double f = rng.Uniform(500, 2200);
    Buf k = Struck(0.05, f, {{1.0, 1.0, 0.008}, {1.7, 0.5, 0.005}});
    Buf n = WhiteNoise(0.01, rng);
    Filter(n, Pass::Band, Const(f * 2), 1.0);
    Shape(n, [](double t) { return AttackDecay(t, 0.0003, 0.002); });
    Mix(k, n, 0, 0.6);
    Mix(b, k, from + u * (to - from), gain * rng.Uniform(0.3, 1.0) * (1.0 - 0.6 * u));
  }
}

// A stone cracks: a sharp snap, the ring of rock and grit falling off.
Buf Stone(Random& rng) {
  Buf b = WhiteNoise(0.03, rng);
  HighPass(b, 1500);
  Shape(b, [](double t) { return AttackDecay(t, 0.0003, 0.004); });
  Mix(b, Struck(0.2, 610, {{1.0, 0.6, 0.03}, {1.83, 0.45, 0.02}, {3.1, 0.3, 0.012}, {4.7, 0.2, 0.008}}), 0);
  Mix(b, Osc(0.15, Wave::Sine, [](double t) { return Glide(t, 180, 90, 0.05); },
             [](double t) { return 0.6 * AttackDecay(t, 0.001, 0.03); }),
      0);
  Debris(b, rng, 0.03, 0.42, 22, 0.4);
  Room(b, 0.3, 0.6, 0.08, 0.2);
  return b;
}

// An explosion: a thump, a burst of noise that darkens, crackle and rumble.
Buf Blast(Random& rng, double size) {
  const double len = 0.8 + 0.9 * size;
  Buf b = Osc(len, Wave::Sine, [=](double t) { return Glide(t, 110 - 25 * size, 38, 0.25 + 0.1 * size); },
              [=](double t) { return AttackDecay(t, 0.003, 0.18 + 0.15 * size); });
  Buf burst = WhiteNoise(len, rng);
  Filter(burst, Pass::Low, [=](double t) { return Glide(t, 5500, 180, 0.5 + 0.4 * size); }, 0.9);
  Shape(burst, [=](double t) { return 0.9 * AttackDecay(t, 0.002, 0.12 + 0.2 * size); });
  Mix(b, burst, 0);
  Buf rumble = BrownNoise(len, rng);
  LowPass(rumble, 160);
  Shape(rumble, [=](double t) { return 2.5 * size * AttackDecay(t, 0.03, 0.3 + 0.3 * size); });
  Mix(b, rumble, 0);
  // Crackle: sparse sharp specks.
  Buf crackle = Silence(len);
  for (size_t i = 0; i < crackle.size(); ++i) {
    const double t = double(i) / kRate;
    if (rng.Uniform() < 0.004 * std::exp(-t / (0.25 + 0.2 * size))) crackle[i] = float(rng.Uniform(-1.0, 1.0));
  }
  HighPass(crackle, 2000);
  Mix(b, crackle, 0.01, 0.5);
  Room(b, 0.5 + 0.2 * size, 0.6, 0.12, 0.5);
  return b;
}
Buf Bomb(Random& rng) { return Blast(rng, 0.5); }
Buf Explosion(Random& rng) {
  Buf b = Blast(rng, 0.2);
  Debris(b, rng, 0.05, 0.6, 14, 0.25);
  return b;
}
Buf Explosion2(Random& rng) { return Blast(rng, 1.0); }

// ---- Voices -----------------------------------------------------------------

// Brumble, the young frost dragon of the story, roars as fiercely as he can:
// a small, rough "rrawr" that cracks upwards and falls, then his frosty
// breath puffs out with a few icy twinkles. More proud than frightening.
constexpr double kRoarLength = 0.75;
constexpr double kBreathAt = 0.5;
constexpr double kBreathLength = 0.5;

Buf DragonVoice(Random& rng) {
  VoiceShape v;
  v.pitch = [](double t) {
    if (t < 0.22) return Glide(t, 150, 240, 0.22);
    return Glide(t - 0.22, 240, 130, 0.5);
  };
  v.amp = [](double t) { return std::min(1.0, t / 0.06) * (t < 0.45 ? 1.0 : std::exp(-(t - 0.45) / 0.09)); };
  v.formants = [](double t) {
    // "rr" opening into a wide "aa", closing towards "oo".
    const double open = Hump(t, -0.05, 0.85);
    return std::vector<Formant>{{420 + 380 * open, 200, 1.0}, {1000 + 300 * open, 240, 0.5}, {2700, 380, 0.15}};
  };
  v.tilt = 1.1;
  v.roughness = 0.35;
  v.breath = 0.12;
  return Voice(kRoarLength, v, rng);
}

// Frosty breath: a soft hiss that sweeps up, with a sprinkle of ice.
Buf FrostBreath(Random& rng) {
  Buf b = WhiteNoise(kBreathLength, rng);
  const Curve sweep = [](double t) { return Glide(t, 1800, 5500, kBreathLength); };
  Filter(b, Pass::Band, sweep, 1.4);
  LowPass(b, 8000);
  Shape(b, [](double t) { return 0.3 * std::pow(Hump(t, 0.0, kBreathLength), 1.5); });
  Sparkles(b, rng, 0.05, 0.4, 9, 0.22, [](double, Random& r) { return PentatonicHigh(r, 93, 7); });
  return b;
}

Buf DragonRoar(Random& rng) {
  Buf b = DragonVoice(rng);
  Mix(b, FrostBreath(rng), kBreathAt);
  Room(b, 0.45, 0.5, 0.12, 0.35);
  return b;
}

// "Mmh": a little hummed voice, lips closed, pleased and rising.
Buf Mmh(Random& rng) {
  VoiceShape v;
  v.pitch = [](double t) {
    const double up = t < 0.22 ? Glide(t, 300, 400, 0.22) : Glide(t - 0.22, 400, 340, 0.25);
    return up * (1.0 + 0.012 * std::sin(kTwoPi * 5.5 * t));
  };
  v.amp = [](double t) { return std::min(1.0, t / 0.05) * (t < 0.35 ? 1.0 : std::exp(-(t - 0.35) / 0.08)); };
  v.formants = [](double) {
    // A nasal murmur: a strong low resonance, the higher ones faint.
    return std::vector<Formant>{{280, 320, 1.0}, {1100, 300, 0.12}, {2400, 400, 0.08}};
  };
  v.tilt = 0.9;
  v.breath = 0.015;
  Buf b = Voice(0.6, v, rng);
  // The "h": a little breath out through the nose at the end.
  Buf puff = WhiteNoise(0.14, rng);
  Filter(puff, Pass::Band, Const(1400), 1.0);
  LowPass(puff, 3000);
  Shape(puff, [](double t) { return 0.08 * Hump(t, 0.0, 0.14); });
  Mix(b, puff, 0.36);
  Room(b, 0.25, 0.5, 0.06, 0.15);
  return b;
}

struct Effect {
  const char* file;
  Buf (*make)(Random&);
  double level;  // loudest 50 ms, dBFS
};

// Interface sounds sit a little under the board's, the booms a little over.
// clang-format off
const Effect kEffects[] = {
    {"mark1.ogg", Mark1, -18},         {"mark2.ogg", Mark2, -18},           {"turnup.ogg", TurnUp, -20},
    {"turndown.ogg", TurnDown, -20},   {"bell1.ogg", Bell, -17},            {"shuffle.ogg", Shuffle, -18},
    {"hint.ogg", Hint, -17},           {"failure.ogg", Failure, -18},       {"gamebutt1.ogg", GameButton, -17},
    {"mo.ogg", MouseOver, -23},        {"button1.ogg", Button1, -17},       {"bomb.ogg", Bomb, -13},
    {"explosion2.wav", Explosion2, -13}, {"pucollect.ogg", BombForms, -17}, {"colorer.ogg", Colorer, -17},
    {"match.ogg", Match, -17},         {"swap.wav", LineChime, -17},        {"enterping.ogg", EnterPing, -18},
    {"pucollect2.ogg", Collect2, -17}, {"contact2.ogg", Contact, -17},      {"explosion.ogg", Explosion, -14},
    {"pu_select.wav", PuSelect, -17},  {"pu_deselect.wav", PuDeselect, -18}, {"puhit.ogg", PuHit, -15},
    {"takepu.ogg", TakePu, -17},       {"glitter.ogg", Glitter, -18},       {"laypart.ogg", LayPart, -17},
    {"pustart.ogg", PuStart, -16},     {"stone2.ogg", Stone, -15},          {"butt.ogg", Butt, -17},
    {"moss2.ogg", Moss, -18},          {"mmh1.ogg", Mmh, -16},              {"pufull.ogg", PuFull, -17},
    {"puno.ogg", No, -18},             {"cash.ogg", Cash, -17},             {"build.ogg", Build, -16},
    {"quelbanto_down.ogg", QuelbantoDown, -17}, {"lionroar.wav", DragonRoar, -15}, {"pu_unlocked.wav", Unlocked, -16},
    {"gameon.ogg", GameOn, -16},
};
// clang-format on

}  // namespace

void GenerateSounds(const GenContext& ctx) {
  uint64_t index = 0;
  for (const Effect& e : kEffects) {
    // Each effect has its own stream of random numbers, so editing one leaves the others alone.
    Random rng(ctx.seed * 1000 + (++index));
    AudioClip clip = Finish(e.make(rng), e.level);
    const std::string path = std::string("data/sound/") + e.file;
    const std::string name = e.file;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0)
      SaveWav(clip, path);
    else
      SaveOgg(clip, path, 0.5f);
  }
}

}  // namespace assetgen
