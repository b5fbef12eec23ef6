/*
 * Holds pixels as premultiplied floats so shading, blurring and compositing keep full precision
 * between cairo drawing and the saved PNG. Pictures come from a cairo canvas (through Draw or the
 * canvas constructor) or from per-pixel functions (Shade, ShadeAA), are combined with Over, Shadow
 * and Blur, and leave through ToCanvas, ToPixmap or Save. Value noise, fractal noise and
 * Blinn-Phong lighting under the fixed light kLight feed those shading functions, and the last
 * helpers build cairo paths and fills.
 */
#include "board_paint.h"

#include <algorithm>
#include <cstring>

namespace assetgen::paint {

// Cairo's ARGB32 pixels are premultiplied, so each byte only needs scaling to 0..1; the surface is
// flushed first so pending drawing is in memory before it is read.
Picture::Picture(const Canvas& canvas) : Picture(canvas.width(), canvas.height()) {
  cairo_surface_flush(canvas.surface());
  const uint8_t* data = cairo_image_surface_get_data(canvas.surface());
  int stride = cairo_image_surface_get_stride(canvas.surface());
  for (int y = 0; y < h_; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w_; ++x) {
      uint32_t p = row[x];
      at(x, y) = {((p >> 16) & 255) / 255.0f, ((p >> 8) & 255) / 255.0f, (p & 255) / 255.0f, (p >> 24) / 255.0f};
    }
  }
}

// Premultiplied source-over: destination keeps 1 - source alpha, e.g. a half-alpha source over an
// opaque pixel keeps half the old colour. Points off the picture are ignored, which lets callers
// place sources partly outside.
void Picture::Over(int x, int y, const Px& s) {
  if (!inside(x, y)) return;
  Px& d = at(x, y);
  float k = 1 - s.a;
  d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
}

// Opacity scales all four channels because they are premultiplied. Fully transparent source pixels
// are skipped, since they would leave the destination unchanged.
void Picture::Over(const Picture& src, int ox, int oy, float opacity) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) {
      Px s = src.at(x, y);
      if (s.a <= 0) continue;
      Over(x + ox, y + oy, {s.r * opacity, s.g * opacity, s.b * opacity, s.a * opacity});
    }
}

void Picture::Shade(const std::function<Px(double, double)>& f) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) at(x, y) = f(x + 0.5, y + 0.5);
}

// Samples sit at the centres of an n × n grid inside each pixel; for n = 2 they lie at offsets
// 0.25 and 0.75. The average weights each sample by 1 / (n × n).
void Picture::ShadeAA(int n, const std::function<Px(double, double)>& f) {
  float inv = 1.0f / float(n * n);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Px sum;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          Px p = f(x + (i + 0.5) / n, y + (j + 0.5) / n);
          sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
        }
      at(x, y) = {sum.r * inv, sum.g * inv, sum.b * inv, sum.a * inv};
    }
}

// Colour is scaled together with alpha to keep the pixels premultiplied; the factor is clamped to
// 0..1.
void Picture::MultiplyAlpha(const std::function<float(int, int)>& f) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float k = std::clamp(f(x, y), 0.0f, 1.0f);
      Px& p = at(x, y);
      p = {p.r * k, p.g * k, p.b * k, p.a * k};
    }
}

namespace {
// One box pass along rows (horizontal) or columns, radius r, clamped edges treated as empty.
void BoxPass(std::vector<Px>& px, int w, int h, int r, bool horizontal) {
  // The sum slides along each line: one pixel enters and one leaves per step. Samples beyond the
  // ends count as empty while the divisor stays 2r + 1, so content near the edges fades.
  if (r <= 0) return;
  int n = horizontal ? w : h, lines = horizontal ? h : w;
  std::vector<Px> line(static_cast<size_t>(n)), out(static_cast<size_t>(n));
  float inv = 1.0f / float(2 * r + 1);
  for (int l = 0; l < lines; ++l) {
    // The line is copied out first because results are written back into the same buffer.
    for (int i = 0; i < n; ++i) line[size_t(i)] = horizontal ? px[size_t(l * w + i)] : px[size_t(i * w + l)];
    Px accumulator;
    // Seeds the sum for position 0: for r = 1 it holds line[0] + line[1], so out[0] is their sum
    // over 3.
    for (int i = -r; i <= r; ++i)
      if (i >= 0 && i < n) {
        const Px& p = line[size_t(i)];
        accumulator.r += p.r, accumulator.g += p.g, accumulator.b += p.b, accumulator.a += p.a;
      }
    for (int i = 0; i < n; ++i) {
      out[size_t(i)] = {accumulator.r * inv, accumulator.g * inv, accumulator.b * inv, accumulator.a * inv};
      int add = i + r + 1, sub = i - r;
      if (add < n) {
        const Px& p = line[size_t(add)];
        accumulator.r += p.r, accumulator.g += p.g, accumulator.b += p.b, accumulator.a += p.a;
      }
      if (sub >= 0) {
        const Px& p = line[size_t(sub)];
        accumulator.r -= p.r, accumulator.g -= p.g, accumulator.b -= p.b, accumulator.a -= p.a;
      }
    }
    for (int i = 0; i < n; ++i) (horizontal ? px[size_t(l * w + i)] : px[size_t(i * w + l)]) = out[size_t(i)];
  }
}
}  // namespace

// Three rounds of horizontal and vertical passes. A radius of 5 gives r = lround(2.94) = 3; any
// radius below 0.85 rounds to 0 and leaves the picture untouched.
void Picture::Blur(double radius) {
  // Three box passes approximate a Gaussian of this radius.
  int r = std::max(0, int(std::lround(radius / 1.7)));
  for (int k = 0; k < 3; ++k) {
    BoxPass(px_, w_, h_, r, true);
    BoxPass(px_, w_, h_, r, false);
  }
}

// Returns a picture of the same size whose pixels take this picture's alpha from (x - dx, y - dy),
// so the shadow moves by the rounded offset. Each one becomes the premultiplied tint and is then
// blurred. Shadow past the edge is lost.
Picture Picture::Shadow(double radius, double dx, double dy, const Rgba& tint, double opacity) const {
  Picture s(w_, h_);
  int ox = int(std::lround(dx)), oy = int(std::lround(dy));
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      int sx = x - ox, sy = y - oy;
      if (!inside(sx, sy)) continue;
      float a = at(sx, sy).a * float(opacity);
      s.at(x, y) = Pre(tint, a);
    }
  s.Blur(radius);
  return s;
}

// Colour channels are capped at alpha so the surface holds valid premultiplied values. Only the
// area the picture and canvas share is written, and mark_dirty tells cairo that its memory was
// changed directly.
void Picture::ToCanvas(Canvas& canvas) const {
  cairo_surface_flush(canvas.surface());
  uint8_t* data = cairo_image_surface_get_data(canvas.surface());
  int stride = cairo_image_surface_get_stride(canvas.surface());
  for (int y = 0; y < std::min(h_, canvas.height()); ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < std::min(w_, canvas.width()); ++x) {
      const Px& p = at(x, y);
      auto q = [](float v) { return uint32_t(std::clamp(int(std::lround(v * 255)), 0, 255)); };
      uint32_t a = q(p.a);
      uint32_t r = std::min(q(p.r), a), g = std::min(q(p.g), a), b = std::min(q(p.b), a);
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(canvas.surface());
}

// Undoes the premultiplication into straight RGBA bytes, dividing by the clamped float alpha. A
// pixel whose alpha rounds to 0 is written as all zero, which also avoids dividing by a tiny
// alpha.
Pixmap Picture::ToPixmap() const {
  Pixmap pix(w_, h_, kRgba8888);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      const Px& p = at(x, y);
      uint8_t* o = pix.Pixel(x, y);
      float a = std::clamp(p.a, 0.0f, 1.0f);
      int ai = int(std::lround(a * 255));
      if (ai == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      auto un = [&](float v) { return uint8_t(std::clamp(int(std::lround(v / a * 255)), 0, 255)); };
      o[0] = un(p.r), o[1] = un(p.g), o[2] = un(p.b), o[3] = uint8_t(ai);
    }
  return pix;
}

void Picture::Save(const std::string& relativePath) const { SavePNG(ToPixmap(), relativePath); }

// The canvas only lives for this call; its pixels are copied into the returned picture before it
// is destroyed.
Picture Draw(int w, int h, const std::function<void(cairo_t*)>& f) {
  Canvas c(w, h);
  f(c.cr());
  return Picture(c);
}

namespace {
uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}
// The double modulo wraps negatives as well: x = -1 with period 4 gives 3, so lattice values
// repeat every period cells. The low 24 bits of the hash are scaled to 0..1.
double Lattice(int x, int y, uint32_t seed, int period) {
  if (period > 0) {
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
  }
  return (Hash(x, y, seed) & 0xffffff) / double(0xffffff);
}
}  // namespace

// Bilinear blend of the four lattice corners, with the fractions eased by 3t² - 2t³ so the slope
// is zero at lattice points; fx = 0.5 gives sx = 0.5. Floor keeps negative coordinates in the
// right cell.
double ValueNoise(double x, double y, uint32_t seed, int period) {
  int xi = int(std::floor(x)), yi = int(std::floor(y));
  double fx = x - xi, fy = y - yi;
  double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  double a = Lattice(xi, yi, seed, period), b = Lattice(xi + 1, yi, seed, period);
  double c = Lattice(xi, yi + 1, seed, period), d = Lattice(xi + 1, yi + 1, seed, period);
  return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Each octave doubles the frequency and halves the amplitude, with its own seed. The period
// doubles too, because the coordinates did, so the sum keeps the same tile. Dividing by the
// amplitude total (0.875 for three octaves) keeps the result in 0..1.
double Fbm(double x, double y, uint32_t seed, int octaves, int period) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(x, y, seed + uint32_t(o) * 977u, period);
    norm += amp;
    x *= 2, y *= 2, amp *= 0.5;
    if (period > 0) period *= 2;
  }
  return sum / norm;
}

// A zero vector gives straight up instead of a division by zero.
Vec3 Normalize(Vec3 v) {
  double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return l > 0 ? Vec3{v.x / l, v.y / l, v.z / l} : Vec3{0, 0, 1};
}
double Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
const Vec3 kLight = Normalize({-0.55, -0.7, 0.9});
double Diffuse(const Vec3& n) { return std::max(0.0, Dot(n, kLight)); }
// Adding 1 to z adds the unit view vector (0, 0, 1) to the already normalised light.
double Specular(const Vec3& n, double shininess) {
  // Blinn half vector between the light and the viewer straight above.
  Vec3 h = Normalize({kLight.x, kLight.y, kLight.z + 1});
  return std::pow(std::max(0.0, Dot(n, h)), shininess);
}

// Clears any current path, starts with a move to the first point and joins the rest with lines
// before closing.
void Polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
  cairo_new_path(cr);
  for (size_t i = 0; i < pts.size(); ++i)
    (i ? cairo_line_to : cairo_move_to)(cr, pts[i].first, pts[i].second);
  cairo_close_path(cr);
}

// Fills and consumes the current path. The pattern can be released right after the fill, because
// cairo keeps its own reference while it is the source.
void RadialFill(cairo_t* cr, double cx, double cy, double r0, double r1, const Rgba& inner, const Rgba& outer) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
  cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// Saving and restoring keeps the caller's source colour. Each of the two passes fills a thin
// diamond that reaches size on both sides with half-width 0.09 × size. The first pass is
// horizontal and the second vertical, so they make four points: for size 6 they reach 6 pixels out
// and are 0.54 wide at the centre.
void Twinkle(cairo_t* cr, double cx, double cy, double size, const Rgba& colour, double alpha) {
  cairo_save(cr);
  // Soft core.
  cairo_arc(cr, cx, cy, size * 0.45, 0, 2 * M_PI);
  RadialFill(cr, cx, cy, 0, size * 0.45, {1, 1, 1, alpha}, {colour.r, colour.g, colour.b, 0});
  // Four thin rays, narrowing to points.
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  for (int k = 0; k < 2; ++k) {
    double a = k * M_PI / 2;
    double ca = std::cos(a), sa = std::sin(a), w = size * 0.09;
    cairo_move_to(cr, cx + ca * size, cy + sa * size);
    cairo_line_to(cr, cx - sa * w, cy + ca * w);
    cairo_line_to(cr, cx - ca * size, cy - sa * size);
    cairo_line_to(cr, cx + sa * w, cy - ca * w);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace assetgen::paint
