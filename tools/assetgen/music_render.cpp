#include "music_render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

namespace assetgen::music {
namespace {

const char* kSoundfont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr double kTailSeconds = 7.0;   // reverb and ringing notes after the last bar
constexpr double kMusicRmsDb = -20.0;  // every piece sits at the same loudness
constexpr double kCeilingDb = -1.5;
constexpr double kLeadSeconds = 0.015;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "assetgen: %s\n", what.c_str());
  std::exit(1);
}

struct Event {
  int64_t frame;
  int order;  // at the same frame: controls, then note-offs, then note-ons
  int channel, a, b;  // key and velocity, or controller and value
  size_t note;
};

}  // namespace

Synth::Synth() {
  // The soundfont's loader chats on stderr; only errors matter here.
  static std::once_flag quiet;
  std::call_once(quiet, [] {
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  });
  settings_ = new_fluid_settings();
  fluid_settings_setnum(settings_, "synth.sample-rate", kAudioRate);
  fluid_settings_setnum(settings_, "synth.gain", 0.5);  // the default 0.2 leaves little signal to work with
  fluid_settings_setint(settings_, "synth.polyphony", 256);
  fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
  // Chorus costs time and the parts sound fine without it; the reverb gives the room.
  fluid_settings_setint(settings_, "synth.chorus.active", 0);
  fluid_settings_setint(settings_, "synth.reverb.active", 1);
  fluid_settings_setnum(settings_, "synth.reverb.room-size", 0.62);
  fluid_settings_setnum(settings_, "synth.reverb.damp", 0.35);
  fluid_settings_setnum(settings_, "synth.reverb.width", 0.9);
  fluid_settings_setnum(settings_, "synth.reverb.level", 0.6);
  synth_ = new_fluid_synth(settings_);
  if (!synth_) Fail("cannot start the synthesiser");
  if (fluid_synth_sfload(synth_, kSoundfont, 1) == FLUID_FAILED)
    Fail(std::string("cannot load the soundfont ") + kSoundfont + " (package fluid-soundfont-gm)");
}

Synth::~Synth() {
  delete_fluid_synth(synth_);
  delete_fluid_settings(settings_);
}

void Synth::Perform(const Score& score, int channel, double fromSeconds, std::vector<float>& left,
                    std::vector<float>& right) {
  const int64_t frames = int64_t(left.size());
  auto frameOf = [&](int64_t tick) { return int64_t(std::llround((score.Seconds(tick) - fromSeconds) * kAudioRate)); };
  std::vector<Event> events;
  events.reserve(score.notes.size() * 2 + score.controls.size());
  if (channel < 0)
    for (const Control& c : score.controls) events.push_back({frameOf(c.tick), 0, c.channel, c.number, c.value, 0});
  for (size_t i = 0; i < score.notes.size(); ++i) {
    const Note& n = score.notes[i];
    if (channel >= 0 && n.channel != channel) continue;
    const int64_t on = frameOf(n.tick);
    if (on < 0 || on >= frames) continue;
    events.push_back({on, 2, n.channel, n.key, n.velocity, i});
    events.push_back({frameOf(n.tick + n.length), 1, n.channel, n.key, 0, i});
  }
  std::stable_sort(events.begin(), events.end(), [](const Event& x, const Event& y) {
    return x.frame != y.frame ? x.frame < y.frame : x.order < y.order;
  });

  int64_t done = 0;
  auto renderTo = [&](int64_t frame) {
    frame = std::min(frame, frames);
    while (done < frame) {
      const int n = int(std::min<int64_t>(frame - done, 4096));
      fluid_synth_write_float(synth_, n, left.data(), int(done), 1, right.data(), int(done), 1);
      done += n;
    }
  };
  // A key struck again while it still sounds ends the earlier note first;
  // that note's own note-off must then not cut the new one short.
  std::map<std::pair<int, int>, size_t> sounding;
  for (const Event& e : events) {
    renderTo(e.frame);
    const auto key = std::make_pair(e.channel, e.a);
    if (e.order == 0) {
      fluid_synth_cc(synth_, e.channel, e.a, e.b);
    } else if (e.order == 1) {
      auto it = sounding.find(key);
      if (it != sounding.end() && it->second == e.note) {
        fluid_synth_noteoff(synth_, e.channel, e.a);
        sounding.erase(it);
      }
    } else {
      if (sounding.count(key)) fluid_synth_noteoff(synth_, e.channel, e.a);
      fluid_synth_noteon(synth_, e.channel, e.a, e.b);
      sounding[key] = e.note;
    }
  }
  renderTo(frames);
}

double Synth::PartLoudness(const Score& score, int channel) {
  // Ten seconds of the channel alone, dry, where it plays its leading role
  // (its strongest notes): its loudness as it plays, density and decay included.
  int strongest = 0;
  for (const Note& n : score.notes)
    if (n.channel == channel) strongest = std::max(strongest, n.velocity);
  std::vector<int64_t> ticks;
  for (const Note& n : score.notes)
    if (n.channel == channel && n.velocity >= strongest - 12) ticks.push_back(n.tick);
  if (ticks.empty()) return std::nan("");
  const double window = 10.0;
  const double start = std::max(0.0, score.Seconds(ticks[ticks.size() / 2]) - window / 2);
  fluid_synth_system_reset(synth_);
  fluid_synth_set_gen(synth_, channel, GEN_ATTENUATION, 0.0f);
  fluid_synth_program_change(synth_, channel, channel == kDrums ? 0 : score.channels[channel].program);
  fluid_synth_cc(synth_, channel, 7, 100);
  fluid_synth_cc(synth_, channel, 91, 0);
  const int64_t frames = int64_t(window * kAudioRate);
  std::vector<float> left(size_t(frames), 0.0f), right(size_t(frames), 0.0f);
  Perform(score, channel, start, left, right);
  fluid_synth_all_sounds_off(synth_, channel);

  // Average over the half seconds in which it really plays.
  const int64_t step = kAudioRate / 2;
  std::vector<double> energies;
  double loudest = 0;
  for (int64_t f = 0; f + step <= frames; f += step) {
    double e = 0;
    for (int64_t k = f; k < f + step; ++k) e += double(left[size_t(k)]) * left[size_t(k)] + double(right[size_t(k)]) * right[size_t(k)];
    energies.push_back(e / double(2 * step));
    loudest = std::max(loudest, energies.back());
  }
  double sum = 0;
  int count = 0;
  for (double e : energies)
    if (e > loudest * 0.001) {
      sum += e;
      ++count;
    }
  return count ? 10.0 * std::log10(std::max(1e-30, sum / count)) : std::nan("");
}

Mix Synth::Balance(const Score& score) {
  // The soundfont's instruments differ in loudness by ten decibels and more;
  // measure each and attenuate it so the parts sit at the levels asked for.
  Mix mix;
  double excess[16] = {};
  double least = 1e9;
  for (int ch = 0; ch < 16; ++ch) {
    excess[ch] = std::nan("");
    if (score.channels[ch].program < 0) continue;
    excess[ch] = PartLoudness(score, ch) - score.channels[ch].level;
    if (!std::isnan(excess[ch])) least = std::min(least, excess[ch]);
  }
  for (int ch = 0; ch < 16; ++ch)
    if (!std::isnan(excess[ch])) mix.attenuation[ch] = excess[ch] - least;
  return mix;
}

AudioClip Synth::Render(const Score& score, const Mix& mix) {
  fluid_synth_system_reset(synth_);
  for (int ch = 0; ch < 16; ++ch) {
    const ChannelSetup& c = score.channels[ch];
    fluid_synth_set_gen(synth_, ch, GEN_ATTENUATION, float(10.0 * mix.attenuation[ch]));  // centibels
    if (c.program < 0) continue;
    fluid_synth_program_change(synth_, ch, ch == kDrums ? 0 : c.program);
    fluid_synth_cc(synth_, ch, 7, 100);
    fluid_synth_cc(synth_, ch, 10, c.pan);
    fluid_synth_cc(synth_, ch, 11, 100);
    fluid_synth_cc(synth_, ch, 91, c.reverb);
    fluid_synth_cc(synth_, ch, 93, c.chorus);
  }

  const int64_t loopFrames = int64_t(std::llround(score.Seconds(score.loopTicks) * kAudioRate));
  const int64_t tailFrames = int64_t(kTailSeconds * kAudioRate);
  std::vector<float> left(size_t(loopFrames + tailFrames), 0.0f), right(size_t(loopFrames + tailFrames), 0.0f);
  Perform(score, -1, 0.0, left, right);

  // What rings past the end of the loop is what the start hears when the loop
  // comes round again: add it there, so that the join is seamless.
  const int64_t fade = int64_t(0.5 * kAudioRate);
  double tailEnergy = 0;
  for (int64_t i = 0; i < tailFrames; ++i) {
    const int64_t from = loopFrames + i;
    const double g = i < tailFrames - fade ? 1.0 : double(tailFrames - i) / double(fade);
    if (i >= tailFrames - fade) tailEnergy += double(left[size_t(from)]) * left[size_t(from)];
    left[size_t(i)] += float(left[size_t(from)] * g);
    right[size_t(i)] += float(right[size_t(from)] * g);
  }

  // The file begins a moment before the first downbeat, so that its join
  // falls inside sound that is already ringing and not on the attack of the
  // notes that open the piece.
  const int64_t lead = int64_t(kLeadSeconds * kAudioRate);
  AudioClip clip;
  clip.channels = 2;
  clip.samples.resize(size_t(loopFrames) * 2);
  for (int64_t i = 0; i < loopFrames; ++i) {
    const size_t from = size_t((i - lead + loopFrames) % loopFrames);
    clip.samples[size_t(2 * i)] = left[from];
    clip.samples[size_t(2 * i + 1)] = right[from];
  }
  if (RmsOf(clip) <= 0) Fail("the soundfont played nothing for " + score.file);
  if (std::sqrt(tailEnergy / double(fade)) > RmsOf(clip) * 0.01)
    std::fprintf(stderr, "assetgen: %s still rings at the end of its tail\n", score.file.c_str());
  return clip;
}

void SetLevel(AudioClip& clip) {
  double gain = DbToGain(kMusicRmsDb) / RmsOf(clip);
  gain = std::min(gain, DbToGain(kCeilingDb) / PeakOf(clip));
  for (float& s : clip.samples) s = float(s * gain);
}

}  // namespace assetgen::music
