// The window icon and the story pictures written by the asset generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "branding/generated_root.h"
#include "platform/files.h"
#include "platform/pixmap.h"

namespace {

uint32_t U16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

class GeneratedArt : public ::testing::Test {
 protected:
  GeneratedDataRoot generatedRoot_;
};

// RGBA of the icon's first image, from a PNG entry or a 32-bit DIB entry.
Pixmap DecodeIcon(const std::vector<uint8_t>& b) {
  EXPECT_GE(b.size(), 22u);
  EXPECT_EQ(U16(b, 0), 0u);
  EXPECT_EQ(U16(b, 2), 1u);  // an icon, not a cursor
  EXPECT_GE(U16(b, 4), 1u);
  EXPECT_EQ(b[6], 32);
  EXPECT_EQ(b[7], 32);
  uint32_t size = U32(b, 14), offset = U32(b, 18);
  EXPECT_LE(size_t(offset) + size, b.size());
  std::vector<uint8_t> data(b.begin() + offset, b.begin() + offset + size);
  if (data.size() > 8 && data[0] == 0x89 && data[1] == 'P') {
    StreamPtr s = OpenMemoryStream(data);
    PixmapPtr pix = LoadPixmap(*s);
    EXPECT_TRUE(pix);
    return pix ? *ConvertToRGBA(*pix) : Pixmap();
  }
  EXPECT_EQ(U32(data, 0), 40u);
  EXPECT_EQ(U32(data, 4), 32u);
  EXPECT_EQ(U32(data, 8), 64u);  // colour and mask
  EXPECT_EQ(U16(data, 14), 32u);
  EXPECT_EQ(U32(data, 16), 0u);
  EXPECT_GE(data.size(), 40u + 32 * 32 * 4 + 32 * 4);
  Pixmap pix(32, 32, kRgba8888);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const uint8_t* s = &data[40 + (size_t(31 - y) * 32 + x) * 4];
      uint8_t* d = pix.Pixel(x, y);
      d[0] = s[2], d[1] = s[1], d[2] = s[0], d[3] = s[3];
      // The AND mask agrees with the alpha: set bits are the see-through pixels.
      const uint8_t* mask = &data[40 + 32 * 32 * 4 + size_t(31 - y) * 4];
      bool masked = mask[x / 8] & (0x80 >> (x % 8));
      EXPECT_EQ(masked, s[3] == 0) << x << "," << y;
    }
  return pix;
}

TEST_F(GeneratedArt, IconIsA32PixelJewelOnATransparentCorner) {
  bool ok = false;
  std::vector<uint8_t> bytes = LoadBytes(u"icon32.ico", &ok);
  ASSERT_TRUE(ok);
  Pixmap pix = DecodeIcon(bytes);
  ASSERT_EQ(pix.width, 32);
  ASSERT_EQ(pix.height, 32);
  for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) EXPECT_EQ(pix.Pixel(x, y)[3], 0);
  // The middle is solid and strongly coloured, not grey.
  const uint8_t* c = pix.Pixel(16, 17);
  EXPECT_EQ(c[3], 255);
  int hi = std::max({c[0], c[1], c[2]}), lo = std::min({c[0], c[1], c[2]});
  EXPECT_GT(hi - lo, 60);
}

TEST_F(GeneratedArt, SeventeenFullScreenStoryPages) {
  std::vector<uint8_t> previous;
  for (int page = 1; page <= 17; ++page) {
    String path = u"data/story/story" + IntToText(page) + u".jpg";
    SCOPED_TRACE(ToUtf8(path));
    PixmapPtr pix = LoadPixmap(path);
    ASSERT_TRUE(pix);
    EXPECT_EQ(pix->width, 1024);
    EXPECT_EQ(pix->height, 768);
    EXPECT_NE(pix->pixels, previous);
    previous = pix->pixels;
  }
  // Only the seventeen: no page 0 and no page 18.
  EXPECT_EQ(FileType(u"data/story/story0.jpg"), 0);
  EXPECT_EQ(FileType(u"data/story/story18.jpg"), 0);
}

}  // namespace
