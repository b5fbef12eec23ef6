/*
 * Composes music as scale steps, seven to an octave and counted from the tonic, and turns those
 * steps into MIDI pitches through Pitch. Chords parses a progression text into a Part that holds
 * timed chords. Theme and Contrast write an eight-bar melody over that Part from a random motif,
 * in two four-bar phrases, and Ornamented can add passing and neighbour notes. Play renders a Part
 * into notes and controller ramps on the channels its Layers names, placing it at cursor_ and then
 * advancing cursor_. Finish wraps nudged ticks into the loop and sorts, so it comes after the last
 * Play. Every random choice draws from rng_, so the same seed and the same order of calls give the
 * same Score.
 */
#include "music_compose.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace assetgen::music {
namespace {

// Semitones above the tonic for each of the seven degrees: major and natural minor.
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Division that rounds toward minus infinity for a positive b: FloorDiv(-1, 7) is -1 where -1 / 7
// is 0, and FloorDiv(-8, 7) is -2.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
// A remainder that is never negative for a positive b: Mod(-1, 7) is 6.
int Mod(int a, int b) {
  const int m = a % b;
  return m < 0 ? m + b : m;
}
int Sign(int v) { return (v > 0) - (v < 0); }

// Rhythm cells of one bar, in eighths; a negative length is a rest.
struct CellSet {
  // Cells for the motif bars, for a free third bar and for the closing bar. In every cell the
  // absolute lengths add to 8 eighths for Four and to 6 for Three and SixEight.
  std::vector<std::vector<int>> motif, busy, cadence;
};

// Any meter other than Three and SixEight gets the four-beat cells.
const CellSet& Cells(Meter meter) {
  static const CellSet four{
      {{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 2, 2}, {4, 2, 2}, {2, 2, 4}, {3, 1, 4}, {1, 1, 2, 4}, {2, 2, 3, 1}},
      {{2, 1, 1, 2, 2}, {1, 1, 1, 1, 2, 2}, {2, 2, 1, 1, 2}, {3, 1, 2, 2}, {1, 1, 2, 1, 1, 2}},
      {{6, -2}, {2, 4, -2}, {2, 6}, {3, 1, 4}}};
  static const CellSet three{{{2, 2, 2}, {3, 1, 2}, {4, 2}, {2, 1, 1, 2}, {2, 4}, {1, 1, 2, 2}},
                             {{2, 1, 1, 2}, {1, 1, 1, 1, 2}, {2, 2, 1, 1}, {3, 1, 1, 1}},
                             {{4, -2}, {6}, {2, 4}}};
  static const CellSet six{{{3, 3}, {2, 1, 3}, {2, 1, 2, 1}, {3, 2, 1}, {1, 1, 1, 3}, {4, 2}},
                           {{2, 1, 2, 1}, {1, 1, 1, 2, 1}, {3, 1, 1, 1}, {2, 1, 1, 1, 1}},
                           {{5, -1}, {3, 3}, {6}, {2, 1, 3}}};
  switch (meter) {
    case Meter::Three:
      return three;
    case Meter::SixEight:
      return six;
    default:
      return four;
  }
}

}  // namespace

// The seed drives every later random choice.
Composer::Composer(std::string file, int tonic, bool minor, Meter meter, double bpm, uint64_t seed)
    : tonic_(tonic), minor_(minor), meter_(meter), rng_(seed) {
  score_.file = std::move(file);
  score_.bpm = bpm;
}

void Composer::Channel(int channel, int program, double level, int pan, int reverb, int chorus) {
  // Replaces any earlier setup for the same channel.
  score_.channels[channel] = ChannelSetup{program, level, pan, reverb, chorus};
}

// Three and SixEight share a bar length of three quarters.
int64_t Composer::BarTicks() const { return meter_ == Meter::Four ? 4 * kQuarter : 3 * kQuarter; }

// Splits the step into an octave and a degree. With tonic 60 in major, step -1 gives octave -1 and
// degree 6, so 60 - 12 + 11 = 59; step 9 gives 60 + 12 + 4 = 76.
int Composer::Pitch(int step, const Chord* chord) const {
  const int octave = FloorDiv(step, 7), degree = Mod(step, 7);
  int pitch = tonic_ + 12 * octave + (minor_ ? kMinor : kMajor)[degree];
  // Minor keys borrow the leading tone over their dominant.
  if (minor_ && degree == 6 && chord && Mod(chord->degree, 7) == 4 && !chord->natural) pitch += 1;
  return pitch;
}

// Linear search for the chord that covers tick. A tick before the first chord gets the first chord
// and a tick after the last gets the last, so part.chords must not be empty.
const Chord& Composer::ChordAt(const Part& part, int64_t tick) const {
  for (const Chord& c : part.chords)
    if (tick >= c.start && tick < c.start + c.length) return c;
  return tick < 0 ? part.chords.front() : part.chords.back();
}

bool Composer::IsChordTone(int step, const Chord& chord) const {
  // Measured from the chord's root: 0, 2 and 4 make the triad, and 6 is added when the chord has a
  // seventh. For example, over degree 4, step 8 gives r = 4, the fifth.
  const int r = Mod(step - chord.degree, 7);
  return r == 0 || r == 2 || r == 4 || (chord.seventh && r == 6);
}

// Searches outward one distance at a time, trying the preferred direction first, so ties go that
// way; a direction of 0 counts as upward. For example, step 1 over chord degree 0 with
// preferDirection -1 returns 0.
int Composer::NearestChordTone(int step, const Chord& chord, int preferDirection) const {
  const int dir = preferDirection >= 0 ? 1 : -1;
  for (int d = 0; d <= 3; ++d) {
    if (IsChordTone(step + dir * d, chord)) return step + dir * d;
    if (IsChordTone(step - dir * d, chord)) return step - dir * d;
  }
  return step;
}

// Strong beats are beats one and three in Four, only the downbeat in Three, and the start of each
// three-eighth group in SixEight.
bool Composer::Strong(int64_t tickInBar) const {
  switch (meter_) {
    case Meter::Four:
      return tickInBar % (2 * kQuarter) == 0;
    case Meter::Three:
      return tickInBar == 0;
    case Meter::SixEight:
      return tickInBar % (3 * kEighth) == 0;
  }
  return false;
}

// Each whitespace-separated word is one bar, "|" words are skipped, and '/' splits a bar into
// chords of equal length. A piece's first digit 1–7 gives degree 0–6, '+' adds a seventh and 'n'
// sets natural, which stops Pitch from raising the leading tone. Bars are numbered in the order
// they appear.
Part Composer::Chords(const char* progression) const {
  Part part;
  std::istringstream words(progression);
  std::string word;
  const int64_t bar = BarTicks();
  while (words >> word) {
    if (word == "|") continue;
    std::vector<Chord> inBar;
    std::istringstream pieces(word);
    std::string piece;
    while (std::getline(pieces, piece, '/')) {
      Chord c;
      // "5" gives degree 4, the dominant that Pitch checks for the raised leading tone.
      c.degree = piece[0] - '1';
      c.seventh = piece.find('+') != std::string::npos;
      c.natural = piece.find('n') != std::string::npos;
      inBar.push_back(c);
    }
    // Two chords in a bar of three beats: two beats and one.
    int64_t at = part.bars * bar;
    for (size_t i = 0; i < inBar.size(); ++i) {
      int64_t length = bar / int64_t(inBar.size());
      if (meter_ == Meter::Three && inBar.size() == 2) length = i == 0 ? 2 * kQuarter : kQuarter;
      inBar[i].start = at;
      inBar[i].length = length;
      at += length;
      part.chords.push_back(inBar[i]);
    }
    ++part.bars;
  }
  return part;
}

std::vector<int> Composer::PickCell(const std::vector<std::vector<int>>& cells) {
  // Each cell is equally likely; the list must not be empty.
  return cells[size_t(rng_.Int(0, int(cells.size()) - 1))];
}

// Returns the next contour move in steps. Apart from the turn after a leap, it keeps the current
// direction (chosen at random after a repeat): 45% a step on, 25% a step back, 12% a repeat, 13% a
// leap of two steps and 5% a leap of three.
int Composer::NextMove(int previousMove) {
  const double u = rng_.Uniform();
  // After a leap the line turns back by step, as singers do.
  if (std::abs(previousMove) >= 2) return u < 0.75 ? -Sign(previousMove) : Sign(previousMove);
  const int dir = previousMove == 0 ? (u < 0.5 ? 1 : -1) : Sign(previousMove);
  const double v = rng_.Uniform();
  if (v < 0.45) return dir;
  if (v < 0.70) return -dir;
  if (v < 0.82) return 0;
  if (v < 0.95) return 2 * dir;
  return 3 * dir;
}

// The second bar's rhythm reuses the first 55% of the time. The contour holds one move fewer than
// the fuller of the two rhythms has notes, so it covers either bar.
Composer::Motif Composer::NewMotif() {
  const CellSet& cells = Cells(meter_);
  Motif m;
  m.rhythm1 = PickCell(cells.motif);
  m.rhythm2 = rng_.Uniform() < 0.55 ? m.rhythm1 : PickCell(cells.motif);
  auto countNotes = [](const std::vector<int>& r) { return int(std::count_if(r.begin(), r.end(), [](int v) { return v > 0; })); };
  const int notes = std::max(countNotes(m.rhythm1), countNotes(m.rhythm2));
  // Bar 2 repeats bar 1 a step or two higher or lower.
  static const int kShift[] = {1, 1, 1, -1, -1, -1, 2, -2, 0};
  m.shift = kShift[rng_.Int(0, int(std::size(kShift)) - 1)];
  // A motif opens with a leap or a step and then moves mostly by step. Of a
  // few drafts the one with the clearest shape is kept: some range, a turn,
  // a leap answered by a step back, no zigzag up and down on every note, and
  // an end from which the repeat in bar 2 is in easy reach.
  static const int kFirst[] = {2, 2, 2, 3, 3, 4, -2, 1, 1, -1, -1};
  double bestScore = -1e9;
  for (int draft = 0; draft < 12; ++draft) {
    std::vector<int> contour;
    int position = 0, move = 0, low = 0, high = 0;
    for (int i = 0; i + 1 < notes; ++i) {
      move = i == 0 ? kFirst[rng_.Int(0, int(std::size(kFirst)) - 1)] : NextMove(move);
      // Keeps the line within three steps of where it began by reversing the move: from position
      // 2, a move of +2 becomes -2.
      if (std::abs(position + move) > 3) move = -move;
      position += move;
      low = std::min(low, position);
      high = std::max(high, position);
      contour.push_back(move);
    }
    // A random start of 0 to 0.5 breaks ties between drafts that score the same.
    double score = rng_.Uniform(0.0, 0.5);
    const int range = high - low;
    if (notes >= 3) score += range >= 2 && range <= 4 ? 2.0 : -1.0;
    int turns = 0, repeats = 0;
    for (size_t i = 0; i < contour.size(); ++i) {
      if (contour[i] == 0) ++repeats;
      if (i > 0 && contour[i] * contour[i - 1] < 0) {
        ++turns;
        if (std::abs(contour[i - 1]) >= 2 && std::abs(contour[i]) == 1) score += 1.0;  // a leap filled in
      }
    }
    // One turn scores +1, none scores -0.5, and each turn past the first costs 1.5.
    if (contour.size() >= 2) score += turns == 0 ? -0.5 : (turns == 1 ? 1.0 : -1.5 * (turns - 1));
    score -= 0.7 * repeats;
    // position is where the contour ends; reach is its distance from shift, where bar two begins.
    // For example, shift 1 and an end at -2 give reach 3 and cost 1.5.
    const int reach = std::abs(m.shift - position);
    if (reach > 2) score -= 1.5 * (reach - 2);
    if (score > bestScore) {
      bestScore = score;
      m.contour = contour;
    }
  }
  return m;
}

// Writes one bar of melody. With a contour, the notes follow its moves in order; with none, each
// note heads toward next. The result is kept within low..high, strong-beat or long notes are moved
// onto chord tones, and strong beats get 6 more accent.
void Composer::MelodyBar(Part& part, int bar, const std::vector<int>& rhythm, int start, const std::vector<int>* contour,
                         int next, int low, int high, int accent) {
  const int64_t barStart = bar * BarTicks();
  // Notes this long are heard as harmony, so they sit on a chord tone.
  const int64_t held = meter_ == Meter::SixEight ? 3 * kEighth : 2 * kQuarter;
  const int notes = int(std::count_if(rhythm.begin(), rhythm.end(), [](int v) { return v > 0; }));
  int64_t pos = 0;
  int step = start, index = 0;
  for (int cell : rhythm) {
    const int64_t length = std::abs(cell) * kEighth;
    if (cell < 0) {
      pos += length;
      continue;
    }
    const int64_t t = barStart + pos;
    const Chord& chord = ChordAt(part, t);
    int wanted = step;
    if (index > 0) {
      int move;
      if (contour) {
        move = size_t(index - 1) < contour->size() ? (*contour)[size_t(index - 1)] : 0;
      } else {
        // Spread the way to the next goal over the notes that are left.
        const int remaining = next - step;
        // left counts this note and the ones after it.
        const int left = notes - index + 1;
        if (remaining == 0) {
          const double u = rng_.Uniform();
          move = u < 0.3 ? 0 : (u < 0.65 ? 1 : -1);
        } else {
          // Spreads the distance evenly over the notes left: 4 steps over 3 notes gives
          // round(1.33) = 1, and -5 over 2 gives lround(-2.5) = -3.
          move = int(std::lround(double(remaining) / left));
          if (move == 0) {
            const double u = rng_.Uniform();
            move = u < 0.6 ? Sign(remaining) : (u < 0.8 ? 0 : -Sign(remaining));
          } else if (std::abs(move) == 1 && std::abs(remaining) >= 3 && rng_.Uniform() < 0.3) {
            move *= 2;  // skip a third now and then
          }
          move = std::clamp(move, -3, 3);
        }
      }
      wanted = step + move;
      // A move that would leave the range is mirrored; the clamp below handles a mirror that
      // leaves it too.
      if (wanted > high || wanted < low) wanted = step - move;
    }
    wanted = std::clamp(wanted, low, high);
    const int intended = wanted - step;
    if (Strong(pos) || length >= held) {
      wanted = NearestChordTone(wanted, chord, intended);
      // Snapping must not turn a move into a standstill: go on to the next
      // chord tone the way the line was heading.
      if (wanted == step && intended != 0) {
        // Walks on one step at a time in the intended direction to the next chord tone, and uses
        // it only if it lies within range.
        int further = step + Sign(intended);
        while (!IsChordTone(further, chord)) further += Sign(intended);
        if (further >= low && further <= high) wanted = further;
      }
    }
    // Never the same note three times running, across bar lines too.
    const size_t count = part.melody.size();
    // Moves up one step, or down when already at high, and on strong or long notes carries on to a
    // chord tone.
    if (count >= 2 && wanted == part.melody[count - 1].step && wanted == part.melody[count - 2].step) {
      const int dir = wanted < high ? 1 : -1;
      int other = wanted + dir;
      if (Strong(pos) || length >= held)
        while (!IsChordTone(other, chord)) other += dir;
      wanted = other;
    }
    step = wanted;
    part.melody.push_back({t, length, step, accent + (Strong(pos) ? 6 : 0)});
    pos += length;
    ++index;
  }
}

// Writes four bars. Bars one to three each start on a chord tone within low+1..high-1: s1 and s2,
// then s3, which is a further shift for a sequence and otherwise a lift above the higher of s1 and
// s2. Bar three reuses the motif for a sequence and otherwise takes a free cell aimed at approach.
// Bar four steps into target.
void Composer::Phrase(Part& part, int firstBar, const Motif& motif, Cadence cadence, int start, int shift, int lift,
                      int low, int high, bool sequence) {
  const int64_t bar = BarTicks();
  auto chordOf = [&](int b) -> const Chord& { return ChordAt(part, (firstBar + b) * bar); };
  auto fit = [&](int s, int b) { return NearestChordTone(std::clamp(s, low + 1, high - 1), chordOf(b), 0); };

  // The skeleton: the first note of each bar.
  const int s1 = fit(start, 0);
  const int s2 = fit(s1 + shift, 1);
  const int s3 = sequence ? fit(s2 + shift, 2) : fit(std::max(s1, s2) + lift, 2);
  int target;
  const Chord& last = chordOf(3);
  if (cadence == Cadence::Full) {
    // For example s1 = 9 gives 7 × FloorDiv(13, 7) = 7; the lines below then move it by an octave
    // if it falls out of range.
    target = 7 * FloorDiv(s1 + 4, 7);  // the tonic nearest the start
    if (target > high) target -= 7;
    if (target < low) target += 7;
  } else {
    // A half cadence ends on a chord tone of bar four's chord near the midpoint of s1 and s3.
    target = NearestChordTone((s1 + s3) / 2, last, 0);  // near where the line has been
  }
  const std::vector<int> cadenceRhythm = PickCell(Cells(meter_).cadence);
  const int cadenceNotes = int(std::count_if(cadenceRhythm.begin(), cadenceRhythm.end(), [](int v) { return v > 0; }));
  const int from = s3 >= target ? 1 : -1;  // come down to the goal after the climb
  // The first cadence note sits one step from target for each note after it: with target 7, from 1
  // and three notes, the cadence plays 9, 8, 7.
  const int approach = target + from * (cadenceNotes - 1);

  MelodyBar(part, firstBar, motif.rhythm1, s1, &motif.contour, s2, low, high, 0);
  MelodyBar(part, firstBar + 1, motif.rhythm2, s2, &motif.contour, s3, low, high, 0);
  if (sequence)
    MelodyBar(part, firstBar + 2, motif.rhythm1, s3, &motif.contour, approach, low, high, 4);
  else
    MelodyBar(part, firstBar + 2, PickCell(Cells(meter_).busy), s3, nullptr, approach, low, high, 4);

  int64_t pos = (firstBar + 3) * bar;
  int n = 0;
  for (int cell : cadenceRhythm) {
    const int64_t length = std::abs(cell) * kEighth;
    if (cell > 0) {
      // The final note takes accent -4, so it lands softer.
      part.melody.push_back({pos, length, target + from * (cadenceNotes - 1 - n), n == cadenceNotes - 1 ? -4 : 0});
      ++n;
    }
    pos += length;
  }
}

Part Composer::Theme(const char* progression, int low, int high) {
  Part part = Chords(progression);
  const Motif motif = NewMotif();
  // Starts three to five steps above low.
  const int start = low + 3 + rng_.Int(0, 2);
  // The answer climbs higher than the question before it comes home.
  Phrase(part, 0, motif, Cadence::Half, start, motif.shift, rng_.Int(2, 3), low, high, false);
  Phrase(part, 4, motif, Cadence::Full, start, motif.shift, rng_.Int(4, 5), low, high, false);
  return part;
}

Part Composer::Contrast(const char* progression, int low, int high) {
  Part part = Chords(progression);
  const Motif motif = NewMotif();
  // A falling sequence from high up, then a phrase that climbs back.
  const int shift = rng_.Uniform() < 0.6 ? -1 : -2;
  Phrase(part, 0, motif, Cadence::Half, high - 1, shift, 0, low, high, true);
  Phrase(part, 4, motif, Cadence::Half, high - 4, 1, 3, low, high, false);
  return part;
}

// Works on a copy whose melody is rebuilt note by note. Only notes that run straight into the next
// one change. For example, a quarter on step 2 followed by step 4 becomes two halves on steps 2
// and 3.
Part Composer::Ornamented(const Part& part, double amount) {
  Part out = part;
  out.melody.clear();
  const auto& m = part.melody;
  for (size_t i = 0; i < m.size(); ++i) {
    const MelodyNote& a = m[i];
    const bool joined = i + 1 < m.size() && m[i + 1].start == a.start + a.length;
    if (joined && a.length >= kQuarter && a.length <= 2 * kQuarter && std::abs(m[i + 1].step - a.step) == 2 &&
        rng_.Uniform() < amount) {
      // Fill the third with its passing note.
      const int64_t half = a.length / 2;
      out.melody.push_back({a.start, half, a.step, a.accent});
      // The neighbouring steps are two apart, so their midpoint is a whole step.
      out.melody.push_back({a.start + half, half, (a.step + m[i + 1].step) / 2, 0});
    } else if (joined && a.length == kQuarter && m[i + 1].step == a.step && rng_.Uniform() < amount * 0.5) {
      // A repeated note gets an upper neighbour.
      out.melody.push_back({a.start, kEighth, a.step, a.accent});
      // The upper neighbour is one scale step up and is not checked against the chord.
      out.melody.push_back({a.start + kEighth, kEighth, a.step + 1, 0});
    } else {
      out.melody.push_back(a);
    }
  }
  return out;
}

void Composer::Add(int64_t tick, int64_t length, int channel, int key, int velocity) {
  // Keys outside 0..127 and lengths of zero or less are dropped without a note; velocity is
  // clamped to 1..127.
  if (key < 0 || key > 127 || length <= 0) return;
  score_.notes.push_back({tick, length, channel, key, std::clamp(velocity, 1, 127)});
}

void Composer::Ramp(int channel, int number, int64_t from, int64_t to, int v0, int v1) {
  // Writes a value every 60 ticks from from up to, but not including, to. From 82 to 110 over 240
  // ticks it writes 82, 89, 96, 103, and the next ramp starts at 110.
  const int64_t stepTicks = 60;
  for (int64_t t = from; t < to; t += stepTicks) {
    const double u = double(t - from) / double(to - from);
    score_.controls.push_back({t, channel, number, int(v0 + (v1 - v0) * u + 0.5)});
  }
}

// Tries each inversion at octave shifts -2..2, stacking the tones upward and doubling the lowest
// voice of a triad. Voicings outside low..high are skipped. When the voice count matches previous,
// the cost is the total movement from it; otherwise it is the distance from the middle of the
// range. If nothing fits, the result is empty.
std::vector<int> Composer::Voicing(const Chord& chord, int low, int high, const std::vector<int>& previous) const {
  std::vector<int> tones;
  for (int i = 0; i < (chord.seventh ? 4 : 3); ++i) tones.push_back(Pitch(chord.degree + 2 * i, &chord));
  std::vector<int> best;
  int bestCost = INT_MAX;
  for (size_t r = 0; r < tones.size(); ++r) {
    for (int octave = -2; octave <= 2; ++octave) {
      std::vector<int> v;
      int prev = INT_MIN;
      for (size_t i = 0; i < tones.size(); ++i) {
        int p = tones[(r + i) % tones.size()] + 12 * octave;
        while (p <= prev) p += 12;
        v.push_back(p);
        prev = p;
      }
      if (!chord.seventh) v.push_back(v[0] + 12);  // four voices: double the bass of the voicing
      if (v.front() < low || v.back() > high) continue;
      int cost = 0;
      if (previous.size() == v.size()) {
        for (size_t i = 0; i < v.size(); ++i) cost += std::abs(v[i] - previous[i]);
      } else {
        // |front + back − low − high| is twice the distance between the voicing's centre and the
        // range's centre.
        cost = std::abs(v.front() + v.back() - low - high);
      }
      // The strict < keeps the first voicing found on a tie: the lower inversion and then the
      // lower octave.
      if (cost < bestCost) {
        bestCost = cost;
        best = v;
      }
    }
  }
  return best;
}

// Places the part at cursor_ and advances cursor_ by its length at the end, so parts played one
// after another follow on. A layer channel below zero leaves that layer out.
void Composer::Play(const Part& part, const Layers& layers) {
  const int64_t base = cursor_;
  const int64_t bar = BarTicks();
  const int64_t end = part.bars * bar;
  const int dyn = layers.dynamics;
  // Added velocity by bar within a four-bar phrase: rising to the third bar, softer in the fourth.
  static const int kPhraseShape[4] = {0, 3, 7, -3};

  // Tune, its doubling an octave or two up, and a counter voice beneath it.
  for (size_t i = 0; i < part.melody.size(); ++i) {
    const MelodyNote& n = part.melody[i];
    const Chord& chord = ChordAt(part, n.start);
    int64_t length = n.length;
    if (layers.legato) {
      const bool joined = i + 1 < part.melody.size() && part.melody[i + 1].start == n.start + n.length;
      // Legato notes are cut 12 ticks short when the next note follows at once and 40 ticks short
      // otherwise; non-legato notes ring for at least two quarters.
      length -= joined ? 12 : 40;
    } else {
      length = std::max<int64_t>(length, 2 * kQuarter);
    }
    // For example, the second bar of a phrase with a strong-beat accent and dynamics 0 gives 74 +
    // 3 + 6 = 83, ±4.
    const int velocity = 74 + kPhraseShape[(n.start / bar) % 4] + n.accent + dyn + rng_.Int(-4, 4);
    // Jitter of ±6 ticks can put the first note before zero; Finish wraps such ticks to the end of
    // the loop.
    const int64_t t = base + n.start + rng_.Int(-6, 6);
    if (layers.melody >= 0) Add(t, length, layers.melody, Pitch(n.step, &chord) + 12 * layers.melodyOctave, velocity);
    if (layers.doubling >= 0)
      Add(t, std::max<int64_t>(n.length, kQuarter), layers.doubling, Pitch(n.step, &chord) + 12 * layers.doublingOctave,
          velocity - 14);
  }
  if (layers.counter >= 0) {
    for (const Chord& c : part.chords) {
      // In Four, a chord held for a bar or more gets a counter note every half bar.
      const int64_t segment = (meter_ == Meter::Four && c.length >= bar) ? bar / 2 : c.length;
      for (int64_t t = c.start; t < c.start + c.length; t += segment) {
        // The tune's note at this moment, if any.
        int above = counterStep_ + 4;
        for (const MelodyNote& n : part.melody)
          if (n.start <= t) above = n.step;
        int best = counterStep_, bestCost = INT_MAX;
        // Looks at chord tones two to nine steps below the tune and keeps the one nearest the last
        // counter step, with a small cost for repeating it. If none qualifies, the last step is
        // kept.
        for (int s = above - 9; s <= above - 2; ++s) {
          if (!IsChordTone(s, c)) continue;
          const int cost = std::abs(s - counterStep_) * 2 + (s == counterStep_ ? 1 : 0);
          if (cost < bestCost) {
            bestCost = cost;
            best = s;
          }
        }
        // counterStep_ lives on across Play calls, so the counter voice leads smoothly from one
        // part into the next.
        counterStep_ = best;
        Add(base + t, segment - 10, layers.counter, Pitch(best, &c) + 12 * layers.counterOctave, 60 + dyn + rng_.Int(-3, 3));
      }
    }
  }

  // Harp: arpeggios through the chord, letting each note ring.
  if (layers.harp >= 0) {
    std::vector<int> pattern;
    if (layers.harpStyle == 0) {
      if (meter_ == Meter::Four)
        pattern = {0, 1, 2, 3, 4, 3, 2, 1};
      else
        pattern = {0, 1, 2, 3, 2, 1};
    } else {
      if (meter_ == Meter::Four)
        pattern = {0, -1, 2, -1, 3, -1, 2, -1};
      else if (meter_ == Meter::Three)
        pattern = {0, -1, 2, -1, 3, -1};
      else
        pattern = {0, -1, 2, 5, -1, 3};
    }
    for (int64_t t = 0; t < end; t += kEighth) {
      // One pattern entry per eighth of the bar; -1 is a rest.
      const int index = pattern[size_t((t % bar) / kEighth) % pattern.size()];
      if (index < 0) continue;
      const Chord& c = ChordAt(part, t);
      // Root an octave down, the fifth below the root, root, third, fifth, and root an octave up.
      const int steps[6] = {c.degree - 7, c.degree - 3, c.degree, c.degree + 2, c.degree + 4, c.degree + 7};
      const int velocity = (t % bar == 0 ? 58 : 48) + dyn + rng_.Int(-4, 4);
      Add(base + t + rng_.Int(-3, 3), 3 * kEighth, layers.harp, Pitch(steps[index], &c), velocity);
    }
  }

  // Pad: the chords held, voice-led, swelling over each phrase.
  if (layers.pad >= 0) {
    for (const Chord& c : part.chords) {
      // padVoicing_ carries over from chord to chord and across Play calls for voice leading; an
      // empty voicing adds no pad notes.
      padVoicing_ = Voicing(c, 50, 72, padVoicing_);
      // The extra 20 ticks overlap into the next chord so the pad does not gap.
      for (int key : padVoicing_) Add(base + c.start, c.length + 20, layers.pad, key, 52 + dyn);
    }
    // Controller 11, expression in General MIDI, rises from 82 to 110 over the first three
    // quarters of each four-bar phrase and falls to 88 by its end.
    for (int64_t p = 0; p < end; p += 4 * bar) {
      const int64_t phraseEnd = std::min(end, p + 4 * bar);
      const int64_t peak = p + (phraseEnd - p) * 3 / 4;
      Ramp(layers.pad, 11, base + p, base + peak, 82, 110);
      Ramp(layers.pad, 11, base + peak, base + phraseEnd, 110, 88);
    }
  }

  // Bass: the roots, held or moving to the fifth.
  if (layers.bass >= 0) {
    for (const Chord& c : part.chords) {
      // Folds the root into keys 36..47: pitch 67 gives 36 + Mod(31, 12) = 43.
      const int root = 36 + Mod(Pitch(c.degree, &c) - 36, 12);
      const int fifth = 36 + Mod(Pitch(c.degree + 4, &c) - 36, 12);
      // Never in Three, and only for chords a bar or longer.
      const bool moving = layers.walkingBass && (meter_ != Meter::Three) && c.length >= bar;
      if (moving) {
        Add(base + c.start, c.length / 2 - 10, layers.bass, root, 72 + dyn);
        Add(base + c.start + c.length / 2, c.length / 2 - 10, layers.bass, fifth, 64 + dyn);
      } else {
        Add(base + c.start, c.length - 10, layers.bass, root, 72 + dyn);
      }
    }
  }

  // Chords off the beat: the "pah" of an oom-pah.
  if (layers.offbeats >= 0) {
    // Offbeat positions in eighths from the bar's start.
    std::vector<int> positions;
    if (meter_ == Meter::Four)
      positions = {2, 6};
    else if (meter_ == Meter::Three)
      positions = {2, 4};
    else
      positions = {1, 2, 4, 5};
    for (int64_t b = 0; b < end; b += bar) {
      for (int e : positions) {
        const int64_t t = b + e * kEighth;
        const Chord& c = ChordAt(part, t);
        offbeatVoicing_ = Voicing(c, 53, 72, offbeatVoicing_);
        // Uses at most three voices of the four-voice voicing.
        for (size_t k = 0; k < 3 && k < offbeatVoicing_.size(); ++k)
          Add(base + t, kEighth, layers.offbeats, offbeatVoicing_[k], 46 + dyn + rng_.Int(-3, 3));
      }
    }
  }

  // Bells: a little run up the chord where each phrase comes to rest.
  if (layers.bells >= 0) {
    for (int b = 0; b < part.bars; ++b) {
      // Plays on the last bar of each four-bar phrase, and on the final bar when the part has two
      // bars or fewer.
      if (b % 4 != 3 && !(part.bars <= 2 && b == part.bars - 1)) continue;
      // The run fills the bar's last quarter, four notes a quarter of a quarter apart, each one
      // louder than the last.
      const int64_t t0 = (b + 1) * bar - kQuarter;
      const Chord& c = ChordAt(part, t0);
      int s = 7 + rng_.Int(0, 3);
      while (!IsChordTone(s, c)) ++s;
      for (int k = 0; k < 4; ++k) {
        Add(base + t0 + k * kQuarter / 4, kQuarter, layers.bells, Pitch(s, &c), 46 + 4 * k + dyn);
        do ++s;
        while (!IsChordTone(s, c));
      }
    }
  }

  // A harp glissando up the last chord into whatever comes next.
  if (layers.glissando >= 0) {
    const Chord& c = part.chords.back();
    const int notes = 11;
    const int64_t spacing = 44;
    // Starts from the root an octave down and rises through eleven chord tones, 44 ticks apart, so
    // the last one starts 44 ticks before the end.
    int s = c.degree - 7;
    for (int k = 0; k < notes; ++k) {
      while (!IsChordTone(s, c)) ++s;
      // Each note rings for three quarters, so the last ones carry over into whatever is played
      // next.
      Add(base + end - (notes - k) * spacing, 3 * kQuarter, layers.glissando, Pitch(s, &c), 38 + 3 * k + dyn);
      ++s;
    }
  }

  // Light percussion.
  for (int64_t t = 0; t < end; t += kEighth) {
    const int64_t inBar = t % bar;
    const bool onBeat = meter_ == Meter::SixEight ? inBar % (3 * kEighth) == 0 : inBar % kQuarter == 0;
    // Percussion keys in the General MIDI drum map: 81 open triangle, 82 shaker, 35 bass drum, 54
    // tambourine. The triangle sounds once every four bars.
    if (layers.triangle && t % (4 * bar) == 0) Add(base + t, kQuarter, kDrums, 81, 44 + dyn);
    if (layers.shaker) Add(base + t + rng_.Int(-4, 4), kEighth, kDrums, 82, (onBeat ? 34 : 24) + rng_.Int(0, 6) + dyn);
    if (layers.kick && (inBar == 0 || (meter_ == Meter::Four && inBar == 2 * kQuarter)))
      Add(base + t, kQuarter, kDrums, 35, (inBar == 0 ? 58 : 46) + dyn);
    if (layers.tambourine) {
      const bool hit = meter_ == Meter::Four     ? (inBar == kQuarter || inBar == 3 * kQuarter)
                       : meter_ == Meter::Three ? inBar == 2 * kQuarter
                                                : inBar == 3 * kEighth;
      if (hit) Add(base + t, kQuarter, kDrums, 54, 36 + rng_.Int(0, 5) + dyn);
    }
  }

  cursor_ += end;
}

Score Composer::Finish() {
  // The loop is as long as every part played so far.
  score_.loopTicks = cursor_;
  // Notes nudged before the start belong to the end of the loop.
  for (Note& n : score_.notes)
    if (n.tick < 0) n.tick += score_.loopTicks;
  for (Control& c : score_.controls)
    if (c.tick < 0) c.tick += score_.loopTicks;
  // The stable sort keeps insertion order for equal ticks, so the note order repeats from run to
  // run.
  std::stable_sort(score_.notes.begin(), score_.notes.end(), [](const Note& a, const Note& b) { return a.tick < b.tick; });
  std::stable_sort(score_.controls.begin(), score_.controls.end(),
                   [](const Control& a, const Control& b) { return a.tick < b.tick; });
  return score_;
}

}  // namespace assetgen::music
