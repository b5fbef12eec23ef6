// The desktop icons the asset generator paints for the installed game, one
// picture per size of the icon theme.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "branding/generated_root.h"
#include "platform/files.h"
#include "platform/pixmap.h"

namespace {

class DesktopIcon : public ::testing::TestWithParam<int> {
 protected:
  GeneratedDataRoot generatedRoot_;
};

// Gold is red and green well above blue; the ruby is red well above both.
bool IsGold(const uint8_t* p) {
  return p[3] > 200 && p[0] > p[2] + 60 && p[1] > p[2] + 20;
}
bool IsRuby(const uint8_t* p) {
  return p[3] == 255 && p[0] > p[1] + 60 && p[0] > p[2] + 40;
}
std::string Describe(const uint8_t* p) {
  return "RGBA " + std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + " " +
         std::to_string(p[3]);
}

TEST_P(DesktopIcon, IsARubyInAGoldRingWithTransparentCorners) {
  const int n = GetParam();
  const std::string side = std::to_string(n);
  const std::string path = "icons/hicolor/" + side + "x" + side + "/apps/org.velmora.Velmora.png";
  PixmapPtr pix = LoadPixmap(FromUtf8(path));
  ASSERT_TRUE(pix) << path;
  ASSERT_EQ(pix->format, kRgba8888);
  ASSERT_EQ(pix->width, n);
  ASSERT_EQ(pix->height, n);
  for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
    EXPECT_EQ(pix->Pixel(x, y)[3], 0) << "corner " << x << "," << y;
  // The ring runs 0.6 to 2.2 units in from the edge of the 32-unit drawing.
  const int ring = n * 14 / 320;
  for (auto [x, y] : {std::pair{n / 2, ring}, {ring, n / 2}, {n - 1 - ring, n / 2}}) {
    const uint8_t* p = pix->Pixel(x, y);
    EXPECT_TRUE(IsGold(p)) << "ring at " << x << "," << y << ": " << Describe(p);
  }
  const uint8_t* middle = pix->Pixel(n / 2, n * 17 / 32);
  EXPECT_TRUE(IsRuby(middle)) << "middle: " << Describe(middle);
}

INSTANTIATE_TEST_SUITE_P(EverySize, DesktopIcon, ::testing::Values(16, 32, 48, 64, 128, 256));

}  // namespace
