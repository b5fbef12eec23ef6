/*
 * Turns glyphs of one typeface into float coverage masks with FreeType and offers the mask helpers
 * used on them. GlyphRenderer owns a library, a face set to one pixel size and a stroker. Render
 * loads a lightly hinted glyph, rasterises its outline as the fill and, when a border radius is
 * given, strokes a copy on both sides and unions it with the fill to form the silhouette. Blur
 * pads the grid and runs three pairs of box passes, and Trim cuts off near-invisible edges. Any
 * FreeType setup failure ends the process with a message.
 */
#include "glyph_render.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace assetgen {

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "assetgen: %s\n", what.c_str());
  std::exit(1);
}

// Negative sizes clamp to zero, giving an empty mask with no storage.
Mask MakeMask(int x0, int y0, int w, int h) {
  Mask m;
  m.x0 = x0, m.y0 = y0, m.w = std::max(0, w), m.h = std::max(0, h);
  m.v.assign(size_t(m.w) * size_t(m.h), 0.0f);
  return m;
}

// An outline glyph rendered to 8-bit coverage; the glyph is consumed.
Mask Rasterise(FT_Glyph glyph) {
  // The last argument 1 makes FreeType replace the outline glyph with a bitmap glyph and free the
  // outline. On failure the handle still holds the outline, so it is freed here and an empty mask
  // is returned.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1)) {
    FT_Done_Glyph(glyph);
    return {};
  }
  const FT_BitmapGlyph bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
  const FT_Bitmap& bm = bg->bitmap;
  // FreeType's top counts upwards from the baseline, while masks count y downwards: a top of 14
  // gives y0 = -14.
  Mask m = MakeMask(bg->left, -bg->top, int(bm.width), int(bm.rows));
  for (int y = 0; y < m.h; ++y) {
    // Rows are stepped by pitch rather than width, because a bitmap row may be padded.
    const unsigned char* row = bm.buffer + y * bm.pitch;
    for (int x = 0; x < m.w; ++x) m.v[size_t(y) * size_t(m.w) + size_t(x)] = row[x] / 255.0f;
  }
  FT_Done_Glyph(glyph);
  return m;
}

// One box pass along the rows or along the columns; the grid already holds
// the spread.
void BoxPass(Mask& m, int radius, bool horizontal) {
  const int n = horizontal ? m.w : m.h;
  const int lines = horizontal ? m.h : m.w;
  // line[i] holds the sum of the first i values, so any window's sum is line[b] - line[a].
  std::vector<float> line(size_t(n) + 1);
  // The divisor stays fixed even where the window is cut at an edge, as if zeros lay outside. With
  // radius 1 at i = 0, two values are summed and divided by 3.
  const float scale = 1.0f / float(2 * radius + 1);
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> float& {
      return horizontal ? m.v[size_t(l) * size_t(m.w) + size_t(i)] : m.v[size_t(i) * size_t(m.w) + size_t(l)];
    };
    // Prefix sums make every pass linear in the line length.
    line[0] = 0;
    for (int i = 0; i < n; ++i) line[size_t(i) + 1] = line[size_t(i)] + at(i);
    for (int i = 0; i < n; ++i) {
      const int a = std::max(0, i - radius), b = std::min(n, i + radius + 1);
      at(i) = (line[size_t(b)] - line[size_t(a)]) * scale;
    }
  }
}

}  // namespace

Mask Union(const Mask& a, const Mask& b) {
  // An empty side returns the other mask unchanged, without allocating a new grid.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x0, b.x0), y0 = std::min(a.y0, b.y0);
  Mask m = MakeMask(x0, y0, std::max(a.x1(), b.x1()) - x0, std::max(a.y1(), b.y1()) - y0);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      m.v[size_t(y) * size_t(m.w) + size_t(x)] = std::max(a.At(x + x0, y + y0), b.At(x + x0, y + y0));
  return m;
}

Mask Blur(const Mask& src, int radius) {
  if (src.Empty() || radius <= 0) return src;
  // Each of the three passes widens the mask by the radius, so the padding is three radii per
  // side.
  const int spread = 3 * radius;
  Mask m = MakeMask(src.x0 - spread, src.y0 - spread, src.w + 2 * spread, src.h + 2 * spread);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      m.v[size_t(y + spread) * size_t(m.w) + size_t(x + spread)] = src.v[size_t(y) * size_t(src.w) + size_t(x)];
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(m, radius, true);
    BoxPass(m, radius, false);
  }
  return m;
}

Mask Trim(const Mask& m) {
  // Coverage this faint is invisible and would only widen the pictures.
  const float kFaint = 1.0f / 512.0f;
  // The start values make maxX stay at -1 when no pixel passes kFaint, and that case returns an
  // empty mask.
  int minX = m.w, minY = m.h, maxX = -1, maxY = -1;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x)
      if (m.v[size_t(y) * size_t(m.w) + size_t(x)] > kFaint) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  if (maxX < 0) return {};
  Mask t = MakeMask(m.x0 + minX, m.y0 + minY, maxX - minX + 1, maxY - minY + 1);
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.w; ++x) t.v[size_t(y) * size_t(t.w) + size_t(x)] = m.At(t.x0 + x, t.y0 + y);
  return t;
}

struct GlyphRenderer::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
};

// The failures call exit, so the destructor never runs on a half-made renderer.
GlyphRenderer::GlyphRenderer(const std::string& fontFile, int pixelSize) : impl_(new Impl) {
  if (FT_Init_FreeType(&impl_->library)) fail("FreeType does not start");
  if (FT_New_Face(impl_->library, fontFile.c_str(), 0, &impl_->face)) fail("cannot open typeface " + fontFile);
  if (FT_Set_Pixel_Sizes(impl_->face, 0, FT_UInt(pixelSize)))
    fail("no size " + std::to_string(pixelSize) + " in " + fontFile);
  if (FT_Stroker_New(impl_->library, &impl_->stroker)) fail("FreeType stroker does not start");
}

GlyphRenderer::~GlyphRenderer() {
  FT_Stroker_Done(impl_->stroker);
  FT_Done_Face(impl_->face);
  FT_Done_FreeType(impl_->library);
}

GlyphMasks GlyphRenderer::Render(unsigned code, double borderRadius) const {
  GlyphMasks out;
  FT_Face face = impl_->face;
  // Index 0 means the typeface lacks the code, and present stays false.
  const FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0) return out;
  // Light hinting keeps stems crisp vertically without bending the shapes.
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)) return out;
  out.present = true;
  // linearHoriAdvance is 16.16 fixed point, so dividing by 65536 gives pixels.
  out.advance = int(std::lround(face->glyph->linearHoriAdvance / 65536.0));

  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face->glyph, &glyph)) fail("cannot copy glyph " + std::to_string(code));
  // A glyph that is not an outline keeps present and its advance but has empty masks, so callers
  // treat it as a blank.
  if (glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
    FT_Done_Glyph(glyph);
    return out;
  }
  FT_Glyph stroked = nullptr;
  if (borderRadius > 0 && FT_Glyph_Copy(glyph, &stroked) == 0) {
    // The radius goes in 26.6 fixed point: 2.0 pixels becomes 128.
    FT_Stroker_Set(impl_->stroker, FT_Fixed(std::lround(borderRadius * 64.0)), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
    // Both sides of the outline: together with the fill this is the glyph
    // grown by the radius, holes of letters like "o" kept open if wide enough.
    if (FT_Glyph_Stroke(&stroked, impl_->stroker, 1)) {
      // When stroking fails, the silhouette falls back to the fill.
      FT_Done_Glyph(stroked);
      stroked = nullptr;
    }
  }
  out.fill = Trim(Rasterise(glyph));
  out.silhouette = stroked ? Trim(Union(out.fill, Rasterise(stroked))) : out.fill;
  return out;
}

double GlyphRenderer::CapHeight() const {
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, 'H');
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING))
    return 0.7 * face->size->metrics.y_ppem;
  FT_BBox box;
  FT_Outline_Get_CBox(&face->glyph->outline, &box);
  // The unhinted yMax is 26.6 fixed point, so the result may be fractional.
  return box.yMax / 64.0;
}

}  // namespace assetgen
