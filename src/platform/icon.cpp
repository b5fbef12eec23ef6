/*
 * Checks the icon file's header and cuts out the first directory entry's image. It decodes that
 * image either as PNG, through the pixmap loader with a conversion to RGBA, or as a 32-bit
 * uncompressed DIB copied row by row.
 */
#include "platform/icon.h"

namespace {

uint16_t u16(const std::vector<uint8_t>& b, size_t at) {
  return uint16_t(b[at] | (b[at + 1] << 8));
}
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24));
}

}  // namespace

PixmapPtr DecodeFirstIcon(const std::vector<uint8_t>& b) {
  // 22 bytes hold the 6-byte header and the first 16-byte directory entry; reserved must be 0,
  // type 1, and at least one image must be listed.
  if (b.size() < 22 || u16(b, 0) != 0 || u16(b, 2) != 1 || u16(b, 4) == 0) return nullptr;
  uint32_t size = u32(b, 14), offset = u32(b, 18);
  if (offset >= b.size() || size > b.size() - offset || size < 40) return nullptr;
  std::vector<uint8_t> data(b.begin() + offset, b.begin() + offset + size);
  if (data[0] == 0x89 && data[1] == 'P') {
    StreamPtr s = OpenMemoryStream(std::move(data));
    // The window takes 32 bits a pixel; a PNG without alpha has only 24.
    PixmapPtr png = LoadPixmap(*s);
    return png ? ConvertToRGBA(*png) : nullptr;
  }
  int w = int32_t(u32(data, 4));
  int h = int32_t(u32(data, 8)) / 2;  // colour and AND mask stacked
  int bpp = u16(data, 14);
  uint32_t headerSize = u32(data, 0);
  if (bpp != 32 || w <= 0 || h <= 0 || w > 256 || h > 256 || u32(data, 16) != 0) return nullptr;
  if (headerSize + size_t(w) * h * 4 > data.size()) return nullptr;
  auto pix = std::make_shared<Pixmap>(w, h, kRgba8888);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = data.data() + headerSize + size_t(h - 1 - y) * w * 4;  // bottom-up
    for (int x = 0; x < w; ++x) {
      uint8_t* p = pix->Pixel(x, y);
      // DIB pixels are stored blue, green, red, alpha; the first and third bytes swap to give
      // RGBA.
      p[0] = row[x * 4 + 2];
      p[1] = row[x * 4 + 1];
      p[2] = row[x * 4 + 0];
      p[3] = row[x * 4 + 3];
    }
  }
  return pix;
}
