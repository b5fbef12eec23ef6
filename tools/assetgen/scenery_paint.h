// The painting kit of the scenery pictures: float pictures for the passes
// that work per pixel (noise, blur, the oil-paint filter, brush dabs) and
// cairo helpers for the shapes. Everything is deterministic from its seed.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "canvas.h"
#include "platform/pixmap.h"

namespace assetgen::scenery {

constexpr int kW = 1024, kH = 768;

struct Col {
  float r = 0, g = 0, b = 0;
};
Col C(uint32_t rgb);
Col Lerp(const Col& a, const Col& b, float t);
Col Scale(const Col& c, float k);
inline Col operator+(const Col& a, const Col& b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Col operator*(const Col& a, float k) { return {a.r * k, a.g * k, a.b * k}; }
float Luma(const Col& c);
void SetCol(cairo_t* cr, const Col& c, double alpha = 1.0);

float Smooth(float a, float b, float x);
float Clamp01(float x);

// Smooth value noise in 0..1; Fbm sums octaves, each turned a little so the
// lattice never shows.
float Noise(float x, float y, uint32_t seed);
float Fbm(float x, float y, uint32_t seed, int octaves, float gain = 0.5f);
// Ridged variant for rock and mountain crests.
float Ridged(float x, float y, uint32_t seed, int octaves);

// A grid of floats read with bilinear filtering; made at a lower resolution
// where the content is soft anyway.
class Field {
 public:
  Field(int w, int h, float cell);  // covers w*cell x h*cell picture pixels
  float& At(int x, int y) { return v_[size_t(y) * size_t(w_) + size_t(x)]; }
  float Sample(float px, float py) const;  // picture coordinates
  int w() const { return w_; }
  int h() const { return h_; }
  float cell() const { return cell_; }
  // Fills with f(px, py) evaluated at the picture position of every sample.
  void Fill(const std::function<float(float, float)>& f);

 private:
  int w_, h_;
  float cell_;
  std::vector<float> v_;
};

// An opaque picture with float channels 0..1.
class Picture {
 public:
  Picture(int w = kW, int h = kH);
  int w, h;
  std::vector<Col> px;
  Col& At(int x, int y) { return px[size_t(y) * size_t(w) + size_t(x)]; }
  const Col& At(int x, int y) const { return px[size_t(y) * size_t(w) + size_t(x)]; }
  Col Sample(float x, float y) const;
};

Picture FromSurface(cairo_surface_t* s);  // over black
void ToSurface(const Picture& p, cairo_surface_t* s);
Pixmap ToRGBPixmap(const Picture& p);

// Blurs (three box passes come close to a gaussian).
void BlurSurface(cairo_surface_t* s, int radius, int passes = 3);
void BlurPicture(Picture& p, int radius, int passes = 3);

// Oil-paint look: every pixel takes the mean of the calmest of its four
// neighbouring squares, so flat areas flatten and edges stay crisp.
void Kuwahara(Picture& p, int radius);
// Short strokes in the colours below them, laid along the picture's edges;
// `density(x, y)` 0..1 says where to paint.
void BrushDabs(Picture& p, uint64_t seed, int count, float length, float width,
               const std::function<float(float, float)>& density);
// Canvas weave and a little paint grain.
void CanvasGrain(Picture& p, uint32_t seed, float strength);
// Darker corners.
void Vignette(Picture& p, float strength, float cx = kW / 2.0f, float cy = kH / 2.0f);
// Where the board stands: softer, darker and a little greyer, so the gems
// read over any scene. `dim` 0..1 says how much.
void CalmBoard(Picture& p, float dim);
// 0..1 weight of the board area at a point.
float BoardMask(float x, float y);

// Cairo helpers --------------------------------------------------------------

// A transparent layer of the picture's size; draw on it, then composite.
cairo_surface_t* NewLayer(int w = kW, int h = kH);
// Paints a layer onto cr, optionally blurred first, with an operator.
void Composite(cairo_t* cr, cairo_surface_t* layer, double alpha = 1.0,
               cairo_operator_t op = CAIRO_OPERATOR_OVER, int blur = 0);

struct Stop {
  double at;
  Col c;
  double a = 1.0;
};
cairo_pattern_t* Linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops);
cairo_pattern_t* Radial(double cx, double cy, double r, std::initializer_list<Stop> stops);
// Fills the current path with a pattern and destroys the pattern.
void FillWith(cairo_t* cr, cairo_pattern_t* p, bool preserve = false);
// A soft round light.
void GlowDot(cairo_t* cr, double x, double y, double r, const Col& c, double alpha);

// A pattern made of per-pixel fbm between two colours, at reduced resolution,
// covering the picture; the caller destroys it.
cairo_pattern_t* NoisePattern(const Col& a, const Col& b, float scale, uint32_t seed, float stretchX = 1.0f,
                              float contrast = 1.0f, int w = kW, int h = kH);

// A crest line across the picture: y(x) = base - amp * fbm. The path is
// closed along the bottom at `bottom`.
void RidgePath(cairo_t* cr, double base, double amp, double freq, uint32_t seed, double bottom = kH,
               bool ridged = false, double x0 = -8, double x1 = kW + 8);
double RidgeY(double x, double base, double amp, double freq, uint32_t seed, bool ridged = false);

// Metallic gold along a direction, for trims and medallions.
cairo_pattern_t* GoldPattern(double x0, double y0, double x1, double y1);

}  // namespace assetgen::scenery
