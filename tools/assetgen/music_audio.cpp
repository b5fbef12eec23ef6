/*
 * Turns an AudioClip into file bytes: Ogg Vorbis through libvorbis and libogg, or 16-bit PCM WAV,
 * plus peak and RMS level measures. EncodeOgg sets up the encoder and writes the three header
 * packets on pages of their own. It then feeds the samples in chunks, turns the finished blocks
 * into packets and the packets into pages, and stops after the end-of-stream page. The two Save
 * functions only pass the finished bytes to SaveBytes. If the encoder refuses its settings, the
 * process ends through Fail.
 */
#include "music_audio.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "canvas.h"

namespace assetgen {
namespace {

// Prints the message and ends the process with status 1, so the calling Save function never
// reaches SaveBytes.
[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "assetgen: %s\n", what.c_str());
  std::exit(1);
}

// An Ogg page keeps its header and its body in separate buffers; appending both in order gives the
// page's bytes.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Writes the lowest bytes of v, least significant first; for example v = 0x1234 with bytes = 2
// appends 0x34 and then 0x12.
void PutLE(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> EncodeOgg(const AudioClip& clip, float quality) {
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, clip.channels, kAudioRate, quality) != 0) Fail("vorbis encoder refused its settings");
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ARTIST", "Velmora");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);

  // A serial from the sample count keeps the output repeatable.
  ogg_stream_state os;
  ogg_stream_init(&os, int(0x5E1A0000u ^ uint32_t(clip.samples.size())));

  std::vector<uint8_t> out;
  ogg_page og;
  ogg_packet op;
  {
    ogg_packet header, comments, codebooks;
    // The header packets are flushed before any audio goes in, so they end up on pages of their
    // own ahead of the audio pages.
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og)) AppendPage(out, og);
  }

  const size_t frames = clip.Frames();
  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  // Each pass feeds up to 4096 frames; for example 10000 frames go in as 4096, 4096 and 1808. Once
  // the frames are used up, wrote(0) tells the encoder that the input has ended. The loop then
  // runs until the page carrying the end-of-stream flag has been appended.
  while (!eos) {
    size_t n = std::min(chunk, frames - pos);
    if (n == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      // The encoder's buffer has one array per channel, so the interleaved samples are split:
      // frame i, channel c comes from samples[(pos + i) * channels + c].
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < clip.channels; ++c) buf[c][i] = clip.samples[(pos + i) * size_t(clip.channels) + size_t(c)];
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        // Checking !eos stops the copying once the last page has been appended.
        while (!eos && ogg_stream_pageout(&os, &og)) {
          AppendPage(out, og);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }

  // Frees the encoder state in the reverse order of its setup.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  return out;
}

void SaveOgg(const AudioClip& clip, const std::string& relativePath, float quality) {
  SaveBytes(EncodeOgg(clip, quality), relativePath);
}

void SaveWav(const AudioClip& clip, const std::string& relativePath) {
  // Two bytes per sample, counted over all channels.
  const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size is the file length minus 8: the 36 header bytes that follow it plus the sample
  // data.
  PutLE(out, 36 + dataBytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutLE(out, 16, 4);
  PutLE(out, 1, 2);  // PCM
  PutLE(out, uint32_t(clip.channels), 2);
  PutLE(out, kAudioRate, 4);
  // Byte rate is rate × channels × 2; for stereo that is 44100 × 2 × 2 = 176400.
  PutLE(out, uint32_t(kAudioRate * clip.channels * 2), 4);
  // Block align: the bytes in one frame.
  PutLE(out, uint32_t(clip.channels * 2), 2);
  PutLE(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutLE(out, dataBytes, 4);
  for (float s : clip.samples) {
    // Out-of-range samples are clamped first. Scaling by 32767 maps -1 to -32767, so -32768 is
    // never written.
    long v = std::lround(std::clamp(double(s), -1.0, 1.0) * 32767.0);
    PutLE(out, uint32_t(int16_t(v)), 2);
  }
  SaveBytes(out, relativePath);
}

// Largest absolute sample over all channels; an empty clip gives 0.
double PeakOf(const AudioClip& clip) {
  double peak = 0;
  for (float s : clip.samples) peak = std::max(peak, double(std::fabs(s)));
  return peak;
}

double RmsOf(const AudioClip& clip) {
  // An empty clip returns 0 rather than dividing by zero.
  if (clip.samples.empty()) return 0;
  double sum = 0;
  for (float s : clip.samples) sum += double(s) * s;
  return std::sqrt(sum / double(clip.samples.size()));
}

double LoudestWindowRms(const AudioClip& clip, double windowSeconds) {
  const size_t frames = clip.Frames();
  // The window is at least one frame; for example 0.05 seconds gives 2205 frames.
  const size_t window = std::max<size_t>(1, size_t(windowSeconds * kAudioRate));
  const size_t ch = size_t(clip.channels);
  // A clip no longer than the window has only one window, so the whole-clip RMS is returned.
  if (frames <= window) return RmsOf(clip);
  // Running sum of squares per frame.
  double sum = 0, best = 0;
  auto energy = [&](size_t f) {
    double e = 0;
    for (size_t c = 0; c < ch; ++c) e += double(clip.samples[f * ch + c]) * clip.samples[f * ch + c];
    return e;
  };
  for (size_t f = 0; f < window; ++f) sum += energy(f);
  best = sum;
  // The window slides one frame at a time: the new frame's energy is added and the energy of the
  // frame that drops out is subtracted.
  for (size_t f = window; f < frames; ++f) {
    sum += energy(f) - energy(f - window);
    best = std::max(best, sum);
  }
  // max(0, …) keeps the square root's argument non-negative if the running subtractions leave a
  // tiny negative sum. Dividing by window × channels gives the mean over every sample in the
  // window.
  return std::sqrt(std::max(0.0, best) / double(window * ch));
}

}  // namespace assetgen
