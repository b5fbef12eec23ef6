// Small font files for the font tests: solid-colour glyphs written with the
// font writer, and raw record bytes for the damaged files the writer refuses.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "text/bitmap_font.h"
#include "text/font_writer.h"

inline Pixmap SolidPixmap(int w, int h, int r, int g, int b, int a = 255) {
  Pixmap pix(w, h, kRgba8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = pix.Pixel(x, y);
      p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b), p[3] = uint8_t(a);
    }
  return pix;
}

// A glyph layer whose picture is w x h of one colour; the face metrics follow
// the picture unless given.
struct TestGlyph {
  int code;
  const char16_t* layer;
  int w = 4, h = 4;
  int r = 255, g = 255, b = 255;
  int offX = 0, offY = 0;
  int drawWidth = -1, drawHeight = -1, charwidth = -1;
};

inline FontRecord Glyph(const TestGlyph& s) {
  FontRecord rec;
  rec.Code = s.code;
  rec.Layer = s.layer;
  rec.Image = SolidPixmap(s.w, s.h, s.r, s.g, s.b);
  rec.DrawOffsetX = s.offX;
  rec.DrawOffsetY = s.offY;
  rec.DrawWidth = s.drawWidth < 0 ? s.w : s.drawWidth;
  rec.DrawHeight = s.drawHeight < 0 ? s.h : s.drawHeight;
  rec.PenAdvance = s.charwidth < 0 ? s.w : s.charwidth;
  return rec;
}

inline std::vector<uint8_t> FontBytes(const std::vector<FontRecord>& records) {
  StreamPtr out = OpenMemoryStream({});
  EXPECT_TRUE(WriteFontRecords(*out, records));
  return MemoryStreamBytes(*out);
}

inline std::vector<uint8_t> FontBytes(const std::vector<TestGlyph>& glyphs) {
  std::vector<FontRecord> records;
  for (const TestGlyph& g : glyphs) records.push_back(Glyph(g));
  return FontBytes(records);
}

// Loads with filtered images, as the game does; a load exception passes on.
inline void LoadFontBytes(BitmapFont& font, const std::vector<uint8_t>& bytes) {
  StreamPtr in = OpenMemoryStream(bytes);
  font.Load(*in, kFilteredImage);
}

inline std::vector<uint8_t> PngBytes(const Pixmap& pixmap) {
  StreamPtr out = OpenMemoryStream({});
  EXPECT_TRUE(WritePixmapPNG(pixmap, *out));
  return MemoryStreamBytes(*out);
}

// PNG chunks: a 4-byte big-endian length, the 4-letter type, the data and a
// CRC of type and data.
constexpr size_t kPngSignatureBytes = 8;
constexpr size_t kPngChunkTypeAt = 4, kPngChunkDataAt = 8;

inline uint32_t PngChunkLength(const std::vector<uint8_t>& png, size_t at) {
  return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
}

inline void PutBigEndian(std::vector<uint8_t>& png, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) png[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

inline void PutBytesAt(std::vector<uint8_t>& png, size_t at, std::string_view bytes) {
  std::copy(bytes.begin(), bytes.end(), png.begin() + long(at));
}

// Where the first chunk of that type starts (its length field).
inline size_t FindPngChunk(const std::vector<uint8_t>& png, std::string_view type) {
  size_t at = kPngSignatureBytes;
  while (at + kPngChunkDataAt <= png.size()) {
    if (std::string_view(reinterpret_cast<const char*>(&png[at + kPngChunkTypeAt]), 4) == type) return at;
    at += kPngChunkDataAt + PngChunkLength(png, at) + 4;
  }
  ADD_FAILURE() << "no " << type << " chunk";
  return 0;
}

// Writes the CRC the chunk's type and data have now, so a changed chunk still
// passes every check of its structure.
inline void SealPngChunk(std::vector<uint8_t>& png, size_t at) {
  const uint32_t length = PngChunkLength(png, at);
  const uLong crc = crc32(0L, &png[at + kPngChunkTypeAt], 4 + length);
  PutBigEndian(png, at + kPngChunkDataAt + length, uint32_t(crc));
}

// A PNG whose chunks are all sound but whose image data does not inflate.
inline std::vector<uint8_t> UndecodablePng(const Pixmap& pixmap) {
  std::vector<uint8_t> png = PngBytes(pixmap);
  const size_t idat = FindPngChunk(png, "IDAT");
  png[idat + kPngChunkDataAt] = 0xFF;  // the zlib header: no such compression method
  SealPngChunk(png, idat);
  return png;
}

inline void PutInt(std::vector<uint8_t>& out, int32_t v) {
  const uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(u >> (8 * i)));
}

inline void PutBytes(std::vector<uint8_t>& out, std::string_view bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

// One record laid out field by field; tagLine includes its line end.
inline std::vector<uint8_t> RawRecord(int32_t code, std::string_view tagLine, const std::vector<uint8_t>& picture,
                                      const int32_t (&metrics)[5]) {
  std::vector<uint8_t> out;
  PutInt(out, code);
  PutBytes(out, tagLine);
  PutInt(out, 0);
  out.insert(out.end(), picture.begin(), picture.end());
  PutBytes(out, "\n");
  PutInt(out, 0);
  for (int32_t m : metrics) PutInt(out, m);
  PutBytes(out, "\n");
  return out;
}

inline std::vector<uint8_t> Concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Glyph entries holding a picture, over all three tables.
inline int ImagesLoaded(const BitmapFont& font) {
  int n = 0;
  for (const auto* table : {&font.PrivateData.Shadow, &font.PrivateData.Border, &font.PrivateData.Face})
    for (const auto& glyph : *table)
      if (glyph && glyph->Image()) ++n;
  return n;
}
