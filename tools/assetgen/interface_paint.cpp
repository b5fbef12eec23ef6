/*
 * Paints procedural textures and effects with cairo for the interface pictures. Noise hashes
 * integer lattice points, blends them smoothly and sums octaves; MakeWood and MakeParchment turn
 * that noise into opaque ARGB images, writing pixels directly between a surface flush and
 * mark_dirty. SoftShadow, Glow and InnerEdge share one flow: AreaAround bounds the padded path,
 * the path is drawn into a temporary A8 mask, BlurAlpha softens it, and the mask then paints a
 * solid colour onto the caller's context. The gold, stud, gem and sparkle helpers build cairo
 * gradients and destroy them before returning.
 */
#include "interface_paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "style.h"

namespace assetgen::ui {

namespace {

// Each xor-shift-multiply round spreads every input bit over the whole word, so neighbouring
// lattice coordinates give unrelated hashes.
uint64_t Mix64(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Each channel is clamped to 0..1 and rounded to 0..255, then packed with full alpha in cairo's
// native ARGB32 word; e.g. (1, 0.5, 0) gives c(0.5) = 128 and the word 0xFFFF8000.
uint32_t Pack(double r, double g, double b) {
  auto c = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
  return 0xFF000000u | (c(r) << 16) | (c(g) << 8) | c(b);
}

// Three box passes along rows, then along columns, of an 8-bit mask: close
// to a gaussian blur.
void BlurMask(uint8_t* data, int w, int h, int stride, int r) {
  // Window width: r = 3 gives d = 7 taps.
  const int d = 2 * r + 1;
  // Holds an unmodified copy of the current row, so the running sum reads original values while
  // the row is overwritten in place.
  std::vector<uint8_t> line(static_cast<size_t>(std::max(w, h)));
  for (int pass = 0; pass < 3; ++pass)
    for (int y = 0; y < h; ++y) {
      uint8_t* row = data + y * stride;
      std::copy_n(row, w, line.begin());
      int sum = 0;
      // Seeds the window for x = 0 with pixels 0..r; pixels beyond the edges count as zero, which
      // lets the blur fade out at the borders.
      for (int i = 0; i <= r && i < w; ++i) sum += line[size_t(i)];
      for (int x = 0; x < w; ++x) {
        // Adding r before dividing rounds to nearest: with r = 1, sum 4 gives 5/3 = 1 and sum 5
        // gives 6/3 = 2.
        row[x] = uint8_t((sum + r) / d);
        // Slides the window: dropping x - r and adding x + r + 1 leaves exactly the taps for x +
        // 1.
        if (x - r >= 0) sum -= line[size_t(x - r)];
        if (x + r + 1 < w) sum += line[size_t(x + r + 1)];
      }
    }
  // The column pass keeps one running sum per column and walks down the rows.
  std::vector<int> sums(static_cast<size_t>(w));
  std::vector<uint8_t> copy(static_cast<size_t>(w) * h);
  for (int pass = 0; pass < 3; ++pass) {
    // The whole mask is copied each pass because rows above are overwritten before the rows below
    // have been read.
    for (int y = 0; y < h; ++y) std::copy_n(data + y * stride, w, copy.begin() + ptrdiff_t(y) * w);
    std::fill(sums.begin(), sums.end(), 0);
    for (int y = 0; y <= r && y < h; ++y)
      for (int x = 0; x < w; ++x) sums[size_t(x)] += copy[size_t(y) * w + x];
    for (int y = 0; y < h; ++y) {
      uint8_t* row = data + y * stride;
      // Null when the leaving or entering row lies outside the image, so out-of-range rows again
      // count as zero.
      const uint8_t* out = y - r >= 0 ? &copy[size_t(y - r) * w] : nullptr;
      const uint8_t* in = y + r + 1 < h ? &copy[size_t(y + r + 1) * w] : nullptr;
      for (int x = 0; x < w; ++x) {
        row[x] = uint8_t((sums[size_t(x)] + r) / d);
        if (out) sums[size_t(x)] -= out[x];
        if (in) sums[size_t(x)] += in[x];
      }
    }
  }
}

// ARGB32 holds the colour textures; A8 (one byte per pixel) holds masks, which is the layout
// BlurMask expects.
cairo_surface_t* TempSurface(int w, int h) { return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h); }
cairo_surface_t* MaskSurface(int w, int h) { return cairo_image_surface_create(CAIRO_FORMAT_A8, w, h); }

// The part of the canvas that a path, grown by pad, can touch.
struct Area {
  int x, y, w, h;
};
// The path is built inside save/restore only to read its extents, then cleared, because
// cairo_restore does not discard the current path. The box is padded, snapped outward to whole
// pixels and clipped to the canvas: extents 10..50 with pad 5 give x 5 and width 50. A path lying
// off the canvas yields a width or height of zero or less, which callers test.
Area AreaAround(cairo_t* cr, int w, int h, const PathFn& path, double pad) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_new_path(cr);
  cairo_restore(cr);
  int ax = std::max(0, int(std::floor(x0 - pad))), ay = std::max(0, int(std::floor(y0 - pad)));
  int bx = std::min(w, int(std::ceil(x1 + pad))), by = std::min(h, int(std::ceil(y1 + pad)));
  return {ax, ay, bx - ax, by - ay};
}

}  // namespace

// Cubic ease 3t² − 2t³ on t clamped to 0..1; Smooth(0, 48, 24) gives t = 0.5 and returns 0.5.
double Smooth(double a, double b, double x) {
  double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Keeps the top 53 bits of the hash and divides by 2^53, so the result is an exactly representable
// double in [0, 1) and is the same for the same seed and point.
double Noise::Lattice(int64_t x, int64_t y) const {
  uint64_t h = Mix64(seed_ * 0x9E3779B97F4A7C15ull + uint64_t(x) * 0xD6E8FEB86659FD93ull +
                     uint64_t(y) * 0xA0761D6478BD642Full);
  return double(h >> 11) / double(1ull << 53);
}

// Value noise: corner values of the containing cell are blended bilinearly, with the fractions
// eased so the slope is flat at the lattice points.
double Noise::At(double x, double y) const {
  double fx = std::floor(x), fy = std::floor(y);
  // Casting after floor keeps negative coordinates in the correct cell: −0.3 lands in cell −1 with
  // fraction 0.7.
  int64_t ix = int64_t(fx), iy = int64_t(fy);
  double tx = x - fx, ty = y - fy;
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  double a = Lattice(ix, iy), b = Lattice(ix + 1, iy), c = Lattice(ix, iy + 1), d = Lattice(ix + 1, iy + 1);
  // Interpolates along the top and bottom edges of the cell by tx, then between those two results
  // by ty.
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Each octave halves the amplitude and roughly doubles the frequency; the odd factor and offsets
// keep the octaves' lattices from lining up. Dividing by the summed amplitudes (0.875 for three
// octaves) keeps the result in 0..1.
double Noise::Fbm(double x, double y, int octaves) const {
  double sum = 0, amp = 0.5, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * At(x, y);
    total += amp;
    x = x * 2.03 + 17.1;
    y = y * 2.03 + 5.7;
    amp *= 0.5;
  }
  return sum / total;
}

WoodTone DefaultWood() { return {style::kWoodDark, style::kWood, style::kWoodLight}; }
// Each stop moves one step darker than DefaultWood, with a new bottom stop below kWoodDark.
WoodTone DarkWood() { return {Darker(style::kWoodDark, 0.25), style::kWoodDark, style::kWood}; }

cairo_surface_t* MakeWood(int w, int h, uint64_t seed, bool vertical, const WoodTone& tone, double ringScale) {
  cairo_surface_t* s = TempSurface(w, h);
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // The seeds 3s+1..3s+3 never repeat between different s, so no two textures share a noise
  // stream.
  Noise warp(seed * 3 + 1), fibre(seed * 3 + 2), blotch(seed * 3 + 3);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // u runs along the grain, v across it.
      double u = vertical ? y : x, v = vertical ? x : y;
      // Low-frequency warp along the grain bends the rings; multiplying by 7 lets it shift them by
      // several ring widths.
      double bend = warp.Fbm(u * 0.0045, v * 0.012, 3);
      double t = v * 0.085 * ringScale + bend * 7.0;
      double ring = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
      // Sharpens the rings into narrow bright peaks: 0.5 becomes 0.2 while 1 stays 1.
      ring = ring * ring * (0.6 + 0.4 * ring);
      // Sampled far more densely across the grain than along it, so the streaks run with the
      // grain.
      double streak = fibre.Fbm(u * 0.012, v * 0.55, 3);
      double tone_ = 0.25 + 0.30 * ring + 0.40 * streak + 0.25 * (blotch.Fbm(u * 0.004, v * 0.008, 2) - 0.5);
      tone_ = std::clamp(tone_, 0.0, 1.0);
      // A two-part ramp: 0.25 lies halfway from dark to mid, and 0.75 halfway from mid to light.
      Rgba c = tone_ < 0.5 ? Mix(tone.dark, tone.mid, tone_ * 2) : Mix(tone.mid, tone.light, (tone_ - 0.5) * 2);
      row[x] = Pack(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

cairo_surface_t* MakeParchment(int w, int h, uint64_t seed, const Rgba& base, const Rgba& shade,
                               double vignette) {
  cairo_surface_t* s = TempSurface(w, h);
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  Noise blotch(seed * 5 + 1), fibre(seed * 5 + 2), speck(seed * 5 + 3);
  // The stains are soft: sample them on a coarse grid and interpolate.
  const int step = 4, gw = w / step + 2, gh = h / step + 2;
  std::vector<double> grid(size_t(gw) * gh);
  for (int gy = 0; gy < gh; ++gy)
    for (int gx = 0; gx < gw; ++gx) grid[size_t(gy) * gw + gx] = blotch.Fbm(gx * step * 0.008, gy * step * 0.008, 4);
  Rgba burnt = Darker(shade, 0.35);
  // Vignette depth is 22% of the shorter side, capped at 48: a 100×80 sheet gets 17.6.
  double edge = std::min(48.0, std::min(w, h) * 0.22);
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    int gy = y / step;
    double ty = double(y % step) / step;
    for (int x = 0; x < w; ++x) {
      int gx = x / step;
      double tx = double(x % step) / step;
      const double* g0 = &grid[size_t(gy) * gw + gx];
      const double* g1 = g0 + gw;
      double b = (g0[0] * (1 - tx) + g0[1] * tx) * (1 - ty) + (g1[0] * (1 - tx) + g1[1] * tx) * ty;
      double f = fibre.At(x * 0.09, y * 0.35) - 0.5;
      double sp = speck.At(x * 0.6, y * 0.6);
      // Only blotch values above 0.42 tint towards the shade, and the tint is capped at 0.7.
      Rgba c = Mix(base, shade, std::clamp((b - 0.42) * 1.6, 0.0, 0.7));
      c = Mix(c, shade, std::clamp(f * 0.3 + 0.05, 0.0, 1.0));
      // Specks appear only where the noise exceeds 0.93, so they are sparse; their darkening stays
      // below 0.21.
      if (sp > 0.93) c = Mix(c, burnt, (sp - 0.93) * 3.0);
      double d = std::min({double(x), double(w - 1 - x), double(y), double(h - 1 - y)});
      // d is the distance to the nearest edge; v is 1 on the edge and 0 from depth `edge` inwards,
      // then squared to concentrate the burn at the border.
      double v = 1.0 - Smooth(0, edge, d);
      c = Mix(c, burnt, v * v * 0.55 * vignette);
      row[x] = Pack(c.r, c.g, c.b);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

void FillTexture(cairo_t* cr, const PathFn& path, cairo_surface_t* texture, double ox, double oy) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  // The texture's top-left corner is placed at (ox, oy) in user space.
  cairo_set_source_surface(cr, texture, ox, oy);
  cairo_fill(cr);
  cairo_restore(cr);
}

void BlurAlpha(cairo_surface_t* s, double radius) {
  // Three box passes of radius r approximate a gaussian, so the radius is scaled by 0.85 and never
  // drops below 1: a radius of 3.5 gives r = 3. The surface must be A8, since BlurMask treats
  // every byte as one pixel.
  int r = std::max(1, int(std::lround(radius * 0.85)));
  cairo_surface_flush(s);
  BlurMask(cairo_image_surface_get_data(s), cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
           cairo_image_surface_get_stride(s), r);
  cairo_surface_mark_dirty(s);
}

void SoftShadow(cairo_t* cr, int w, int h, const PathFn& path, double dx, double dy, double blur, double alpha,
                const Rgba& colour) {
  // The pad covers the offset, three blur radii of spread and a 2-pixel margin: dx 1.5, dy 3 and
  // blur 3.5 give 17.
  Area a = AreaAround(cr, w, h, path, std::abs(dx) + std::abs(dy) + blur * 3 + 2);
  if (a.w <= 0 || a.h <= 0) return;
  cairo_surface_t* tmp = MaskSurface(a.w, a.h);
  cairo_t* t = cairo_create(tmp);
  // Maps canvas coordinates into the mask's corner-based space and applies the shadow offset in
  // the same step.
  cairo_translate(t, dx - a.x, dy - a.y);
  path(t);
  cairo_fill(t);
  cairo_destroy(t);
  BlurAlpha(tmp, blur);
  cairo_save(cr);
  SetSource(cr, {colour.r, colour.g, colour.b, alpha});
  // Placing the mask at (a.x, a.y) undoes the translation, and the alpha carried in the source
  // scales the whole shadow.
  cairo_mask_surface(cr, tmp, a.x, a.y);
  cairo_restore(cr);
  cairo_surface_destroy(tmp);
}

void Glow(cairo_t* cr, int w, int h, const PathFn& path, double blur, double alpha, const Rgba& colour) {
  SoftShadow(cr, w, h, path, 0, 0, blur, alpha, colour);
}

void InnerEdge(cairo_t* cr, int w, int h, const PathFn& path, double dx, double dy, double blur, double alpha,
               const Rgba& colour) {
  Area a = AreaAround(cr, w, h, path, std::abs(dx) + std::abs(dy) + blur * 3 + 2);
  if (a.w <= 0 || a.h <= 0) return;
  cairo_surface_t* tmp = MaskSurface(a.w, a.h);
  cairo_t* t = cairo_create(tmp);
  // Everything outside the path, moved by the offset (paths may be unions).
  cairo_paint(t);
  cairo_translate(t, dx - a.x, dy - a.y);
  path(t);
  // Clearing the shifted interior leaves the mask opaque only outside the moved path.
  cairo_set_operator(t, CAIRO_OPERATOR_CLEAR);
  cairo_fill(t);
  cairo_destroy(t);
  BlurAlpha(tmp, blur);
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  // Clipping to the unmoved path keeps only the band that the offset uncovers: a positive (dx, dy)
  // uncovers the top and left edges.
  cairo_clip(cr);
  SetSource(cr, {colour.r, colour.g, colour.b, alpha});
  cairo_mask_surface(cr, tmp, a.x, a.y);
  cairo_restore(cr);
  cairo_surface_destroy(tmp);
}

void Bevel(cairo_t* cr, int w, int h, const PathFn& path, double width, double light, double dark) {
  double blur = std::max(1.0, width * 0.8);
  // A positive offset lights the top-left rim and a negative one shades the bottom-right; the blur
  // is at least 1 pixel.
  if (light > 0) InnerEdge(cr, w, h, path, width, width, blur, light, {1, 0.97, 0.88, 1});
  if (dark > 0) InnerEdge(cr, w, h, path, -width, -width, blur, dark, {0.08, 0.04, 0.0, 1});
}

// Returns a new pattern that the caller must destroy, as FillGold and StrokeGold do.
cairo_pattern_t* GoldPattern(double x0, double y0, double x1, double y1, bool soft) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  auto stop = [p](double at, uint32_t rgb) {
    Rgba c = Hex(rgb);
    cairo_pattern_add_color_stop_rgb(p, at, c.r, c.g, c.b);
  };
  if (soft) {
    stop(0.0, 0xFFEFB0);
    stop(0.45, 0xE3B449);
    stop(1.0, 0x9C6D1E);
    return p;
  }
  stop(0.00, 0xFFF4C8);
  stop(0.22, 0xF5D46E);
  stop(0.45, 0xD9A83A);
  stop(0.58, 0xB5832A);
  stop(0.72, 0xE6BB52);
  stop(0.86, 0xB07E24);
  stop(1.00, 0x7A5514);
  return p;
}

void FillVertical(cairo_t* cr, const PathFn& path, double top, double bottom, const Rgba& topColour,
                  const Rgba& bottomColour) {
  cairo_save(cr);
  path(cr);
  // Outside top..bottom the end colours continue, because cairo pads linear gradients by default.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgb(p, 0, topColour.r, topColour.g, topColour.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottomColour.r, bottomColour.g, bottomColour.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void FillGold(cairo_t* cr, const PathFn& path, double x0, double y0, double x1, double y1, bool soft) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_pattern_t* p = GoldPattern(x0, y0, x1, y1, soft);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void StrokeGold(cairo_t* cr, const PathFn& path, double width, double x0, double y0, double x1, double y1,
                bool soft) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  // A dark hairline under the gold keeps it apart from the wood.
  cairo_set_line_width(cr, width + 1.6);
  SetSource(cr, Hex(0x3A2208, 0.75));
  cairo_stroke_preserve(cr);
  cairo_pattern_t* p = GoldPattern(x0, y0, x1, y1, soft);
  cairo_set_source(cr, p);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void GoldStud(cairo_t* cr, double x, double y, double r) {
  cairo_save(cr);
  cairo_new_path(cr);
  // A slightly larger disc offset down and right serves as the cast shadow, drawn before the stud
  // itself.
  cairo_arc(cr, x + r * 0.15, y + r * 0.25, r * 1.05, 0, 2 * M_PI);
  SetSource(cr, {0.1, 0.05, 0.0, 0.35});
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.35, y - r * 0.4, r * 0.1, x, y, r);
  cairo_pattern_add_color_stop_rgb(p, 0.0, 1.0, 0.97, 0.82);
  cairo_pattern_add_color_stop_rgb(p, 0.35, 0.93, 0.76, 0.32);
  cairo_pattern_add_color_stop_rgb(p, 0.8, 0.66, 0.45, 0.12);
  cairo_pattern_add_color_stop_rgb(p, 1.0, 0.45, 0.29, 0.06);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  // The preserved circle is then stroked as the dark outline.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, std::max(0.8, r * 0.14));
  SetSource(cr, Hex(0x4A3008, 0.8));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Gem(cairo_t* cr, double x, double y, double r, const Rgba& colour, bool glint) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.35, r * 0.05, x, y, r * 1.05);
  Rgba hi = Lighter(colour, 0.55), lo = Darker(colour, 0.55);
  cairo_pattern_add_color_stop_rgb(p, 0.0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.45, colour.r, colour.g, colour.b);
  cairo_pattern_add_color_stop_rgb(p, 1.0, lo.r, lo.g, lo.b);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, std::max(0.8, r * 0.12));
  SetSource(cr, Darker(colour, 0.7));
  cairo_stroke(cr);
  // Glint and the light caught at the bottom edge.
  if (glint) {
    cairo_arc(cr, x - r * 0.35, y - r * 0.38, r * 0.28, 0, 2 * M_PI);
    SetSource(cr, {1, 1, 1, 0.85});
    cairo_fill(cr);
  }
  // Angles 0.15π to 0.85π run along the lower part of the circle, since y grows downward; this arc
  // is the light caught at the bottom.
  cairo_arc(cr, x + r * 0.1, y + r * 0.45, r * 0.42, 0.15 * M_PI, 0.85 * M_PI);
  cairo_set_line_width(cr, r * 0.14);
  SetSource(cr, {hi.r, hi.g, hi.b, 0.6});
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double x, double y, double r, double alpha, const Rgba& colour) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, x, y);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.25, colour.r, colour.g, colour.b, alpha * 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1.0, colour.r, colour.g, colour.b, 0);
  // The star's inner vertices sit at 16% of the ray length, which makes the rays long and thin.
  double k = r * 0.16;
  for (int i = 0; i < 4; ++i) {
    double a = i * M_PI / 2;
    double ca = std::cos(a), sa = std::sin(a);
    double cb = std::cos(a + M_PI / 4), sb = std::sin(a + M_PI / 4);
    // Alternates ray tips on the axes with inner points rotated 45°, giving an eight-vertex
    // outline.
    if (i == 0) cairo_move_to(cr, r * ca, r * sa);
    else cairo_line_to(cr, r * ca, r * sa);
    cairo_line_to(cr, k * cb, k * sb);
  }
  cairo_close_path(cr);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The same fading pattern fills a core disc of 0.45r, brightening the centre.
  cairo_arc(cr, 0, 0, r * 0.45, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace assetgen::ui
