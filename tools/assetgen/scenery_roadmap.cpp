// The campaign map: a painted parchment of the kingdom with a cobbled road
// through the 80 waypoints, eight regions matching the chapter pictures and
// a landmark at every chapter's last stop.
#include <algorithm>
#include <cmath>
#include <vector>

#include "canvas.h"
#include "scenery_elements.h"
#include "scenery_roadmap.h"
#include "scenery_scenes.h"

namespace assetgen::scenery {

namespace {

// Used for every arc and rotation in this file.
constexpr double kPi = 3.14159265358979323846;
// The one ink colour for all outlines, strokes and the coastline.
const Col kInk = C(0x4A3020);
const Col kParch = C(0xEEDDB4);

struct Pt {
  double x, y;
};

// The road: a Catmull-Rom curve through all waypoints, finely sampled.
std::vector<Pt> RoadCurve() {
  std::vector<Pt> out;
  // Clamping the index to 0..79 repeats the end waypoints as outer control points, so the first
  // and last segments need no special case.
  auto p = [](int i) {
    i = std::clamp(i, 0, 79);
    return Pt{double(kWaypoints[i][0]), double(kWaypoints[i][1])};
  };
  // 79 segments of 16 samples each, t from 0 to 15/16; the final waypoint is appended after the
  // loop, making 79 * 16 + 1 = 1265 points.
  for (int i = 0; i < 79; ++i) {
    Pt p0 = p(i - 1), p1 = p(i), p2 = p(i + 1), p3 = p(i + 2);
    const int n = 16;
    for (int k = 0; k < n; ++k) {
      double t = double(k) / n, t2 = t * t, t3 = t2 * t;
      // Uniform Catmull-Rom: at t = 0 it returns p1 exactly, so the curve passes through every
      // waypoint.
      double x = 0.5 * (2 * p1.x + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                        (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3);
      double y = 0.5 * (2 * p1.y + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                        (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3);
      out.push_back({x, y});
    }
  }
  out.push_back(p(79));
  return out;
}

// Projects the point onto the segment and clamps to its ends; a zero-length segment measures to a.
double SegDist(double px, double py, const Pt& a, const Pt& b) {
  double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  double ex = a.x + dx * t - px, ey = a.y + dy * t - py;
  return std::sqrt(ex * ex + ey * ey);
}

// Tests every segment, so cost grows with the point count; callers pass thinned copies of the
// road. Fewer than two points leave the 1e9 start value.
double RoadDist(const std::vector<Pt>& road, double x, double y) {
  double best = 1e9;
  for (size_t i = 0; i + 1 < road.size(); ++i) best = std::min(best, SegDist(x, y, road[i], road[i + 1]));
  return best;
}

// Chapter colours washed over the parchment.
const Col kRegion[8] = {C(0xC8D67E), C(0x7FAA5C), C(0x90C4B2), C(0xBCAA8E),
                        C(0xB69CBC), C(0x7480BC), C(0xEEF2F8), C(0xE8CC8A)};

// A closed irregular coast: land where the road is within reach.
float CoastRadius(float x, float y, uint32_t seed) { return 168.0f + 80.0f * (Fbm(x * 0.006f, y * 0.006f, seed, 4) - 0.5f) * 2.0f; }

// A circle kept free of scattered glyphs.
struct Excl {
  double x, y, r;
};

// Strokes and consumes the current path in ink, with the given width and alpha.
void InkStroke(cairo_t* cr, double w, double a = 0.9) {
  cairo_set_line_width(cr, w);
  SetCol(cr, kInk, a);
  cairo_stroke(cr);
}

// Glyphs of the painted map ------------------------------------------------

void TreeGlyph(cairo_t* cr, Random& rnd, double x, double y, double s, const Col& c) {
  // The trunk is stroked first so the crown drawn next covers its top.
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x, y - s * 0.5);
  InkStroke(cr, std::max(1.0, s * 0.12));
  // One draw from rnd seeds the blob outline, so each tree's crown differs.
  BlobPath(cr, x, y - s * 0.9, s * 0.55, s * 0.5, 0.12, uint32_t(rnd.Next() & 0xFFFF));
  // The highlight centre sits up and left of the crown; fill_preserve keeps the path for the
  // outline.
  FillWith(cr, Radial(x - s * 0.2, y - s * 1.1, s * 0.8, {{0, Lerp(c, {1, 1, 0.8f}, 0.35f)}, {1, Scale(c, 0.7f)}}), true);
  InkStroke(cr, 0.9, 0.75);
}

// Two-tier silhouette from the tip at y - 1.5 s down to y - 0.2 s; the trunk below is drawn last.
void PineGlyph(cairo_t* cr, double x, double y, double s, const Col& c, bool snow) {
  cairo_move_to(cr, x, y - s * 1.5);
  cairo_line_to(cr, x + s * 0.35, y - s * 0.85);
  cairo_line_to(cr, x + s * 0.22, y - s * 0.85);
  cairo_line_to(cr, x + s * 0.5, y - s * 0.2);
  cairo_line_to(cr, x - s * 0.5, y - s * 0.2);
  cairo_line_to(cr, x - s * 0.22, y - s * 0.85);
  cairo_line_to(cr, x - s * 0.35, y - s * 0.85);
  cairo_close_path(cr);
  // Horizontal gradient, lighter on the left and darker on the right.
  FillWith(cr, Linear(x - s * 0.5, 0, x + s * 0.5, 0, {{0, Lerp(c, {1, 1, 1}, 0.25f)}, {1, Scale(c, 0.65f)}}), true);
  InkStroke(cr, 0.9, 0.8);
  // The snow cap covers the tip down to y - 1.12 s.
  if (snow) {
    cairo_move_to(cr, x, y - s * 1.5);
    cairo_line_to(cr, x + s * 0.2, y - s * 1.12);
    cairo_line_to(cr, x - s * 0.2, y - s * 1.12);
    cairo_close_path(cr);
    SetCol(cr, C(0xFFFFFF));
    cairo_fill(cr);
  }
  cairo_move_to(cr, x, y - s * 0.2);
  cairo_line_to(cr, x, y);
  InkStroke(cr, std::max(1.0, s * 0.12));
}

// Draws three values from rnd (height, width, peak shift) before drawing, so each mountain differs
// and consumes the same number of draws whether snowy or not.
void MountainGlyph(cairo_t* cr, Random& rnd, double x, double y, double s, const Col& c, bool snowy) {
  const double h = s * rnd.Uniform(0.9, 1.25), w = s * rnd.Uniform(0.85, 1.1);
  const double px = x + rnd.Uniform(-0.12, 0.12) * w;
  cairo_move_to(cr, x - w, y);
  cairo_line_to(cr, px - w * 0.2, y - h * 0.7);
  cairo_line_to(cr, px, y - h);
  cairo_line_to(cr, px + w * 0.3, y - h * 0.62);
  cairo_line_to(cr, x + w, y);
  cairo_close_path(cr);
  SetCol(cr, Lerp(c, {1, 1, 0.9f}, 0.3f));
  cairo_fill_preserve(cr);
  // InkStroke consumes the path, so the shading and the final outline rebuild theirs.
  InkStroke(cr, 1.1);
  // Shaded east face.
  cairo_move_to(cr, px, y - h);
  cairo_line_to(cr, px + w * 0.3, y - h * 0.62);
  cairo_line_to(cr, x + w, y);
  cairo_line_to(cr, px + w * 0.08, y);
  cairo_line_to(cr, px + w * 0.12, y - h * 0.45);
  cairo_close_path(cr);
  // 62% of the base colour at 0.9 alpha over the lit fill.
  SetCol(cr, Scale(c, 0.62f), 0.9);
  cairo_fill(cr);
  if (snowy) {
    cairo_move_to(cr, px, y - h);
    cairo_line_to(cr, px + w * 0.22, y - h * 0.72);
    cairo_line_to(cr, px + w * 0.05, y - h * 0.76);
    cairo_line_to(cr, px - w * 0.08, y - h * 0.66);
    cairo_line_to(cr, px - w * 0.17, y - h * 0.74);
    cairo_close_path(cr);
    SetCol(cr, C(0xFFFFFF));
    cairo_fill(cr);
  }
  // Hatching on the shaded side.
  for (int i = 1; i < 4; ++i) {
    // Three hatch lines spaced along the shaded side, from its upper edge down to one pixel above
    // the base.
    double t = i / 4.0;
    cairo_move_to(cr, px + w * 0.3 * (1 - t) + w * t * 0.9, y - h * 0.62 * (1 - t) - 1);
    cairo_line_to(cr, px + w * 0.1 + w * t * 0.5, y - 1);
  }
  InkStroke(cr, 0.7, 0.45);
  // The silhouette is stroked again on top of the shading and snow, left open so the base stays
  // unlined.
  cairo_move_to(cr, x - w, y);
  cairo_line_to(cr, px - w * 0.2, y - h * 0.7);
  cairo_line_to(cr, px, y - h);
  cairo_line_to(cr, px + w * 0.3, y - h * 0.62);
  cairo_line_to(cr, x + w, y);
  InkStroke(cr, 1.1);
}

// The fill path is closed along the base, then rebuilt as just the curve so only the top is inked.
void HillGlyph(cairo_t* cr, double x, double y, double s, const Col& c) {
  cairo_move_to(cr, x - s, y);
  cairo_curve_to(cr, x - s * 0.6, y - s * 0.75, x + s * 0.5, y - s * 0.8, x + s, y);
  cairo_close_path(cr);
  FillWith(cr, Linear(x - s * 0.4, y - s * 0.7, x + s * 0.6, y, {{0, Lerp(c, {1, 1, 0.85f}, 0.35f)}, {1, Scale(c, 0.75f)}}), true);
  // FillWith with preserve leaves the closed path, which would otherwise be stroked with its base.
  cairo_new_path(cr);
  cairo_move_to(cr, x - s, y);
  cairo_curve_to(cr, x - s * 0.6, y - s * 0.75, x + s * 0.5, y - s * 0.8, x + s, y);
  InkStroke(cr, 1.0, 0.8);
  for (int i = 0; i < 3; ++i) {
    double hx = x + s * (0.25 + i * 0.2);
    cairo_move_to(cr, hx, y - s * 0.45 + i * s * 0.12);
    cairo_line_to(cr, hx + s * 0.12, y - 1);
  }
  InkStroke(cr, 0.6, 0.4);
}

// Three blades spread from one base, the middle one tallest.
void GrassGlyph(cairo_t* cr, double x, double y, double s) {
  for (int i = -1; i <= 1; ++i) {
    cairo_move_to(cr, x + i * s * 0.3, y);
    cairo_line_to(cr, x + i * s * 0.55, y - s * (i == 0 ? 0.9 : 0.6));
  }
  InkStroke(cr, 0.8, 0.55);
}

void RuinGlyph(cairo_t* cr, Random& rnd, double x, double y, double s) {
  // A broken arch: one pillar whole, the other snapped, the arch between
  // them half fallen, and a block lying in the grass.
  const Col stone = C(0xDCD4C4);
  // w spans the pillar centres, h is the height and pw the pillar and arch thickness.
  const double w = s * 0.9, h = s * 1.1, pw = s * 0.22;
  cairo_move_to(cr, x - w / 2 - pw / 2, y);
  cairo_line_to(cr, x - w / 2 - pw / 2, y - h * 0.7);
  // Outer arc from the left (pi) round to 1.55 pi, just past the top in cairo's y-down angles; the
  // inner arc at 839 returns to pi, leaving a band pw thick.
  cairo_arc(cr, x, y - h * 0.7, w / 2 + pw / 2, kPi, kPi * 1.55);
  cairo_line_to(cr, x + std::cos(kPi * 1.55) * (w / 2 - pw / 2), y - h * 0.7 + std::sin(kPi * 1.55) * (w / 2 - pw / 2));
  cairo_arc_negative(cr, x, y - h * 0.7, w / 2 - pw / 2, kPi * 1.55, kPi);
  cairo_line_to(cr, x - w / 2 + pw / 2, y);
  cairo_close_path(cr);
  SetCol(cr, stone);
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.9);
  // One rnd draw sets the broken pillar's height at 35..55% of h.
  double broken = h * rnd.Uniform(0.35, 0.55);
  cairo_move_to(cr, x + w / 2 - pw / 2, y);
  cairo_line_to(cr, x + w / 2 - pw / 2, y - broken);
  cairo_line_to(cr, x + w / 2, y - broken - s * 0.08);
  cairo_line_to(cr, x + w / 2 + pw / 2, y - broken + s * 0.04);
  cairo_line_to(cr, x + w / 2 + pw / 2, y);
  cairo_close_path(cr);
  SetCol(cr, stone);
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.9);
  // A fallen block lies just right of the broken pillar.
  cairo_rectangle(cr, x + w / 2 + pw, y - s * 0.2, s * 0.3, s * 0.2);
  SetCol(cr, Scale(stone, 0.85f));
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.8);
}

void CrystalGlyph(cairo_t* cr, double x, double y, double s, const Col& c) {
  for (int i = -1; i <= 1; ++i) {
    // Three prisms, the middle one full height and the side ones 65%; each is filled and outlined
    // before the next, so later ones overlap earlier ones.
    double cx = x + i * s * 0.3, h = s * (i == 0 ? 1.0 : 0.65), w = s * 0.22;
    cairo_move_to(cr, cx, y - h);
    cairo_line_to(cr, cx + w, y - h * 0.7);
    cairo_line_to(cr, cx + w * 0.8, y);
    cairo_line_to(cr, cx - w * 0.8, y);
    cairo_line_to(cr, cx - w, y - h * 0.7);
    cairo_close_path(cr);
    FillWith(cr, Linear(cx - w, y - h, cx + w, y, {{0, Lerp(c, {1, 1, 1}, 0.6f)}, {1, c}}), true);
    InkStroke(cr, 0.8, 0.8);
  }
}

void HouseGlyph(cairo_t* cr, double x, double y, double s, const Col& roof) {
  // Wall, then the roof overlapping the wall top slightly, then the door in ink.
  cairo_rectangle(cr, x - s * 0.4, y - s * 0.5, s * 0.8, s * 0.5);
  SetCol(cr, C(0xF6ECD6));
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.9);
  cairo_move_to(cr, x - s * 0.52, y - s * 0.48);
  cairo_line_to(cr, x, y - s * 0.95);
  cairo_line_to(cr, x + s * 0.52, y - s * 0.48);
  cairo_close_path(cr);
  SetCol(cr, roof);
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.9);
  cairo_rectangle(cr, x - s * 0.08, y - s * 0.26, s * 0.16, s * 0.26);
  SetCol(cr, kInk, 0.8);
  cairo_fill(cr);
}

// Landmarks ------------------------------------------------------------------

void Village(cairo_t* cr, double x, double y) {
  // Church and cottages behind the tenth stop.
  cairo_rectangle(cr, x - 6, y - 52, 12, 28);
  SetCol(cr, C(0xF4EAD4));
  cairo_fill_preserve(cr);
  InkStroke(cr, 1);
  // Steeple roof above the tower body, then the cross on top.
  cairo_move_to(cr, x - 9, y - 52);
  cairo_line_to(cr, x, y - 74);
  cairo_line_to(cr, x + 9, y - 52);
  cairo_close_path(cr);
  SetCol(cr, C(0x4A64A0));
  cairo_fill_preserve(cr);
  InkStroke(cr, 1);
  cairo_move_to(cr, x, y - 74);
  cairo_line_to(cr, x, y - 82);
  cairo_move_to(cr, x - 3, y - 79);
  cairo_line_to(cr, x + 3, y - 79);
  InkStroke(cr, 1.2);
  // Cottages come after the church so they overlap its base.
  HouseGlyph(cr, x - 20, y - 24, 20, C(0xC4482E));
  HouseGlyph(cr, x + 20, y - 26, 18, C(0xB8663A));
  HouseGlyph(cr, x - 36, y - 12, 16, C(0xB8663A));
  HouseGlyph(cr, x + 36, y - 14, 17, C(0xC4482E));
}

void GreatTree(cairo_t* cr, Random& rnd, double x, double y) {
  cairo_move_to(cr, x - 7, y - 18);
  cairo_curve_to(cr, x - 5, y - 30, x - 4, y - 36, x - 3, y - 46);
  cairo_line_to(cr, x + 3, y - 46);
  cairo_curve_to(cr, x + 4, y - 36, x + 5, y - 30, x + 8, y - 18);
  cairo_close_path(cr);
  SetCol(cr, C(0x7A5234));
  cairo_fill_preserve(cr);
  InkStroke(cr, 1);
  const TreeColours c{C(0x4A3020), C(0x8A6A48), C(0x2E5A22), C(0x4E8A34), C(0xB8E070)};
  // Save and restore keep whatever state Bush sets from reaching later drawing.
  cairo_save(cr);
  Bush(cr, rnd, x, y - 40, 70, 46, c, -1);
  cairo_restore(cr);
  // The fixed seed makes this outline the same on every run, whatever the rnd state.
  BlobPath(cr, x, y - 63, 36, 24, 0.14, 77);
  InkStroke(cr, 1.1, 0.6);
}

void Jetty(cairo_t* cr, double x, double y) {
  // Planks from the shore into the lake, a boat tied to them.
  cairo_move_to(cr, x - 3, y - 10);
  cairo_line_to(cr, x + 6, y - 44);
  cairo_line_to(cr, x + 16, y - 42);
  cairo_line_to(cr, x + 8, y - 8);
  cairo_close_path(cr);
  SetCol(cr, C(0xA87A4A));
  cairo_fill_preserve(cr);
  InkStroke(cr, 1);
  // Five plank seams interpolated between the jetty's two long edges.
  for (int i = 1; i < 6; ++i) {
    double t = i / 6.0;
    cairo_move_to(cr, x - 3 + 9 * t, y - 10 - 34 * t);
    cairo_line_to(cr, x + 8 + 8 * t, y - 8 - 34 * t);
  }
  InkStroke(cr, 0.6, 0.6);
  // Boat hull, then its mast and a triangular sail.
  cairo_move_to(cr, x + 20, y - 32);
  cairo_curve_to(cr, x + 24, y - 24, x + 36, y - 24, x + 40, y - 32);
  cairo_close_path(cr);
  SetCol(cr, C(0x8A5A34));
  cairo_fill_preserve(cr);
  InkStroke(cr, 1);
  cairo_move_to(cr, x + 30, y - 31);
  cairo_line_to(cr, x + 30, y - 50);
  InkStroke(cr, 1);
  cairo_move_to(cr, x + 31, y - 49);
  cairo_line_to(cr, x + 40, y - 36);
  cairo_line_to(cr, x + 31, y - 35);
  cairo_close_path(cr);
  SetCol(cr, C(0xF4ECDC));
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.8);
}

void WatchTower(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x - 26, y);
  cairo_curve_to(cr, x - 20, y - 16, x + 16, y - 18, x + 22, y);
  cairo_close_path(cr);
  SetCol(cr, C(0x9A8A76));
  cairo_fill_preserve(cr);
  InkStroke(cr, 1);
  cairo_move_to(cr, x - 10, y - 10);
  cairo_line_to(cr, x - 8, y - 56);
  cairo_line_to(cr, x + 8, y - 56);
  cairo_line_to(cr, x + 10, y - 10);
  cairo_close_path(cr);
  FillWith(cr, Linear(x - 10, 0, x + 10, 0, {{0, C(0xE0D4C0)}, {1, C(0x9A8C7A)}}), true);
  InkStroke(cr, 1);
  // Three merlons and a band beneath them are filled together and outlined together.
  for (int i = 0; i < 3; ++i) cairo_rectangle(cr, x - 11 + i * 8.5, y - 63, 5, 7);
  cairo_rectangle(cr, x - 11, y - 58, 22, 3);
  SetCol(cr, C(0xD8CCB8));
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.8);
  cairo_rectangle(cr, x - 2, y - 44, 4, 8);
  SetCol(cr, kInk);
  cairo_fill(cr);
  cairo_move_to(cr, x, y - 63);
  cairo_line_to(cr, x, y - 78);
  InkStroke(cr, 1);
  cairo_move_to(cr, x, y - 78);
  cairo_line_to(cr, x + 12, y - 74);
  cairo_line_to(cr, x, y - 70);
  cairo_close_path(cr);
  SetCol(cr, C(0xC8303A));
  cairo_fill(cr);
}

void Temple(cairo_t* cr, double x, double y) {
  const Col stone = C(0xDCD2C2);
  cairo_rectangle(cr, x - 30, y - 6, 60, 6);
  SetCol(cr, stone);
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.9);
  // The third column is short, drawn as broken.
  const double hs[4] = {36, 36, 22, 30};
  for (int i = 0; i < 4; ++i) {
    double cx = x - 22 + i * 14.5;
    cairo_rectangle(cr, cx - 3.5, y - 6 - hs[i], 7, hs[i]);
    FillWith(cr, Linear(cx - 3.5, 0, cx + 3.5, 0, {{0, C(0xF2ECE0)}, {1, C(0xB0A494)}}), true);
    InkStroke(cr, 0.9);
  }
  // The pediment, broken off on the right.
  cairo_move_to(cr, x - 28, y - 42);
  cairo_line_to(cr, x - 4, y - 58);
  cairo_line_to(cr, x + 6, y - 51);
  cairo_line_to(cr, x + 4, y - 46);
  cairo_line_to(cr, x + 12, y - 42);
  cairo_close_path(cr);
  SetCol(cr, stone);
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.9);
  // Crystals on both flanks tie the temple to the crystal glyphs of its region.
  CrystalGlyph(cr, x + 24, y - 2, 14, C(0x40C8D8));
  CrystalGlyph(cr, x - 30, y, 10, C(0xA060E0));
}

void WitchHut(cairo_t* cr, double x, double y) {
  // The glow goes first with SCREEN, which lightens the parchment below; save and restore keep the
  // operator from reaching the hut.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  GlowDot(cr, x + 2, y - 16, 26, C(0xFFD060), 0.5);
  cairo_restore(cr);
  cairo_move_to(cr, x - 14, y);
  cairo_line_to(cr, x - 12, y - 22);
  cairo_line_to(cr, x + 14, y - 24);
  cairo_line_to(cr, x + 15, y);
  cairo_close_path(cr);
  SetCol(cr, C(0x8A6A52));
  cairo_fill_preserve(cr);
  InkStroke(cr, 1);
  cairo_move_to(cr, x - 19, y - 19);
  cairo_curve_to(cr, x - 8, y - 30, x - 2, y - 44, x + 4, y - 50);
  cairo_curve_to(cr, x + 8, y - 40, x + 12, y - 30, x + 20, y - 22);
  cairo_close_path(cr);
  SetCol(cr, C(0x3A4A6A));
  cairo_fill_preserve(cr);
  InkStroke(cr, 1);
  cairo_rectangle(cr, x + 2, y - 16, 7, 7);
  SetCol(cr, C(0xFFD870));
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.8);
  // The crescent moon above: a disc with a bite taken out.
  cairo_save(cr);
  // Even-odd filling makes the overlap of the two discs a hole, and the clip keeps the second disc
  // from drawing outside the moon; the ink crescent is then covered by a slightly smaller, shifted
  // pale crescent, leaving an ink rim. Restore drops the clip and fill rule.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_arc(cr, x - 26, y - 60, 11, 0, 2 * kPi);
  cairo_clip(cr);
  cairo_arc(cr, x - 26, y - 60, 11, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x - 20, y - 65, 10, 0, 2 * kPi);
  SetCol(cr, kInk, 0.8);
  cairo_fill(cr);
  cairo_arc(cr, x - 26, y - 60, 9.8, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x - 19.5, y - 65.5, 10.5, 0, 2 * kPi);
  SetCol(cr, C(0xFFF0B0));
  cairo_fill(cr);
  cairo_restore(cr);
}

void SnowKeep(cairo_t* cr, double x, double y) {
  cairo_rectangle(cr, x - 22, y - 30, 44, 30);
  FillWith(cr, Linear(x - 22, 0, x + 22, 0, {{0, C(0xF0F2F8)}, {1, C(0xA8B0C8)}}), true);
  InkStroke(cr, 1);
  // Two side towers at x - 20 and x + 20, each with a pointed roof, a snow cap and a lit window,
  // drawn over the central block.
  for (int side = -1; side <= 1; side += 2) {
    double tx = x + side * 20;
    cairo_rectangle(cr, tx - 8, y - 48, 16, 48);
    FillWith(cr, Linear(tx - 8, 0, tx + 8, 0, {{0, C(0xF4F6FA)}, {1, C(0xA0A8C0)}}), true);
    InkStroke(cr, 1);
    cairo_move_to(cr, tx - 11, y - 47);
    cairo_line_to(cr, tx, y - 68);
    cairo_line_to(cr, tx + 11, y - 47);
    cairo_close_path(cr);
    SetCol(cr, C(0x4A5E96));
    cairo_fill_preserve(cr);
    InkStroke(cr, 1);
    cairo_move_to(cr, tx - 6, y - 57);
    cairo_line_to(cr, tx, y - 68);
    cairo_line_to(cr, tx + 6, y - 57);
    cairo_close_path(cr);
    SetCol(cr, C(0xFFFFFF));
    cairo_fill(cr);
    cairo_rectangle(cr, tx - 2, y - 38, 4, 7);
    SetCol(cr, C(0xFFD070));
    cairo_fill(cr);
  }
  GothicArchPath(cr, x, y - 18, 10, 18);
  SetCol(cr, kInk, 0.85);
  cairo_fill(cr);
}

void MapCastle(cairo_t* cr, double x, double y) {
  const Col wall = C(0xF2E6CC), shade = C(0xB8A888), roof = C(0x3E5A9A);
  // Draws one tower in order: body, roof, flagpole, flag and window; later towers overlap earlier
  // ones.
  auto tower = [&](double tx, double base, double w, double h, double rh) {
    cairo_rectangle(cr, tx - w / 2, base - h, w, h);
    FillWith(cr, Linear(tx - w / 2, 0, tx + w / 2, 0, {{0, wall}, {1, shade}}), true);
    InkStroke(cr, 1);
    cairo_move_to(cr, tx - w * 0.65, base - h + 1);
    cairo_line_to(cr, tx, base - h - rh);
    cairo_line_to(cr, tx + w * 0.65, base - h + 1);
    cairo_close_path(cr);
    FillWith(cr, Linear(tx - w * 0.65, 0, tx + w * 0.65, 0, {{0, Lerp(roof, {1, 1, 1}, 0.25f)}, {1, Scale(roof, 0.7f)}}),
             true);
    InkStroke(cr, 1);
    cairo_move_to(cr, tx, base - h - rh);
    cairo_line_to(cr, tx, base - h - rh - 9);
    InkStroke(cr, 0.9);
    cairo_move_to(cr, tx, base - h - rh - 9);
    cairo_line_to(cr, tx + 8, base - h - rh - 7);
    cairo_line_to(cr, tx, base - h - rh - 4);
    cairo_close_path(cr);
    SetCol(cr, C(0xD7263D));
    cairo_fill(cr);
    GothicArchPath(cr, tx, base - h * 0.75, w * 0.3, h * 0.22);
    SetCol(cr, C(0x3A3048));
    cairo_fill(cr);
  };
  // Back towers stand with their bases above the wall's lower part, so the wall drawn next hides
  // their feet.
  tower(x - 26, y - 16, 16, 58, 26);
  tower(x + 26, y - 16, 16, 52, 24);
  tower(x, y - 30, 22, 62, 34);
  cairo_rectangle(cr, x - 46, y - 34, 92, 34);
  FillWith(cr, Linear(0, y - 34, 0, y, {{0, wall}, {1, shade}}), true);
  InkStroke(cr, 1.1);
  // Crenellations every 9.2 pixels along the wall top, filled and outlined together.
  for (double bx = x - 46; bx < x + 44; bx += 9.2) cairo_rectangle(cr, bx, y - 40, 5, 6);
  SetCol(cr, wall);
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.8);
  GothicArchPath(cr, x, y - 22, 14, 22);
  FillWith(cr, Linear(0, y - 22, 0, y, {{0, C(0x5A3A20)}, {1, C(0x2A1A10)}}), true);
  InkStroke(cr, 0.9);
  // The outer towers stand at ground level and are drawn last, in front of the wall.
  tower(x - 50, y, 18, 44, 22);
  tower(x + 50, y, 18, 40, 22);
}

void Compass(cairo_t* cr, double x, double y, double r) {
  cairo_arc(cr, x, y, r * 0.72, 0, 2 * kPi);
  SetCol(cr, C(0xF6EAC8), 0.8);
  cairo_fill_preserve(cr);
  InkStroke(cr, 1.2);
  cairo_arc(cr, x, y, r * 0.64, 0, 2 * kPi);
  InkStroke(cr, 0.8, 0.7);
  for (int k = 0; k < 8; ++k) {
    // Angles start at -pi/2, straight up in y-down space, so k = 0 points north; even k are long
    // gold points of length r, odd k short points of 0.55 r.
    double a = k * kPi / 4 - kPi / 2, len = (k % 2) ? r * 0.55 : r, wdt = (k % 2) ? r * 0.09 : r * 0.14;
    for (int half = 0; half < 2; ++half) {
      // Each point is two triangles, a light and a dark half, for a bevelled look.
      double side = half ? 1 : -1;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
      cairo_line_to(cr, x + std::cos(a + side * kPi / 2) * wdt, y + std::sin(a + side * kPi / 2) * wdt);
      cairo_close_path(cr);
      bool gold = (k % 2) == 0;
      SetCol(cr, half ? (gold ? C(0xE9BC4C) : C(0xD8C8A8)) : (gold ? C(0xA87A22) : C(0x8A7A60)));
      cairo_fill_preserve(cr);
      InkStroke(cr, 0.8);
    }
  }
  cairo_arc(cr, x, y, r * 0.08, 0, 2 * kPi);
  SetCol(cr, C(0xD7263D));
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.8);
  // North.
  cairo_move_to(cr, x - 5, y - r - 6);
  cairo_line_to(cr, x - 5, y - r - 20);
  cairo_line_to(cr, x + 5, y - r - 6);
  cairo_line_to(cr, x + 5, y - r - 20);
  InkStroke(cr, 1.6);
}

void Ship(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - 26 * s, y - 6 * s);
  cairo_line_to(cr, x + 28 * s, y - 6 * s);
  cairo_curve_to(cr, x + 22 * s, y + 6 * s, x - 18 * s, y + 6 * s, x - 26 * s, y - 6 * s);
  cairo_close_path(cr);
  SetCol(cr, C(0x8A5A34));
  cairo_fill_preserve(cr);
  InkStroke(cr, 1);
  // Two masts at x -+ 8 s, the right one taller, each with a bellied sail.
  for (int m = 0; m < 2; ++m) {
    double mx = x + (m ? 8 : -8) * s, h = (m ? 34 : 28) * s;
    cairo_move_to(cr, mx, y - 6 * s);
    cairo_line_to(cr, mx, y - 6 * s - h);
    InkStroke(cr, 1);
    cairo_move_to(cr, mx - 10 * s, y - 10 * s - h * 0.15);
    cairo_curve_to(cr, mx - 6 * s, y - 10 * s - h * 0.5, mx - 6 * s, y - h * 0.8, mx - 10 * s, y - h * 0.95);
    cairo_line_to(cr, mx + 10 * s, y - h * 0.95);
    cairo_curve_to(cr, mx + 14 * s, y - h * 0.8, mx + 14 * s, y - 10 * s - h * 0.5, mx + 10 * s, y - 10 * s - h * 0.15);
    cairo_close_path(cr);
    SetCol(cr, C(0xF8F0DC));
    cairo_fill_preserve(cr);
    InkStroke(cr, 0.9);
  }
  cairo_move_to(cr, x + 8 * s, y - 40 * s);
  cairo_line_to(cr, x + 20 * s, y - 37 * s);
  cairo_line_to(cr, x + 8 * s, y - 34 * s);
  cairo_close_path(cr);
  SetCol(cr, C(0xD7263D));
  cairo_fill(cr);
}

void SeaSerpent(cairo_t* cr, double x, double y, double s) {
  for (int i = 0; i < 3; ++i) {
    double hx = x + i * 22 * s;
    // Upper half arc (pi to 2 pi in y-down space) out to radius 8 s, back along radius 4 s, making
    // a hump band; humps are 22 s apart.
    cairo_arc(cr, hx, y, 8 * s, kPi, 2 * kPi);
    cairo_arc_negative(cr, hx, y, 4 * s, 2 * kPi, kPi);
    cairo_close_path(cr);
    SetCol(cr, C(0x3E8A6A));
    cairo_fill_preserve(cr);
    InkStroke(cr, 0.9);
  }
  // Neck and head rise to the left of the humps, with the eye at 1226.
  cairo_move_to(cr, x - 12 * s, y);
  cairo_curve_to(cr, x - 14 * s, y - 14 * s, x - 10 * s, y - 22 * s, x - 18 * s, y - 24 * s);
  cairo_line_to(cr, x - 26 * s, y - 20 * s);
  cairo_curve_to(cr, x - 20 * s, y - 18 * s, x - 20 * s, y - 10 * s, x - 18 * s, y);
  cairo_close_path(cr);
  SetCol(cr, C(0x3E8A6A));
  cairo_fill_preserve(cr);
  InkStroke(cr, 0.9);
  cairo_arc(cr, x - 19 * s, y - 21 * s, 1.2 * s, 0, 2 * kPi);
  SetCol(cr, kInk);
  cairo_fill(cr);
}

void TitleRibbon(cairo_t* cr, double x, double y, double w) {
  const double h = 34;
  // Forked ends sit 10 pixels lower and are drawn first, so the main band covers their inner ends.
  for (int side = -1; side <= 1; side += 2) {
    double ex = x + side * w / 2;
    cairo_move_to(cr, ex - side * 14, y - h / 2 + 10);
    cairo_line_to(cr, ex + side * 22, y - h / 2 + 10);
    cairo_line_to(cr, ex + side * 12, y + 4 + 10);
    cairo_line_to(cr, ex + side * 22, y + h / 2 + 10);
    cairo_line_to(cr, ex - side * 14, y + h / 2 + 10);
    cairo_close_path(cr);
    SetCol(cr, C(0x9A2230));
    cairo_fill_preserve(cr);
    InkStroke(cr, 1);
  }
  cairo_move_to(cr, x - w / 2, y - h / 2);
  // Top and bottom edges both curve up by the same amount, so the band keeps its height and looks
  // bent.
  cairo_curve_to(cr, x - w / 4, y - h / 2 - 6, x + w / 4, y - h / 2 - 6, x + w / 2, y - h / 2);
  cairo_line_to(cr, x + w / 2, y + h / 2);
  cairo_curve_to(cr, x + w / 4, y + h / 2 - 6, x - w / 4, y + h / 2 - 6, x - w / 2, y + h / 2);
  cairo_close_path(cr);
  FillWith(cr, Linear(0, y - h / 2, 0, y + h / 2, {{0, C(0xE0404E)}, {1, C(0xA82432)}}), true);
  InkStroke(cr, 1.2);
}

}  // namespace

// rnd drives the glyph scatter, the great tree, cobble colours and sea waves in that order, so any
// change to an earlier draw shifts everything after it; s seeds the noise fields.
void PaintRoadmap(cairo_t* cr, uint64_t seed) {
  Random rnd(seed * 131 + 3);
  const uint32_t s = uint32_t(seed * 1000 + 77);
  const std::vector<Pt> road = RoadCurve();

  // Per-pixel ground: parchment, sea and the washes of the regions, at half
  // resolution for the slow parts.
  const float cell = 2;
  // Half-resolution wash grid plus two samples, so sampling at the right and bottom edges stays
  // inside.
  const int fw = kW / 2 + 2, fh = kH / 2 + 2;
  std::vector<Pt> coarse;
  // Every fourth road point, 317 in all, keeps the per-sample RoadDist calls in the coast fill
  // affordable.
  for (size_t i = 0; i < road.size(); i += 4) coarse.push_back(road[i]);
  // Quarter-resolution signed coast distance: negative is land, positive is sea, zero the
  // coastline.
  Field coast(kW / 4 + 2, kH / 4 + 2, 4);
  coast.Fill([&](float x, float y) {
    // Inside the road's spiral it is all land.
    float dx = (x - 450) / 330.0f, dy = (y - 390) / 250.0f;
    // 0 on the ellipse, negative inside, positive outside, scaled by 200; at the centre it is
    // -200, land whatever the road distance.
    float inland = (std::sqrt(dx * dx + dy * dy) - 1) * 200.0f;
    return std::min(float(RoadDist(coarse, x, y)) - CoastRadius(x, y, s), inland);
  });
  Picture wash(fw, fh);
  for (int j = 0; j < fh; ++j)
    for (int i = 0; i < fw; ++i) {
      float x = float(i) * cell, y = float(j) * cell;
      // Nearest waypoint of every chapter, with a wobble so borders meander.
      float d[8];
      // Wobble of up to 30 pixels either way; (c % 3) - 1 is -1, 0 or 1, so chapters 1, 4 and 7
      // stay put while neighbours are pushed opposite ways, bending the borders between them.
      float wob = (Fbm(x * 0.01f, y * 0.01f, s + 3, 3) - 0.5f) * 60.0f;
      for (int c = 0; c < 8; ++c) {
        float best = 1e9f;
        // Chapter c owns waypoints 10 c to 10 c + 9.
        for (int k = c * 10; k < c * 10 + 10; ++k) {
          float dx = x - float(kWaypoints[k][0]), dy = y - float(kWaypoints[k][1]);
          best = std::min(best, dx * dx + dy * dy);
        }
        d[c] = std::sqrt(best) + wob * float((c % 3) - 1);
      }
      float dmin = *std::min_element(d, d + 8);
      Col sum{};
      float wsum = 0;
      for (int c = 0; c < 8; ++c) {
        // Gaussian on the excess over the nearest chapter's distance: excess 0 gives weight 1, 9.5
        // about 0.37 and 20 about 0.01, so colours blend across a band of roughly 20 pixels.
        float wgt = std::exp(-(d[c] - dmin) * (d[c] - dmin) / 90.0f);
        sum = sum + kRegion[c] * wgt;
        wsum += wgt;
      }
      // The nearest chapter always has weight 1, so wsum is at least 1.
      Col tint = sum * (1.0f / wsum);
      // Pigment pools along the borders between regions.
      float second = 1e9f;
      // Only strictly farther chapters count; if none is, second stays huge and the border term is
      // 0.
      for (int c = 0; c < 8; ++c)
        if (d[c] > dmin) second = std::min(second, d[c]);
      // border is near 1 where the two nearest chapters are almost equally close and 0 once they
      // differ by 10 pixels; it darkens the tint by up to 18%.
      float border = 1 - Smooth(0, 10, second - dmin);
      tint = tint * (1 - 0.18f * border);
      wash.At(i, j) = tint;
    }
  {
    cairo_surface_t* ground = cairo_get_target(cr);
    // The target must be an image surface at least kW x kH, since the loop below reads and writes
    // that many pixels.
    Picture p = FromSurface(ground);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        float fx = float(x), fy = float(y);
        // Broad stains, and fibres stretched along x by the very different x and y frequencies.
        float stain = Fbm(fx * 0.004f, fy * 0.004f, s + 1, 5);
        float fibre = Noise(fx * 0.8f, fy * 0.05f, s + 2);
        Col paper = kParch * (0.88f + 0.2f * stain + 0.04f * fibre);
        float sea = coast.Sample(fx, fy);
        Col c;
        if (sea < 0) {
          // The wash grid is half resolution, so pixel coordinates are divided by cell; the tint
          // multiplies the paper and blot sets the mix between 0.6 and 0.9.
          Col t = wash.Sample(fx / cell, fy / cell);
          float blot = 0.6f + 0.3f * Fbm(fx * 0.02f, fy * 0.02f, s + 4, 3);
          c = Lerp(paper, {paper.r * t.r * 1.15f, paper.g * t.g * 1.15f, paper.b * t.b * 1.15f}, blot);
        } else {
          Col deep = C(0x5E94B4), shallow = C(0x9CC8C8);
          // Water goes from shallow to deep over 90 pixels out from the coast.
          Col water = Lerp(shallow, deep, Smooth(0, 90, sea));
          c = Lerp(paper, {paper.r * water.r * 1.2f, paper.g * water.g * 1.2f, paper.b * water.b * 1.2f}, 0.85f);
          // Lines following the coast, as engravers drew them.
          float ring = std::fabs(std::fmod(sea, 9.0f) - 4.5f);
          if (sea < 40) c = Lerp(c, Scale(c, 0.8f), (1 - Smooth(0.3f, 1.0f, ring)) * (1 - sea / 40) * 0.8f);
        }
        // The coastline itself in ink.
        float edge = 1 - Smooth(0.6f, 1.8f, std::fabs(sea));
        c = Lerp(c, kInk, edge * 0.85f);
        p.At(x, y) = c;
      }
    ToSurface(p, ground);
  }
  // The -6 threshold counts a six-pixel strip of land along the shore as sea, keeping glyphs off
  // the coastline.
  auto isSea = [&](double x, double y) { return coast.Sample(float(x), float(y)) > -6; };
  // Chapter of the nearest waypoint; ties keep the lower index.
  auto chapterAt = [&](double x, double y) {
    double best = 1e18;
    int ch = 0;
    for (int k = 0; k < 80; ++k) {
      double dx = x - kWaypoints[k][0], dy = y - kWaypoints[k][1];
      double d = dx * dx + dy * dy;
      if (d < best) {
        best = d;
        ch = k / 10;
      }
    }
    return ch;
  };

  // The lake of chapter three and a pond inside the road's loop.
  auto lake = [&](cairo_t* c, double x, double y, double rx, double ry, double turn, uint32_t sd) {
    // Cairo stores paths in device space, so the path built while translated and rotated survives
    // the restore and the fill below uses it unrotated.
    cairo_save(c);
    cairo_translate(c, x, y);
    cairo_rotate(c, turn);
    BlobPath(c, 0, 0, rx, ry, 0.12, sd);
    cairo_restore(c);
  };
  const double lakeX = 408, lakeY = 146;
  lake(cr, lakeX, lakeY, 44, 30, -0.5, s + 20);
  // Fill keeps the path so InkStroke can outline the lake.
  FillWith(cr, Radial(lakeX - 10, lakeY - 8, 50, {{0, C(0xB8E0E0)}, {1, C(0x5E9AB8)}}), true);
  InkStroke(cr, 1.3);
  lake(cr, 352, 90, 34, 16, 0.1, s + 21);
  FillWith(cr, Radial(345, 86, 36, {{0, C(0xB8E0E0)}, {1, C(0x6AA4BC)}}), true);
  InkStroke(cr, 1.1);
  // Four ripple strokes across the lake, each a little lower and wider.
  for (int i = 0; i < 4; ++i) {
    double y = lakeY - 14 + i * 9;
    cairo_move_to(cr, lakeX - 20 + i * 3, y);
    cairo_curve_to(cr, lakeX - 12, y - 3, lakeX - 4, y + 3, lakeX + 6 + i * 2, y);
  }
  InkStroke(cr, 0.7, 0.35);
  // Landmarks keep clear of the glyphs.
  std::vector<Excl> excl = {{688, 90, 50}, {480, 62, 46}, {lakeX, lakeY, 54}, {352, 90, 42},
                            {84, 396, 42}, {292, 636, 44}, {655, 592, 44}, {806, 410, 44},
                            {438, 296, 82}, {935, 118, 92}, {110, 40, 105}};
  std::vector<Pt> glyphRoad;
  // Every second road point, for the many distance tests of the scatter loop.
  for (size_t i = 0; i < road.size(); i += 2) glyphRoad.push_back(road[i]);
  // Scatter the glyphs of every region, kept off the road and its stops.
  struct Glyph {
    double x, y;
    // ch picks the glyph set and spacing; s scales the glyph; seed feeds its own Random.
    int ch;
    double s;
    uint32_t seed;
  };
  std::vector<Glyph> glyphs;
  // Minimum spacing per chapter; a pair of glyphs uses the smaller of their two values.
  const double spacing[8] = {26, 15, 22, 26, 22, 15, 20, 20};
  // Dart throwing: 9000 random candidates, each kept only if on land, 20 pixels from the road,
  // outside every exclusion circle, clear of the stops and far enough from accepted glyphs; the
  // glyph count depends on how many pass.
  for (int tries = 0; tries < 9000; ++tries) {
    double x = rnd.Uniform(10, kW - 10), y = rnd.Uniform(14, 700);
    if (isSea(x, y)) continue;
    // Every try draws two values from rnd and each accepted glyph two more, whatever the rejection
    // reason.
    int ch = chapterAt(x, y);
    if (RoadDist(glyphRoad, x, y) < 20) continue;
    bool clear = true;
    for (const Excl& e : excl)
      if ((x - e.x) * (x - e.x) + (y - e.y) * (y - e.y) < e.r * e.r) clear = false;
    for (int k = 0; k < 80 && clear; ++k) {
      // Last stops of chapters get a 36-pixel keep radius for their larger ring, the rest 26.
      double dx = x - kWaypoints[k][0], dy = y - kWaypoints[k][1], keep = (k % 10 == 9) ? 36 : 26;
      if (dx * dx + dy * dy < keep * keep) clear = false;
    }
    for (const Glyph& g : glyphs) {
      double sp = std::min(spacing[g.ch], spacing[ch]);
      if (clear && (x - g.x) * (x - g.x) + (y - g.y) * (y - g.y) < sp * sp) clear = false;
    }
    if (!clear) continue;
    // Each glyph keeps its own seed, so drawing glyphs does not consume rnd and the later draws
    // stay fixed.
    glyphs.push_back({x, y, ch, rnd.Uniform(0.8, 1.2), uint32_t(rnd.Next() & 0xFFFFFF)});
  }
  // Painting from top to bottom lets lower glyphs overlap those behind them.
  std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) { return a.y < b.y; });
  for (const Glyph& g : glyphs) {
    // All random choices for this glyph come from gr.
    Random gr(g.seed);
    switch (g.ch) {
      case 0: {  // meadow: rolling hills, grass, the odd tree and farm
        // 25% trees, 13% farmhouses, 27% hills and 35% grass tufts.
        double pick = gr.Uniform();
        if (pick < 0.25)
          TreeGlyph(cr, gr, g.x, g.y, 12 * g.s, C(0x7AB048));
        else if (pick < 0.38)
          HouseGlyph(cr, g.x, g.y, 12 * g.s, C(0xC4482E));
        else if (pick < 0.65)
          HillGlyph(cr, g.x, g.y, 15 * g.s, C(0xA8C860));
        else
          GrassGlyph(cr, g.x, g.y, 7 * g.s);
        break;
      }
      case 1:  // forest
        if (gr.Uniform() < 0.7)
          TreeGlyph(cr, gr, g.x, g.y, 13 * g.s, C(0x3E7A30));
        else
          PineGlyph(cr, g.x, g.y, 14 * g.s, C(0x2E6A3A), false);
        break;
      case 2:  // lakeside: reeds and willows
        if (gr.Uniform() < 0.4)
          TreeGlyph(cr, gr, g.x, g.y, 11 * g.s, C(0x6AA060));
        else {
          for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, g.x + i * 3, g.y);
            cairo_curve_to(cr, g.x + i * 3, g.y - 6, g.x + i * 5, g.y - 10, g.x + i * 6, g.y - 13);
          }
          InkStroke(cr, 0.9, 0.7);
          cairo_arc(cr, g.x, g.y - 12, 1.8, 0, 2 * kPi);
          SetCol(cr, C(0x6A4A2A));
          cairo_fill(cr);
        }
        break;
      case 3:  // mountains
        // 40% of mountains here are snow-capped.
        MountainGlyph(cr, gr, g.x, g.y, 16 * g.s, C(0xA8987E), gr.Uniform() < 0.4);
        break;
      case 4: {  // old ruins, crystals and rocky hills
        double pick = gr.Uniform();
        if (pick < 0.25)
          RuinGlyph(cr, gr, g.x, g.y, 15 * g.s);
        else if (pick < 0.6)
          CrystalGlyph(cr, g.x, g.y, 12 * g.s, gr.Uniform() < 0.5 ? C(0x40C8D8) : C(0xA060E0));
        else
          MountainGlyph(cr, gr, g.x, g.y, 12 * g.s, C(0x9A8AA8), false);
        break;
      }
      case 5:  // night woods
        PineGlyph(cr, g.x, g.y, 14 * g.s, C(0x2A3A66), false);
        // 30% of pines get a screen-blended glow beside them.
        if (gr.Uniform() < 0.3) {
          cairo_save(cr);
          cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
          GlowDot(cr, g.x + gr.Uniform(-8, 8), g.y - gr.Uniform(4, 18), 5, C(0xE8F080), 0.8);
          cairo_restore(cr);
        }
        break;
      case 6:  // snow
        if (gr.Uniform() < 0.55)
          PineGlyph(cr, g.x, g.y, 13 * g.s, C(0x3A6A6A), true);
        else
          MountainGlyph(cr, gr, g.x, g.y, 14 * g.s, C(0xC8D0E0), true);
        break;
      default: {  // the royal town and its gardens
        double pick = gr.Uniform();
        // Below 0.18 a blue roof, up to 0.35 a red one.
        if (pick < 0.35)
          HouseGlyph(cr, g.x, g.y, 12 * g.s, pick < 0.18 ? C(0x3E5A9A) : C(0xC4482E));
        else if (pick < 0.75)
          TreeGlyph(cr, gr, g.x, g.y, 10 * g.s, C(0x6A9A40));
        else
          GrassGlyph(cr, g.x, g.y, 6 * g.s);
        break;
      }
    }
  }

  // The cobbled road.
  auto roadPath = [&]() {
    cairo_move_to(cr, road[0].x, road[0].y);
    for (const Pt& p : road) cairo_line_to(cr, p.x, p.y);
  };
  // Round caps and joins keep the thick polyline smooth at its many short joints.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // A 13-pixel ink stroke under a 10-pixel light one leaves a 1.5-pixel border each side.
  roadPath();
  cairo_set_line_width(cr, 13);
  SetCol(cr, kInk, 0.35);
  cairo_stroke(cr);
  roadPath();
  cairo_set_line_width(cr, 10);
  SetCol(cr, C(0xE8D4A4));
  cairo_stroke(cr);
  {
    // carry is how far into the next segment the next cobble lies, so the 5.5-pixel spacing
    // continues across segment joints; n alternates cobbles 2.3 pixels either side of the centre
    // line.
    double carry = 0;
    int n = 0;
    for (size_t i = 0; i + 1 < road.size(); ++i) {
      double dx = road[i + 1].x - road[i].x, dy = road[i + 1].y - road[i].y, len = std::sqrt(dx * dx + dy * dy);
      // Zero-length segments would divide by zero below, so they are skipped.
      if (len <= 0) continue;
      double nx = -dy / len, ny = dx / len;
      for (double t = carry; t < len; t += 5.5, ++n) {
        double px = road[i].x + dx * t / len, py = road[i].y + dy * t / len;
        double off = (n % 2) ? 2.3 : -2.3;
        cairo_save(cr);
        cairo_translate(cr, px + nx * off, py + ny * off);
        cairo_rotate(cr, std::atan2(dy, dx));
        // Stretched along the road, each cobble is an oval of 1.9 * 1.25 by 1.9 radius; the path
        // survives the restore in device space.
        cairo_scale(cr, 1.25, 1);
        cairo_arc(cr, 0, 0, 1.9, 0, 2 * kPi);
        cairo_restore(cr);
        // One rnd draw per cobble picks its shade.
        SetCol(cr, Lerp(C(0xB89A70), C(0xD8C098), float(rnd.Uniform())));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.6);
        SetCol(cr, kInk, 0.55);
        cairo_stroke(cr);
      }
      // Leftover distance into the next segment; for len 12 from carry 0, cobbles fall at 0, 5.5
      // and 11, fmod(-12, 5.5) is -1 and adding 5.5 gives 4.5.
      carry = std::fmod(carry - len, 5.5);
      if (carry < 0) carry += 5.5;
    }
  }
  // Stations: a stone ring at every stop, larger at every tenth.
  for (int k = 0; k < 80; ++k) {
    // Every last stop of a chapter gets a larger ring of radius 13, the rest 8.5; the inner disc
    // shows the chapter colour.
    double x = kWaypoints[k][0], y = kWaypoints[k][1], r = (k % 10 == 9) ? 13 : 8.5;
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    SetCol(cr, C(0xF4E8C8));
    cairo_fill_preserve(cr);
    InkStroke(cr, 1.4, 0.85);
    cairo_arc(cr, x, y, r - 3, 0, 2 * kPi);
    SetCol(cr, kRegion[k / 10], 0.9);
    cairo_fill_preserve(cr);
    InkStroke(cr, 0.7, 0.5);
  }

  // Landmarks, each just behind its chapter's last stop.
  Village(cr, 688, 110);
  GreatTree(cr, rnd, 480, 100);
  Jetty(cr, 378, 196);
  WatchTower(cr, 82, 428);
  Temple(cr, 292, 660);
  WitchHut(cr, 660, 622);
  SnowKeep(cr, 806, 442);
  MapCastle(cr, 438, 354);

  // Sea life, the compass and the name of the land.
  Ship(cr, 948, 330, 1.0);
  SeaSerpent(cr, 950, 530, 1.0);
  // 26 tries at wave marks, each kept only 30 pixels or more out to sea; rejected tries still use
  // their two draws.
  for (int i = 0; i < 26; ++i) {
    double x = rnd.Uniform(0, kW), y = rnd.Uniform(0, 690);
    if (coast.Sample(float(x), float(y)) < 30) continue;
    cairo_move_to(cr, x - 6, y);
    cairo_curve_to(cr, x - 3, y - 3, x, y - 3, x + 1, y);
    cairo_curve_to(cr, x + 3, y - 3, x + 6, y - 3, x + 8, y);
    InkStroke(cr, 0.9, 0.5);
  }
  // Placed inside the large exclusion circle at (935, 118).
  Compass(cr, 935, 120, 62);
  TitleRibbon(cr, 110, 38, 160);
  // Name over the ribbon, at the same centre as the ribbon and its exclusion circle.
  LabelText(cr, "Velmora", 110, 38, 25, C(0xFFF2D0), C(0x4A1A10));

  // A double frame round the sheet.
  cairo_rectangle(cr, 7, 7, kW - 14, kH - 14);
  // Outer frame line, then a thinner inner one five pixels inside it.
  InkStroke(cr, 2.2, 0.8);
  cairo_rectangle(cr, 12, 12, kW - 24, kH - 24);
  InkStroke(cr, 0.9, 0.6);
}

}  // namespace assetgen::scenery
