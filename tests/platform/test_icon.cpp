// Window icons: whatever kind of picture the icon file holds, the window gets
// it as 4 bytes a pixel, since that is how the picture is handed to SDL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/icon.h"

namespace {

// An icon file of one entry whose picture is a PNG of the given pixmap.
std::vector<uint8_t> IconWithPng(const Pixmap& pixmap) {
  StreamPtr s = OpenMemoryStream({});
  EXPECT_TRUE(WritePixmapPNG(pixmap, *s));
  const std::vector<uint8_t> png = MemoryStreamBytes(*s);
  auto u16 = [](std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  auto u32 = [&](std::vector<uint8_t>& b, uint32_t v) {
    u16(b, uint16_t(v));
    u16(b, uint16_t(v >> 16));
  };
  constexpr uint32_t kDirectoryBytes = 6 + 16;
  std::vector<uint8_t> ico;
  u16(ico, 0);  // reserved
  u16(ico, 1);  // an icon
  u16(ico, 1);  // one picture
  ico.push_back(uint8_t(pixmap.width));
  ico.push_back(uint8_t(pixmap.height));
  ico.push_back(0);  // colours in a palette
  ico.push_back(0);
  u16(ico, 1);   // planes
  u16(ico, 32);  // bits a pixel
  u32(ico, uint32_t(png.size()));
  u32(ico, kDirectoryBytes);
  ico.insert(ico.end(), png.begin(), png.end());
  return ico;
}

struct IconCase {
  const char* name;
  int format;
};

class IconPng : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconPng, ComesAsFourBytesAPixelWithItsColours) {
  Pixmap source(5, 3, GetParam().format);
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x)
      for (int c = 0; c < source.BytesPerPixel(); ++c) source.Pixel(x, y)[c] = uint8_t(40 * x + 70 * y + 20 * c);

  PixmapPtr icon = DecodeFirstIcon(IconWithPng(source));
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->format, kRgba8888);
  EXPECT_EQ(icon->width, 5);
  EXPECT_EQ(icon->height, 3);
  EXPECT_EQ(icon->pitch, 5 * 4);
  ASSERT_EQ(icon->pixels.size(), size_t(icon->pitch) * 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      for (int c = 0; c < 3; ++c) EXPECT_EQ(icon->Pixel(x, y)[c], source.Pixel(x, y)[c]) << x << "," << y;
      EXPECT_EQ(icon->Pixel(x, y)[3], source.HasAlpha() ? source.Pixel(x, y)[3] : 255) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, IconPng,
                         ::testing::Values(IconCase{"WithAlpha", kRgba8888}, IconCase{"WithoutAlpha", kRgb888}),
                         [](const ::testing::TestParamInfo<IconCase>& info) { return std::string(info.param.name); });

}  // namespace
