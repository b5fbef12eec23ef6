// A small composer: harmony from chord progressions, melodies grown from a
// motif, and accompaniment layers (harp, pad, bass, off-beats, bells and light
// percussion) written out as a score of MIDI-like notes for the soundfont.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen::music {

constexpr int kQuarter = 480;  // ticks
constexpr int kEighth = kQuarter / 2;
constexpr int kDrums = 9;      // the General MIDI percussion channel

struct Note {
  int64_t tick, length;
  int channel, key, velocity;
};
struct Control {
  int64_t tick;
  int channel, number, value;
};
struct ChannelSetup {
  int program = -1;     // -1: unused
  double level = -6.0;  // loudness of its part, in dB against the tune's
  int pan = 64, reverb = 40, chorus = 0;
};

// A finished piece: one pass of its loop, in ticks at a steady tempo.
struct Score {
  std::string file;
  double bpm = 100;  // quarter notes per minute
  int64_t loopTicks = 0;
  ChannelSetup channels[16];
  std::vector<Note> notes;
  std::vector<Control> controls;
  double Seconds(int64_t tick) const { return double(tick) * 60.0 / (bpm * kQuarter); }
};

enum class Meter { Four, Three, SixEight };

// Steps count degrees of the key's scale from its tonic (7 = an octave up).
struct Chord {
  int degree = 0;        // 0 = I
  bool seventh = false;
  bool natural = false;  // in minor: keep v minor instead of the raised leading tone
  int64_t start = 0, length = 0;
};
struct MelodyNote {
  int64_t start, length;
  int step;
  int accent;  // added velocity
};

// Some bars of music: harmony and, for themes, a melody (times relative to the part).
struct Part {
  int bars = 0;
  std::vector<Chord> chords;
  std::vector<MelodyNote> melody;
};

// Who plays a part; a channel of -1 leaves that layer out.
struct Layers {
  int melody = -1, melodyOctave = 1;
  bool legato = true;                   // winds and strings; false lets plucked notes ring
  int doubling = -1, doublingOctave = 2;
  int counter = -1, counterOctave = 0;  // a slower second voice under the tune
  int harp = -1, harpStyle = 0;         // 0 flowing eighths, 1 broken chords on the beats
  int pad = -1;
  int bass = -1;
  bool walkingBass = false;
  int offbeats = -1;                    // chords off the beat (pizzicato, guitar)
  int bells = -1;                       // little runs at the ends of phrases
  int glissando = -1;                   // a harp run up into the next part
  bool triangle = false, shaker = false, kick = false, tambourine = false;
  int dynamics = 0;                     // velocity shift for the whole part
};

class Composer {
 public:
  Composer(std::string file, int tonic, bool minor, Meter meter, double bpm, uint64_t seed);

  void Channel(int channel, int program, double level, int pan, int reverb, int chorus = 0);

  // Progressions are written one bar per word in scale degrees: "1 6 4 5";
  // "4/5" splits a bar, "5+" adds the seventh, "5n" keeps a minor dominant.
  Part Chords(const char* progression) const;
  // Eight bars: a question ending open on the dominant, then its answer home.
  Part Theme(const char* progression, int low, int high);
  // Eight bars of contrast: a new motif moved in sequence, ending open.
  Part Contrast(const char* progression, int low, int high);
  // The same tune with passing notes filled into some of its thirds.
  Part Ornamented(const Part& part, double amount);

  void Play(const Part& part, const Layers& layers);
  Score Finish();

 private:
  struct Motif {
    std::vector<int> rhythm1, rhythm2;  // in eighths
    std::vector<int> contour;           // moves after the first note
    int shift = 0;                      // bar 2 repeats bar 1 this many steps higher
  };
  enum class Cadence { Half, Full };

  int Pitch(int step, const Chord* chord) const;
  const Chord& ChordAt(const Part& part, int64_t tick) const;
  bool IsChordTone(int step, const Chord& chord) const;
  int NearestChordTone(int step, const Chord& chord, int preferDirection) const;
  bool Strong(int64_t tickInBar) const;
  int64_t BarTicks() const;
  int BarEighths() const { return int(BarTicks() / kEighth); }

  Motif NewMotif();
  std::vector<int> PickCell(const std::vector<std::vector<int>>& cells);
  int NextMove(int previousMove);
  // Writes one bar of melody on a rhythm from `start`, heading for `next`
  // (the first note of the following bar), or shaped by the motif's contour.
  void MelodyBar(Part& part, int bar, const std::vector<int>& rhythm, int start, const std::vector<int>* contour,
                 int next, int low, int high, int accent);
  // Four bars: the motif, its sequence at `shift`, a climb to `lift` above
  // the start (or the sequence once more) and the cadence.
  void Phrase(Part& part, int firstBar, const Motif& motif, Cadence cadence, int start, int shift, int lift, int low,
              int high, bool sequence);

  void Add(int64_t tick, int64_t length, int channel, int key, int velocity);
  void Ramp(int channel, int number, int64_t from, int64_t to, int v0, int v1);
  std::vector<int> Voicing(const Chord& chord, int low, int high, const std::vector<int>& previous) const;

  Score score_;
  int tonic_;
  bool minor_;
  Meter meter_;
  Random rng_;
  int64_t cursor_ = 0;
  std::vector<int> padVoicing_, offbeatVoicing_;
  int counterStep_ = 2;
};

// The six pieces of the game, each from its own seed.
std::vector<Score> ComposeAll(uint64_t seed);

}  // namespace assetgen::music
