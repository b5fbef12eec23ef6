// Drawing surfaces for the asset generator: cairo for vector shapes, written
// out through the game's own PNG writer so the game reads exactly what we made.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "platform/pixmap.h"

namespace assetgen {

// An ARGB cairo surface with its context; transparent when made.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Straight (not premultiplied) RGBA, as the game's pictures are stored.
  Pixmap ToPixmap() const;
  // Opaque RGB (for pictures without transparency, JPEG backgrounds).
  Pixmap ToRGB() const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// A colour as 0..1 floats.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};
Rgba Hex(uint32_t rgb, double alpha = 1.0);
Rgba Mix(const Rgba& a, const Rgba& b, double t);
Rgba Lighter(const Rgba& c, double amount);  // towards white
Rgba Darker(const Rgba& c, double amount);   // towards black
void SetSource(cairo_t* cr, const Rgba& c);

// Shapes used everywhere.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// The output folder (the build folder; pictures go below its data/).
void SetOutputRoot(const std::string& folder);
// Writes a picture to data-relative path (for example "data/UI/cb.png"),
// creating folders. Aborts the generator with a message on failure.
void SavePNG(const Pixmap& pixmap, const std::string& relativePath);
void SavePNG(const Canvas& canvas, const std::string& relativePath);
void SaveJPEG(const Pixmap& rgb, const std::string& relativePath, int quality = 92);
void SaveText(const std::string& bytes, const std::string& relativePath);
void SaveBytes(const std::vector<uint8_t>& bytes, const std::string& relativePath);
std::string OutputPath(const std::string& relativePath);

// Deterministic random numbers for the generator (never the clock).
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next();
  double Uniform(double lo = 0, double hi = 1);
  int Int(int lo, int hi);  // inclusive
 private:
  uint64_t state_;
};

}  // namespace assetgen
