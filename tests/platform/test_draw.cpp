/*
 * Each test sets the draw state (clear colour, blend, alpha, scale, rotation, viewport), draws
 * small solid or hand-painted images and reads the presented pixmap back with At to compare
 * colours. Together they cover the blend formulas, when colours are clamped, masking of pictures
 * without alpha, transforms about the image handle, re-uploading after Lock and Unlock, skipping
 * unchanged frames, resetting a context, pixel collision, display-mode lookup, atlas regions and
 * read-ahead loading. A test that draws again in another state calls ResetDrawState(1024, 768)
 * first, so earlier scale or alpha settings do not carry over.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "support/draw_fixture.h"

namespace {

// One row of the blend table: a solid source colour drawn with the given mode and alpha over a
// screen cleared to dst, and the colour expected where it lands.
struct BlendCase {
  const char* name;
  int mode;
  float alpha;
  int src[3];
  int dst[3];
  int expect[3];
};

// Alpha blend rounded to the nearest integer, e.g. mix(200, 40, 0.25) = lround(50 + 30) = 80.
int mix(int s, int d, float a) { return int(std::lround(s * a + d * (1 - a))); }

}  // namespace

// Out-of-range colour and alpha are kept as set, and GetColor and GetAlpha return them raw.
// Clamping happens only when pixels are written: 256 gives 255, -32 gives 0, and 300 gives 255.
TEST_F(DrawTest, ColourIsStoredAsSetAndClampedWhenDrawing) {
  SetClearColor(100, 100, 100);
  ClearScreen();
  ImagePtr white = Solid(8, 8, 255, 255, 255);
  SetBlend(kAlphaBlend);
  SetColor(256, 256, 256);
  DrawImage(white, 10, 10);
  SetColor(-32, -32, -32);
  DrawImage(white, 30, 10);
  SetColor(128, 64, 300);
  SetAlpha(1.5f);
  DrawImage(white, 50, 10);
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_EQ(r, 128);
  EXPECT_EQ(b, 300);
  EXPECT_FLOAT_EQ(GetAlpha(), 1.5f);
  SetColor(256, 256, 256);
  GetColor(r, g, b);
  EXPECT_EQ(r, 256);

  PixmapPtr shot = Present();
  EXPECT_RGB_NEAR(At(shot, 12, 12), 255, 255, 255);
  EXPECT_RGB_NEAR(At(shot, 32, 12), 0, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 52, 12), 128, 64, 255);  // alpha above 1 draws opaque
}

// Light adds the source times alpha to the destination, e.g. 200 + 100*0.5 = 250. Shade
// multiplies, e.g. 128*200/255 ≈ 100. Mask draws the source whole from alpha 0.5 up and nothing
// below it.
TEST_F(DrawTest, EachBlendModeFollowsItsFormula) {
  const BlendCase cases[] = {
      {"alpha", kAlphaBlend, 0.5f, {200, 100, 0}, {0, 100, 200}, {100, 100, 100}},
      {"alpha quarter", kAlphaBlend, 0.25f, {200, 40, 0}, {40, 200, 120}, {mix(200, 40, .25f), mix(40, 200, .25f), 90}},
      {"light", kLightBlend, 0.5f, {200, 100, 40}, {100, 200, 20}, {200, 250, 40}},
      {"light saturates", kLightBlend, 1.0f, {200, 200, 200}, {100, 10, 200}, {255, 210, 255}},
      {"shade", kShadeBlend, 1.0f, {128, 255, 0}, {200, 100, 50}, {100, 100, 0}},
      {"solid ignores alpha", kSolidBlend, 0.3f, {10, 20, 30}, {200, 200, 200}, {10, 20, 30}},
      {"mask below one half", kMaskBlend, 0.4f, {255, 0, 0}, {0, 0, 255}, {0, 0, 255}},
      {"mask at one half", kMaskBlend, 0.5f, {255, 0, 0}, {0, 0, 255}, {255, 0, 0}},
      {"mask opaque", kMaskBlend, 1.0f, {0, 255, 0}, {0, 0, 255}, {0, 255, 0}},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for every case so the previous case's alpha and blend do not leak in.
    ResetDrawState(1024, 768);
    SetClearColor(c.dst[0], c.dst[1], c.dst[2]);
    ClearScreen();
    SetBlend(c.mode);
    SetAlpha(c.alpha);
    DrawImage(Solid(16, 16, c.src[0], c.src[1], c.src[2]), 100, 100);
    PixmapPtr shot = Present();
    // 108 is the centre of the 16 x 16 square at 100; 90 lies outside it.
    EXPECT_RGB_NEAR(At(shot, 108, 108), c.expect[0], c.expect[1], c.expect[2]);
    EXPECT_RGB_NEAR(At(shot, 90, 90), c.dst[0], c.dst[1], c.dst[2]);  // untouched outside
  }
}

TEST_F(DrawTest, MaskBlendKeepsOrDropsEachPixelWhole) {
  // Left half alpha 100 (below one half), right half alpha 200.
  ImagePtr img = CreateImage(16, 8, 1, 0);
  // Pixels are written through the lock and take effect after UnlockImage.
  Pixmap* pix = LockImage(img);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = pix->Pixel(x, y);
      p[0] = 250, p[1] = 250, p[2] = 0, p[3] = x < 8 ? 100 : 200;
    }
  UnlockImage(img);
  SetClearColor(0, 0, 100);
  ClearScreen();
  SetBlend(kMaskBlend);
  DrawImage(img, 200, 200);
  PixmapPtr shot = Present();
  // Alpha 100 of 255 is about 0.39, under one half, so that pixel is dropped and the blue stays;
  // alpha 200 draws its colour unblended.
  EXPECT_RGB_NEAR(At(shot, 202, 204), 0, 0, 100);
  EXPECT_RGB_NEAR(At(shot, 212, 204), 250, 250, 0);  // not blended with the blue
}

TEST_F(DrawTest, PicturesWithoutAlphaAreMaskedOnBlack) {
  // A 4 x 1 picture: red, black, black, green, as a JPEG decodes it.
  Pixmap rgb(4, 1, kRgb888);
  // Three bytes per pixel in RGB order.
  const uint8_t bytes[] = {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0};
  std::copy(std::begin(bytes), std::end(bytes), rgb.pixels.begin());
  // Flag -1 turns pure black into alpha 0.
  ImagePtr masked = LoadImage(rgb, -1);
  ASSERT_TRUE(masked);
  const uint8_t* black = masked->pixmaps[0]->Pixel(1, 0);
  EXPECT_EQ(black[3], 0);
  EXPECT_EQ(black[0], 255);  // takes its one unmasked neighbour's colour: no dark fringe
  EXPECT_EQ(masked->pixmaps[0]->Pixel(0, 0)[3], 255);

  SetClearColor(0, 0, 200);
  ClearScreen();
  SetBlend(kAlphaBlend);
  // Scale 8 makes each texel 8 pixels wide: red over x 100 to 107, the masked texels over 108 to
  // 123, and green over 124 to 131.
  SetScale(8, 8);
  DrawImage(masked, 100, 100);
  PixmapPtr shot = Present();
  EXPECT_RGB_NEAR(At(shot, 102, 104), 255, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 119, 104), 0, 0, 200);  // masked pixels show the background
  EXPECT_RGB_NEAR(At(shot, 129, 104), 0, 255, 0);

  ImagePtr plain = LoadImage(rgb, kFilteredImage);
  EXPECT_EQ(plain->pixmaps[0]->Pixel(1, 0)[3], 255);  // without the mask flag black stays
}

TEST_F(DrawTest, RotationAndScaleTurnAboutTheHandle) {
  // 40 x 20, red with a green 4 x 4 block in its top-left corner.
  ImagePtr img = Solid(40, 20, 255, 0, 0);
  Pixmap* pix = LockImage(img);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) pix->Pixel(x, y)[1] = 255, pix->Pixel(x, y)[0] = 0;
  UnlockImage(img);
  // The handle is now the centre, so rotation and scale below turn about (512, 384).
  CenterImageHandle(img);

  ClearScreen();
  SetBlend(kAlphaBlend);
  // 90 degrees gives a 20 x 40 shape over x 502 to 522 and y 364 to 404, with the green block at
  // its top right.
  SetRotation(90);
  DrawImage(img, 512, 384);
  PixmapPtr shot = Present();
  // A quarter turn clockwise: 20 wide, 40 high, centred; the top-left corner goes to the top right.
  EXPECT_RGB_NEAR(At(shot, 512, 384), 255, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 503, 366), 255, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 520, 366), 0, 255, 0);
  EXPECT_RGB_NEAR(At(shot, 512, 362), 0, 0, 0);  // beyond the turned picture
  EXPECT_RGB_NEAR(At(shot, 524, 384), 0, 0, 0);

  ResetDrawState(1024, 768);
  ClearScreen();
  SetBlend(kAlphaBlend);
  // 80 x 60 over x 472 to 552 and y 354 to 414; the green block grows to 8 x 12 at the top left.
  SetScale(2, 3);
  DrawImage(img, 512, 384);
  shot = Present();
  EXPECT_RGB_NEAR(At(shot, 474, 358), 0, 255, 0);  // top-left (-40, -30) from the centre
  EXPECT_RGB_NEAR(At(shot, 550, 412), 255, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 554, 384), 0, 0, 0);

  ResetDrawState(1024, 768);
  ClearScreen();
  SetBlend(kAlphaBlend);
  SetScale(-1, 1);  // mirrored: the green corner moves right
  DrawImage(img, 512, 384);
  shot = Present();
  EXPECT_RGB_NEAR(At(shot, 530, 376), 0, 255, 0);
}

TEST_F(DrawTest, ViewportClipsInVirtualPixels) {
  ClearScreen();
  SetBlend(kSolidBlend);
  // Only x 100 to 159 and y 50 to 89 may change; each check after the first two lies one pixel
  // outside an edge.
  SetViewport(100, 50, 60, 40);
  DrawImage(Solid(300, 300, 0, 200, 0), 0, 0);
  PixmapPtr shot = Present();
  EXPECT_RGB_NEAR(At(shot, 100, 50), 0, 200, 0);
  EXPECT_RGB_NEAR(At(shot, 159, 89), 0, 200, 0);
  EXPECT_RGB_NEAR(At(shot, 99, 60), 0, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 160, 60), 0, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 120, 90), 0, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 120, 49), 0, 0, 0);
}

TEST_F(DrawTest, ChangedPixelsAreUploadedAgainAfterUnlock) {
  ImagePtr img = Solid(8, 8, 255, 0, 0);
  ClearScreen();
  SetBlend(kSolidBlend);
  DrawImage(img, 0, 0);
  EXPECT_RGB_NEAR(At(Present(), 4, 4), 255, 0, 0);
  // Without the Unlock, the next draw would not be expected to show the new blue.
  Pixmap* pix = LockImage(img);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pix->Pixel(x, y)[0] = 0, pix->Pixel(x, y)[2] = 255;
  UnlockImage(img);
  ClearScreen();
  DrawImage(img, 0, 0);
  EXPECT_RGB_NEAR(At(Present(), 4, 4), 0, 0, 255);
}

TEST_F(DrawTest, AnUnchangedFrameIsNotDrawnAgain) {
  ImagePtr img = Solid(8, 8, 0, 255, 0);
  auto frame = [&](float x) {
    ClearScreen();
    SetBlend(kSolidBlend);
    DrawImage(img, x, 0);
    // Flip with a draw list identical to the last one counts a skipped frame instead of rendering.
    Flip(0);
  };
  frame(0);
  uint64_t rendered = FramesRendered(), skipped = FramesSkipped();
  frame(0);
  frame(0);
  EXPECT_EQ(FramesRendered(), rendered);
  EXPECT_EQ(FramesSkipped(), skipped + 2);
  // Moving by one pixel changes the list, so this frame renders.
  frame(1);
  EXPECT_EQ(FramesRendered(), rendered + 1);
  PixmapPtr shot = CaptureFrame();
  EXPECT_RGB_NEAR(At(shot, 8, 4), 0, 255, 0);  // the last frame is still what a capture shows
}

TEST_F(DrawTest, ANewContextResetsTheStateButKeepsImages) {
  ImagePtr img = Solid(8, 8, 10, 200, 30);
  SetBlend(kAlphaBlend);
  SetScale(3, 3);
  SetColor(1, 2, 3);
  // A new context returns blend to kMaskBlend, scale to 1 and colour to 255, but the image made
  // before it still draws.
  ASSERT_EQ(Graphics(1024, 768, 0, 60, 0), 1);
  EXPECT_EQ(GetBlend(), kMaskBlend);
  float sx, sy;
  GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_EQ(r, 255);
  ClearScreen();
  DrawImage(img, 0, 0);
  EXPECT_RGB_NEAR(At(Present(), 3, 3), 10, 200, 30);
}

TEST_F(DrawTest, ImagesCollideOnSolidPixelsWithScaleAndRotation) {
  // A ring-like picture: solid border, transparent middle.
  ImagePtr frame = CreateImage(20, 20, 1, 0);
  Pixmap* pix = LockImage(frame);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) pix->Pixel(x, y)[3] = (x < 3 || y < 3 || x > 16 || y > 16) ? 255 : 0;
  UnlockImage(frame);
  ImagePtr dot = Solid(2, 2, 255, 255, 255);
  ImagePtr faint = Solid(2, 2, 255, 255, 255, 127);

  struct Case {
    const char* name;
    float scale, rot;
    int dotX, dotY;
    ImagePtr probe;
    int expect;
  };
  const Case cases[] = {
      {"on the border", 1, 0, 101, 101, dot, 1},
      {"in the hole", 1, 0, 110, 110, dot, 0},
      {"outside", 1, 0, 130, 110, dot, 0},
      {"faint pixels are not solid", 1, 0, 101, 101, faint, 0},
      {"scaled border reaches it", 2, 0, 137, 110, dot, 1},
      {"scaled hole", 2, 0, 120, 120, dot, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetScale(c.scale, c.scale);
    SetRotation(c.rot);
    // The frame sits at (100, 100). At scale 2 it covers 40 x 40, so the border spans x 100 to 105
    // and 134 to 139, and 137 hits. A probe with alpha 127 is not counted as solid.
    EXPECT_EQ(ImagesCollide(frame, 100, 100, 0, c.probe, c.dotX, c.dotY, 0), c.expect);
  }
  // Rotation about a mid handle: a bar 40 x 4 turned upright.
  ImagePtr bar = Solid(40, 4, 255, 255, 255);
  CenterImageHandle(bar);
  SetScale(1, 1);
  SetRotation(0);
  // The centred bar covers x 480 to 520 and y 498 to 502; turned 90 degrees, it covers x 498 to
  // 502 and y 480 to 520, so the two probes swap results.
  EXPECT_EQ(ImagesCollide(bar, 500, 500, 0, dot, 515, 499, 0), 1);
  EXPECT_EQ(ImagesCollide(bar, 500, 500, 0, dot, 499, 515, 0), 0);
  SetRotation(90);
  EXPECT_EQ(ImagesCollide(bar, 500, 500, 0, dot, 515, 499, 0), 0);
  EXPECT_EQ(ImagesCollide(bar, 500, 500, 0, dot, 499, 515, 0), 1);
}

TEST_F(DrawTest, DisplayModesIncludeTheGamePicture) {
  // 0 for depth or rate accepts any. The override only has 1024 x 768 at 16 bits and 60 Hz, so
  // asking for 32 bits or 75 Hz fails.
  EXPECT_EQ(GraphicsModeExists(1024, 768, 0, 0), 1);
  SetGraphicsModesOverride(std::vector<GraphicsMode>{{1024, 768, 16, 60}, {800, 600, 32, 60}});
  EXPECT_EQ(GraphicsModeExists(1024, 768, 0, 0), 1);
  EXPECT_EQ(GraphicsModeExists(1024, 768, 32, 0), 0);
  EXPECT_EQ(GraphicsModeExists(1024, 768, 16, 75), 0);
  SetGraphicsModesOverride(std::vector<GraphicsMode>{{800, 600, 32, 60}});
  EXPECT_EQ(GraphicsModeExists(1024, 768, 0, 0), 0);
  // Clearing the override restores the real mode list for later tests.
  SetGraphicsModesOverride(std::nullopt);
}

TEST_F(DrawTest, ARegionOfAnAtlasDrawsAsThePictureItCutsOut) {
  const int aw = 64, ah = 48;
  ImagePtr atlas = CreateImage(aw, ah, 1, kFilteredImage);
  auto paint = [&](int shift) {
    Pixmap* pix = LockImage(atlas);
    for (int y = 0; y < ah; ++y)
      for (int x = 0; x < aw; ++x) {
        uint8_t* p = pix->Pixel(x, y);
        p[0] = uint8_t(x * 4 + shift), p[1] = uint8_t(y * 5), p[2] = uint8_t((x * y + shift) & 255);
        // Every fifth column is transparent and alpha falls with y, so blending and edge sampling
        // both show differences.
        p[3] = uint8_t(x % 5 == 0 ? 0 : 255 - y);
      }
    UnlockImage(atlas);
  };
  const int rx = 10, ry = 6, rw = 20, rh = 14;
  auto cutOut = [&] {
    ImagePtr alone = CreateImage(rw, rh, 1, kFilteredImage);
    Pixmap* to = LockImage(alone);
    const Pixmap* from = LockImage(atlas);
    // Copies the region row by row into a standalone image of the same flags.
    for (int y = 0; y < rh; ++y) std::memcpy(to->Pixel(0, y), from->Pixel(rx, ry + y), size_t(rw) * 4);
    UnlockImage(alone);
    return alone;
  };
  ImagePtr region = CreateImageRegion(atlas, rx, ry, rw, rh);
  ASSERT_TRUE(region);
  EXPECT_EQ(ImageWidth(region), rw);
  EXPECT_EQ(ImageHeight(region), rh);
  for (const char* when : {"as made", "after the atlas changed"}) {
    SCOPED_TRACE(when);
    // The second pass repaints the atlas with a shift of 77, so the region must show the atlas as
    // it is now, not as it was when the region was made.
    paint(std::string(when) == "as made" ? 0 : 77);
    ImagePtr alone = cutOut();
    SetClearColor(30, 60, 90);
    ClearScreen();
    struct Style {
      int blend;
      float alpha;
    };
    const Style styles[] = {{kAlphaBlend, 1.0f}, {kAlphaBlend, 0.5f}, {kLightBlend, 0.8f}};
    for (int i = 0; i < 3; ++i) {
      SetBlend(styles[i].blend);
      SetAlpha(styles[i].alpha);
      DrawImage(alone, 100, 100 + i * 40);
      // Each style draws the cut-out at x 100 and the region at x 300 on the same rows, and the
      // pixels must match one for one.
      DrawImage(region, 300, 100 + i * 40);
    }
    const PixmapPtr shot = Present();
    for (int i = 0; i < 3; ++i)
      for (int y = 0; y < rh; ++y)
        for (int x = 0; x < rw; ++x)
          ASSERT_EQ(At(shot, 100 + x, 100 + i * 40 + y), At(shot, 300 + x, 100 + i * 40 + y))
              << "style " << i << " at " << x << "," << y;
  }
  // Rectangles that do not lie inside the atlas, and regions of regions.
  EXPECT_FALSE(CreateImageRegion(atlas, 50, 0, 20, 10));
  // Rejected: a negative x and a zero width here; above, a rectangle past the 64-pixel width;
  // below, a region of a region. A region cannot be locked.
  EXPECT_FALSE(CreateImageRegion(atlas, -1, 0, 5, 5));
  EXPECT_FALSE(CreateImageRegion(atlas, 0, 0, 0, 5));
  EXPECT_FALSE(CreateImageRegion(region, 0, 0, 5, 5));
  EXPECT_FALSE(LockImage(region));
}

TEST_F(DrawTest, APictureReadAheadLoadsAsTheSameFileReadThen) {
  namespace fs = std::filesystem;
  const std::string oldRoot = FileRoot();
  const fs::path roots[2] = {fs::temp_directory_path() / ("velmora-ahead-a-" + std::to_string(::getpid())),
                             fs::temp_directory_path() / ("velmora-ahead-b-" + std::to_string(::getpid()))};
  // An RGB picture with a black pixel for the mask; the second folder holds
  // another picture under the same name.
  for (int i = 0; i < 2; ++i) {
    fs::create_directories(roots[i]);
    Pixmap rgb(3, 2, kRgb888);
    // Only the red byte is set, so pixel 4 is pure black and becomes the masked texel; the folders
    // differ by 100 in red.
    for (int p = 0; p < 6; ++p) rgb.pixels[size_t(p) * 3] = uint8_t(p == 4 ? 0 : 40 + 30 * p + 100 * i);
    ASSERT_TRUE(SavePixmapPNG(rgb, FromUtf8((roots[i] / "page.png").string())));
  }
  // A failed load gives an empty vector, so comparisons still work.
  auto pixelsOf = [](const ImagePtr& image) { return image ? image->pixmaps[0]->pixels : std::vector<uint8_t>{}; };
  SetFileRoot(roots[0].string());
  const std::vector<uint8_t> masked = pixelsOf(LoadImage(u"page.png", -1));
  const std::vector<uint8_t> unmasked = pixelsOf(LoadImage(u"page.png", kFilteredImage));
  ASSERT_FALSE(masked.empty());
  // Masked and unmasked loads differ only through the black pixel's alpha.
  ASSERT_NE(masked, unmasked);

  // Taken by the load with the same flags, not by one with others.
  ReadImageAhead(u"page.png", -1);
  // A read-ahead with flag -1 is not used by a load with kFilteredImage.
  EXPECT_EQ(pixelsOf(LoadImage(u"page.png", kFilteredImage)), unmasked);
  EXPECT_EQ(pixelsOf(LoadImage(u"page.png", -1)), masked);
  // A file that cannot be read fails when loaded, as without reading ahead.
  ReadImageAhead(u"missing.png", -1);
  EXPECT_FALSE(LoadImage(u"missing.png", -1));
  // Read ahead from one data folder, loaded from another: the other's picture.
  ReadImageAhead(u"page.png", -1);
  // The read-ahead was made under the first root; the load under the second must still give that
  // root's own picture.
  SetFileRoot(roots[1].string());
  const std::vector<uint8_t> other = pixelsOf(LoadImage(u"page.png", -1));
  EXPECT_NE(other, masked);
  SetFileRoot(roots[0].string());
  EXPECT_EQ(pixelsOf(LoadImage(u"page.png", -1)), masked);

  // Restores the fixture's data folder before removing the temporary ones.
  SetFileRoot(oldRoot);
  for (const fs::path& root : roots) fs::remove_all(root);
}
