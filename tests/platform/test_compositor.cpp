// The CPU compositor's sharing of work and of pictures: a draw moved by whole
// pixels gives the same pixels moved, draws that reuse an earlier draw's
// sampling give exactly the pixels they give when sampled alone, and a part
// of a picture (a glyph in its font's atlas) draws as if it were cut out.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/compositor.h"

namespace {

// A picture with clear patches, faint and opaque texels and every colour.
Pixmap Noise(int w, int h, unsigned seed) {
  Pixmap pic(w, h);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = pic.Pixel(x, y);
      const bool clear = (x / 7 + y / 5) % 3 == 0;
      for (int c = 0; c < 3; ++c) p[c] = uint8_t(rng());
      p[3] = clear ? 0 : (rng() % 4 == 0 ? 255 : uint8_t(rng()));
    }
  return pic;
}

FrameBuffer Backdrop(int w, int h) {
  FrameBuffer frame;
  frame.Resize(w, h);
  std::mt19937 rng(5);
  for (uint32_t& px : frame.pixels) px = rng() & 0xffffffu;
  return frame;
}

// The picture turned by `degrees` and scaled about (cx, cy), the corners
// rounded to floats as the game's placement rounds them.
PictureDraw Placed(const Pixmap& pic, double cx, double cy, double degrees, double scale, PictureBlend blend) {
  PictureDraw d;
  d.picture = &pic;
  d.blend = blend;
  d.filtered = true;
  d.clip = {0, 0, 1 << 20, 1 << 20};
  const double w = pic.width * scale / 2, h = pic.height * scale / 2;
  const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
  const double ux[4] = {-w, w, w, -w}, uy[4] = {-h, -h, h, h};
  for (int k = 0; k < 4; ++k) {
    d.corners[k][0] = float(cx + ux[k] * c - uy[k] * s);
    d.corners[k][1] = float(cy + ux[k] * s + uy[k] * c);
  }
  return d;
}

PictureDraw Moved(PictureDraw d, int dx, int dy) {
  for (auto& corner : d.corners) {
    corner[0] = float(double(corner[0]) + dx);
    corner[1] = float(double(corner[1]) + dy);
  }
  return d;
}

struct Look {
  const char* what;
  double degrees, scale;
  PictureBlend blend;
  bool filtered;
  uint8_t red, green, blue, alpha;
  int maskMin;
};

const Look kLooks[] = {
    {"turned and grown, light", 33.7, 1.37, PictureBlend::Light, true, 255, 255, 255, 255, 0},
    {"turned and shrunk, faded light", 201.3, 0.61, PictureBlend::Light, true, 255, 255, 255, 77, 0},
    {"grown, not turned, alpha", 0, 1.6, PictureBlend::Alpha, true, 255, 255, 255, 255, 0},
    {"turned, tinted alpha", 80.1, 0.93, PictureBlend::Alpha, true, 200, 90, 30, 180, 0},
    {"turned, nearest texel", 12.5, 1.21, PictureBlend::Alpha, false, 255, 255, 255, 255, 0},
    {"turned, masked", 300.0, 1.1, PictureBlend::Alpha, true, 255, 255, 255, 255, 128},
};

PictureDraw Styled(const Pixmap& pic, double cx, double cy, const Look& look) {
  PictureDraw d = Placed(pic, cx, cy, look.degrees, look.scale, look.blend);
  d.filtered = look.filtered;
  d.red = look.red, d.green = look.green, d.blue = look.blue, d.alpha = look.alpha;
  d.maskMin = look.maskMin;
  return d;
}

}  // namespace

TEST(Compositor, ADrawMovedByWholePixelsGivesTheSamePixelsMoved) {
  const Pixmap pic = Noise(90, 70, 3);
  // From one float range to another (64, 128, 256, 512), where the corners
  // round differently.
  const int moves[][2] = {{0, 0}, {37, 5}, {150, 180}, {-40, 230}, {300, 60}};
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.what);
    std::vector<FrameBuffer> frames;
    for (const auto& move : moves) {
      FrameBuffer frame;
      frame.Resize(900, 700);
      const PictureDraw d = Moved(Styled(pic, 120.37, 96.81, look), move[0], move[1]);
      DrawPicture(frame, d, frame.Bounds());
      frames.push_back(std::move(frame));
    }
    for (size_t m = 1; m < frames.size(); ++m) {
      const int dx = moves[m][0], dy = moves[m][1];
      int differing = 0;
      for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 260; ++x) {
          const int mx = x + dx, my = y + dy;
          if (mx < 0 || my < 0 || mx >= 900 || my >= 700) continue;
          differing += frames[0].At(x, y) != frames[m].At(mx, my);
        }
      EXPECT_EQ(differing, 0) << "moved by " << dx << "," << dy;
    }
  }
}

TEST(Compositor, DrawsSharingTheirSamplingGiveThePixelsOfDrawsAlone) {
  const Pixmap pic = Noise(120, 100, 9), other = Noise(120, 100, 10);
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.what);
    // Copies of one draw a whole number of pixels apart, one of another
    // picture, which must not share, and one differently tinted and faded,
    // which shares but tints alike texels its own way. Each is drawn in two
    // parts, as over two changed areas.
    std::vector<PictureDraw> draws;
    const int moves[][2] = {{0, 0}, {61, 7}, {122, 170}, {-30, 240}, {230, 90}};
    for (const auto& move : moves) draws.push_back(Moved(Styled(pic, 180.5, 140.25, look), move[0], move[1]));
    draws.push_back(Moved(Styled(other, 180.5, 140.25, look), 100, 100));
    PictureDraw tinted = draws[0];
    tinted.red = uint8_t(255 - tinted.red), tinted.alpha = uint8_t(tinted.alpha / 2 + 1);
    draws.push_back(Moved(tinted, 20, 20));
    // Copies cut by their clip, as at the board's edge: one mostly shown,
    // one mostly hidden.
    for (const int shownPercent : {70, 20}) {
      PictureDraw cut = Moved(draws[0], 250, 30);
      const PixelRect whole = PictureBounds(cut);
      cut.clip = {whole.x, 0, whole.width * shownPercent / 100, 800};
      draws.push_back(cut);
    }
    const PixelRect halves[] = {{0, 0, 800, 300}, {0, 300, 800, 400}};

    FrameBuffer alone = Backdrop(800, 700), shared = alone;
    ResampledPictures resampled;
    resampled.Clear();
    for (const PictureDraw& d : draws)
      for (const PixelRect& half : halves) {
        DrawPicture(alone, d, half);
        DrawPicture(shared, d, half, &resampled);
      }
    EXPECT_GT(resampled.TexelsKept(), 0u) << "nothing was shared";
    EXPECT_TRUE(alone.pixels == shared.pixels);
  }
}

TEST(Compositor, APartOfAPictureDrawsAsThatPartCutOut) {
  // The part's edges are its own: sampling never reaches the texels around it.
  const Pixmap sheet = Noise(100, 80, 4);
  const PixelRect part{13, 9, 41, 33};
  Pixmap cut(part.width, part.height);
  for (int y = 0; y < part.height; ++y)
    std::memcpy(cut.Pixel(0, y), sheet.Pixel(part.x, part.y + y), size_t(part.width) * 4);
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.what);
    FrameBuffer alone = Backdrop(400, 300), fromSheet = alone;
    ResampledPictures resampled;
    resampled.Clear();
    for (const auto& move : {std::array<int, 2>{0, 0}, {90, 40}, {160, 150}}) {
      const PictureDraw d = Moved(Styled(cut, 100.4, 80.7, look), move[0], move[1]);
      PictureDraw fromPart = d;
      fromPart.picture = &sheet;
      fromPart.source = part;
      DrawPicture(alone, d, alone.Bounds());
      DrawPicture(fromSheet, fromPart, fromSheet.Bounds(), &resampled);
    }
    EXPECT_TRUE(alone.pixels == fromSheet.pixels);
  }
  // A part reaching beyond the picture draws nothing.
  FrameBuffer frame = Backdrop(100, 100);
  const FrameBuffer before = frame;
  PictureDraw beyond = Placed(sheet, 50, 50, 0, 1, PictureBlend::Solid);
  beyond.source = {90, 70, 20, 20};
  DrawPicture(frame, beyond, frame.Bounds());
  EXPECT_TRUE(frame.pixels == before.pixels);
}
