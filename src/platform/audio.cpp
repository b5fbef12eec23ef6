#include "platform/audio.h"

#include <SDL.h>
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/browser.h"
#include "platform/log.h"
#include "platform/files.h"
#include "platform/peak_limiter.h"

// A channel handle names a voice slot of the mixer and the slot's serial at
// the time it took it. A slot that was stopped or reclaimed moves its serial
// on, so an old handle can no longer reach whatever plays there next.
class AudioChannel {
 public:
  ~AudioChannel();
  int voice = -1;
  uint32_t serial = 0;
  float volume = 1.0f;
  float pan = 0.0f;
};

namespace {

// The mixer works in blocks of this many frames on a float accumulator.
constexpr int kBlock = 512;

// Where the limiters hold the effects and the whole mix, in dB below full
// scale, and how fast they let the level come back after a peak. One effect
// alone stays under the effects' ceiling (the loudest peaks at about -3 dB);
// a cascade of them is held there, about where the music's own peaks lie.
constexpr float kEffectsCeilingDb = -4.5f;
constexpr float kMixCeilingDb = -1.5f;
constexpr float kLimiterReleaseSeconds = 0.2f;

// Sample rates a sound may have: telephone quality up to studio recordings.
constexpr int kSlowestSoundRate = 8000;
constexpr int kFastestSoundRate = 192000;

// ---- music decoded while it plays ----

struct MemoryReader {
  const std::vector<uint8_t>* bytes;
  size_t pos = 0;
};

size_t readMemory(void* ptr, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  if (size == 0) return 0;
  const size_t n = std::min(count, (r->bytes->size() - r->pos) / size);
  std::memcpy(ptr, r->bytes->data() + r->pos, n * size);
  r->pos += n * size;
  return n;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  int64_t base = whence == SEEK_CUR ? int64_t(r->pos) : whence == SEEK_END ? int64_t(r->bytes->size()) : 0;
  const int64_t to = base + offset;
  if (to < 0 || to > int64_t(r->bytes->size())) return -1;
  r->pos = size_t(to);
  return 0;
}

long tellMemory(void* source) {
  return long(static_cast<MemoryReader*>(source)->pos);
}

// One channel's place in a streamed track: a vorbisfile decoder over the
// track's bytes in memory. Opened on the main thread when the channel starts;
// read from the audio callback, which holds the device lock.
class VorbisStream {
 public:
  // Null when the bytes do not open as Ogg Vorbis (LoadMusic checked them).
  static std::unique_ptr<VorbisStream> Open(const Sound& track) {
    auto stream = std::unique_ptr<VorbisStream>(new VorbisStream(track));
    ov_callbacks io{readMemory, seekMemory, nullptr, tellMemory};
    if (ov_open_callbacks(&stream->reader_, &stream->file_, nullptr, 0, io) != 0) return nullptr;
    stream->open_ = true;
    return stream;
  }
  ~VorbisStream() {
    if (open_) ov_clear(&file_);
  }
  VorbisStream(const VorbisStream&) = delete;
  VorbisStream& operator=(const VorbisStream&) = delete;

  // Up to `frames` stereo frames into out; fewer only at the end of the
  // track or where its data is damaged beyond the decoder's repair.
  int Read(int16_t* out, int frames) {
    int done = 0;
    while (done < frames) {
      int16_t decoded[kDecodeFrames * kMixerChannels];
      const int want = std::min(frames - done, kDecodeFrames) * channels_;
      int section = 0;
      const long got =
          ov_read(&file_, reinterpret_cast<char*>(decoded), int(want * sizeof(int16_t)), 0, 2, 1, &section);
      if (got == OV_HOLE && ++holes_ <= kHolesTolerated) continue;  // a gap in the stream: go on after it
      if (got <= 0) break;
      const vorbis_info* info = ov_info(&file_, section);
      if (!info || info->channels != channels_ || info->rate != kMixerRate)
        break;  // a chained stream of another format
      const int count = int(got / long(sizeof(int16_t)) / channels_);
      for (int i = 0; i < count; ++i) {
        out[2 * (done + i)] = decoded[i * channels_];
        out[2 * (done + i) + 1] = decoded[i * channels_ + channels_ - 1];
      }
      done += count;
    }
    return done;
  }

  // Back to the first sample, for a loop without a gap.
  bool Rewind() { return ov_pcm_seek(&file_, 0) == 0; }

 private:
  // Decoded per call into a buffer on the callback's stack.
  static constexpr int kDecodeFrames = 1024;
  // Damaged stretches skipped before the track counts as ended.
  static constexpr int kHolesTolerated = 64;

  explicit VorbisStream(const Sound& track) : reader_{&track.vorbis}, channels_(track.vorbisChannels) {}

  MemoryReader reader_;
  OggVorbis_File file_{};
  bool open_ = false;
  int channels_;
  int holes_ = 0;
};

enum class VoiceState : uint8_t { Free, Playing, Paused, Finished };

// What the audio callback reads: plain values and raw pointers into a sound
// and its stream that the main thread keeps alive (Mixer::held and
// Mixer::streams) while the slot is taken.
struct Voice {
  const int16_t* data = nullptr;
  int channels = kMixerChannels;   // of data: a mono sound sounds on both sides
  VorbisStream* stream = nullptr;  // a streamed track's decoder; data is then null
  int frames = 0;
  int pos = 0;
  bool loop = false;
  float gainLeft = 1.0f, gainRight = 1.0f;
  VoiceState state = VoiceState::Free;
  uint32_t serial = 0;
};

struct Mixer {
  SDL_AudioDeviceID device = 0;
  std::string driver;
  Voice voices[kMixerVoices];
  float accumulator[kBlock * kMixerChannels];       // the sound effects
  float musicAccumulator[kBlock * kMixerChannels];  // the music and other looping beds
  // Headroom. A cascade sets off many effects in the same moment: their bus
  // is held a little under the music's peaks, so the music is still heard
  // through it, and the whole mix stays clear of full scale at any volume.
  PeakLimiter effectsLimiter{g_samplesAtDecibels(kEffectsCeilingDb), kLimiterReleaseSeconds, kMixerRate};
  PeakLimiter mixLimiter{g_samplesAtDecibels(kMixCeilingDb), kLimiterReleaseSeconds, kMixerRate};
  // Main thread only: the sounds the taken slots play and their decoders.
  std::array<SoundPtr, kMixerVoices> held;
  std::array<std::unique_ptr<VorbisStream>, kMixerVoices> streams;
};

// What a freed slot let go of, to be destroyed after the lock (a long track's
// buffer is not freed while the callback waits).
struct Released {
  SoundPtr sound;
  std::unique_ptr<VorbisStream> stream;
};
using ReleasedSlots = std::array<Released, kMixerVoices>;

// Never destroyed: a channel handle may die during static destruction, and a
// device left open at exit still finds its voices and their samples.
Mixer& mixer() {
  static Mixer* m = new Mixer();
  return *m;
}

// shownPopup changes take the device lock, which SDL also holds around the callback.
class MixerLock {
 public:
  MixerLock() : device_(mixer().device) {
    if (device_) SDL_LockAudioDevice(device_);
  }
  ~MixerLock() {
    if (device_) SDL_UnlockAudioDevice(device_);
  }
  MixerLock(const MixerLock&) = delete;
  MixerLock& operator=(const MixerLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// Pan law: a linear balance. The far side is turned down linearly with the
// pan, the near side stays at full level, so a centred sound plays as it was
// recorded: -1 leaves only the left side, +1 only the right.
void applyGains(Voice& v, float volume, float pan) {
  v.gainLeft = volume * (pan > 0 ? 1.0f - pan : 1.0f);
  v.gainRight = volume * (pan < 0 ? 1.0f + pan : 1.0f);
}

// The slot the handle still owns, or null. Caller holds the lock.
Voice* owned(const AudioChannel& c) {
  if (c.voice < 0) return nullptr;
  Voice& v = mixer().voices[c.voice];
  if (v.serial != c.serial || v.state == VoiceState::Free) return nullptr;
  return &v;
}

// Caller holds the lock and lets go of what is handed back after it.
Released freeSlot(int slot) {
  Mixer& m = mixer();
  m.voices[slot].state = VoiceState::Free;
  m.voices[slot].data = nullptr;
  m.voices[slot].stream = nullptr;
  m.voices[slot].serial += 1;
  return Released{std::move(m.held[slot]), std::move(m.streams[slot])};
}

// Finished voices go back to the pool. Caller holds the lock.
void reclaim(ReleasedSlots& released) {
  Mixer& m = mixer();
  for (int i = 0; i < kMixerVoices; ++i)
    if (m.voices[i].state == VoiceState::Finished) released[i] = freeSlot(i);
}

// src holds `channels` samples a frame; dst is stereo.
void addFrames(const Voice& v, const int16_t* src, int channels, int frames, float* dst) {
  if (channels == 1) {
    for (int i = 0; i < frames; ++i) {
      dst[2 * i] += src[i] * v.gainLeft;
      dst[2 * i + 1] += src[i] * v.gainRight;
    }
    return;
  }
  for (int i = 0; i < frames; ++i) {
    dst[2 * i] += src[2 * i] * v.gainLeft;
    dst[2 * i + 1] += src[2 * i + 1] * v.gainRight;
  }
}

// The next n frames of a streamed track, decoded now. A loop goes back to the
// start in the same block; a track that gives nothing even from its start
// ends instead of spinning.
void mixStream(Voice& v, float* accumulator, int n) {
  int16_t decoded[kBlock * kMixerChannels];
  int done = 0;
  bool rewound = false;
  while (done < n) {
    const int got = v.stream->Read(decoded + done * kMixerChannels, n - done);
    done += got;
    if (got > 0) rewound = false;
    if (done == n) break;
    if (!v.loop || rewound || !v.stream->Rewind()) {
      v.state = VoiceState::Finished;
      break;
    }
    rewound = true;
  }
  addFrames(v, decoded, kMixerChannels, done, accumulator);
}

// The mixing itself: no allocation, no locks of its own, only the voices.
void mixInto(int16_t* out, int frames) {
  Mixer& m = mixer();
  while (frames > 0) {
    const int n = std::min(frames, kBlock);
    std::fill(m.accumulator, m.accumulator + n * kMixerChannels, 0.0f);
    std::fill(m.musicAccumulator, m.musicAccumulator + n * kMixerChannels, 0.0f);
    for (Voice& v : m.voices) {
      if (v.state != VoiceState::Playing) continue;
      if (v.stream) {
        mixStream(v, m.musicAccumulator, n);
        continue;
      }
      // A looping sound is a bed like the music and is mixed with it; a
      // track decoded whole sounds exactly as the same track streamed.
      float* bus = v.loop ? m.musicAccumulator : m.accumulator;
      if (v.frames <= 0 || !v.data) {
        v.state = VoiceState::Finished;
        continue;
      }
      int done = 0;
      while (done < n) {
        const int take = std::min(n - done, v.frames - v.pos);
        addFrames(v, v.data + v.pos * v.channels, v.channels, take, bus + done * kMixerChannels);
        done += take;
        v.pos += take;
        if (v.pos < v.frames) continue;
        if (v.loop) {
          v.pos = 0;  // the next sample follows in the same block: no gap
        } else {
          v.state = VoiceState::Finished;
          break;
        }
      }
    }
    m.effectsLimiter.Process(m.accumulator, n);
    for (int i = 0; i < n * kMixerChannels; ++i) m.accumulator[i] += m.musicAccumulator[i];
    m.mixLimiter.Process(m.accumulator, n);
    for (int i = 0; i < n * kMixerChannels; ++i) {
      const float s = std::clamp(m.accumulator[i], -32768.0f, 32767.0f);  // never wrap
      out[i] = int16_t(std::lrintf(s));
    }
    out += n * kMixerChannels;
    frames -= n;
  }
}

void SDLCALL audioCallback(void*, Uint8* stream, int len) {
  mixInto(reinterpret_cast<int16_t*>(stream), len / int(kMixerChannels * sizeof(int16_t)));
}

// Frames the callback mixes at a time: 23 ms, short enough for a click to
// sound at once. Where nothing is heard (the dummy driver stands in for a
// missing device) the callback may come four times as seldom, which saves
// the wake-ups.
// In a browser the callback runs on the page's one thread between frames, so
// it gets a longer piece to fill: a slow frame must not starve the output.
constexpr int kCallbackFrames = kInABrowser ? 2048 : 1024;
constexpr int kSilentCallbackFrames = 4096;

// Opens the output in the mixer's format, the callback paused. Touches no
// game state, so it may run on the opening thread.
SDL_AudioDeviceID openPausedDevice(std::string& driver, int callbackFrames = kCallbackFrames) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec want{};
  want.freq = kMixerRate;
  want.format = AUDIO_S16SYS;
  want.channels = kMixerChannels;
  want.samples = Uint16(callbackFrames);
  want.callback = audioCallback;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return 0;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  driver = name ? name : "";
  return device;
}

bool openDevice(int callbackFrames = kCallbackFrames) {
  Mixer& m = mixer();
  m.device = openPausedDevice(m.driver, callbackFrames);
  return m.device != 0;
}

constexpr bool kOpensOnItsOwnThread = !kInABrowser;

// The device being opened in the background, until PollAudioStart takes it.
struct AudioOpening {
  std::thread thread;
  std::atomic<bool> done{false};
  SDL_AudioDeviceID device = 0;
  std::string driver, failure;
};

AudioOpening& opening() {
  static AudioOpening* o = new AudioOpening();
  return *o;
}

// Takes the opened device into use, or falls back to the dummy driver.
// Main thread, with the opening thread finished.
bool finishOpening(bool open, const std::string& failure) {
  Mixer& m = mixer();
  if (!open) {
    g_log("Audio: no output device (" + failure + "), using the dummy driver");
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    open = openDevice(kSilentCallbackFrames);
    if (!open) g_log(std::string("Audio: no dummy driver either (") + SDL_GetError() + "), the game runs silent");
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (!open) return false;
  DebugLogWrite("Audio: " + m.driver + (m.driver == "dummy" ? " (silent)" : ""));
  SDL_PauseAudioDevice(m.device, 0);
  return true;
}

// Waits for the opening thread and takes what it opened.
void takeOpenedDevice() {
  AudioOpening& o = opening();
  o.thread.join();
  Mixer& m = mixer();
  m.device = o.device;
  m.driver = o.driver;
  finishOpening(m.device != 0, o.failure);
}

// ---- decoding ----

// Every page of the stream complete and the last one ending it: vorbisfile
// would quietly play a file cut short as a shorter sound.
bool oggComplete(const std::vector<uint8_t>& bytes) {
  ogg_sync_state sync;
  ogg_sync_init(&sync);
  char* buffer = ogg_sync_buffer(&sync, long(bytes.size()));
  std::memcpy(buffer, bytes.data(), bytes.size());
  ogg_sync_wrote(&sync, long(bytes.size()));
  ogg_page page;
  bool ok = true, ended = false;
  for (;;) {
    const int r = ogg_sync_pageout(&sync, &page);
    if (r == 0) break;
    if (r < 0) {
      ok = false;  // bytes between pages: damaged
      break;
    }
    ended = ogg_page_eos(&page) != 0;
  }
  const bool leftover = sync.fill > sync.returned;
  ogg_sync_clear(&sync);
  return ok && ended && !leftover;
}

struct Pcm {
  std::vector<uint8_t> data;
  SDL_AudioFormat format = AUDIO_S16LSB;
  int channels = 0;
  int rate = 0;
};

bool decodeVorbis(const std::vector<uint8_t>& bytes, Pcm& pcm, std::string& why) {
  if (!oggComplete(bytes)) {
    why = "Ogg stream cut short or damaged";
    return false;
  }
  MemoryReader reader{&bytes};
  ov_callbacks io{readMemory, seekMemory, nullptr, tellMemory};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, io) != 0) {
    why = "not an Ogg Vorbis stream";
    return false;
  }
  const vorbis_info* info = ov_info(&file, -1);
  pcm.channels = info ? info->channels : 0;
  pcm.rate = info ? int(info->rate) : 0;
  pcm.format = AUDIO_S16LSB;
  bool ok = pcm.channels > 0 && pcm.rate > 0;
  if (!ok) why = "no channels or no rate";
  char chunk[16384];
  while (ok) {
    int section = 0;
    const long got = ov_read(&file, chunk, sizeof chunk, 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      ok = false;
      why = "damaged Vorbis data";
      break;
    }
    const vorbis_info* now = ov_info(&file, section);
    if (!now || now->channels != pcm.channels || int(now->rate) != pcm.rate) {
      ok = false;
      why = "chained streams of different formats";
      break;
    }
    pcm.data.insert(pcm.data.end(), chunk, chunk + got);
  }
  ov_clear(&file);
  return ok;
}

// SDL allocates what a chunk's length field claims before it reads the chunk,
// so a damaged length could ask for gigabytes. The chunks SDL reads (up to
// and with the data chunk) must lie inside the file.
bool wavChunksFit(const std::vector<uint8_t>& bytes, std::string& why) {
  constexpr size_t kRiffHeaderBytes = 12, kChunkHeaderBytes = 8;
  size_t at = kRiffHeaderBytes;
  while (at + kChunkHeaderBytes <= bytes.size()) {
    const std::string id(reinterpret_cast<const char*>(bytes.data() + at), 4);
    const uint32_t length = uint32_t(bytes[at + 4]) | uint32_t(bytes[at + 5]) << 8 | uint32_t(bytes[at + 6]) << 16 |
                            uint32_t(bytes[at + 7]) << 24;
    const uint64_t end = uint64_t(at) + kChunkHeaderBytes + length;
    if (end > bytes.size()) {
      why = "WAV chunk '" + id + "' runs past the end of the file";
      return false;
    }
    if (id == "data") break;
    at = size_t(end) + (length & 1);  // chunks start on even offsets
  }
  return true;
}

bool decodeWav(const std::vector<uint8_t>& bytes, Pcm& pcm, std::string& why) {
  if (!wavChunksFit(bytes, why)) return false;
  // A data chunk shorter than it says is an error, not a shorter sound.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  SDL_RWops* io = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!io || !SDL_LoadWAV_RW(io, 1, &wavFormat, &buffer, &length)) {
    why = SDL_GetError();
    return false;
  }
  pcm.data.assign(buffer, buffer + length);
  pcm.format = wavFormat.format;
  pcm.channels = wavFormat.channels;
  pcm.rate = wavFormat.freq;
  SDL_FreeWAV(buffer);
  return true;
}

// SDL's converter does format, channel layout and rate in one pass over the
// whole sound (SDL_AudioStream of SDL 2.26 loses its last 1024 frames on flush).
// A mono sound stays mono; anything else becomes stereo.
bool convert(const Pcm& pcm, std::vector<int16_t>& out, int& outChannels, std::string& why) {
  // The converter's buffer grows with the ratio of the mixer's rate to the
  // sound's: a sound claiming a few samples a second would need gigabytes.
  if (pcm.rate < kSlowestSoundRate || pcm.rate > kFastestSoundRate) {
    why = "sample rate of " + std::to_string(pcm.rate) + " Hz, outside " + std::to_string(kSlowestSoundRate) + " to " +
          std::to_string(kFastestSoundRate);
    return false;
  }
  outChannels = pcm.channels == 1 ? 1 : kMixerChannels;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, pcm.format, Uint8(pcm.channels), pcm.rate, AUDIO_S16SYS, Uint8(outChannels), kMixerRate) <
      0) {
    why = SDL_GetError();
    return false;
  }
  const int frameBytes = SDL_AUDIO_BITSIZE(pcm.format) / 8 * pcm.channels;
  if (frameBytes <= 0) {
    why = "no channels";
    return false;
  }
  cvt.len = int(pcm.data.size()) / frameBytes * frameBytes;
  if (cvt.len == 0) {
    why = "no samples";
    return false;
  }
  std::vector<uint8_t> work(size_t(cvt.len) * size_t(std::max(cvt.len_mult, 1)));
  std::memcpy(work.data(), pcm.data.data(), size_t(cvt.len));
  cvt.buf = work.data();
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    why = SDL_GetError();
    return false;
  }
  const int bytes = cvt.needed ? cvt.len_cvt : cvt.len;
  out.resize(size_t(bytes) / sizeof(int16_t) / size_t(outChannels) * size_t(outChannels));
  // Resampled down, a sound of a frame or two may come to none.
  if (!out.empty()) std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
  return true;
}

bool starts(const std::vector<uint8_t>& bytes, size_t at, const char* magic) {
  const size_t n = std::strlen(magic);
  return bytes.size() >= at + n && std::memcmp(bytes.data() + at, magic, n) == 0;
}

// Starts or cues a sound on a channel; the volume and pan are in place
// before the voice can be heard.
ChannelPtr start(const SoundPtr& sound, const ChannelPtr& channel, bool paused) {
  ChannelPtr c = channel ? channel : AllocChannel();
  Mixer& m = mixer();
  // A streamed track's decoder is opened before the lock: it reads the headers.
  std::unique_ptr<VorbisStream> stream = sound && sound->Streamed() ? VorbisStream::Open(*sound) : nullptr;
  ReleasedSlots released;
  Released replaced;
  {
    MixerLock lock;
    reclaim(released);
    int slot = -1;
    if (owned(*c)) {
      slot = c->voice;
      if (!sound) {
        replaced = freeSlot(slot);
        c->voice = -1;
        slot = -1;
      }
    } else if (sound) {
      for (int i = 0; i < kMixerVoices && slot < 0; ++i)
        if (m.voices[i].state == VoiceState::Free) slot = i;
    }
    if (slot >= 0) {
      Voice& v = m.voices[slot];
      v.data = sound->samples.data();
      v.channels = sound->channels;
      v.frames = sound->Frames();
      v.stream = stream.get();
      v.pos = 0;
      v.loop = sound->loop;
      applyGains(v, c->volume, c->pan);
      v.state = paused ? VoiceState::Paused : VoiceState::Playing;
      replaced.sound = std::move(m.held[slot]);
      replaced.stream = std::move(m.streams[slot]);
      m.held[slot] = sound;
      m.streams[slot] = std::move(stream);
      c->voice = slot;
      c->serial = v.serial;
    }
  }
  return c;
}

}  // namespace

AudioChannel::~AudioChannel() {
  // Nobody can reach this voice any more. A one-shot sound may finish on its
  // own; a loop or a paused voice would hold its slot for ever.
  Released released;
  {
    MixerLock lock;
    Voice* v = owned(*this);
    if (v && (v->loop || v->state == VoiceState::Paused)) released = freeSlot(voice);
  }
}

bool InitAudio(bool headless) {
  Mixer& m = mixer();
  if (m.device) return true;
  const char* named = std::getenv("SDL_AUDIODRIVER");
  const bool forced = named && *named;
  // Tests and CI never touch a real device unless they ask for one.
  if (headless && !forced) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  const bool open = openDevice();
  return finishOpening(open, open ? "" : SDL_GetError());
}

void StartAudio(bool headless) {
  AudioOpening& o = opening();
  if (o.thread.joinable()) return;  // already being opened
  // A browser page has no threads to open it on; it opens at once, and the
  // browser lets it sound from the player's first tap or key.
  if (headless || mixer().device || !kOpensOnItsOwnThread) {
    InitAudio(headless);
    return;
  }
  o.done = false;
  o.device = 0;
  o.driver.clear();
  o.failure.clear();
  o.thread = std::thread([&o] {
    o.device = openPausedDevice(o.driver);
    if (o.device == 0) o.failure = SDL_GetError();  // SDL keeps its error per thread
    o.done = true;
  });
}

void PollAudioStart() {
  if (opening().thread.joinable() && opening().done) takeOpenedDevice();
}

void DetachAudioDevice() {
  // An opening still under way is waited for, and then closed like any device.
  if (opening().thread.joinable()) takeOpenedDevice();
  Mixer& m = mixer();
  if (m.device) {
    SDL_CloseAudioDevice(m.device);  // waits for a callback in progress
    m.device = 0;
    m.driver.clear();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void ShutdownAudio() {
  DetachAudioDevice();
  Mixer& m = mixer();
  for (int i = 0; i < kMixerVoices; ++i)
    if (m.voices[i].state != VoiceState::Free) freeSlot(i);
  m.effectsLimiter.Reset();
  m.mixLimiter.Reset();
}

std::string AudioDriver() { return mixer().driver; }

SoundPtr LoadSoundFromBytes(const std::vector<uint8_t>& bytes, int flags, const String& name) {
  Pcm pcm;
  std::string why;
  bool ok;
  if (starts(bytes, 0, "OggS")) {
    ok = decodeVorbis(bytes, pcm, why);
  } else if (starts(bytes, 0, "RIFF") && starts(bytes, 8, "WAVE")) {
    ok = decodeWav(bytes, pcm, why);
  } else {
    ok = false;
    why = bytes.empty() ? "empty file" : "neither Ogg Vorbis nor WAV";
  }
  auto sound = std::make_shared<Sound>();
  if (ok) ok = convert(pcm, sound->samples, sound->channels, why);
  if (ok && sound->samples.empty()) {
    ok = false;
    why = "no samples";
  }
  if (!ok) {
    g_log("Sound " + ToUtf8(name) + " cannot be decoded: " + why);
    return nullptr;
  }
  sound->loop = (flags & 1) != 0;
  sound->name = name;
  return sound;
}

SoundPtr LoadSound(const String& path, int flags) {
  bool found = false;
  std::vector<uint8_t> bytes = LoadBytes(path, &found);
  if (!found) {
    g_log("Sound " + ToUtf8(path) + " is missing");
    return nullptr;
  }
  return LoadSoundFromBytes(bytes, flags, path);
}

SoundPtr LoadMusicFromBytes(std::vector<uint8_t> bytes, const String& name) {
  if (!starts(bytes, 0, "OggS")) return LoadSoundFromBytes(bytes, 1, name);
  if (!oggComplete(bytes)) {
    g_log("Sound " + ToUtf8(name) + " cannot be decoded: Ogg stream cut short or damaged");
    return nullptr;
  }
  // Streamed only when every link of the stream plays as it is: the mixer's
  // rate, one or two channels, and samples to play.
  MemoryReader reader{&bytes};
  ov_callbacks io{readMemory, seekMemory, nullptr, tellMemory};
  OggVorbis_File file;
  if (ov_open_callbacks(&reader, &file, nullptr, 0, io) != 0) {
    g_log("Sound " + ToUtf8(name) + " cannot be decoded: not an Ogg Vorbis stream");
    return nullptr;
  }
  const vorbis_info* first = ov_info(&file, 0);
  const int channels = first ? first->channels : 0;
  bool streamable = (channels == 1 || channels == 2) && first->rate == kMixerRate && ov_pcm_total(&file, -1) > 0;
  for (long link = 1; streamable && link < ov_streams(&file); ++link) {
    const vorbis_info* info = ov_info(&file, int(link));
    streamable = info && info->channels == channels && info->rate == kMixerRate;
  }
  ov_clear(&file);
  if (!streamable) return LoadSoundFromBytes(bytes, 1, name);
  auto track = std::make_shared<Sound>();
  track->vorbis = std::move(bytes);
  track->vorbisChannels = channels;
  track->loop = true;
  track->name = name;
  return track;
}

SoundPtr LoadMusic(const String& path) {
  bool found = false;
  std::vector<uint8_t> bytes = LoadBytes(path, &found);
  if (!found) {
    g_log("Sound " + ToUtf8(path) + " is missing");
    return nullptr;
  }
  return LoadMusicFromBytes(std::move(bytes), path);
}

ChannelPtr AllocChannel() {
  return std::make_shared<AudioChannel>();
}

ChannelPtr PlaySound(const SoundPtr& sound, const ChannelPtr& channel) { return start(sound, channel, false); }

ChannelPtr CueSound(const SoundPtr& sound, const ChannelPtr& channel) { return start(sound, channel, true); }

void StopChannel(const ChannelPtr& channel) {
  if (!channel) return;
  Released released;
  {
    MixerLock lock;
    if (owned(*channel)) released = freeSlot(channel->voice);
    channel->voice = -1;
  }
}

void PauseChannel(const ChannelPtr& channel) {
  if (!channel) return;
  MixerLock lock;
  Voice* v = owned(*channel);
  if (v && v->state == VoiceState::Playing) v->state = VoiceState::Paused;
}

void ResumeChannel(const ChannelPtr& channel) {
  if (!channel) return;
  MixerLock lock;
  Voice* v = owned(*channel);
  if (v && v->state == VoiceState::Paused) v->state = VoiceState::Playing;
}

int ChannelPlaying(const ChannelPtr& channel) {
  if (!channel) return 0;
  MixerLock lock;
  Voice* v = owned(*channel);
  return v && v->state == VoiceState::Playing ? 1 : 0;
}

void SetChannelVolume(const ChannelPtr& channel, float volume) {
  if (!channel) return;
  channel->volume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;  // NaN reads as silent
  MixerLock lock;
  if (Voice* v = owned(*channel)) applyGains(*v, channel->volume, channel->pan);
}

void SetChannelPan(const ChannelPtr& channel, float pan) {
  if (!channel) return;
  channel->pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  MixerLock lock;
  if (Voice* v = owned(*channel)) applyGains(*v, channel->volume, channel->pan);
}

void MixAudio(int16_t* out, int frames) {
  if (!out || frames <= 0) return;
  MixerLock lock;
  mixInto(out, frames);
}

int ChannelsInUse() {
  ReleasedSlots released;
  MixerLock lock;
  reclaim(released);
  int n = 0;
  for (const Voice& v : mixer().voices)
    if (v.state != VoiceState::Free) n += 1;
  return n;
}
