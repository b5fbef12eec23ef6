// The frame drawn on the CPU, for machines whose OpenGL is itself a software
// rasteriser: pictures placed by their four corners (any scale, rotation or
// mirror), tinted, blended and clipped by the same rules as the OpenGL path,
// into 32-bit pixels in the window's own format. No SDL here: the window layer
// shows the result.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pixmap.h"

// A rectangle of whole pixels; empty when either side is 0 or less.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  int Right() const { return x + width; }
  int Bottom() const { return y + height; }
  PixelRect Intersect(const PixelRect& other) const;
  // The smallest rectangle holding both; an empty one adds nothing.
  PixelRect Union(const PixelRect& other) const;
  bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

// One 32-bit word a pixel, 0x00RRGGBB: what an X window's framebuffer holds,
// so a frame goes to the screen without conversion.
struct FrameBuffer {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // rows of `width` words

  void Resize(int w, int h);
  PixelRect Bounds() const { return {0, 0, width, height}; }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline uint32_t PackRgb(int red, int green, int blue) {
  return uint32_t(red) << 16 | uint32_t(green) << 8 | uint32_t(blue);
}

enum class PictureBlend {
  Alpha,  // source over the frame by its alpha
  Light,  // source times its alpha added, saturating
  Shade,  // frame times source colour; alpha plays no part
  Solid,  // source colour replaces the frame
};

// One picture drawn: the texels of `picture` (RGBA) mapped onto the
// parallelogram through its corners, tinted by the colour and alpha.
struct PictureDraw {
  const Pixmap* picture = nullptr;
  // The part of the picture drawn (a glyph of a font's atlas), as if it were
  // a picture of its own, edges and all; empty: the whole picture.
  PixelRect source;
  // Where the picture's top-left, top-right, bottom-right and bottom-left
  // corners land, in frame pixels (pixel centres at .5).
  float corners[4][2] = {};
  uint8_t red = 255, green = 255, blue = 255, alpha = 255;
  PictureBlend blend = PictureBlend::Alpha;
  // Above 0: a texel counts as opaque from this alpha on and as absent below
  // it (a masked picture's cut-out edge), before any filtering.
  int maskMin = 0;
  bool filtered = false;  // bilinear between texels; otherwise the nearest texel
  PixelRect clip;         // nothing outside it changes
};

// The frame pixels the draw can change: the box around its corners, within
// its clip (a pixel is drawn when its centre lies inside the parallelogram).
PixelRect PictureBounds(const PictureDraw& draw);

// Every pixel of the frame within `limit` takes the colour.
void FillFrame(FrameBuffer& frame, uint32_t rgb, const PixelRect& limit);
// Pictures turned or scaled alike and a whole number of pixels apart sample
// the same texels, whatever their tint or fading: the flares of bombs going
// off together, the glows of a row of cleared moss, one draw split over
// several changed areas. The second such draw in a frame keeps its sampled
// texels, and the later ones only tint and blend them, within their own clip.
// Only for the alpha and light blends, and draws at least half shown. Empty
// it before each frame: pictures may change between frames, and their memory
// may be reused.
class ResampledPictures {
 public:
  void Clear();

  struct Entry {
    const Pixmap* picture = nullptr;
    PixelRect source;
    double corners[4][2] = {};  // from the whole pixel at or before corner 0
    int maskMin = 0;
    bool filtered = false;
    int width = 0, height = 0;     // of the draw's box
    bool sampled = false;          // `texels` filled
    std::vector<uint32_t> texels;  // untinted RGBA over the draw's box, once kept
  };
  // For a draw like one before in this frame, its entry, with room for the
  // texels of `whole` (the draw's box); null for the first of its kind or
  // when there is no more room.
  Entry* Find(const PictureDraw& draw, const PixelRect& whole);
  // Texels kept this frame, so far.
  size_t TexelsKept() const { return texelsKept_; }

 private:
  std::vector<Entry> entries_;  // [0, used_) hold this frame's draws
  size_t used_ = 0;
  size_t texelsKept_ = 0;
};

// Draws the picture; pixels outside `limit` stay as they are, so a part of the
// frame can be drawn again alone. With `resampled`, draws like one drawn
// before in the frame reuse its sampling.
void DrawPicture(FrameBuffer& frame, const PictureDraw& draw, const PixelRect& limit,
                 ResampledPictures* resampled = nullptr);
