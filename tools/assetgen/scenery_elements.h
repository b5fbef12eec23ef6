// The pieces the scenery is painted from: skies, clouds, mist, trees, plants,
// houses, the castle, columns, crystals and stained glass. All take a cairo
// context in picture coordinates; light comes from `lightX` (-1 left, +1 right)
// where it matters.
#pragma once

#include <cairo.h>

#include "scenery_paint.h"

namespace assetgen::scenery {

// Sky and air ----------------------------------------------------------------

void FillSky(cairo_t* cr, double y0, double y1, std::initializer_list<Stop> stops, int w = kW, int h = kH);
void Sun(cairo_t* cr, double x, double y, double r, const Col& core, const Col& halo, double haloR, double haloA);

struct CloudStyle {
  double y0 = 0, y1 = 300;   // band the clouds live in
  float scale = 180;         // feature size in pixels
  float stretch = 2.0f;      // wider than tall
  float cover = 0.5f;        // 0 none .. 1 overcast
  float soft = 0.12f;        // edge softness
  Col lit{1, 1, 1}, shade{0.7f, 0.75f, 0.85f};
  float lightX = 0.6f, lightY = -0.8f;  // towards the light
  double alpha = 1.0;
  uint32_t seed = 1;
};
void Clouds(cairo_t* cr, const CloudStyle& s, int w = kW, int h = kH);
// A band of drifting mist between y0 and y1 (thickest in the middle).
void Mist(cairo_t* cr, double y0, double y1, const Col& c, double alpha, float scale, uint32_t seed, int w = kW,
          int h = kH);
// Rocky peaks painted per pixel: sunlit and shaded faces, snow on the
// crests above `snowline`, haze growing towards the foot.
struct MountainStyle {
  double base = 300, amp = 150, freq = 0.003, bottom = 500;
  uint32_t seed = 1;
  Col rockDark, rockLit, snowShade{0.72f, 0.78f, 0.9f}, snowLit{1, 1, 1};
  double snowline = 0;  // picture y; 0 for no snow
  Col haze;
  float hazeTop = 0, hazeBottom = 0.5f;
  float lightX = -1;
  float texture = 1;  // scale of the rock detail
};
void Mountains(cairo_t* cr, const MountainStyle& m, int w = kW, int h = kH);
// A hill: textured, lit along its crest and darker at its foot.
struct HillStyle {
  double base = 400, amp = 60, freq = 0.003;
  uint32_t seed = 1;
  Col a, b;            // texture colours
  float texScale = 60;
  Col crest;           // light along the crest
  double crestA = 0.3;
  Col foot;            // shade towards the bottom
  double footA = 0.3;
  double footDepth = 120;
};
void Hill(cairo_t* cr, const HillStyle& s);
// The crest of a hill or ridge as an open line.
void CrestLine(cairo_t* cr, double base, double amp, double freq, uint32_t seed, bool ridged = false);

void Stars(cairo_t* cr, Random& rnd, int count, double y1, double alpha, int w = kW);
void Moon(cairo_t* cr, double x, double y, double r, uint32_t seed);
// Soft beams from (ox, oy) around direction `angle` (radians, 0 = right).
void Rays(cairo_t* cr, Random& rnd, double ox, double oy, double angle, double spread, int count, double length,
          const Col& c, double alpha, int w = kW, int h = kH);
// Glowing dots (fireflies, motes, sparks) drawn additively.
void Motes(cairo_t* cr, Random& rnd, int count, double x0, double y0, double x1, double y1, const Col& c,
           double rMin, double rMax, double alpha);
void Snowfall(cairo_t* cr, Random& rnd, int count, double alpha, int w = kW, int h = kH);

// Trees and plants -------------------------------------------------------------

struct TreeColours {
  Col trunk, trunkLit, dark, mid, light;
};
void Conifer(cairo_t* cr, Random& rnd, double x, double base, double h, double w, const Col& body, const Col& lit,
             double lightX, bool snow = false);
void LeafyTree(cairo_t* cr, Random& rnd, double x, double base, double h, double crownW, double crownH,
               const TreeColours& c, double lightX);
// A tall straight trunk running off the top of the picture.
void Trunk(cairo_t* cr, Random& rnd, double x, double base, double top, double w, const Col& dark, const Col& lit,
           double lightX);
void Bush(cairo_t* cr, Random& rnd, double x, double base, double w, double h, const TreeColours& c, double lightX);
// A closed bumpy round outline (foliage, clouds, rocks).
void BlobPath(cairo_t* cr, double x, double y, double rx, double ry, double bump, uint32_t seed);
void Grass(cairo_t* cr, Random& rnd, double x0, double x1, double base, double h, int count, const Col& dark,
           const Col& light);
void Flowers(cairo_t* cr, Random& rnd, double x0, double x1, double y0, double y1, int count,
             std::initializer_list<Col> colours, double size);
void Reed(cairo_t* cr, Random& rnd, double x, double base, double h, double lean, const Col& c, const Col& rim,
          bool cattail);
void Fern(cairo_t* cr, Random& rnd, double x, double y, double len, double angle, const Col& dark, const Col& light);
void Mushroom(cairo_t* cr, double x, double base, double s, const Col& cap, bool glow);
// A crag of layered rock inside `path`: textured, faceted, cut by ledges
// and lit along its edge; (x0, y0)-(x1, y1) bounds the path.
void Crag(cairo_t* cr, Random& rnd, const std::function<void(cairo_t*)>& path, uint32_t seed, const Col& dark,
          const Col& lit, double lightX, double x0, double y0, double x1, double y1);
// Light caught along the inside of a path's edge.
void InnerRim(cairo_t* cr, const std::function<void(cairo_t*)>& path, const Col& c, double alpha);
void Rock(cairo_t* cr, Random& rnd, double x, double base, double w, double h, const Col& dark, const Col& light,
          double lightX, bool moss = false);

// Buildings ------------------------------------------------------------------

void House(cairo_t* cr, Random& rnd, double x, double base, double w, double h, const Col& wall, const Col& roof,
           double lightX, bool litWindows);
void ChurchTower(cairo_t* cr, double x, double base, double w, double h, const Col& wall, const Col& roof,
                 double lightX);
void Windmill(cairo_t* cr, double x, double base, double s, const Col& wall, const Col& roof, const Col& sail,
              double turn);

struct CastleColours {
  Col wall, shade, roof, roofShade, window;
  double windowGlow = 0;  // 0 dark windows .. 1 lit at night
};
// The castle of Velmora: a keep with a tall spire, four towers with pointed
// roofs and a crenellated wall with a gate; about 330*s wide, 400*s high.
void Castle(cairo_t* cr, double cx, double base, double s, const CastleColours& c);

// Stone, crystal and glass -----------------------------------------------------

void Column(cairo_t* cr, Random& rnd, double x, double top, double bottom, double w, const Col& stone, double lightX,
            bool broken);
void Crystal(cairo_t* cr, double x, double y, double len, double wid, double angle, const Col& c);
void CrystalCluster(cairo_t* cr, Random& rnd, double x, double y, double s, double angle, const Col& c, int count);
// A pointed window of coloured glass, lit from behind.
void GothicWindow(cairo_t* cr, Random& rnd, double x, double top, double w, double h, double brightness);
void GothicArchPath(cairo_t* cr, double x, double top, double w, double h);
void Banner(cairo_t* cr, double x, double top, double w, double h, const Col& cloth, const Col& trim);

}  // namespace assetgen::scenery
