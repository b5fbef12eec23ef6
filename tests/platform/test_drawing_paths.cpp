// The CPU compositor against OpenGL: the same busy frame drawn both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/draw.h"
#include "platform/window.h"

namespace {

// A picture whose every texel differs: colour ramps across and down, alpha
// from clear at the left to opaque at the right, so filtering and blending
// both show.
ImagePtr Ramp(int w, int h, int flags) {
  ImagePtr img = CreateImage(w, h, 1, flags);
  Pixmap* pix = LockImage(img);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = pix->Pixel(x, y);
      p[0] = uint8_t(x * 255 / (w - 1));
      p[1] = uint8_t(y * 255 / (h - 1));
      p[2] = uint8_t((x + y) * 7);
      p[3] = uint8_t(std::min(255, 40 + x * 255 / (w - 1)));
    }
  UnlockImage(img);
  return img;
}

struct Placement {
  const char* what;
  float x, y, rotation, xScale, yScale, alpha;
  int blend;
  int red, green, blue;
  bool filtered;
};

const Placement kPlacements[] = {
    {"on whole pixels", 20, 20, 0, 1, 1, 1, kAlphaBlend, 255, 255, 255, true},
    {"between pixels", 120.5f, 20.25f, 0, 1, 1, 1, kAlphaBlend, 255, 255, 255, true},
    {"scaled up, smooth", 220, 20, 0, 2.5f, 1.5f, 1, kAlphaBlend, 255, 255, 255, true},
    {"scaled up, sharp", 420, 20, 0, 2.5f, 1.5f, 1, kAlphaBlend, 255, 255, 255, false},
    {"scaled down", 620, 20, 0, 0.6f, 0.4f, 1, kAlphaBlend, 255, 255, 255, true},
    {"turned", 120, 250, 30, 1, 1, 1, kAlphaBlend, 255, 255, 255, true},
    {"turned and scaled", 320, 250, -65, 1.7f, 1.2f, 1, kAlphaBlend, 255, 255, 255, true},
    {"mirrored", 520, 250, 0, -1, 1, 1, kAlphaBlend, 255, 255, 255, true},
    {"upside down", 720, 250, 180, 1, 1, 1, kAlphaBlend, 255, 255, 255, true},
    {"tinted, see-through", 20, 450, 0, 1, 1, 0.6f, kAlphaBlend, 200, 120, 60, true},
    {"light", 220, 450, 10, 1.3f, 1.3f, 0.8f, kLightBlend, 255, 255, 255, true},
    {"shade", 420, 450, 0, 1, 1, 1, kShadeBlend, 255, 200, 150, true},
    {"solid", 620, 450, 0, 1, 1, 0.5f, kSolidBlend, 255, 255, 255, true},
    {"mask, scaled", 820, 450, 0, 2, 2, 0.7f, kMaskBlend, 255, 255, 255, true},
    {"quarter turn", 820, 120, 90, 1, 1, 1, kAlphaBlend, 255, 255, 255, false},
};

// The whole scene on the given path, read back.
PixmapPtr DrawScene(const char* path) {
  SetDrawingPathChoice(path);
  EXPECT_EQ(Graphics(1024, 768, 0, 60, 0), 1);
  const ImagePtr smooth = Ramp(61, 37, kFilteredImage), sharp = Ramp(61, 37, 0);
  SetClearColor(30, 60, 90);
  ClearScreen();
  // A backdrop with detail under everything, for the blends to work on.
  SetBlend(kSolidBlend);
  SetScale(17, 21);
  DrawImage(Ramp(61, 37, kFilteredImage), 0, 0);
  for (const Placement& p : kPlacements) {
    ResetDrawState(1024, 768);
    SetViewport(0, 0, 1024, 700);  // the bottom rows clip the last row of pictures
    SetRotation(p.rotation);
    SetScale(p.xScale, p.yScale);
    SetAlpha(p.alpha);
    SetBlend(p.blend);
    SetColor(p.red, p.green, p.blue);
    const ImagePtr& img = p.filtered ? smooth : sharp;
    SetImageHandle(img, 30, 18);
    DrawImage(img, p.x + 40, p.y + 30);
  }
  Flip(0);
  return CaptureFrame();
}

TEST(DrawingPaths, TheCpuDrawsWhatOpenGlDraws) {
  std::string error;
  ASSERT_TRUE(InitVideo(true, &error)) << error;
  const PixmapPtr gl = DrawScene("opengl");
  ASSERT_TRUE(gl);
  ASSERT_EQ(ActiveDrawingPath(), DrawingPath::OpenGl) << "no OpenGL here to compare with";
  const PixmapPtr cpu = DrawScene("cpu");
  ASSERT_TRUE(cpu);
  ASSERT_EQ(ActiveDrawingPath(), DrawingPath::Cpu);
  SetDrawingPathChoice("auto");
  ShutdownVideo();

  // Rounding differs by a step or two; a pixel on a turned picture's edge,
  // whose centre lies within a rounding error of the edge, may go either way.
  constexpr int kRounding = 3;
  constexpr double kEdgePixelsAllowed = 0.002;
  int off = 0, worstX = -1, worstY = -1, worst = 0;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      int most = 0;
      for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(gl->Pixel(x, y)[c]) - int(cpu->Pixel(x, y)[c])));
      if (most > kRounding) off += 1;
      if (most > worst) worst = most, worstX = x, worstY = y;
    }
  EXPECT_LE(off, int(kEdgePixelsAllowed * 1024 * 768))
      << "worst difference " << worst << " at (" << worstX << ", " << worstY << ")";
  RecordProperty("pixels_off", off);
}

}  // namespace
