// Painting helpers for the board pictures: a float picture for per-pixel
// shading (frames, moss, glows) that mixes with cairo drawing, soft shadows,
// lighting and a little noise. Light comes from the top left everywhere.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen::paint {

// Premultiplied RGBA in 0..1.
struct Px {
  float r = 0, g = 0, b = 0, a = 0;
};

// A straight colour with alpha, premultiplied on the way in.
inline Px Pre(const Rgba& c, double alpha = 1.0) {
  float a = float(c.a * alpha);
  return {float(c.r) * a, float(c.g) * a, float(c.b) * a, a};
}

class Picture {
 public:
  Picture(int w, int h) : w_(w), h_(h), px_(size_t(w) * size_t(h)) {}
  explicit Picture(const Canvas& canvas);

  int width() const { return w_; }
  int height() const { return h_; }
  Px& at(int x, int y) { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
  const Px& at(int x, int y) const { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  // Source-over one premultiplied pixel.
  void Over(int x, int y, const Px& s);
  // Source-over another picture with its top-left at (ox, oy).
  void Over(const Picture& src, int ox, int oy, float opacity = 1.0f);
  // Fills every pixel from a function of its centre (x + 0.5, y + 0.5).
  void Shade(const std::function<Px(double x, double y)>& f);
  // Same, supersampled n × n for smooth edges.
  void ShadeAA(int n, const std::function<Px(double x, double y)>& f);

  // Alpha of every pixel times f (for masks).
  void MultiplyAlpha(const std::function<float(int x, int y)>& f);
  // Soft shadow of this picture's alpha: blurred, tinted, offset.
  Picture Shadow(double radius, double dx, double dy, const Rgba& tint, double opacity) const;
  void Blur(double radius);  // three box passes, all channels

  void ToCanvas(Canvas& canvas) const;
  Pixmap ToPixmap() const;
  void Save(const std::string& relativePath) const;

 private:
  int w_, h_;
  std::vector<Px> px_;
};

// Cairo drawing into a fresh canvas, returned as a picture.
Picture Draw(int w, int h, const std::function<void(cairo_t*)>& f);

// Deterministic smooth noise in 0..1; `period` (when > 0) makes it tile.
double ValueNoise(double x, double y, uint32_t seed, int period = 0);
double Fbm(double x, double y, uint32_t seed, int octaves, int period = 0);

// Light direction (towards the light), normalised: from the top left, above.
struct Vec3 {
  double x, y, z;
};
Vec3 Normalize(Vec3 v);
double Dot(const Vec3& a, const Vec3& b);
extern const Vec3 kLight;
// Diffuse and specular terms for a surface normal.
double Diffuse(const Vec3& n);
double Specular(const Vec3& n, double shininess);

inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double Smooth(double e0, double e1, double x) {
  double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline Rgba RgbaOf(double r, double g, double b, double a = 1) { return {r, g, b, a}; }

// Cairo helpers.
void Polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);
void RadialFill(cairo_t* cr, double cx, double cy, double r0, double r1, const Rgba& inner, const Rgba& outer);
// A four-pointed twinkle with a soft core.
void Twinkle(cairo_t* cr, double cx, double cy, double size, const Rgba& colour, double alpha);

}  // namespace assetgen::paint
