// Pixel buffers on the CPU and the picture codecs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/files.h"

enum PixelFormat { kRgb888 = 3, kRgba8888 = 4 };

// Bytes in memory order R, G, B(, A); rows of `pitch` bytes.
struct Pixmap {
  std::vector<uint8_t> pixels;
  int width = 0;
  int height = 0;
  int pitch = 0;
  int format = kRgba8888;
  size_t capacity = 0;

  Pixmap() = default;
  Pixmap(int w, int h, int fmt = kRgba8888);
  int BytesPerPixel() const { return format == kRgb888 ? 3 : 4; }
  uint8_t* Pixel(int x, int y) { return pixels.data() + y * pitch + x * BytesPerPixel(); }
  const uint8_t* Pixel(int x, int y) const { return pixels.data() + y * pitch + x * BytesPerPixel(); }
  bool HasAlpha() const { return format == kRgba8888; }
};
using PixmapPtr = std::shared_ptr<Pixmap>;

// A PNG or JPEG picture. From a stream it reads one picture starting at the
// stream's position and leaves the position just after its last byte.
// Pictures without an alpha channel come back as kRgb888 (grey and palette
// pictures expanded; PNG transparency chunks give kRgba8888). None when the
// file is missing or cannot be decoded.
// kRgba: pictures without alpha come back as kRgba8888 with alpha 255, as
// drawing wants them, decoded straight into that form with no RGB copy.
enum class PixelLayout { kAsStored, kRgba };
PixmapPtr LoadPixmap(const String& path, PixelLayout layout = PixelLayout::kAsStored);
PixmapPtr LoadPixmap(Stream& stream, PixelLayout layout = PixelLayout::kAsStored);

// What ReadPngBytes found at the stream's position.
enum class PngCopy {
  kNotPng,   // no PNG signature; the stream is back where it was
  kDamaged,  // a PNG whose chunks fail the checks or that is cut short
  kCopied,   // the picture's bytes, signature to IEND, are in the buffer
};

// Copies one PNG picture off the stream without decoding it, walking its
// chunks up to and including IEND and leaving the position just after it, as
// LoadPixmap would. Checks what costs little: every chunk's length and CRC,
// an IHDR first whose size and pixel format LoadPixmap accepts, and image
// data before the end. A picture that passes can still fail to decode.
PngCopy ReadPngBytes(Stream& stream, std::vector<uint8_t>& bytes);

// An RGBA copy: pixels of the mask colour get alpha 0, others 255; a masked
// pixel takes the truncated average colour of its unmasked neighbours (of up
// to eight), or black without any. Pixmaps that already have alpha are copied.
PixmapPtr MaskPixmap(const Pixmap& pixmap, int red, int green, int blue);
// An RGBA copy with alpha 255 (for pictures loaded without masking).
PixmapPtr ConvertToRGBA(const Pixmap& pixmap);

bool SavePixmapPNG(const Pixmap& pixmap, const String& path);
bool WritePixmapPNG(const Pixmap& pixmap, Stream& stream);  // at the stream's position
