// Plays a score through the General MIDI soundfont, offline and as fast as
// the machine allows, into a loop that joins without a seam.
#pragma once

#include <fluidsynth.h>

#include <vector>

#include "music_audio.h"
#include "music_compose.h"

namespace assetgen::music {

// How much each channel is turned down, in dB, so that the parts balance.
struct Mix {
  double attenuation[16] = {};
};

// One synthesiser with the soundfont loaded; one per piece, as a used one
// does not come back to exactly the state of a new one.
class Synth {
 public:
  Synth();
  ~Synth();
  Synth(const Synth&) = delete;
  Synth& operator=(const Synth&) = delete;

  // Measures the score's instruments and balances them to their levels.
  Mix Balance(const Score& score);
  // Renders one pass of the loop plus its ringing tail and folds the tail
  // onto the start. Stereo at kAudioRate, at the soundfont's own level.
  AudioClip Render(const Score& score, const Mix& mix);

 private:
  // Plays the score's notes (of one channel, or all with their controls for
  // channel -1) from the given second on into the buffers, which set the length.
  void Perform(const Score& score, int channel, double fromSeconds, std::vector<float>& left, std::vector<float>& right);
  // How loud the channel's part comes out of the soundfont, in dB (NaN
  // for a channel without notes).
  double PartLoudness(const Score& score, int channel);

  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
};

// Brings a piece to the loudness all the music shares, below full scale.
void SetLevel(AudioClip& clip);

}  // namespace assetgen::music
