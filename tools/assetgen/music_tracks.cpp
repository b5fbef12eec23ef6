// The six pieces: key, tempo, form and who plays what in each part. A
// channel's level is the loudness of its part in dB against the tune's.
#include "music_compose.h"

namespace assetgen::music {
namespace {

// General MIDI programs (numbered from 0).
enum Program {
  // Values follow the General MIDI program list counted from zero, so kFlute = 73 is the flute
  // that one-based tables list as 74; only programs the six pieces use are named.
  kCelesta = 8, kGlockenspiel = 9, kMusicBox = 10, kVibraphone = 11, kNylonGuitar = 24, kAcousticBass = 32,
  kCello = 42, kContrabass = 43, kPizzicato = 45, kHarp = 46, kStrings = 48, kSlowStrings = 49,
  kFrenchHorn = 60, kOboe = 68, kEnglishHorn = 69, kClarinet = 71, kFlute = 73, kRecorder = 74,
  kWarmPad = 89,
};

// Title and map: the game's theme, D major, flute over harp.
Score Title(uint64_t seed) {
  // Across the six pieces, the second argument matches the named key as a MIDI note number (62 is
  // the D above middle C, 57 the A below it). The flag after it is true only for the two minor
  // pieces, Story and Level2.
  Composer c("titel.ogg", 62, false, Meter::Four, 96, seed);
  // Channels 0 to 6 each get an instrument here. The Layers fields below refer to parts by these
  // channel numbers, so what plays the harp layer, for example, depends on the instrument set on
  // channel 1 (in Level3 that is a nylon guitar).
  c.Channel(0, kFlute, 0, 72, 55);
  c.Channel(1, kHarp, -9, 48, 60);
  c.Channel(2, kSlowStrings, -12, 64, 70);
  c.Channel(3, kContrabass, -8, 58, 45);
  c.Channel(4, kCelesta, -9, 82, 70);
  c.Channel(5, kOboe, 0, 60, 55);
  c.Channel(6, kStrings, -3, 70, 60);
  // The percussion channel gets program 0 and is the only one not named from Program. It is set up
  // in exactly the pieces whose Layers turn on shaker, triangle, tambourine or kick.
  c.Channel(kDrums, 0, -16, 64, 50);

  // Each Part is built once and played several times. a is const, so Ornamented yields a varied
  // copy and later plain uses of a, as in Level2, get the theme unchanged.
  const Part intro = c.Chords("1 1");
  const Part a = c.Theme("1 6 4 5 | 1 6 2/5 1", -1, 9);
  const Part b = c.Contrast("4 5 3 6 | 2 5 1 5+", -1, 9);
  const Part turn = c.Chords("4 5+");

  // The intro sets no melody channel, so only accompaniment and bells play, and its lower dynamics
  // value keeps it under the sections that follow.
  Layers l;
  l.harp = 1;
  l.pad = 2;
  l.bells = 4;
  l.glissando = 1;
  l.dynamics = -6;
  c.Play(intro, l);

  // Assigning a fresh Layers clears every layer the previous section set, so such a section lists
  // its whole band. A section that starts without this reset inherits the previous layers and
  // changes only what it names.
  l = Layers{};
  l.melody = 0;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  l.triangle = true;
  c.Play(a, l);

  // There is no reset here: melody 0, harp, pad, bass and triangle carry over from the first
  // statement of a. A doubling and a counter line on channel 6 are added, and bells are taken off
  // channel 4 by giving them -1.
  l.doubling = 4;
  l.counter = 6;
  l.counterOctave = 1;
  l.shaker = true;
  l.bells = -1;
  // The ornament amount rises on later returns of a: 0.35 here and 0.5 in the last one.
  c.Play(c.Ornamented(a, 0.35), l);

  l = Layers{};
  l.melody = 5;
  l.melodyOctave = 0;
  l.harp = 1;
  l.harpStyle = 1;
  l.pad = 2;
  l.bass = 3;
  l.walkingBass = true;
  l.bells = 4;
  l.glissando = 1;
  c.Play(b, l);

  l = Layers{};
  l.melody = 6;
  l.doubling = 0;
  l.doublingOctave = 1;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.walkingBass = true;
  l.shaker = true;
  l.triangle = true;
  l.dynamics = 4;
  // This is the only section of the piece with positive dynamics: the strings on channel 6 carry
  // the tune while the flute on channel 0 doubles it.
  c.Play(c.Ornamented(a, 0.5), l);

  l = Layers{};
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  l.dynamics = -4;
  // turn ends the form on its own chords before the score can start again at the intro. Finish
  // comes after the last Play and returns the Score.
  c.Play(turn, l);
  return c.Finish();
}

// Story pages: A minor in a rocking 6/8, clarinet and harp, like being read to.
Score Story(uint64_t seed) {
  Composer c("introstory.ogg", 57, true, Meter::SixEight, 78, seed);
  c.Channel(0, kClarinet, 0, 70, 55);
  c.Channel(1, kHarp, -8, 50, 60);
  c.Channel(2, kWarmPad, -12, 64, 70);
  c.Channel(3, kCello, -8, 58, 50);
  c.Channel(4, kMusicBox, -9, 84, 70);
  c.Channel(5, kEnglishHorn, 0, 62, 55);
  c.Channel(6, kStrings, -3, 72, 65);

  const Part intro = c.Chords("1 6");
  const Part a = c.Theme("1 6 3 7 | 1 4 5 1", 0, 9);
  const Part b = c.Contrast("6 7 3 1 | 4 1 5 5+", 0, 9);
  const Part turn = c.Chords("4 5");

  Layers l;
  l.harp = 1;
  l.pad = 2;
  l.bells = 4;
  l.dynamics = -6;
  c.Play(intro, l);

  l = Layers{};
  l.melody = 0;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  c.Play(a, l);

  // Continues the layers of the first a: the English horn on channel 5 takes the tune, strings
  // enter with a counter line, and bells drop out.
  l.melody = 5;
  l.counter = 6;
  l.counterOctave = 1;
  l.bells = -1;
  c.Play(c.Ornamented(a, 0.3), l);

  l = Layers{};
  l.melody = 6;
  l.harp = 1;
  l.harpStyle = 1;
  l.pad = 2;
  l.bass = 3;
  l.walkingBass = true;
  l.bells = 4;
  l.glissando = 1;
  l.dynamics = 2;
  c.Play(b, l);

  l = Layers{};
  l.melody = 0;
  l.doubling = 4;
  l.doublingOctave = 1;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  c.Play(c.Ornamented(a, 0.4), l);

  l = Layers{};
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  l.dynamics = -5;
  c.Play(turn, l);
  return c.Finish();
}

// Levels, first piece: G major, unhurried, celesta and flute.
Score Level1(uint64_t seed) {
  Composer c("ingame1.ogg", 67, false, Meter::Four, 84, seed);
  c.Channel(0, kCelesta, -3, 70, 60);
  c.Channel(1, kHarp, -9, 48, 60);
  c.Channel(2, kWarmPad, -13, 64, 70);
  c.Channel(3, kAcousticBass, -9, 60, 40);
  c.Channel(4, kMusicBox, -10, 84, 70);
  c.Channel(5, kFlute, 0, 66, 55);
  c.Channel(6, kStrings, -3, 72, 65);
  c.Channel(kDrums, 0, -14, 64, 45);

  const Part intro = c.Chords("1 4");
  const Part a = c.Theme("1 5 6 5 | 4 1 2/5 1", -3, 6);
  const Part b = c.Contrast("4 4 1 6 | 2 2 5 5+", -3, 6);
  const Part turn = c.Chords("4 5");

  Layers l;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.dynamics = -8;
  c.Play(intro, l);

  l = Layers{};
  l.melody = 0;
  // legato is turned off here, where channel 0 is the celesta, and again for the final return of
  // a.
  l.legato = false;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  l.dynamics = -6;
  c.Play(a, l);

  l = Layers{};
  l.melody = 5;
  l.doubling = 0;
  l.doublingOctave = 1;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.shaker = true;
  l.dynamics = -6;
  c.Play(c.Ornamented(a, 0.3), l);

  l = Layers{};
  l.melody = 6;
  l.harp = 1;
  l.harpStyle = 1;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  l.dynamics = -6;
  c.Play(b, l);

  // Keeps the whole layer set of the b section just played. Only the tune moves to the flute; a
  // counter on channel 6 (strings) and the shaker are added, and the harp goes back to style 0.
  l.melody = 5;
  l.counter = 6;
  l.shaker = true;
  l.harpStyle = 0;
  c.Play(c.Ornamented(b, 0.3), l);

  l = Layers{};
  l.melody = 0;
  l.legato = false;
  l.counter = 6;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  l.triangle = true;
  l.dynamics = -6;
  c.Play(c.Ornamented(a, 0.4), l);

  l = Layers{};
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.glissando = 1;
  l.dynamics = -5;
  c.Play(turn, l);
  return c.Finish();
}

// Levels, second piece: E minor waltz, flute and pizzicato.
Score Level2(uint64_t seed) {
  Composer c("ingame2.ogg", 64, true, Meter::Three, 100, seed);
  c.Channel(0, kFlute, 0, 70, 55);
  c.Channel(1, kHarp, -10, 46, 60);
  c.Channel(2, kSlowStrings, -13, 64, 70);
  c.Channel(3, kCello, -8, 58, 50);
  c.Channel(4, kGlockenspiel, -11, 84, 70);
  c.Channel(5, kClarinet, 0, 62, 55);
  c.Channel(6, kPizzicato, -10, 76, 55);
  c.Channel(kDrums, 0, -16, 64, 45);

  const Part intro = c.Chords("1 1");
  const Part a = c.Theme("1 6 3 7 | 4 6 5 1", -2, 8);
  const Part b = c.Contrast("3 7 1 6 | 4 1 5 5+", -2, 8);
  const Part turn = c.Chords("4 5");

  Layers l;
  // In this waltz channel 6 is the pizzicato. Its offbeats run through every section except the
  // plain b section.
  l.offbeats = 6;
  l.bass = 3;
  l.pad = 2;
  l.dynamics = -8;
  c.Play(intro, l);

  l = Layers{};
  l.melody = 0;
  l.offbeats = 6;
  l.bass = 3;
  l.pad = 2;
  l.bells = 4;
  l.dynamics = -6;
  c.Play(a, l);

  // Carries the a layers over, adds the harp and a clarinet counter on channel 5, and takes the
  // glockenspiel off.
  l.harp = 1;
  l.counter = 5;
  l.bells = -1;
  c.Play(c.Ornamented(a, 0.3), l);

  l = Layers{};
  l.melody = 5;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  l.dynamics = -6;
  c.Play(b, l);

  l = Layers{};
  l.melody = 0;
  l.melodyOctave = 1;
  l.offbeats = 6;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.triangle = true;
  l.dynamics = -6;
  c.Play(c.Ornamented(a, 0.45), l);

  l = Layers{};
  l.melody = 5;
  l.counter = 0;
  l.counterOctave = 1;
  l.offbeats = 6;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  l.dynamics = -7;
  c.Play(c.Ornamented(b, 0.3), l);

  l = Layers{};
  l.melody = 0;
  l.offbeats = 6;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  l.dynamics = -6;
  c.Play(a, l);

  l = Layers{};
  l.offbeats = 6;
  l.pad = 2;
  l.bass = 3;
  l.harp = 1;
  l.dynamics = -8;
  c.Play(turn, l);
  return c.Finish();
}

// Levels, third piece: F major, vibraphone and guitar, a stroll.
Score Level3(uint64_t seed) {
  Composer c("ingame3.ogg", 65, false, Meter::Four, 90, seed);
  c.Channel(0, kVibraphone, -3, 70, 60);
  c.Channel(1, kNylonGuitar, -8, 50, 50);
  c.Channel(2, kStrings, -13, 64, 70);
  c.Channel(3, kAcousticBass, -8, 60, 40);
  c.Channel(4, kCelesta, -10, 84, 70);
  c.Channel(5, kRecorder, 0, 66, 55);
  c.Channel(6, kClarinet, -2, 74, 55);
  c.Channel(kDrums, 0, -18, 64, 45);

  const Part intro = c.Chords("1 4");
  const Part a = c.Theme("1 6 2 5 | 3 6 2/5 1", -3, 6);
  const Part b = c.Contrast("4 1 4 5 | 6 3 4 5+", -3, 6);
  const Part turn = c.Chords("2 5");

  Layers l;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.dynamics = -8;
  c.Play(intro, l);

  l = Layers{};
  l.melody = 0;
  l.legato = false;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  l.shaker = true;
  l.dynamics = -6;
  c.Play(a, l);

  l = Layers{};
  l.melody = 5;
  l.melodyOctave = 1;
  l.doubling = 0;
  l.doublingOctave = 1;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.walkingBass = true;
  l.shaker = true;
  l.dynamics = -6;
  c.Play(c.Ornamented(a, 0.3), l);

  l = Layers{};
  l.melody = 6;
  l.harp = 1;
  l.harpStyle = 1;
  l.pad = 2;
  l.bass = 3;
  l.bells = 4;
  l.dynamics = -6;
  c.Play(b, l);

  // Carries over the b layers. The vibraphone returns to the tune with legato off, the clarinet on
  // channel 6 becomes a counter line, the shaker is added, and the harp layer, here the nylon
  // guitar, goes back to style 0.
  l.melody = 0;
  l.legato = false;
  l.counter = 6;
  l.harpStyle = 0;
  l.shaker = true;
  c.Play(c.Ornamented(b, 0.3), l);

  l = Layers{};
  l.melody = 5;
  l.melodyOctave = 1;
  l.counter = 6;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.walkingBass = true;
  l.bells = 4;
  l.triangle = true;
  l.shaker = true;
  l.dynamics = -5;
  c.Play(c.Ornamented(a, 0.45), l);

  l = Layers{};
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.glissando = 1;
  l.dynamics = -5;
  c.Play(turn, l);
  return c.Finish();
}

// Score board: C major, horn and strings, a bright little march.
Score Win(uint64_t seed) {
  Composer c("win.ogg", 60, false, Meter::Four, 112, seed);
  c.Channel(0, kFrenchHorn, 0, 60, 55);
  c.Channel(1, kHarp, -8, 46, 60);
  c.Channel(2, kStrings, -10, 64, 65);
  c.Channel(3, kContrabass, -7, 58, 45);
  c.Channel(4, kGlockenspiel, -9, 84, 70);
  c.Channel(5, kFlute, 0, 72, 55);
  c.Channel(6, kPizzicato, -9, 76, 55);
  c.Channel(kDrums, 0, -13, 64, 50);

  const Part intro = c.Chords("1 5");
  const Part a = c.Theme("1 4 1 5 | 6 4 5+ 1", 0, 9);
  const Part b = c.Contrast("6 3 4 1 | 4 6 5 5+", 0, 9);
  const Part turn = c.Chords("4 5+");

  // Unlike the other intros, this one already has walking bass, pizzicato offbeats and kick, so
  // the march starts with its beat.
  Layers l;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.walkingBass = true;
  l.offbeats = 6;
  l.glissando = 1;
  l.kick = true;
  l.dynamics = -4;
  c.Play(intro, l);

  l = Layers{};
  l.melody = 0;
  l.doubling = 4;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.walkingBass = true;
  l.offbeats = 6;
  l.kick = true;
  l.triangle = true;
  c.Play(a, l);

  l = Layers{};
  // This is the only section in Win without a pad. Channel 2, the strings that carry the pad
  // elsewhere, plays the counter line, and the flute on channel 5 takes the tune.
  l.melody = 5;
  l.melodyOctave = 1;
  l.counter = 2;
  l.counterOctave = 1;
  l.harp = 1;
  l.harpStyle = 1;
  l.bass = 3;
  l.walkingBass = true;
  l.offbeats = 6;
  l.bells = 4;
  l.tambourine = true;
  l.glissando = 1;
  c.Play(b, l);

  l = Layers{};
  l.melody = 0;
  l.doubling = 5;
  l.doublingOctave = 2;
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.walkingBass = true;
  l.offbeats = 6;
  l.kick = true;
  l.tambourine = true;
  l.triangle = true;
  l.dynamics = 4;
  c.Play(c.Ornamented(a, 0.4), l);

  l = Layers{};
  l.harp = 1;
  l.pad = 2;
  l.bass = 3;
  l.walkingBass = true;
  l.offbeats = 6;
  l.bells = 4;
  l.kick = true;
  c.Play(turn, l);
  return c.Finish();
}

}  // namespace

// Offsets 1 to 6 are smaller than the multiplier, so for seeds small enough not to wrap, no two
// pieces of any two master seeds share a seed. Seed 2, for example, gives Title 15839 and Win
// 15844, and seed 3 starts at 23758.
std::vector<Score> ComposeAll(uint64_t seed) {
  // Each piece has its own seed, so changing one leaves the others as they were.
  return {Title(seed * 7919 + 1), Story(seed * 7919 + 2), Level1(seed * 7919 + 3),
          Level2(seed * 7919 + 4), Level3(seed * 7919 + 5), Win(seed * 7919 + 6)};
}

}  // namespace assetgen::music
