// Brushes for the story pictures and the branding pages: skies, landforms,
// trees, houses, the castle, the three heroes, jewels and light. Everything is
// cairo paths with gradients; the painterly look comes from the brush pass
// (short strokes that pick up the colours underneath) and soft glows.
#pragma once

#include <cairo.h>

#include <utility>
#include <vector>

#include "canvas.h"

namespace assetgen::story {

struct Pt {
  double x, y;
};
using Stops = std::vector<std::pair<double, Rgba>>;

// Adds an ellipse (turned by angle) to the path.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0);
// Fills a rectangle with a vertical gradient.
void Gradient(cairo_t* cr, double x, double y, double w, double h, const Stops& stops);
// Soft round light: full colour at the centre, gone at r. additive adds the
// light (glows over dark scenes) instead of laying paint.
void Glow(cairo_t* cr, double x, double y, double r, const Rgba& colour, double alpha, bool additive = false);
// Light shafts fanning out from (x, y) between two angles (radians, 0 = right, y down).
void Rays(cairo_t* cr, Random& rnd, double x, double y, double length, double a0, double a1, int count,
          const Rgba& colour, double alpha);
void Stars(cairo_t* cr, Random& rnd, int count, double x0, double y0, double x1, double y1, double alpha);
void Moon(cairo_t* cr, double x, double y, double r, const Rgba& tint, double phase = 0);
// A soft heap of cloud: round puffs, lit from above.
void Cloud(cairo_t* cr, Random& rnd, double x, double y, double w, double h, const Rgba& lit, const Rgba& shade);
// A band of mist thickest at y.
void Mist(cairo_t* cr, double y, double thickness, const Rgba& colour, double alpha);

// Land: a skyline as points from x = -10 to width + 10.
std::vector<Pt> Ridge(Random& rnd, int width, double y, double amplitude, double roughness);
std::vector<Pt> Hills(Random& rnd, int width, double y, double amplitude, int waves);
// Fills below the line with a vertical gradient from its highest point down to bottom.
void FillLand(cairo_t* cr, const std::vector<Pt>& line, double bottom, const Rgba& top, const Rgba& low);
// Lit slopes and snow on a ridge: the side of each peak facing the light gets
// paler; everything above snowLine turns white.
// A mountain range: sharp peaks of about `height` above base, with rough
// edges; its line and where the peaks and the valleys between them lie.
struct Range {
  std::vector<Pt> line;
  std::vector<size_t> peaks, valleys;  // indices into line; valleys[i] lies left of peaks[i]
};
Range Mountains(Random& rnd, int width, double base, double height, int count);
// The faces towards the light paler, with a few gullies down the slopes.
void LightRange(cairo_t* cr, Random& rnd, const Range& range, double bottom, const Rgba& light, double alpha,
                bool lightLeft);
void Snow(cairo_t* cr, Random& rnd, const std::vector<Pt>& line, double snowLine, const Rgba& snow);
double LineY(const std::vector<Pt>& line, double x);

// Plants.
void Pine(cairo_t* cr, Random& rnd, double x, double base, double h, const Rgba& colour, double snow = 0);
void LeafTree(cairo_t* cr, Random& rnd, double x, double base, double h, const Rgba& dark, const Rgba& light);
void Trunk(cairo_t* cr, Random& rnd, double x, double base, double top, double width, const Rgba& dark,
           const Rgba& light);
void Grass(cairo_t* cr, Random& rnd, double x0, double x1, double y, int count, double h, const Rgba& colour);
void Flowers(cairo_t* cr, Random& rnd, double x0, double y0, double x1, double y1, int count,
             const std::vector<Rgba>& colours, double size);
void Reeds(cairo_t* cr, Random& rnd, double x0, double x1, double y, int count, double h, const Rgba& colour);

// Buildings.
void Cottage(cairo_t* cr, double x, double base, double w, double h, const Rgba& wall, const Rgba& roof,
             bool lit, double snow = 0);
void Smoke(cairo_t* cr, Random& rnd, double x, double y, double h, const Rgba& colour);
// The castle of Velmora; lantern 0 dark, 1 cold blue, 2 blazing. Returns the lantern's centre.
Pt Castle(cairo_t* cr, double x, double base, double scale, const Rgba& stone, const Rgba& roof, int lantern,
          double windowLight = 0.0);

// Figures; base is the ground line under the feet.
void Traveller(cairo_t* cr, double x, double base, double h, const Rgba& cloak, bool lantern, bool faceRight,
               double lanternGlow = 1.0);
// The traveller sitting; seat is the height of what they sit on.
void SittingTraveller(cairo_t* cr, double x, double seat, double h, const Rgba& cloak, bool faceRight);
void Owl(cairo_t* cr, double x, double y, double size, bool eyesOpen = true);
// Odo on the shoulder of a standing traveller drawn with the same arguments.
void OwlOnShoulder(cairo_t* cr, double x, double base, double h, bool faceRight);
// Brumble the frost dragon sitting; face -1 left, 1 right.
void Dragon(cairo_t* cr, double x, double base, double size, int face, bool scarf, double mood);
void Hermit(cairo_t* cr, double x, double base, double h);
void Goat(cairo_t* cr, double x, double base, double size, int face, const Rgba& colour);
void Frog(cairo_t* cr, double x, double base, double size, const Rgba& colour);

// A cut jewel seen from above (octagon with facets); kind 1..5 picks the colour.
void Jewel(cairo_t* cr, double x, double y, double r, const Rgba& colour, double glow = 0.0);
void Sparkle(cairo_t* cr, double x, double y, double r, double alpha, const Rgba& colour = Rgba{1, 1, 0.9, 1});
void Fireflies(cairo_t* cr, Random& rnd, int count, double x0, double y0, double x1, double y1, const Rgba& colour);
void Snowfall(cairo_t* cr, Random& rnd, int count, double w, double h, double alpha);

// Whole-picture passes.
// Short strokes in the colours underneath; flow gives the main direction.
void BrushPass(Canvas& canvas, Random& rnd, int strokes, double length, double width, double alpha,
               double flow = 0.0);
// Slow patches of lighter and darker paint over everything.
void Mottle(Canvas& canvas, uint64_t seed, double amount);
void Vignette(cairo_t* cr, int w, int h, double strength, const Rgba& colour = Rgba{0.08, 0.04, 0.02, 1});
// Fine grain, as on canvas.
void Grain(Canvas& canvas, uint64_t seed, double amount);

}  // namespace assetgen::story
