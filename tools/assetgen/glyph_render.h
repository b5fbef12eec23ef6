// Glyph outlines turned into coverage masks with FreeType: the filled glyph,
// its outline grown by a stroke (the border), and a blurred copy for shadows.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace assetgen {

// Coverage 0..1 on a pixel grid; (x0, y0) is the top-left pixel relative to
// the glyph origin on the baseline, y downwards.
struct Mask {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<float> v;

  bool Empty() const { return w <= 0 || h <= 0; }
  int x1() const { return x0 + w; }
  int y1() const { return y0 + h; }
  float At(int x, int y) const {  // outside the grid: 0
    x -= x0, y -= y0;
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : v[size_t(y) * size_t(w) + size_t(x)];
  }
};

// Pixelwise maximum of two masks, on the union of their grids.
Mask Union(const Mask& a, const Mask& b);
// Gaussian-like blur (three box passes of the radius); the grid grows to
// hold the spread.
Mask Blur(const Mask& m, int radius);
// Drops empty rows and columns at the edges.
Mask Trim(const Mask& m);

struct GlyphMasks {
  bool present = false;  // the typeface has a glyph for the code
  int advance = 0;       // unhinted advance in whole pixels, without kerning
  Mask fill;             // the glyph itself
  Mask silhouette;       // the glyph grown by the border radius (fill included)
};

// One typeface at one pixel size.
class GlyphRenderer {
 public:
  GlyphRenderer(const std::string& fontFile, int pixelSize);
  ~GlyphRenderer();
  GlyphRenderer(const GlyphRenderer&) = delete;
  GlyphRenderer& operator=(const GlyphRenderer&) = delete;

  // The glyph of a Unicode code point, its outline grown by borderRadius
  // pixels (0: no growth).
  GlyphMasks Render(unsigned code, double borderRadius) const;
  // Height of the capital H above the baseline, in pixels.
  double CapHeight() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace assetgen
