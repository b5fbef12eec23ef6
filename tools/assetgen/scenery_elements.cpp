/*
 * Paints the scenery's building blocks onto a cairo context: skies and light, noise-shaded clouds,
 * mist and mountains, hills, stars, trees and plants, houses, towers and a castle, columns,
 * crystals, stained glass and banners. Most helpers build a path and colour it through FillWith or
 * SetCol. Clouds, Mist and Mountains instead fill a coarse noise Field, sample it for each pixel
 * into a premultiplied ARGB layer, and let PixelLayer composite that layer over only the rows they
 * cover. Randomness comes from the Random passed in or from a seed, so a call's result depends on
 * the order and number of draws it makes. Glows are added with the SCREEN operator inside a save
 * and restore, so later drawing is back to normal compositing.
 */
#include "scenery_elements.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen::scenery {

namespace {

constexpr double kPi = 3.14159265358979323846;

// SCREEN gives 1 - (1 - a)(1 - b) per channel, so overlapping glows only brighten and never pass
// white.
void AddOp(cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN); }

// Premultiplied ARGB pixel.
inline uint32_t Argb(const Col& c, float a) {
  // Alpha is clamped first; then each colour channel is clamped, scaled by alpha and rounded,
  // giving cairo's ARGB32 layout with alpha in the top byte. Example: colour (1, 0.5, 0) at alpha
  // 0.5 gives 0x80804000.
  a = Clamp01(a);
  auto ch = [a](float v) { return uint32_t(Clamp01(v) * a * 255.0f + 0.5f); };
  return (uint32_t(a * 255.0f + 0.5f) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

// Writes a per-pixel layer for rows y0..y1 and composites it.
template <typename F>
void PixelLayer(cairo_t* cr, int w, int h, int y0, int y1, F&& f) {
  // The band is cut to the image's rows first, and an empty or inverted band returns before any
  // layer is made. f gets image coordinates, not layer-local ones, and is called once for each
  // pixel of the band.
  y0 = std::max(0, y0);
  y1 = std::min(h, y1);
  if (y1 <= y0) return;
  cairo_surface_t* layer = NewLayer(w, y1 - y0);
  uint8_t* data = cairo_image_surface_get_data(layer);
  int stride = cairo_image_surface_get_stride(layer);
  for (int y = y0; y < y1; ++y) {
    // Rows are addressed through the stride, which cairo may make wider than 4·w bytes.
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y - y0) * size_t(stride));
    for (int x = 0; x < w; ++x) row[x] = f(float(x), float(y));
  }
  // cairo must be told that the pixel data was written directly before it reads the surface.
  cairo_surface_mark_dirty(layer);
  cairo_save(cr);
  // The layer is w by (y1 - y0) and is placed at y0, so it covers only the band; it is painted
  // with cr's current operator.
  cairo_set_source_surface(cr, layer, 0, y0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(layer);
}

}  // namespace

// Sky and air ----------------------------------------------------------------

void FillSky(cairo_t* cr, double y0, double y1, std::initializer_list<Stop> stops, int w, int h) {
  // The whole w by h image is filled, but the gradient runs only from y0 to y1, so the change of
  // colour can sit in any band of the sky.
  cairo_rectangle(cr, 0, 0, w, h);
  FillWith(cr, Linear(0, y0, 0, y1, stops));
}

// Draws in three steps: a wide halo of radius haloR and a core glow of six times r, both added
// with SCREEN, then a disc of 1.2·r drawn normally on top. The disc is nearly solid out to 0.6 of
// its radius and fades to clear at its rim. With r = 20 the core glow reaches 120 px and the disc
// 24 px.
void Sun(cairo_t* cr, double x, double y, double r, const Col& core, const Col& halo, double haloR, double haloA) {
  cairo_save(cr);
  AddOp(cr);
  cairo_arc(cr, x, y, haloR, 0, 2 * kPi);
  FillWith(cr, Radial(x, y, haloR, {{0, halo, haloA}, {0.12, halo, haloA * 0.6}, {0.4, halo, haloA * 0.2}, {1, halo, 0}}));
  cairo_arc(cr, x, y, r * 6, 0, 2 * kPi);
  FillWith(cr, Radial(x, y, r * 6, {{0, core, 0.5}, {0.15, core, 0.35}, {0.4, core, 0.1}, {1, core, 0}}));
  cairo_restore(cr);
  cairo_arc(cr, x, y, r * 1.2, 0, 2 * kPi);
  FillWith(cr, Radial(x, y, r * 1.2, {{0, core, 1}, {0.6, core, 0.95}, {1, core, 0}}));
}

void Clouds(cairo_t* cr, const CloudStyle& s, int w, int h) {
  // The Field holds one sample per 2 px, plus three spare cells, so samples taken toward the light
  // near the band's far edge stay inside it.
  const float cell = 2;
  int y0 = std::max(0, int(s.y0)), y1 = std::min(h, int(s.y1));
  if (y1 <= y0) return;
  Field d(int(float(w) / cell) + 3, int(float(y1 - y0) / cell) + 3, cell);
  const float band = float(s.y1 - s.y0);
  // cover moves the threshold the noise must pass: 0.64 at cover 0, giving few clouds, down to
  // 0.34 at cover 1, giving most of the band.
  const float th = 0.64f - 0.3f * s.cover;
  d.Fill([&](float x, float ly) {
    float y = ly + float(y0);
    // Dividing x by scale times stretch makes the noise, and so the clouds, wider than they are
    // tall.
    float n = Fbm(x / (s.scale * s.stretch), y / s.scale, s.seed, 6);
    // env is 1 in the middle of the band and falls to 0 over its top 30% and its bottom 35%. Where
    // env is low, up to 0.3 is taken off the value, so clouds thin out before y0 and y1 instead of
    // being cut off there. With y0 = 50 and y1 = 150, env rises from 50 to 80 and falls from 115
    // to 150.
    float env = Smooth(float(s.y0), float(s.y0) + band * 0.3f, y) * (1 - Smooth(float(s.y1) - band * 0.35f, float(s.y1), y));
    return (n - th) - (1 - env) * 0.3f;
  });
  // The second sample is taken 7 px from each pixel in the light's direction (lightX, lightY).
  const float lx = s.lightX * 7, ly = s.lightY * 7;
  PixelLayer(cr, w, h, y0, y1, [&](float x, float y) {
    float here = d.Sample(x, y - float(y0));
    // Samples at zero or below lie outside any cloud and stay transparent.
    if (here <= 0) return 0u;
    // soft is the width, in field units, of the feathered edge; any density beyond it gives full
    // alpha.
    float a = Smooth(0, s.soft, here) * float(s.alpha);
    float toward = d.Sample(x + lx, y - float(y0) + ly);
    // A pixel whose neighbour toward the light is denser sits in that neighbour's shade and gets a
    // lower t; thick cloud is darkened further, by 1.4 per unit. Example: here 0.1 and toward 0.05
    // give 0.62 + 0.45 - 0.14 = 0.93, nearly the lit colour.
    float t = Clamp01(0.62f + (here - toward) * 9.0f - here * 1.4f);
    return Argb(Lerp(s.shade, s.lit, t), a);
  });
}

void Mist(cairo_t* cr, double y0, double y1, const Col& c, double alpha, float scale, uint32_t seed, int w, int h) {
  // Mist uses a coarser field, with one sample per 4 px.
  const float cell = 4;
  int iy0 = std::max(0, int(y0)), iy1 = std::min(h, int(y1));
  if (iy1 <= iy0) return;
  Field d(int(float(w) / cell) + 3, int(float(iy1 - iy0) / cell) + 3, cell);
  const float mid = float(y0 + y1) / 2, half = float(y1 - y0) / 2;
  d.Fill([&](float x, float ly) {
    float y = ly + float(iy0);
    // env is 1 on the middle row of the band and falls smoothly to 0 at y0 and y1. A row halfway
    // between the middle and an edge has |y - mid| / half = 0.5.
    float env = 1 - Smooth(0.0f, 1.0f, std::fabs(y - mid) / half);
    // The noise is stretched 3.5 times horizontally. Smooth between 0.28 and 0.72 then turns it
    // into a density.
    float n = Fbm(x / (scale * 3.5f), y / scale, seed, 5);
    return env * Smooth(0.28f, 0.72f, n);
  });
  PixelLayer(cr, w, h, iy0, iy1, [&](float x, float y) {
    // Density times alpha becomes the layer's alpha; the colour is the same everywhere.
    return Argb(c, d.Sample(x, y - float(iy0)) * float(alpha));
  });
}

void Mountains(cairo_t* cr, const MountainStyle& m, int w, int h) {
  // The crest height is computed once for each column, w + 1 of them in all. The highest crest
  // sets where the band starts, one row above the tallest peak.
  std::vector<float> crest(size_t(w) + 1);
  float top = float(h);
  for (int x = 0; x <= w; ++x) {
    crest[size_t(x)] = float(RidgeY(x, m.base, m.amp, m.freq, m.seed, true));
    top = std::min(top, crest[size_t(x)]);
  }
  // The band ends at m.bottom. A range left empty after clamping to the image skips drawing.
  const int y0 = std::max(0, int(top) - 1), y1 = std::min(h, int(m.bottom));
  if (y1 <= y0) return;
  // The noise frequency is four times the ridge frequency divided by texture, so larger texture
  // values give coarser rock.
  const float f = float(m.freq) * 4.0f / m.texture, cell = 2;
  Field rock(int(float(w) / cell) + 3, int(float(y1 - y0) / cell) + 3, cell);
  rock.Fill([&](float x, float ly) {
    float y = ly + float(y0);
    // Faces run down from the peaks: squeeze the noise vertically.
    return Ridged(x * f, y * f * 0.55f, m.seed + 11, 5);
  });
  PixelLayer(cr, w, h, y0, y1, [&](float x, float y) {
    float cy = crest[size_t(x)];
    // Coverage gives the crest an anti-aliased edge. With the crest at 100.3, row 100 gets 0.2,
    // row 101 gets full cover and row 99 gets nothing.
    float cover = Clamp01(y - cy + 0.5f);
    if (cover <= 0) return 0u;
    float ly = y - float(y0);
    float n = rock.Sample(x, ly), nx = rock.Sample(x + 3, ly);
    // The difference to the sample 3 px to the right is the slope. lightX and the factor 9 turn it
    // into lit or shaded, around 0.5 for flat rock.
    float face = Clamp01(0.5f + (nx - n) * m.lightX * 9.0f);
    // depth runs from 0 at the crest to 1 at m.bottom and drives the haze blend below.
    float depth = Clamp01((y - cy) / float(m.bottom - cy + 1));
    Col c = Lerp(m.rockDark, m.rockLit, face * 0.85f + n * 0.15f);
    if (m.snowline > 0) {
      // The snowline wanders up and down with slow noise, scaled by 70 px.
      float line = float(m.snowline) + (Noise(x * 0.03f, y * 0.01f, m.seed + 5) - 0.5f) * 70.0f;
      // Smooth gets its edges in falling order, so snow is on above the line and off below it,
      // across 28 px. The second factor keeps snow to ridges and lit faces, where n plus a quarter
      // of face is higher.
      float snow = Smooth(line + 14, line - 14, y) * Smooth(0.35f, 0.55f, n + 0.25f * face);
      c = Lerp(c, Lerp(m.snowShade, m.snowLit, face), snow);
    }
    // Haze mixes in from hazeTop at the crest to hazeBottom at depth 1.
    c = Lerp(c, m.haze, m.hazeTop + (m.hazeBottom - m.hazeTop) * depth);
    // cover is the only alpha, so every pixel inside the range is opaque.
    return Argb(c, cover);
  });
}

// The line starts 10 px left of the image and runs in 3 px steps up to kW + 12, so its ends lie
// outside the picture. It always uses the full kW width, whatever the caller's width.
void CrestLine(cairo_t* cr, double base, double amp, double freq, uint32_t seed, bool ridged) {
  cairo_move_to(cr, -10, RidgeY(-10, base, amp, freq, seed, ridged));
  for (double x = -7; x <= kW + 12; x += 3) cairo_line_to(cr, x, RidgeY(x, base, amp, freq, seed, ridged));
}

void Hill(cairo_t* cr, const HillStyle& s) {
  // The ridge shape is filled with noise texture first, then traced again for the clip.
  RidgePath(cr, s.base, s.amp, s.freq, s.seed);
  FillWith(cr, NoisePattern(s.a, s.b, s.texScale, s.seed + 1, 2.5f));
  cairo_save(cr);
  RidgePath(cr, s.base, s.amp, s.freq, s.seed);
  cairo_clip(cr);
  // Light on the crest: wide soft strokes, only their lower half shows.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Six strokes of falling width, each at a fifth of crestA, stack up on the crest, so light is
  // strongest right at the edge and fades downward. With crestA = 0.5, the 4 px next to the edge
  // lie under all six strokes at 0.1 each, for about 1 - 0.9^6 = 0.47.
  const double widths[6] = {110, 80, 56, 36, 20, 8};
  for (double lw : widths) {
    CrestLine(cr, s.base, s.amp, s.freq, s.seed);
    cairo_set_line_width(cr, lw);
    SetCol(cr, s.crest, s.crestA / 5);
    cairo_stroke(cr);
  }
  // The foot shading covers everything from the highest possible crest down. It fades from clear
  // at base - 0.3·amp to footA at footDepth below base.
  cairo_rectangle(cr, 0, s.base - s.amp, kW, kH);
  FillWith(cr, Linear(0, s.base - s.amp * 0.3, 0, s.base + s.footDepth, {{0, s.foot, 0}, {1, s.foot, s.footA}}));
  cairo_restore(cr);
}

void Stars(cairo_t* cr, Random& rnd, int count, double y1, double alpha, int w) {
  cairo_save(cr);
  AddOp(cr);
  for (int i = 0; i < count; ++i) {
    // Each star makes its draws in a fixed order (position, brightness, tint), so the same Random
    // state gives the same sky.
    double x = rnd.Uniform(0, w), y = rnd.Uniform(0, y1);
    // Cubing the uniform value makes most stars faint. About 21% have b above 0.5 and get a glow;
    // about 7% are above 0.8 and get the cross.
    double b = std::pow(rnd.Uniform(), 3.0);
    // Stars fade out over the lowest 45% of the band, from 0.55·y1 down to y1.
    double fade = 1 - Smooth(0.55f, 1.0f, float(y / y1));
    double a = alpha * (0.25 + 0.75 * b) * fade;
    Col tint = Lerp(C(0xBFD4FF), C(0xFFF2D0), float(rnd.Uniform()));
    if (b > 0.5) GlowDot(cr, x, y, 3 + 6 * b, tint, a * 0.5);
    cairo_arc(cr, x, y, 0.5 + 1.1 * b, 0, 2 * kPi);
    SetCol(cr, tint, a);
    cairo_fill(cr);
    if (b > 0.8) {
      // A few bright ones twinkle with four points.
      double r = 7 + 8 * b;
      cairo_set_line_width(cr, 1.0);
      for (int k = 0; k < 2; ++k) {
        // The two strokes are the vertical and horizontal arms. Each gradient is clear at both
        // tips and strongest at the star.
        double dx = k ? r : 0, dy = k ? 0 : r;
        cairo_move_to(cr, x - dx, y - dy);
        cairo_line_to(cr, x + dx, y + dy);
        cairo_pattern_t* p = Linear(x - dx, y - dy, x + dx, y + dy, {{0, tint, 0}, {0.5, tint, a * 0.8}, {1, tint, 0}});
        cairo_set_source(cr, p);
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
      }
    }
  }
  cairo_restore(cr);
}

void Moon(cairo_t* cr, double x, double y, double r, uint32_t seed) {
  cairo_save(cr);
  AddOp(cr);
  // Two glows, a wide blue one and a closer pale one, go under the disc with SCREEN.
  GlowDot(cr, x, y, r * 5.5, C(0x6F86C8), 0.35);
  GlowDot(cr, x, y, r * 2.2, C(0xCFDBFF), 0.35);
  cairo_restore(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  // The disc path is kept past this fill for the clip that follows.
  FillWith(cr, Radial(x - r * 0.3, y - r * 0.3, r * 1.5, {{0, C(0xFFFDF0)}, {0.6, C(0xF1EBD2)}, {1, C(0xC9C6B8)}}), true);
  cairo_save(cr);
  cairo_clip(cr);
  // The craters use a Random built from seed, so the moon's face neither depends on the caller's
  // random state nor advances it.
  Random rnd(seed);
  // Grey seas and a few craters.
  for (int i = 0; i < 14; ++i) {
    // Patches lie 0.1 to 0.8 radii from the centre, with radii of 0.08 to 0.3 r. The clip cuts off
    // any part that crosses the rim.
    double a = rnd.Uniform(0, 2 * kPi), d = rnd.Uniform(0.1, 0.8) * r, cr_ = r * rnd.Uniform(0.08, 0.3);
    double cx = x + std::cos(a) * d, cy = y + std::sin(a) * d;
    BlobPath(cr, cx, cy, cr_ * 1.3, cr_, 0.3, uint32_t(rnd.Next() & 0xFFFF));
    FillWith(cr, Radial(cx, cy, cr_ * 1.3, {{0, C(0xA8A498), 0.22}, {0.7, C(0xB0ACA0), 0.15}, {1, C(0xB0ACA0), 0}}));
  }
  cairo_restore(cr);
}

void Rays(cairo_t* cr, Random& rnd, double ox, double oy, double angle, double spread, int count, double length,
          const Col& c, double alpha, int w, int h) {
  // Soft anyway: drawn and blurred at half size, then laid on stretched.
  cairo_surface_t* layer = NewLayer(w / 2, h / 2);
  // The context is scaled by one half, so callers give rays in full-size image coordinates.
  cairo_t* l = cairo_create(layer);
  cairo_scale(l, 0.5, 0.5);
  for (int i = 0; i < count; ++i) {
    double a = angle + rnd.Uniform(-spread, spread);
    // half is the angular half-width, 0.012 to 0.045 rad, so a 400 px ray ends between about 10
    // and 36 px wide.
    double half = rnd.Uniform(0.012, 0.045);
    double len = length * rnd.Uniform(0.6, 1.1);
    cairo_move_to(l, ox, oy);
    cairo_line_to(l, ox + std::cos(a - half) * len, oy + std::sin(a - half) * len);
    cairo_line_to(l, ox + std::cos(a + half) * len, oy + std::sin(a + half) * len);
    cairo_close_path(l);
    double k = rnd.Uniform(0.4, 1.0);
    // Each ray fades from alpha·k at its origin to clear at its length; k varies the brightness
    // from ray to ray.
    FillWith(l, Radial(ox, oy, len, {{0, c, alpha * k}, {0.5, c, alpha * k * 0.5}, {1, c, 0}}));
  }
  cairo_destroy(l);
  // A blur of 5 at half size softens about as much as 10 px would at full size, for a quarter of
  // the pixels.
  BlurSurface(layer, 5);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  // The layer is painted back at double scale with bilinear filtering and under SCREEN, so rays
  // only lighten.
  cairo_scale(cr, 2, 2);
  cairo_set_source_surface(cr, layer, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(layer);
}

void Motes(cairo_t* cr, Random& rnd, int count, double x0, double y0, double x1, double y1, const Col& c,
           double rMin, double rMax, double alpha) {
  cairo_save(cr);
  AddOp(cr);
  for (int i = 0; i < count; ++i) {
    // Each mote is a wide glow at 4·r and 0.45 of its alpha, with a small core of 0.6·r whitened
    // by 60%.
    double x = rnd.Uniform(x0, x1), y = rnd.Uniform(y0, y1), r = rnd.Uniform(rMin, rMax);
    double a = alpha * rnd.Uniform(0.4, 1.0);
    GlowDot(cr, x, y, r * 4, c, a * 0.45);
    cairo_arc(cr, x, y, r * 0.6, 0, 2 * kPi);
    SetCol(cr, Lerp(c, {1, 1, 1}, 0.6f), a);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void Snowfall(cairo_t* cr, Random& rnd, int count, double alpha, int w, int h) {
  for (int i = 0; i < count; ++i) {
    double x = rnd.Uniform(0, w), y = rnd.Uniform(0, h);
    // size is a uniform value to the power 2.5, so most flakes are tiny; radii run from 0.8 to 5.3
    // px.
    double size = std::pow(rnd.Uniform(), 2.5);
    double r = 0.8 + size * 4.5;
    // Flakes above size 0.6 get a fixed, lower alpha of 0.45. Only smaller ones draw a random
    // alpha, so the number of draws per flake varies.
    double a = alpha * (size > 0.6 ? 0.45 : rnd.Uniform(0.5, 1.0));
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    FillWith(cr, Radial(x, y, r, {{0, C(0xFFFFFF), a}, {0.55, C(0xF4F8FF), a * 0.8}, {1, C(0xF4F8FF), 0}}));
  }
}

// Trees and plants -------------------------------------------------------------

void BlobPath(cairo_t* cr, double x, double y, double rx, double ry, double bump, uint32_t seed) {
  // The outline has 72 points. Its radius factor k comes from two noise octaves sampled around a
  // circle in noise space, so the last point meets the first without a seam. For noise between 0
  // and 1, k stays within 1 ± 1.5·bump.
  const int n = 72;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n;
    double ca = std::cos(a), sa = std::sin(a);
    double k = 1 + bump * (2 * Noise(float(ca * 2.2 + 10), float(sa * 2.2 + 10), seed) - 1) +
               bump * 0.5 * (2 * Noise(float(ca * 6 + 30), float(sa * 6 + 30), seed + 1) - 1);
    double px = x + ca * rx * k, py = y + sa * ry * k;
    if (i == 0)
      cairo_move_to(cr, px, py);
    else
      cairo_line_to(cr, px, py);
  }
  cairo_close_path(cr);
}

void Conifer(cairo_t* cr, Random& rnd, double x, double base, double h, double w, const Col& body, const Col& lit,
             double lightX, bool snow) {
  // The trunk is a rectangle twice trunkH tall rising from base; the tiers cover its upper half.
  const double trunkH = h * 0.09, top = base - h, bottom = base - trunkH;
  cairo_rectangle(cr, x - w * 0.04, base - trunkH * 2, w * 0.08, trunkH * 2);
  SetCol(cr, Lerp(body, C(0x2A1A10), 0.5f));
  cairo_fill(cr);
  // There is one tier per 16 px of height, kept between 5 and 16, so a 120 px tree gets 7.
  const int tiers = std::clamp(int(h / 16), 5, 16);
  const double span = bottom - top;
  const Col under = Scale(body, 0.62f), bright = Lerp(body, lit, 0.8f);
  // Lowest tier first: every tier above overlaps the one below.
  for (int k = tiers - 1; k >= 0; --k) {
    // Tiers are spaced evenly, from 10% of the span below the top down to the bottom. Each is 2.1
    // spacings tall, so every tier overlaps about half of the one below it.
    double t = double(k + 1) / tiers;
    double y = top + span * (0.1 + 0.9 * t);
    double tierH = span / tiers * 2.1;
    // The half-width grows with t^0.8 and is jittered by -15% to +12%.
    double hw = w * 0.5 * std::pow(t, 0.8) * rnd.Uniform(0.85, 1.12);
    // The top tier's apex is the tree top; each lower tier peaks one tier height above its own
    // bottom line.
    double apex = k == 0 ? top : y - tierH;
    double droop = tierH * 0.18;
    double skew = rnd.Uniform(-0.08, 0.08) * hw;
    // tier traces one layer: a curve down from the apex to the right tip, a zigzag bottom edge
    // back to the left tip with 4 + hw/12 jags, and a curve back up to the apex. scale narrows the
    // layer and lift raises its bottom edge; both are used for the snow cap.
    auto tier = [&](double scale, double lift) {
      double l = x - hw * scale + skew, r = x + hw * scale + skew;
      cairo_move_to(cr, x, apex);
      cairo_curve_to(cr, x + hw * 0.25 * scale, apex + tierH * 0.45, r - hw * 0.2 * scale, y - lift, r, y + droop - lift);
      const int jags = 4 + int(hw / 12);
      for (int j = 1; j <= jags; ++j) {
        double u = double(j) / (jags + 1);
        double jx = r + (l - r) * u;
        double jy = y - lift + ((j % 2) ? -tierH * 0.16 : tierH * 0.05) * scale + std::sin(u * 3.14) * tierH * 0.05;
        cairo_line_to(cr, jx, jy);
      }
      cairo_line_to(cr, l, y + droop - lift);
      cairo_curve_to(cr, l + hw * 0.2 * scale, y - lift, x - hw * 0.25 * scale, apex + tierH * 0.45, x, apex);
      cairo_close_path(cr);
    };
    tier(1.0, 0);
    // Lit flank, darker underside.
    FillWith(cr, Linear(x - hw * lightX, 0, x + hw * lightX, 0, {{0, under}, {0.5, body}, {1, bright}}), true);
    // A second fill on the same path lights the tier's top and darkens its underside.
    FillWith(cr, Linear(0, apex, 0, y + droop, {{0, lit, 0.18}, {0.6, body, 0}, {1, under, 0.55}}));
    // The top tier always carries snow and each other tier does with chance 0.8. For k = 0 the
    // random draw is skipped.
    if (snow && (k == 0 || rnd.Uniform() < 0.8)) {
      // Snow lies unevenly: some layers carry more than others.
      double keepSkew = skew;
      // The snow layer is pushed toward the light, narrowed to 55–90% and lifted by 16–32% of a
      // tier height, so green shows below it. skew is set back afterwards.
      skew += lightX * rnd.Uniform(0, 0.15) * hw;
      tier(rnd.Uniform(0.55, 0.9), tierH * rnd.Uniform(0.16, 0.32));
      skew = keepSkew;
      FillWith(cr, Linear(x - hw * lightX, 0, x + hw * lightX, 0, {{0, C(0xB4C2DE)}, {0.6, C(0xE8EEF8)}, {1, C(0xFFFFFF)}}));
    }
  }
}

namespace {
struct BlobSpot {
  double x, y, r;
  uint32_t seed;
};

void Foliage(cairo_t* cr, Random& rnd, double cx, double cy, double rw, double rh, int n, const TreeColours& c,
             double lightX) {
  std::vector<BlobSpot> spots;
  for (int i = 0; i < n; ++i) {
    // The square root of a uniform value spreads clumps evenly over the ellipse's area instead of
    // bunching them at its centre.
    double a = rnd.Uniform(0, 2 * kPi), d = std::sqrt(rnd.Uniform());
    double r = std::min(rw, rh) * rnd.Uniform(0.26, 0.42);
    // Clumps are pulled in by 0.7 of their radius, so they stay mostly inside the crown.
    spots.push_back({cx + std::cos(a) * d * (rw - r * 0.7), cy + std::sin(a) * d * (rh - r * 0.7), r,
                     uint32_t(rnd.Next() & 0xFFFF)});
  }
  // Top clumps first; lower ones hang in front of them.
  std::sort(spots.begin(), spots.end(), [](const BlobSpot& a, const BlobSpot& b) { return a.y < b.y; });
  // A first pass lays every clump down as a slightly larger dark blob. Each lit clump drawn over
  // it then keeps a dark edge where it meets the clumps behind.
  for (const BlobSpot& s : spots) {
    BlobPath(cr, s.x, s.y, s.r * 1.12, s.r * 1.05, 0.18, s.seed);
    SetCol(cr, c.dark);
    cairo_fill(cr);
  }
  for (const BlobSpot& s : spots) {
    double up = (cy - s.y) / rh, side = (s.x - cx) / rw * lightX;
    // facing grows with height above the crown centre and with position toward the light. A clump
    // at the top centre gets 0.45 + 0.45 = 0.9.
    double facing = Clamp01(float(0.45 + 0.45 * up + 0.3 * side));
    Col base = Lerp(c.dark, c.mid, float(0.35 + 0.55 * facing));
    Col hi = Lerp(c.mid, c.light, float(0.25 + 0.75 * facing));
    // The highlight centre sits up and toward the light within each clump.
    double lx = s.x + lightX * s.r * 0.35, ly = s.y - s.r * 0.45;
    BlobPath(cr, s.x, s.y - s.r * 0.08, s.r * 0.98, s.r * 0.9, 0.22, s.seed + 3);
    FillWith(cr, Radial(lx, ly, s.r * 1.5, {{0, hi}, {0.45, base}, {0.85, Lerp(base, c.dark, 0.5f)}, {1, c.dark}}));
    // Leaf flecks on the lit side of the clump.
    for (int k = 0; k < 7; ++k) {
      double a = -kPi / 2 + lightX * 0.6 + rnd.Uniform(-1.2, 1.2), d = s.r * rnd.Uniform(0.2, 0.8);
      double fx = s.x + std::cos(a) * d, fy = s.y - s.r * 0.08 + std::sin(a) * d * 0.9;
      cairo_save(cr);
      cairo_translate(cr, fx, fy);
      cairo_rotate(cr, rnd.Uniform(-0.8, 0.8));
      cairo_scale(cr, 1, 0.55);
      cairo_arc(cr, 0, 0, s.r * rnd.Uniform(0.08, 0.16), 0, 2 * kPi);
      cairo_restore(cr);
      SetCol(cr, Lerp(hi, c.light, 0.5f), 0.55 * facing + 0.15);
      cairo_fill(cr);
    }
  }
}
}  // namespace

void LeafyTree(cairo_t* cr, Random& rnd, double x, double base, double h, double crownW, double crownH,
               const TreeColours& c, double lightX) {
  // The trunk is 7% of the crown width but at least 3 px. joint, where the trunk meets the crown,
  // is a quarter crown height below the crown centre.
  const double cy = base - h + crownH * 0.5, tw = std::max(3.0, crownW * 0.07);
  const double joint = cy + crownH * 0.25;
  // The trunk outline flares to 1.9 trunk widths at the ground and narrows to 1.1 at the joint.
  cairo_move_to(cr, x - tw * 1.9, base);
  cairo_curve_to(cr, x - tw * 0.9, base - tw, x - tw * 0.8, base - (base - joint) * 0.5, x - tw * 0.55, joint);
  cairo_line_to(cr, x + tw * 0.55, joint);
  cairo_curve_to(cr, x + tw * 0.8, base - (base - joint) * 0.5, x + tw * 0.9, base - tw, x + tw * 1.9, base);
  cairo_close_path(cr);
  FillWith(cr, Linear(x - lightX * tw * 1.5, 0, x + lightX * tw * 1.5, 0, {{0, c.trunk}, {0.55, c.trunk}, {1, c.trunkLit}}));
  // Limbs into the crown.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Four limbs alternate left and right from around the joint toward the crown, which is drawn
  // afterwards and covers them.
  for (int i = 0; i < 4; ++i) {
    double side = (i % 2) ? 1 : -1;
    double sy = joint + rnd.Uniform(-0.1, 0.15) * crownH;
    cairo_move_to(cr, x, sy);
    cairo_curve_to(cr, x + side * crownW * 0.1, sy - crownH * 0.1, x + side * crownW * 0.22, sy - crownH * 0.2,
                   x + side * crownW * rnd.Uniform(0.25, 0.38), sy - crownH * rnd.Uniform(0.25, 0.4));
    cairo_set_line_width(cr, tw * rnd.Uniform(0.35, 0.6));
    SetCol(cr, c.trunk);
    cairo_stroke(cr);
  }
  // There is one clump per 14 px of crown width, kept between 8 and 40, so a 200 px crown gets 14.
  int n = std::clamp(int(crownW / 14), 8, 40);
  Foliage(cr, rnd, x, cy, crownW * 0.5, crownH * 0.5, n, c, lightX);
}

void Trunk(cairo_t* cr, Random& rnd, double x, double base, double top, double w, const Col& dark, const Col& lit,
           double lightX) {
  // The lean shifts the top sideways by up to 4% of the height.
  double lean = rnd.Uniform(-0.04, 0.04) * (base - top);
  cairo_move_to(cr, x - w * 0.95, base);
  // Each side flares out to 0.95·w at the ground, narrows to 0.5·w at 1.4·w up, and tapers to
  // 0.4·w at the top.
  cairo_curve_to(cr, x - w * 0.55, base - w * 0.6, x - w * 0.5, base - w, x - w * 0.5, base - w * 1.4);
  cairo_curve_to(cr, x - w * 0.5 + lean * 0.4, (base + top) / 2, x - w * 0.42 + lean * 0.8, top + 40, x - w * 0.4 + lean, top);
  cairo_line_to(cr, x + w * 0.4 + lean, top);
  cairo_curve_to(cr, x + w * 0.42 + lean * 0.8, top + 40, x + w * 0.5 + lean * 0.4, (base + top) / 2, x + w * 0.5,
                 base - w * 1.4);
  cairo_curve_to(cr, x + w * 0.5, base - w, x + w * 0.55, base - w * 0.6, x + w * 0.95, base);
  cairo_close_path(cr);
  FillWith(cr, Linear(x - w * 0.5 * lightX, 0, x + w * 0.5 * lightX,
                      0, {{0, Scale(dark, 0.7f)}, {0.45, dark}, {0.8, Lerp(dark, lit, 0.6f)}, {1, lit}}),
           true);
  cairo_save(cr);
  cairo_clip(cr);
  // Bark furrows.
  cairo_set_line_width(cr, std::max(1.0, w * 0.05));
  // int(w/5) + 3 furrows each climb from base in steps of 20–60 px until they pass top - 10,
  // drifting sideways as they go. The lean term grows with height, so the furrows follow the
  // trunk's lean, and the clip keeps them on the trunk.
  for (int i = 0; i < int(w / 5) + 3; ++i) {
    double fx = x + rnd.Uniform(-0.45, 0.45) * w;
    double y = base;
    cairo_move_to(cr, fx, y);
    while (y > top - 10) {
      y -= rnd.Uniform(20, 60);
      fx += rnd.Uniform(-0.04, 0.04) * w;
      cairo_line_to(cr, fx + lean * (base - y) / (base - top), y);
    }
    SetCol(cr, Scale(dark, 0.55f), rnd.Uniform(0.25, 0.5));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void Bush(cairo_t* cr, Random& rnd, double x, double base, double w, double h, const TreeColours& c, double lightX) {
  // A bush is foliage alone, with one clump per 16 px of width, kept between 5 and 24.
  Foliage(cr, rnd, x, base - h * 0.5, w * 0.5, h * 0.5, std::clamp(int(w / 16), 5, 24), c, lightX);
}

void Grass(cairo_t* cr, Random& rnd, double x0, double x1, double base, double h, int count, const Col& dark,
           const Col& light) {
  for (int i = 0; i < count; ++i) {
    // Blade heights vary from 45% to 120% of h, and the tip leans up to 45% of the blade height
    // either way.
    double bx = rnd.Uniform(x0, x1), bh = h * rnd.Uniform(0.45, 1.2), lean = rnd.Uniform(-0.45, 0.45) * bh;
    double bw = rnd.Uniform(1.2, 3.0) * std::max(0.6, h / 30);
    // Bases drop by up to 15% of h below base, so the blades do not stand on one straight line.
    double by = base + rnd.Uniform(0, h * 0.15);
    cairo_move_to(cr, bx - bw, by);
    cairo_curve_to(cr, bx - bw * 0.5, by - bh * 0.5, bx + lean * 0.4, by - bh * 0.8, bx + lean, by - bh);
    cairo_curve_to(cr, bx + lean * 0.4 + bw * 0.3, by - bh * 0.75, bx + bw * 0.5, by - bh * 0.45, bx + bw, by);
    cairo_close_path(cr);
    SetCol(cr, Lerp(dark, light, float(rnd.Uniform())));
    cairo_fill(cr);
  }
}

void Flowers(cairo_t* cr, Random& rnd, double x0, double x1, double y0, double y1, int count,
             std::initializer_list<Col> colours, double size) {
  std::vector<Col> cs(colours);
  for (int i = 0; i < count; ++i) {
    double x = rnd.Uniform(x0, x1), y = rnd.Uniform(y0, y1);
    // Flowers toward y1 are larger: the factor runs from 0.5 at y0 to 1.2 at y1 and then varies by
    // 0.7–1.2.
    double s = size * (0.5 + 0.7 * (y - y0) / std::max(1.0, y1 - y0)) * rnd.Uniform(0.7, 1.2);
    const Col& c = cs[size_t(rnd.Int(0, int(cs.size()) - 1))];
    // A flower below 2.2 px is a single dot, and such flowers skip the turn draw.
    if (s < 2.2) {
      cairo_arc(cr, x, y, s, 0, 2 * kPi);
      SetCol(cr, c);
      cairo_fill(cr);
      continue;
    }
    double turn = rnd.Uniform(0, 2 * kPi);
    for (int k = 0; k < 5; ++k) {
      double a = turn + 2 * kPi * k / 5;
      // Five petals sit on a ring squashed to 0.45 vertically against 0.6 across; the second petal
      // is lightened by 30%.
      cairo_arc(cr, x + std::cos(a) * s * 0.6, y + std::sin(a) * s * 0.45, s * 0.5, 0, 2 * kPi);
      SetCol(cr, Lerp(c, {1, 1, 1}, k == 1 ? 0.3f : 0.0f));
      cairo_fill(cr);
    }
    cairo_arc(cr, x, y, s * 0.32, 0, 2 * kPi);
    SetCol(cr, C(0xF7D24A));
    cairo_fill(cr);
  }
}

void Reed(cairo_t* cr, Random& rnd, double x, double base, double h, double lean, const Col& c, const Col& rim,
          bool cattail) {
  // (tx, ty) is the stem tip, offset lean px to the side of the base.
  const double tx = x + lean, ty = base - h;
  auto blade = [&](double sx, double ex, double ey, double w) {
    cairo_move_to(cr, sx - w, base);
    cairo_curve_to(cr, sx - w * 0.6, base - (base - ey) * 0.5, (sx + ex) / 2, ey + (base - ey) * 0.1, ex, ey);
    cairo_curve_to(cr, (sx + ex) / 2 + w * 0.3, ey + (base - ey) * 0.12, sx + w * 0.6, base - (base - ey) * 0.45,
                   sx + w, base);
    cairo_close_path(cr);
  };
  // Leaves first, then the stem with its head.
  for (int i = 0; i < 2; ++i) {
    double side = i ? 1 : -1;
    // Each leaf reaches 45–80% of the stem height and leans out to its own side.
    blade(x, x + side * h * rnd.Uniform(0.12, 0.3) + lean * 0.5, base - h * rnd.Uniform(0.45, 0.8), h * 0.018 + 1.2);
    SetCol(cr, Lerp(c, rim, float(rnd.Uniform(0, 0.25))));
    cairo_fill(cr);
  }
  cairo_move_to(cr, x, base);
  cairo_curve_to(cr, x, base - h * 0.4, tx - lean * 0.3, ty + h * 0.2, tx, ty);
  cairo_set_line_width(cr, std::max(1.2, h * 0.012));
  SetCol(cr, c);
  cairo_stroke(cr);
  if (cattail) {
    // The cattail head hangs 16% of the height below the tip and is 13% of it long. Its half-width
    // is at least 2.5 px, and it is turned by 80% of the stem's lean angle.
    double hx = tx - lean * 0.05, hy = ty + h * 0.16, hl = h * 0.13, hw = std::max(2.5, h * 0.028);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, std::atan2(lean, h) * 0.8);
    RoundedRect(cr, -hw, -hl / 2, 2 * hw, hl, hw);
    FillWith(cr, Linear(-hw, 0, hw, 0, {{0, Lerp(C(0x4A2A18), c, 0.5f)}, {0.6, C(0x5A3420)}, {1, rim}}));
    cairo_restore(cr);
  }
}

// The stem runs from (x, y) through (mx, my) to (ex, ey). The control point is lifted by 0.12·len
// and the end drops 0.25·len below the straight line, so the frond arches and then droops.
void Fern(cairo_t* cr, Random& rnd, double x, double y, double len, double angle, const Col& dark, const Col& light) {
  // Stem: a quadratic curve that droops under its weight.
  double ex = x + std::cos(angle) * len, ey = y + std::sin(angle) * len + len * 0.25;
  double mx = x + std::cos(angle) * len * 0.5, my = y + std::sin(angle) * len * 0.5 - len * 0.12;
  auto at = [&](double t, double& px, double& py) {
    double u = 1 - t;
    px = u * u * x + 2 * u * t * mx + t * t * ex;
    py = u * u * y + 2 * u * t * my + t * t * ey;
  };
  const int n = 16;
  // There are 15 leaflet pairs, at t = 1/16 to 15/16. Each pair's direction comes from a point
  // 0.02 further along the stem.
  for (int i = 1; i < n; ++i) {
    double t = double(i) / n, px, py, qx, qy;
    at(t, px, py);
    at(std::min(1.0, t + 0.02), qx, qy);
    double dir = std::atan2(qy - py, qx - px);
    // Leaflets are longest around the middle and shorter at both ends; the factor (1.1 - 0.6t)
    // makes those near the tip smaller still.
    double ll = len * 0.32 * std::sin(kPi * (0.15 + 0.85 * t)) * (1.1 - t * 0.6);
    for (int side = -1; side <= 1; side += 2) {
      double a = dir + side * 1.05;
      double lx = px + std::cos(a) * ll, ly = py + std::sin(a) * ll + ll * 0.15;
      double nx = -std::sin(a), ny = std::cos(a), lw = ll * 0.18;
      cairo_move_to(cr, px, py);
      cairo_curve_to(cr, px + std::cos(a) * ll * 0.4 + nx * lw, py + std::sin(a) * ll * 0.4 + ny * lw,
                     lx + nx * lw * 0.3, ly + ny * lw * 0.3, lx, ly);
      cairo_curve_to(cr, lx - nx * lw * 0.3, ly - ny * lw * 0.3, px + std::cos(a) * ll * 0.4 - nx * lw,
                     py + std::sin(a) * ll * 0.4 - ny * lw, px, py);
      // The leaflet on the positive side is coloured lighter (0.3–0.9 toward light) than the one
      // on the other side (0–0.5).
      SetCol(cr, Lerp(dark, light, float(side > 0 ? 0.3 + 0.6 * rnd.Uniform() : 0.5 * rnd.Uniform())));
      cairo_fill(cr);
    }
  }
  // The stem is stroked last, over the leaflet bases.
  cairo_move_to(cr, x, y);
  cairo_curve_to(cr, mx, my, mx, my, ex, ey);
  cairo_set_line_width(cr, std::max(1.0, len * 0.015));
  SetCol(cr, dark);
  cairo_stroke(cr);
}

void Mushroom(cairo_t* cr, double x, double base, double s, const Col& cap, bool glow) {
  if (glow) {
    cairo_save(cr);
    AddOp(cr);
    GlowDot(cr, x, base - s * 0.6, s * 2.2, cap, 0.45);
    cairo_restore(cr);
  }
  // The stem comes first, so the cap drawn after it covers its top.
  RoundedRect(cr, x - s * 0.13, base - s * 0.62, s * 0.26, s * 0.64, s * 0.1);
  FillWith(cr, Linear(x - s * 0.13, 0, x + s * 0.13, 0, {{0, C(0xB8AC90)}, {0.5, C(0xF2EAD6)}, {1, C(0xC8BCA0)}}));
  double cy = base - s * 0.58;
  cairo_save(cr);
  cairo_translate(cr, x, cy);
  // The cap is the upper half of a unit circle (pi to 2pi with y down), closed by a shallow curve
  // underneath. It is scaled to a half-width of 0.5·s and a height of 0.38·s, and the path keeps
  // that shape after the restore.
  cairo_scale(cr, s * 0.5, s * 0.38);
  cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
  cairo_curve_to(cr, 0.7, 0.15, -0.7, 0.15, -1, 0);
  cairo_restore(cr);
  FillWith(cr, Radial(x - s * 0.15, cy - s * 0.25, s * 0.6,
                      {{0, Lerp(cap, {1, 1, 1}, glow ? 0.6f : 0.35f)}, {0.5, cap}, {1, Scale(cap, 0.55f)}}));
  // Only caps without glow get the five white spots, at fixed positions in units of s.
  if (!glow) {
    const double dots[5][3] = {{-0.25, -0.18, 0.07}, {0.1, -0.28, 0.06}, {0.3, -0.1, 0.05}, {-0.05, -0.08, 0.045}, {-0.38, -0.04, 0.04}};
    for (const auto& d : dots) {
      cairo_arc(cr, x + d[0] * s, cy + d[1] * s, d[2] * s, 0, 2 * kPi);
      SetCol(cr, C(0xFFF8EC), 0.92);
      cairo_fill(cr);
    }
  }
}

// path is called every time the shape is needed, for the clip and for each rim stroke, since each
// use consumes the path.
void Crag(cairo_t* cr, Random& rnd, const std::function<void(cairo_t*)>& path, uint32_t seed, const Col& dark,
          const Col& lit, double lightX, double x0, double y0, double x1, double y1) {
  cairo_save(cr);
  path(cr);
  cairo_clip(cr);
  // Faceted rock: a jittered grid over a tall noise relief, each triangle
  // shaded by how it faces the light.
  const double step = 36;
  // The grid has one point per 36 px plus spare rows and columns, with coordinates starting one
  // step before x0 and y0, so the jittered points still cover the whole box.
  const int nx = int((x1 - x0) / step) + 3, ny = int((y1 - y0) / step) + 3;
  std::vector<double> px(size_t(nx * ny)), py(px.size()), pz(px.size());
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      size_t k = size_t(j * nx + i);
      px[k] = x0 + (i - 1) * step + rnd.Uniform(-0.35, 0.35) * step;
      py[k] = y0 + (j - 1) * step + rnd.Uniform(-0.35, 0.35) * step;
      // Height mixes a broad fBm scaled to 150 with finer noise scaled to 30. y is sampled at less
      // than half the frequency of x, so the relief runs in tall vertical features.
      pz[k] = Fbm(float(px[k] * 0.011), float(py[k] * 0.005), seed, 4) * 150.0 +
              Noise(float(px[k] * 0.05), float(py[k] * 0.03), seed + 3) * 30.0;
    }
  // The light comes from above, from the side lightX points to, and toward the viewer, and the
  // vector is normalised. With lightX = 1, (0.65, -0.55, 0.55) has a length of about 1.014.
  double lx = lightX * 0.65, ly = -0.55, lz = 0.55;
  const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
  lx /= ll;
  ly /= ll;
  lz /= ll;
  auto tri = [&](size_t a, size_t b, size_t c) {
    double ux = px[b] - px[a], uy = py[b] - py[a], uz = pz[b] - pz[a];
    double vx = px[c] - px[a], vy = py[c] - py[a], vz = pz[c] - pz[a];
    double nx_ = uy * vz - uz * vy, ny_ = uz * vx - ux * vz, nz_ = ux * vy - uy * vx;
    // The normal's length takes the sign of its z part, so every facet counts as facing the viewer
    // whatever its winding. The 1e-9 avoids dividing by zero on a degenerate triangle.
    double nl = std::sqrt(nx_ * nx_ + ny_ * ny_ + nz_ * nz_) + 1e-9;
    if (nz_ < 0) nl = -nl;
    // With lightX = 1, a flat facet has normal (0, 0, 1) and shade 0.543, so it blends 0.08 + 0.92
    // · 0.543^1.5 ≈ 0.45 of the way to lit.
    double shade = std::max(0.0, (nx_ * lx + ny_ * ly + nz_ * lz) / nl);
    double cy = (py[a] + py[b] + py[c]) / 3;
    double low = Clamp01(float((cy - y0) / (y1 - y0 + 1)));
    Col col = Lerp(Scale(dark, 0.8f), lit, float(0.08 + 0.92 * std::pow(shade, 1.5)));
    // Facets low in the box are darkened by up to 35%.
    col = Lerp(col, Scale(dark, 0.7f), float(low * 0.35));
    cairo_move_to(cr, px[a], py[a]);
    cairo_line_to(cr, px[b], py[b]);
    cairo_line_to(cr, px[c], py[c]);
    cairo_close_path(cr);
    SetCol(cr, col);
    cairo_fill_preserve(cr);
    // Stroking each facet in its own colour closes the hairline gaps that anti-aliasing leaves
    // between neighbours.
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  };
  for (int j = 0; j + 1 < ny; ++j)
    for (int i = 0; i + 1 < nx; ++i) {
      // Each grid cell is split along its a–d diagonal into two triangles.
      size_t a = size_t(j * nx + i), b = a + 1, c = a + size_t(nx), d = c + 1;
      tri(a, b, d);
      tri(a, d, c);
    }
  // Cracks along the strata.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // There is one crack per 40 px of height; each is 30–90 px long with a tilt of at most 0.3.
  for (int i = 0; i < int((y1 - y0) / 40); ++i) {
    double ly0 = rnd.Uniform(y0, y1), lx0 = rnd.Uniform(x0, x1), len = rnd.Uniform(30, 90);
    double tilt = rnd.Uniform(-0.3, 0.3);
    cairo_move_to(cr, lx0, ly0);
    cairo_curve_to(cr, lx0 + len * 0.3, ly0 + tilt * len * 0.3 + 3, lx0 + len * 0.7, ly0 + tilt * len * 0.7 - 3,
                   lx0 + len, ly0 + tilt * len);
    cairo_set_line_width(cr, rnd.Uniform(1.2, 2.5));
    SetCol(cr, Scale(dark, 0.4f), 0.5);
    cairo_stroke(cr);
  }
  // Three faint strokes of the outline, kept inside by the clip, light the rim from within.
  for (double lw : {36.0, 16.0, 5.0}) {
    path(cr);
    cairo_set_line_width(cr, lw);
    SetCol(cr, lit, 0.1);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Four strokes of falling width, each at a quarter of alpha, build a glow along the inside of the
// shape; the clip hides their outer halves. Right at the edge all four overlap, giving about 1 -
// (1 - alpha/4)^4.
void InnerRim(cairo_t* cr, const std::function<void(cairo_t*)>& path, const Col& c, double alpha) {
  cairo_save(cr);
  path(cr);
  cairo_clip(cr);
  for (double lw : {48.0, 26.0, 12.0, 4.0}) {
    path(cr);
    cairo_set_line_width(cr, lw);
    SetCol(cr, c, alpha / 4);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void Rock(cairo_t* cr, Random& rnd, double x, double base, double w, double h, const Col& dark, const Col& light,
          double lightX, bool moss) {
  cairo_save(cr);
  // The clip box ends 1 px below base, so the blob centred on base shows only its upper half and
  // the rock sits on the ground.
  cairo_rectangle(cr, x - w, base - h * 2, w * 2, h * 2 + 1);
  cairo_clip(cr);
  // The blob's seed is one draw from rnd, masked to 16 bits; the moss reuses it plus 5.
  uint32_t seed = uint32_t(rnd.Next() & 0xFFFF);
  BlobPath(cr, x, base, w * 0.5, h, 0.12, seed);
  FillWith(cr, Linear(x + lightX * w * 0.4, base - h, x - lightX * w * 0.3, base, {{0, light}, {0.55, Lerp(dark, light, 0.5f)}, {1, dark}}), true);
  if (moss) {
    // Clipping to the rock's own path, kept by the fill above, holds the moss on the rock.
    cairo_clip(cr);
    BlobPath(cr, x - lightX * w * 0.05, base - h * 0.95, w * 0.45, h * 0.45, 0.3, seed + 5);
    FillWith(cr, Linear(0, base - h * 1.4, 0, base - h * 0.4, {{0, C(0x9CC054)}, {1, C(0x3F6A24)}}));
  }
  cairo_restore(cr);
}

// Buildings ------------------------------------------------------------------

void House(cairo_t* cr, Random& rnd, double x, double base, double w, double h, const Col& wall, const Col& roof,
           double lightX, bool litWindows) {
  // rh is the roof height, 70–95% of the wall height; ov is how far the roof overhangs each wall.
  const double left = x - w / 2, top = base - h, rh = h * rnd.Uniform(0.7, 0.95), ov = w * 0.08;
  // Chimney behind the roof.
  double chx = x + w * rnd.Uniform(0.12, 0.3) * (rnd.Uniform() < 0.5 ? -1 : 1);
  // The chimney is drawn first so that the roof covers its lower part; its side is chosen at
  // random.
  cairo_rectangle(cr, chx - w * 0.05, top - rh * 0.85, w * 0.1, rh * 0.7);
  SetCol(cr, Lerp(C(0x7A5A4A), wall, 0.2f));
  cairo_fill(cr);
  cairo_rectangle(cr, left, top, w, h);
  // The wall side toward the light is lightened by 15% and the far side darkened to 80%; lightX <
  // 0 means light from the left.
  FillWith(cr, Linear(left, 0, left + w, 0, {{0, lightX < 0 ? Lerp(wall, {1, 1, 1}, 0.15f) : Scale(wall, 0.8f)},
                                           {1, lightX < 0 ? Scale(wall, 0.8f) : Lerp(wall, {1, 1, 1}, 0.15f)}}));
  // Timber frame.
  cairo_set_line_width(cr, std::max(1.0, w * 0.035));
  // A single stroke draws the frame: the outline, a beam at 45% of the height, and two braces from
  // the top corners.
  SetCol(cr, C(0x5A3A22), 0.85);
  cairo_rectangle(cr, left, top, w, h);
  cairo_move_to(cr, left, top + h * 0.45);
  cairo_line_to(cr, left + w, top + h * 0.45);
  cairo_move_to(cr, left, top);
  cairo_line_to(cr, left + w * 0.3, top + h * 0.45);
  cairo_move_to(cr, left + w, top);
  cairo_line_to(cr, left + w * 0.7, top + h * 0.45);
  cairo_stroke(cr);
  // Roof with its shaded side.
  cairo_move_to(cr, left - ov, top + ov * 0.3);
  cairo_line_to(cr, x, top - rh);
  cairo_line_to(cr, left + w + ov, top + ov * 0.3);
  cairo_close_path(cr);
  SetCol(cr, roof);
  cairo_fill(cr);
  cairo_move_to(cr, x, top - rh);
  // The shaded half is the roof side away from the light.
  cairo_line_to(cr, lightX < 0 ? left + w + ov : left - ov, top + ov * 0.3);
  cairo_line_to(cr, x, top + ov * 0.3);
  cairo_close_path(cr);
  SetCol(cr, Scale(roof, 0.72f));
  cairo_fill(cr);
  // Tile rows.
  cairo_set_line_width(cr, std::max(0.6, w * 0.015));
  // Three tile lines sit a quarter, half and three quarters of the way down, each as wide as the
  // roof at that height.
  for (int i = 1; i < 4; ++i) {
    double t = i / 4.0;
    cairo_move_to(cr, x - (w / 2 + ov) * t, top - rh + (rh + ov * 0.3) * t);
    cairo_line_to(cr, x + (w / 2 + ov) * t, top - rh + (rh + ov * 0.3) * t);
  }
  SetCol(cr, Scale(roof, 0.55f), 0.5);
  cairo_stroke(cr);
  // Door and windows.
  Col glass = litWindows ? C(0xFFD66B) : C(0x3A4A5A);
  // The door is 42% of the wall height. The windows sit on either side, 0.3·w from the middle, and
  // glow when litWindows is set.
  RoundedRect(cr, x - w * 0.09, base - h * 0.42, w * 0.18, h * 0.42, w * 0.06);
  SetCol(cr, C(0x4A2C18));
  cairo_fill(cr);
  for (int side = -1; side <= 1; side += 2) {
    double wx = x + side * w * 0.3;
    cairo_rectangle(cr, wx - w * 0.08, base - h * 0.78, w * 0.16, h * 0.22);
    SetCol(cr, glass);
    cairo_fill(cr);
    if (litWindows) GlowDot(cr, wx, base - h * 0.67, w * 0.35, C(0xFFC860), 0.35);
    cairo_set_line_width(cr, std::max(0.6, w * 0.02));
    cairo_move_to(cr, wx, base - h * 0.78);
    cairo_line_to(cr, wx, base - h * 0.56);
    SetCol(cr, C(0x5A3A22));
    cairo_stroke(cr);
  }
}

void ChurchTower(cairo_t* cr, double x, double base, double w, double h, const Col& wall, const Col& roof,
                 double lightX) {
  const double top = base - h;
  cairo_rectangle(cr, x - w / 2, top, w, h);
  FillWith(cr, Linear(x - w / 2, 0, x + w / 2, 0, {{0, lightX < 0 ? Lerp(wall, {1, 1, 1}, 0.2f) : Scale(wall, 0.78f)},
                                                  {1, lightX < 0 ? Scale(wall, 0.78f) : Lerp(wall, {1, 1, 1}, 0.2f)}}));
  // Spire.
  cairo_move_to(cr, x - w * 0.62, top);
  // The spire is 0.9·h tall, and its shaded half faces away from the light.
  cairo_line_to(cr, x, top - h * 0.9);
  cairo_line_to(cr, x + w * 0.62, top);
  cairo_close_path(cr);
  SetCol(cr, roof);
  cairo_fill(cr);
  cairo_move_to(cr, x, top - h * 0.9);
  cairo_line_to(cr, x + (lightX < 0 ? 1 : -1) * w * 0.62, top);
  cairo_line_to(cr, x, top);
  cairo_close_path(cr);
  SetCol(cr, Scale(roof, 0.7f));
  cairo_fill(cr);
  // Cross, bell window and clock.
  cairo_set_line_width(cr, std::max(1.0, w * 0.08));
  // The cross rises from the spire tip to 1.08·h above the tower top.
  cairo_move_to(cr, x, top - h * 0.9);
  cairo_line_to(cr, x, top - h * 1.08);
  cairo_move_to(cr, x - w * 0.15, top - h * 1.02);
  cairo_line_to(cr, x + w * 0.15, top - h * 1.02);
  SetCol(cr, C(0xD9A83A));
  cairo_stroke(cr);
  // A bell-window arch sits near the top, with a clock of radius 0.2·w at 48% of the height.
  GothicArchPath(cr, x, top + h * 0.12, w * 0.4, h * 0.22);
  SetCol(cr, C(0x2E2A30));
  cairo_fill(cr);
  cairo_arc(cr, x, top + h * 0.48, w * 0.2, 0, 2 * kPi);
  SetCol(cr, C(0xF2E6C8));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, std::max(0.8, w * 0.04));
  SetCol(cr, C(0x8A6A3A));
  cairo_stroke(cr);
}

void Windmill(cairo_t* cr, double x, double base, double s, const Col& wall, const Col& roof, const Col& sail,
              double turn) {
  // All sizes scale with s: 110·s tall, 34·s wide at the base and 22·s at the top.
  const double h = 110 * s, bw = 34 * s, tw = 22 * s, top = base - h;
  cairo_move_to(cr, x - bw / 2, base);
  cairo_line_to(cr, x - tw / 2, top);
  cairo_line_to(cr, x + tw / 2, top);
  cairo_line_to(cr, x + bw / 2, base);
  cairo_close_path(cr);
  FillWith(cr, Linear(x - bw / 2, 0, x + bw / 2, 0, {{0, Lerp(wall, {1, 1, 1}, 0.2f)}, {0.6, wall}, {1, Scale(wall, 0.7f)}}));
  RoundedRect(cr, x - 5 * s, base - 18 * s, 10 * s, 18 * s, 4 * s);
  SetCol(cr, C(0x4A2C18));
  cairo_fill(cr);
  cairo_rectangle(cr, x - 3.5 * s, top + 28 * s, 7 * s, 9 * s);
  SetCol(cr, C(0x3A3040));
  cairo_fill(cr);
  cairo_move_to(cr, x - tw * 0.75, top + 2 * s);
  cairo_curve_to(cr, x - tw * 0.6, top - 16 * s, x + tw * 0.6, top - 16 * s, x + tw * 0.75, top + 2 * s);
  cairo_close_path(cr);
  SetCol(cr, roof);
  cairo_fill(cr);
  // Sails: four lattice blades round the hub.
  const double hubY = top - 2 * s, len = 62 * s, sw = 11 * s;
  // The sails are a quarter turn apart, starting from turn. Each is a spar from 6·s out to 6·s +
  // len, with a lattice sail 11·s wide on the same side of every spar, so together they form a
  // pinwheel.
  for (int k = 0; k < 4; ++k) {
    double a = turn + k * kPi / 2;
    cairo_save(cr);
    cairo_translate(cr, x, hubY);
    cairo_rotate(cr, a);
    cairo_rectangle(cr, 6 * s, -1.2 * s, len, 2.4 * s);
    SetCol(cr, C(0x5A3A22));
    cairo_fill(cr);
    cairo_rectangle(cr, 12 * s, 1.2 * s, len - 8 * s, sw);
    SetCol(cr, sail, 0.92);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.9 * s);
    SetCol(cr, C(0x5A3A22), 0.8);
    // Six laths are evenly spaced, and the sail's outline goes into the same stroke.
    for (int i = 0; i <= 5; ++i) {
      double lx = 12 * s + (len - 8 * s) * i / 5;
      cairo_move_to(cr, lx, 1.2 * s);
      cairo_line_to(cr, lx, 1.2 * s + sw);
    }
    cairo_rectangle(cr, 12 * s, 1.2 * s, len - 8 * s, sw);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  cairo_arc(cr, x, hubY, 3.5 * s, 0, 2 * kPi);
  SetCol(cr, C(0x3A2414));
  cairo_fill(cr);
}

namespace {
// A round tower: shaded body, crenellated or roofed top, arched windows.
void Tower(cairo_t* cr, double x, double base, double w, double h, double roofH, const CastleColours& c, double s) {
  // w and h size the tower body. roofH above zero gives a curved roof with a pennant; zero or less
  // gives battlements. All other sizes scale with s.
  const double top = base - h;
  cairo_rectangle(cr, x - w / 2, top, w, h);
  FillWith(cr, Linear(x - w / 2, 0, x + w / 2, 0,
                      {{0, Lerp(c.wall, {1, 1, 1}, 0.12f)}, {0.35, c.wall}, {0.8, c.shade}, {1, Scale(c.shade, 0.85f)}}));
  // Stone courses.
  cairo_set_line_width(cr, 0.7 * s);
  // Stone courses run every 14·s from the top down.
  for (double y = top + 14 * s; y < base; y += 14 * s) {
    cairo_move_to(cr, x - w / 2, y);
    cairo_line_to(cr, x + w / 2, y);
  }
  SetCol(cr, Scale(c.shade, 0.8f), 0.3);
  cairo_stroke(cr);
  // Corbelled rim under the roof.
  cairo_rectangle(cr, x - w * 0.6, top - 6 * s, w * 1.2, 8 * s);
  FillWith(cr, Linear(x - w * 0.6, 0, x + w * 0.6, 0, {{0, Lerp(c.wall, {1, 1, 1}, 0.15f)}, {0.8, c.shade}}));
  if (roofH > 0) {
    cairo_move_to(cr, x - w * 0.68, top - 5 * s);
    cairo_curve_to(cr, x - w * 0.4, top - roofH * 0.4, x - w * 0.1, top - roofH * 0.8, x, top - roofH);
    cairo_curve_to(cr, x + w * 0.1, top - roofH * 0.8, x + w * 0.4, top - roofH * 0.4, x + w * 0.68, top - 5 * s);
    cairo_close_path(cr);
    FillWith(cr, Linear(x - w * 0.68, 0, x + w * 0.68, 0,
                        {{0, Lerp(c.roof, {1, 1, 1}, 0.18f)}, {0.4, c.roof}, {1, c.roofShade}}));
    // Pennant.
    cairo_set_line_width(cr, 1.2 * s);
    cairo_move_to(cr, x, top - roofH);
    cairo_line_to(cr, x, top - roofH - 18 * s);
    SetCol(cr, C(0x3A2A20));
    cairo_stroke(cr);
    cairo_move_to(cr, x, top - roofH - 18 * s);
    cairo_curve_to(cr, x + 8 * s, top - roofH - 19 * s, x + 12 * s, top - roofH - 13 * s, x + 20 * s, top - roofH - 14 * s);
    cairo_line_to(cr, x, top - roofH - 10 * s);
    cairo_close_path(cr);
    SetCol(cr, C(0xC8303A));
    cairo_fill(cr);
  } else {
    // Merlons start at -0.6·w and step by 0.3·w; the bound stops before 0.6·w, which leaves four.
    for (double bx = x - w * 0.6; bx < x + w * 0.6 - 1; bx += w * 0.3) {
      cairo_rectangle(cr, bx, top - 14 * s, w * 0.17, 9 * s);
    }
    SetCol(cr, c.wall);
    cairo_fill(cr);
  }
  // Windows.
  for (double wy = top + 22 * s; wy < base - 30 * s; wy += 46 * s) {
    // Windows repeat every 46·s, from 22·s below the top down to 30·s above the base. A windowGlow
    // above zero warms them toward amber and adds a SCREEN glow.
    GothicArchPath(cr, x - w * 0.06, wy, w * 0.2, 16 * s);
    if (c.windowGlow > 0) {
      SetCol(cr, Lerp(c.window, C(0xFFD27A), float(c.windowGlow)));
      cairo_fill(cr);
      cairo_save(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
      GlowDot(cr, x - w * 0.06, wy + 9 * s, 14 * s, C(0xFFB040), 0.35 * c.windowGlow);
      cairo_restore(cr);
    } else {
      SetCol(cr, c.window);
      cairo_fill(cr);
    }
  }
}
}  // namespace

// Parts are drawn back to front so nearer ones cover farther ones: two back towers standing 40·s
// above base behind the wall, the keep with its spire tower, the curtain wall and gate, then the
// two front towers. The whole castle spans about 182·s on either side of cx.
void Castle(cairo_t* cr, double cx, double base, double s, const CastleColours& c) {
  // Back row: the inner towers and the keep with its spire.
  Tower(cr, cx - 78 * s, base - 40 * s, 40 * s, 190 * s, 86 * s, c, s);
  Tower(cr, cx + 82 * s, base - 40 * s, 38 * s, 170 * s, 80 * s, c, s);
  // Keep.
  const double kw = 96 * s, kTop = base - 250 * s;
  // The keep is 96·s wide and 250·s tall, with battlements kw/12 wide every kw/7.
  cairo_rectangle(cr, cx - kw / 2, kTop, kw, 250 * s);
  FillWith(cr, Linear(cx - kw / 2, 0, cx + kw / 2, 0, {{0, Lerp(c.wall, {1, 1, 1}, 0.1f)}, {0.5, c.wall}, {1, c.shade}}));
  for (double bx = cx - kw / 2; bx < cx + kw / 2 - 1; bx += kw / 7) cairo_rectangle(cr, bx, kTop - 10 * s, kw / 12, 10 * s);
  SetCol(cr, c.wall);
  cairo_fill(cr);
  // The spire tower stands on the keep, its foot 10·s below the keep's top edge.
  Tower(cr, cx, kTop + 10 * s, 40 * s, 110 * s, 120 * s, c, s);
  // Tall keep windows.
  for (int i = -1; i <= 1; ++i) {
    GothicArchPath(cr, cx + i * 26 * s, kTop + 40 * s, 12 * s, 34 * s);
    SetCol(cr, c.windowGlow > 0 ? Lerp(c.window, C(0xFFD27A), float(c.windowGlow)) : c.window);
    cairo_fill(cr);
  }
  // Curtain wall with battlements and the gate.
  const double wallTop = base - 80 * s;
  // The wall is 300·s wide and 80·s tall; the front towers at ±158·s overlap its ends at ±150·s.
  cairo_rectangle(cr, cx - 150 * s, wallTop, 300 * s, 80 * s);
  FillWith(cr, Linear(0, wallTop, 0, base, {{0, Lerp(c.wall, {1, 1, 1}, 0.08f)}, {1, c.shade}}));
  for (double bx = cx - 150 * s; bx < cx + 150 * s - 1; bx += 16 * s) cairo_rectangle(cr, bx, wallTop - 10 * s, 9 * s, 10 * s);
  SetCol(cr, c.wall);
  cairo_fill(cr);
  cairo_set_line_width(cr, 0.7 * s);
  for (double y = wallTop + 13 * s; y < base; y += 13 * s) {
    cairo_move_to(cr, cx - 150 * s, y);
    cairo_line_to(cr, cx + 150 * s, y);
  }
  SetCol(cr, Scale(c.shade, 0.8f), 0.3);
  cairo_stroke(cr);
  // The gate is a dark arch 38·s wide with a 30·s door inside it; the door warms toward amber when
  // windowGlow is set.
  GothicArchPath(cr, cx, base - 58 * s, 38 * s, 58 * s);
  SetCol(cr, Scale(c.shade, 0.4f));
  cairo_fill(cr);
  GothicArchPath(cr, cx, base - 52 * s, 30 * s, 52 * s);
  SetCol(cr, c.windowGlow > 0 ? Lerp(C(0x3A2010), C(0xE8A040), float(c.windowGlow * 0.8)) : C(0x4A3020));
  cairo_fill(cr);
  // Front towers.
  Tower(cr, cx - 158 * s, base, 48 * s, 150 * s, 74 * s, c, s);
  Tower(cr, cx + 158 * s, base, 48 * s, 140 * s, 70 * s, c, s);
}

// Stone, crystal and glass -----------------------------------------------------

void Column(cairo_t* cr, Random& rnd, double x, double top, double bottom, double w, const Col& stone, double lightX,
            bool broken) {
  // lit is 30% toward white and dark is 45% of the stone. shade returns a horizontal gradient
  // whose light side flips with the sign of lightX.
  const Col lit = Lerp(stone, {1, 1, 1}, 0.3f), dark = Scale(stone, 0.45f);
  auto shade = [&](double x0, double x1) {
    return Linear(x0, 0, x1, 0,
                  lightX < 0 ? std::initializer_list<Stop>{{0, Lerp(stone, dark, 0.3f)}, {0.2, lit}, {0.5, stone}, {1, dark}}
                             : std::initializer_list<Stop>{{0, dark}, {0.5, stone}, {0.8, lit}, {1, Lerp(stone, dark, 0.3f)}});
  };
  // capH, 0.32·w, sizes both the capital and the base.
  const double capH = w * 0.32;
  const double shaftTop = broken ? top : top + capH;
  // A broken shaft has no capital and a jagged top of five random points, from 0.3·w above top to
  // 0.5·w below it.
  if (broken) {
    cairo_move_to(cr, x - w / 2, bottom - capH);
    cairo_line_to(cr, x - w / 2, top + rnd.Uniform(0, 0.4) * w);
    double y = top;
    for (int i = 1; i <= 5; ++i) {
      y = top + rnd.Uniform(-0.3, 0.5) * w;
      cairo_line_to(cr, x - w / 2 + w * i / 5.0, y);
    }
    cairo_line_to(cr, x + w / 2, bottom - capH);
    cairo_close_path(cr);
  } else {
    cairo_rectangle(cr, x - w / 2, shaftTop, w, bottom - capH - shaftTop);
  }
  FillWith(cr, shade(x - w / 2, x + w / 2), true);
  cairo_save(cr);
  cairo_clip(cr);
  // Fluting.
  cairo_set_line_width(cr, std::max(1.0, w * 0.04));
  // Five flutes at sixths of the width are clipped to the shaft.
  for (int i = 1; i < 6; ++i) {
    double fx = x - w / 2 + w * i / 6.0;
    cairo_move_to(cr, fx, top - w);
    cairo_line_to(cr, fx, bottom);
  }
  SetCol(cr, dark, 0.3);
  cairo_stroke(cr);
  // Weathering.
  for (int i = 0; i < 6; ++i) {
    // Six faint weathering stains at 12% alpha are clipped like the flutes.
    double sy = rnd.Uniform(top, bottom);
    BlobPath(cr, x + rnd.Uniform(-0.4, 0.4) * w, sy, w * rnd.Uniform(0.1, 0.3), w * rnd.Uniform(0.2, 0.6), 0.4,
             uint32_t(rnd.Next() & 0xFFFF));
    SetCol(cr, dark, 0.12);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  if (!broken) {
    // Capital: abacus slab and a rounded echinus.
    cairo_rectangle(cr, x - w * 0.72, top, w * 1.44, capH * 0.45);
    FillWith(cr, shade(x - w * 0.72, x + w * 0.72));
    cairo_move_to(cr, x - w * 0.66, top + capH * 0.45);
    cairo_curve_to(cr, x - w * 0.55, top + capH, x + w * 0.55, top + capH, x + w * 0.66, top + capH * 0.45);
    cairo_close_path(cr);
    FillWith(cr, shade(x - w * 0.66, x + w * 0.66));
  }
  // Base: two steps.
  cairo_rectangle(cr, x - w * 0.62, bottom - capH, w * 1.24, capH * 0.5);
  FillWith(cr, shade(x - w * 0.62, x + w * 0.62));
  cairo_rectangle(cr, x - w * 0.75, bottom - capH * 0.5, w * 1.5, capH * 0.5);
  FillWith(cr, shade(x - w * 0.75, x + w * 0.75));
}

void Crystal(cairo_t* cr, double x, double y, double len, double wid, double angle, const Col& c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  // Local frame: the crystal grows along -y from the origin.
  const double hw = wid / 2, shoulder = -len * 0.74, tip = -len;
  const Col light = Lerp(c, {1, 1, 1}, 0.55f), dark = Scale(c, 0.45f);
  // Each facet is a strip from x0 to x1 that rises to the shoulder at 74% of the length and meets
  // the others at the tip. Only the outer edges, where x equals ±hw, get a shoulder 5% of the
  // length lower. Fills at 0.95 alpha let what lies behind show slightly.
  auto facet = [&](double x0, double x1, double tx, const Col& a, const Col& b) {
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x0, shoulder + (x0 == -hw || x0 == hw ? len * 0.05 : 0));
    cairo_line_to(cr, tx, tip);
    cairo_line_to(cr, x1, shoulder + (x1 == -hw || x1 == hw ? len * 0.05 : 0));
    cairo_line_to(cr, x1, 0);
    cairo_close_path(cr);
    FillWith(cr, Linear(0, 0, 0, tip, {{0, a, 0.95}, {1, b, 0.95}}));
  };
  // Three facets: dark on the left, brightening in the middle, mid-tone on the right.
  facet(-hw, -hw * 0.25, 0, dark, c);
  facet(-hw * 0.25, hw * 0.35, 0, c, light);
  facet(hw * 0.35, hw, 0, Lerp(dark, c, 0.5f), Lerp(c, light, 0.4f));
  // Bright edges.
  cairo_set_line_width(cr, std::max(0.8, wid * 0.05));
  cairo_move_to(cr, -hw * 0.25, 0);
  cairo_line_to(cr, -hw * 0.25, shoulder);
  cairo_line_to(cr, 0, tip);
  SetCol(cr, {1, 1, 1}, 0.55);
  cairo_stroke(cr);
  cairo_move_to(cr, hw * 0.35, 0);
  cairo_line_to(cr, hw * 0.35, shoulder);
  cairo_line_to(cr, 0, tip);
  SetCol(cr, {1, 1, 1}, 0.25);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A glow is added under the cluster, centred 0.4·s along its axis.
void CrystalCluster(cairo_t* cr, Random& rnd, double x, double y, double s, double angle, const Col& c, int count) {
  cairo_save(cr);
  AddOp(cr);
  GlowDot(cr, x + std::sin(angle) * s * 0.4, y - std::cos(angle) * s * 0.4, s * 1.6, c, 0.5);
  cairo_restore(cr);
  struct Piece {
    double a, len, wid, dx;
  };
  std::vector<Piece> pieces;
  for (int i = 0; i < count; ++i) {
    // spread runs from -1 to 1 across the pieces; five pieces get -1, -0.5, 0, 0.5 and 1. A single
    // piece gets 0, because the max avoids dividing by zero.
    double spread = (i - (count - 1) / 2.0) / std::max(1.0, (count - 1) / 2.0);
    // Pieces fan out up to 0.7 rad from angle, and those at the edges are up to 40% shorter.
    pieces.push_back({angle + spread * 0.7 + rnd.Uniform(-0.15, 0.15), s * rnd.Uniform(0.45, 1.0) * (1 - 0.4 * std::fabs(spread)),
                      s * rnd.Uniform(0.16, 0.26), spread * s * 0.22});
  }
  // Tallest in the middle are drawn last, in front.
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.len < b.len; });
  // The tint draws come in drawing order, after the sort.
  for (const Piece& p : pieces)
    Crystal(cr, x + p.dx * std::cos(angle), y + p.dx * std::sin(angle), p.len, p.wid, p.a,
            Lerp(c, {1, 1, 1}, float(rnd.Uniform(0, 0.15))));
}

// The sides run straight from top + h up to the spring point, 0.8·w below the apex; the two curves
// above it depend only on w.
void GothicArchPath(cairo_t* cr, double x, double top, double w, double h) {
  // A pointed arch: two arcs meeting at the top, straight sides below.
  const double hw = w / 2, spring = top + w * 0.8;
  cairo_move_to(cr, x - hw, top + h);
  cairo_line_to(cr, x - hw, spring);
  cairo_curve_to(cr, x - hw, spring - w * 0.45, x - hw * 0.45, top + w * 0.08, x, top);
  cairo_curve_to(cr, x + hw * 0.45, top + w * 0.08, x + hw, spring - w * 0.45, x + hw, spring);
  cairo_line_to(cr, x + hw, top + h);
  cairo_close_path(cr);
}

void GothicWindow(cairo_t* cr, Random& rnd, double x, double top, double w, double h, double brightness) {
  // Eight glass colours, picked with rnd.Int(0, 7).
  static const uint32_t kGlass[] = {0x1F4FB8, 0x2E6BE0, 0xC0202E, 0xE8B030, 0x2E9A48, 0x7A3AB0, 0x1F4FB8, 0xD84A20};
  const double frame = w * 0.09;
  // Deep stone reveal.
  GothicArchPath(cr, x, top - frame, w + frame * 2, h + frame);
  // The stone reveal is the same arch grown by frame on each side and at the top, with the same
  // bottom, and it is filled before the glass.
  SetCol(cr, C(0x3A3038));
  cairo_fill(cr);
  GothicArchPath(cr, x, top, w, h);
  cairo_save(cr);
  cairo_clip(cr);
  // Panes: each of the three lights is cut into bands of two or three
  // panes, every other band holding a round medallion.
  const double lane = w / 3;
  // There are three lanes, each w/3 wide. Bands are 0.8 lane tall and start 10 px above top, so
  // the pointed top is covered.
  cairo_set_line_width(cr, std::max(1.0, w * 0.016));
  for (int l = 0; l < 3; ++l) {
    double lx = x - w / 2 + l * lane;
    int band = 0;
    for (double py = top - 10; py < top + h; py += lane * 0.8, ++band) {
      double bh = lane * 0.8;
      // Bands alternate between two and three panes, offset by lane so that neighbouring lanes
      // differ.
      int parts = 2 + (band + l) % 2;
      for (int p = 0; p < parts; ++p) {
        double x0 = lx + lane * p / parts, x1 = lx + lane * (p + 1) / parts;
        // Each pane draws its own tilt, so the lead lines between panes in a band do not line up.
        double tilt = rnd.Uniform(-0.2, 0.2) * bh;
        cairo_move_to(cr, x0, py + tilt);
        cairo_line_to(cr, x1, py - tilt);
        cairo_line_to(cr, x1, py + bh - tilt);
        cairo_line_to(cr, x0, py + bh + tilt);
        cairo_close_path(cr);
        Col g = C(kGlass[rnd.Int(0, 7)]);
        SetCol(cr, Lerp(g, {1, 0.97f, 0.85f}, float(rnd.Uniform(0.05, 0.3))));
        cairo_fill_preserve(cr);
        SetCol(cr, C(0x1A1418), 0.9);
        cairo_stroke(cr);
      }
      // Odd bands get a medallion of radius 0.3 lane over their panes, with a gold centre.
      if (band % 2 == 1) {
        double mr = lane * 0.3, mx = lx + lane / 2, my = py + bh / 2;
        cairo_arc(cr, mx, my, mr, 0, 2 * kPi);
        Col g = C(kGlass[rnd.Int(0, 7)]);
        SetCol(cr, Lerp(g, {1, 0.95f, 0.8f}, 0.25f));
        cairo_fill_preserve(cr);
        SetCol(cr, C(0x1A1418), 0.9);
        cairo_stroke(cr);
        cairo_arc(cr, mx, my, mr * 0.45, 0, 2 * kPi);
        SetCol(cr, C(0xF6D470));
        cairo_fill_preserve(cr);
        SetCol(cr, C(0x1A1418), 0.9);
        cairo_stroke(cr);
      }
    }
  }
  // Light from behind, strongest high up.
  cairo_rectangle(cr, x - w, top, 2 * w, h);
  // The backlight is added with SCREEN, and the operator is set back to OVER before the restore.
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  FillWith(cr, Radial(x, top + h * 0.35, h * 0.8, {{0, C(0xFFF0C0), 0.3 * brightness}, {1, C(0xFFF0C0), 0}}));
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_restore(cr);
  // Stone mullions and a rose at the top.
  const double mw = w * 0.06, spring = top + w * 0.8;
  // Two mullions at ±w/6 run from the spring point down to the bottom.
  for (int i = -1; i <= 1; i += 2) {
    cairo_rectangle(cr, x + i * w / 6 - mw / 2, spring, mw, h - (spring - top));
  }
  SetCol(cr, C(0x6A6068));
  cairo_fill(cr);
  // The rose has radius 0.26·w, sits 0.45·w below the apex, and has six spokes and a gold centre.
  const double rr = w * 0.26, ry = top + w * 0.45;
  cairo_arc(cr, x, ry, rr, 0, 2 * kPi);
  cairo_set_line_width(cr, mw);
  SetCol(cr, C(0x6A6068));
  cairo_stroke(cr);
  for (int k = 0; k < 6; ++k) {
    double a = k * kPi / 3;
    cairo_move_to(cr, x, ry);
    cairo_line_to(cr, x + std::cos(a) * rr, ry + std::sin(a) * rr);
  }
  cairo_set_line_width(cr, mw * 0.6);
  cairo_stroke(cr);
  cairo_arc(cr, x, ry, rr * 0.3, 0, 2 * kPi);
  SetCol(cr, C(0xF0C040));
  cairo_fill_preserve(cr);
  SetCol(cr, C(0x6A6068));
  cairo_stroke(cr);
  // The arch outline is stroked last, over the edges of the glass.
  GothicArchPath(cr, x, top, w, h);
  cairo_set_line_width(cr, mw);
  SetCol(cr, C(0x7A7078));
  cairo_stroke(cr);
}

void Banner(cairo_t* cr, double x, double top, double w, double h, const Col& cloth, const Col& trim) {
  const double hw = w / 2;
  // Pole.
  RoundedRect(cr, x - hw - w * 0.12, top - w * 0.06, w * 1.24, w * 0.12, w * 0.06);
  // The pole is a gold rod 1.24·w long across the banner's top.
  FillWith(cr, GoldPattern(0, top - w * 0.06, 0, top + w * 0.06));
  auto shape = [&]() {
    cairo_move_to(cr, x - hw, top);
    cairo_line_to(cr, x + hw, top);
    cairo_line_to(cr, x + hw, top + h);
    // The bottom edge has a notch that rises 0.4·w at the middle.
    cairo_line_to(cr, x, top + h - w * 0.4);
    cairo_line_to(cr, x - hw, top + h);
    cairo_close_path(cr);
  };
  shape();
  // Folds: vertical light and shade bands.
  FillWith(cr, Linear(x - hw, 0, x + hw, 0,
                      {{0, Scale(cloth, 0.6f)}, {0.2, cloth}, {0.35, Lerp(cloth, {1, 1, 1}, 0.2f)}, {0.5, Scale(cloth, 0.8f)},
                       {0.7, cloth}, {0.85, Lerp(cloth, {1, 1, 1}, 0.12f)}, {1, Scale(cloth, 0.55f)}}));
  // The trim is stroked at 0.14·w inside a clip to the cloth, so only its inner 0.07·w shows.
  cairo_save(cr);
  shape();
  cairo_clip(cr);
  shape();
  cairo_set_line_width(cr, w * 0.14);
  SetCol(cr, trim);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Emblem: a gem in a gold ring.
  const double ey = top + h * 0.42, er = w * 0.26;
  // The emblem is centred at 42% of the height, with radius 0.26·w and a diamond gem inside.
  cairo_arc(cr, x, ey, er, 0, 2 * kPi);
  FillWith(cr, GoldPattern(x - er, ey - er, x + er, ey + er));
  cairo_move_to(cr, x, ey - er * 0.7);
  cairo_line_to(cr, x + er * 0.55, ey);
  cairo_line_to(cr, x, ey + er * 0.7);
  cairo_line_to(cr, x - er * 0.55, ey);
  cairo_close_path(cr);
  FillWith(cr, Linear(x - er, ey - er, x + er, ey + er, {{0, C(0xF07080)}, {0.5, C(0xC8203A)}, {1, C(0x6A0A18)}}));
}

}  // namespace assetgen::scenery
