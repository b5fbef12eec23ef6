// Sounds and channels. A sound effect is decoded once when it is loaded, a
// music track while it plays; every playback happens on a channel that our own
// mixer plays on one SDL audio device. The game calls these from its main
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/text.h"

// The mixer's format, which is also what the device is opened with (SDL
// converts behind it when the hardware wants something else).
constexpr int kMixerRate = 44100;
constexpr int kMixerChannels = 2;  // 16-bit samples, interleaved left, right
// Channels that can sound at the same time; a request beyond plays nothing.
constexpr int kMixerVoices = 128;

// Decoded samples in the mixer's format, or a music track kept as its Ogg
// Vorbis file and decoded a block at a time while it plays.
class Sound {
 public:
  // Frames × channels, interleaved; empty for a streamed track. A mono sound
  // stays mono (half the memory) and the mixer plays it on both sides.
  std::vector<int16_t> samples;
  int channels = kMixerChannels;  // of `samples`: 1 or 2
  std::vector<uint8_t> vorbis;    // a streamed track's whole file; empty otherwise
  int vorbisChannels = 0;         // 1 or 2 for a streamed track
  bool loop = false;
  String name;  // the path it came from, for the trace
  int Frames() const { return int(samples.size()) / channels; }
  bool Streamed() const { return !vorbis.empty(); }
};

class AudioChannel;                                // a playback voice's handle; its state lives in the mixer
using SoundPtr = std::shared_ptr<Sound>;           // none = nullptr
using ChannelPtr = std::shared_ptr<AudioChannel>;  // none = nullptr

// Opens the device. Headless runs use SDL's "dummy" driver unless
// SDL_AUDIODRIVER names one; a device that cannot be opened falls back to
// "dummy", and without even that the game runs silent. True when a device
// (real or dummy) is open. Everything below works without a device too: the
// channels are then only mixed by MixAudio.
bool InitAudio(bool headless);
// InitAudio without the wait: a sound server or sound card can take a tenth
// of a second to answer (or to fail to), so in a window the device is opened
// on a thread of its own while the game shows its first frames. Sounds played
// meanwhile start to be heard once it is open. Headless it is InitAudio.
void StartAudio(bool headless);
// Takes the device into use once the thread has opened it (or falls back to
// "dummy" if it could not); called every frame, it costs nothing after that.
void PollAudioStart();
// Closes the device and stops every channel.
void ShutdownAudio();
// Closes the device and leaves the channels playing: from then on only
// MixAudio takes their output (a test hears the game's mix that way).
void DetachAudioDevice();
// The SDL driver of the open device; empty when there is none.
std::string AudioDriver();

// flags 1 = looping, 0 = play once. Ogg Vorbis and WAV, told apart by their
// contents, at 8000 to 192000 samples a second. None when the file is
// missing, cut short, not decodable or at another rate (a trace line says
// which).
SoundPtr LoadSound(const String& path, int flags);
SoundPtr LoadSoundFromBytes(const std::vector<uint8_t>& bytes, int flags, const String& name);

// A looping music track. An Ogg Vorbis file at the mixer's rate, mono or
// stereo, stays compressed and each channel playing it decodes it as it goes:
// a two-minute track costs its 2 MB file instead of 21 MB of samples, and
// starts without decoding it all first. Any other file is loaded as by
// LoadSound. Each channel playing the track has its own place in it.
SoundPtr LoadMusic(const String& path);
SoundPtr LoadMusicFromBytes(std::vector<uint8_t> bytes, const String& name);

ChannelPtr AllocChannel();
// Starts the sound from its beginning on the channel (none = a new one).
// When the last handle of a channel goes, a one-shot sound plays to its end;
// a looping or paused one is stopped, since nothing could reach it again.
ChannelPtr PlaySound(const SoundPtr& sound, const ChannelPtr& channel = nullptr);
// The same, paused: nothing sounds until ResumeChannel.
ChannelPtr CueSound(const SoundPtr& sound, const ChannelPtr& channel = nullptr);
// For good: a stopped channel cannot be resumed (PlaySound may use it again).
void StopChannel(const ChannelPtr& channel);
void PauseChannel(const ChannelPtr& channel);
void ResumeChannel(const ChannelPtr& channel);
// 1 while audibly playing; 0 when paused, cued, stopped, finished or none.
int ChannelPlaying(const ChannelPtr& channel);
void SetChannelVolume(const ChannelPtr& channel, float volume);  // 0 to 1
void SetChannelPan(const ChannelPtr& channel, float pan);        // -1 left to +1 right

// Runs the mixer for the next frames into out (frames × 2 samples), the same
// code that feeds the device. For tests, while no device takes the output.
void MixAudio(int16_t* out, int frames);
// Voices in use, after finished ones were reclaimed.
int ChannelsInUse();
