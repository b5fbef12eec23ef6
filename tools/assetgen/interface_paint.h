// Painting helpers for the interface pictures: wood and parchment textures,
// soft shadows, bevels and gold trim. Light always comes from the top left.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>

#include "canvas.h"

namespace assetgen::ui {

// Adds a closed path to the context (no fill, no stroke).
using PathFn = std::function<void(cairo_t*)>;

// Smooth value noise in 0..1, the same for the same seed.
class Noise {
 public:
  explicit Noise(uint64_t seed) : seed_(seed) {}
  double At(double x, double y) const;
  double Fbm(double x, double y, int octaves) const;

 private:
  double Lattice(int64_t x, int64_t y) const;
  uint64_t seed_;
};

// Texture surfaces (ARGB, opaque); the caller destroys them.
struct WoodTone {
  Rgba dark, mid, light;
};
WoodTone DefaultWood();
WoodTone DarkWood();
cairo_surface_t* MakeWood(int w, int h, uint64_t seed, bool vertical, const WoodTone& tone,
                          double ringScale = 1.0);
cairo_surface_t* MakeParchment(int w, int h, uint64_t seed, const Rgba& base, const Rgba& shade,
                               double vignette = 1.0);

// Fills the path with a texture laid at (ox, oy).
void FillTexture(cairo_t* cr, const PathFn& path, cairo_surface_t* texture, double ox = 0, double oy = 0);

// A blurred copy of the filled path, offset; drawn where the context draws now.
void SoftShadow(cairo_t* cr, int w, int h, const PathFn& path, double dx, double dy, double blur,
                double alpha, const Rgba& colour = Rgba{0.10, 0.05, 0.02, 1});
// A soft glow around the filled path.
void Glow(cairo_t* cr, int w, int h, const PathFn& path, double blur, double alpha, const Rgba& colour);
// The path's own edge cast inside it, offset by (dx, dy): with a dark colour
// and a positive offset a recess; with light a lit rim.
void InnerEdge(cairo_t* cr, int w, int h, const PathFn& path, double dx, double dy, double blur, double alpha,
               const Rgba& colour);
// Raised look: lit top-left rim and shaded bottom-right rim inside the path.
void Bevel(cairo_t* cr, int w, int h, const PathFn& path, double width, double light, double dark);

// Fills the path with a top-to-bottom blend of two colours (opaque).
void FillVertical(cairo_t* cr, const PathFn& path, double top, double bottom, const Rgba& topColour,
                  const Rgba& bottomColour);

// Gold: a metallic gradient from (x0, y0) to (x1, y1), brightest at the
// start; the soft one has no bands (for long thin trims).
cairo_pattern_t* GoldPattern(double x0, double y0, double x1, double y1, bool soft = false);
void FillGold(cairo_t* cr, const PathFn& path, double x0, double y0, double x1, double y1, bool soft = false);
void StrokeGold(cairo_t* cr, const PathFn& path, double width, double x0, double y0, double x1, double y1,
                bool soft = true);

// A round gold stud with a highlight, as on furniture.
void GoldStud(cairo_t* cr, double x, double y, double r);
// A round cabochon gem with a sparkle.
void Gem(cairo_t* cr, double x, double y, double r, const Rgba& colour, bool glint = true);
// Sparkle star with four long rays.
void Sparkle(cairo_t* cr, double x, double y, double r, double alpha, const Rgba& colour = Rgba{1, 1, 0.9, 1});

// Blur of an A8 mask surface, close to a gaussian of about this radius.
void BlurAlpha(cairo_surface_t* s, double radius);

// Smooth step between a and b.
double Smooth(double a, double b, double x);

}  // namespace assetgen::ui
