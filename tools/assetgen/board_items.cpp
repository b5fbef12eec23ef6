// The items of the board, 48 × 48 each: five gems that differ in shape as
// well as colour (heart, square, round, triangle, rhombus), their second cuts
// (11, 12, 13, 15) that keep colour and outline family, the star gem, the
// beetle, the stone, the door, the bomb and the mushroom.
#include <cmath>
#include <string>
#include <vector>

#include "board_art.h"
#include "board_paint.h"
#include "style.h"

namespace assetgen {

using namespace paint;

namespace {

using Pts = std::vector<std::pair<double, double>>;
// Every outline is built around this centre, Scaled shrinks points toward it and FacetNormal
// measures facet direction from it, so moving it moves all gem art and changes which way each
// facet faces.
constexpr double kCx = 24, kCy = 23.5;  // a little above centre, room for the shadow

// Chooses which branch of PaintGem lays out the inner facets; all three cuts then share the same
// dark outline, rim light, inner glow and highlights.
enum class Cut { kBrilliant, kStep, kRose };

Pts Scaled(const Pts& p, double k, double dx = 0, double dy = 0) {
  Pts out;
  for (auto [x, y] : p) out.push_back({kCx + (x - kCx) * k + dx, kCy + (y - kCy) * k + dy});
  return out;
}

// Colour of a facet lit with the given normal.
Rgba FacetColour(const Rgba& base, const Vec3& n, double jitter) {
  // The diffuse term is boosted by 1.05 and offset by jitter, then clamped to 0..1; the jitter
  // lets neighbouring facets whose normals are nearly equal still differ in shade.
  double lit = Clamp01(Diffuse(n) * 1.05 + jitter);
  Rgba deep = Darker(base, 0.5), light = Lighter(base, 0.5);
  // Two-part ramp split at 0.55: below it the colour runs from deep to base, above it from base to
  // light. Example: lit 0.275 lands halfway between deep and base, and lit 0.775 lands halfway
  // between base and light ((0.775 - 0.55) / 0.45 = 0.5).
  Rgba c = lit < 0.55 ? Mix(deep, base, lit / 0.55) : Mix(base, light, (lit - 0.55) / 0.45);
  // Last, the colour is pulled toward opaque white by the clamped Specular(n, 24) term times 1.1,
  // so facets facing the highlight wash out.
  return Mix(c, {1, 1, 1, 1}, Clamp01(Specular(n, 24) * 1.1));
}

// Leaves no current path, because cairo_stroke consumes the path that cairo_fill_preserve kept. It
// also leaves the line width at 0.6 on cr, so later strokes in this file set their own width
// first.
void FillFacet(cairo_t* cr, const Pts& pts, const Rgba& c) {
  Polygon(cr, pts);
  SetSource(cr, c);
  cairo_fill_preserve(cr);
  // A hair of the same colour closes the seams between facets.
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
}

// Tilts the upright normal (0, 0, 1) toward the direction from the gem centre to the facet's
// centroid. Only that direction counts, not the distance. Example: a centroid 10 px right of
// centre with tilt 1.25 gives Normalize(1.25, 0, 1). Callers here pass triangles or quads.
Vec3 FacetNormal(const Pts& facet, double tilt) {
  double mx = 0, my = 0;
  for (auto [x, y] : facet) mx += x, my += y;
  mx = mx / double(facet.size()) - kCx, my = my / double(facet.size()) - kCy;
  double l = std::sqrt(mx * mx + my * my);
  // A centroid on the centre has no direction: the facet is treated as flat, and the division by l
  // is avoided.
  if (l < 1e-6) return {0, 0, 1};
  return Normalize({mx / l * tilt, my / l * tilt, 1});
}

// A faceted gem on its outline (a polygon around the centre, star-shaped).
void PaintGem(cairo_t* cr, const Pts& outline, const Rgba& base, Cut cut, double table) {
  // The outline must go round the centre in order and be star-shaped about it, because every cut
  // joins consecutive vertices i and j = (i + 1) % n to points nearer the centre.
  size_t n = outline.size();
  if (cut == Cut::kBrilliant) {
    // Brilliant cut: the table is the outline shrunk by `table` and nudged 0.8 px up-left. Each
    // edge gets a triangle (outline[i], edge midpoint, t[i]) and a quad (midpoint, outline[j],
    // t[j], t[i]) with different tilts and jitter.
    Pts t = Scaled(outline, table, -0.8, -0.8);
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + 1) % n;
      double mx = (outline[i].first + outline[j].first) / 2, my = (outline[i].second + outline[j].second) / 2;
      // Each crown facet split in two, lit a little differently: sparkle.
      Pts a = {outline[i], {mx, my}, t[i]}, b = {{mx, my}, outline[j], t[j], t[i]};
      FillFacet(cr, a, FacetColour(base, FacetNormal(a, 1.25), 0.06));
      FillFacet(cr, b, FacetColour(base, FacetNormal(b, 0.95), -0.04));
    }
    // The table is filled after the crown facets so it covers their inner ends, using a diagonal
    // gradient from lighter upper-left to slightly darker lower-right.
    Polygon(cr, t);
    cairo_pattern_t* g = cairo_pattern_create_linear(kCx - 10, kCy - 10, kCx + 10, kCy + 10);
    Rgba hi = Lighter(base, 0.55), lo = Darker(base, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  } else if (cut == Cut::kStep) {
    // Step cut: three bands of quads between successive rings at 1.0, 0.8, 0.62 and then `table`.
    // Callers pass tables of 0.42 and 0.4, below the last ring. Tilts fall inward, so outer bands
    // lean furthest from upright, and only the middle band gets +0.05 jitter.
    const double rings[4] = {1.0, 0.8, 0.62, table};
    const double tilt[3] = {1.4, 0.8, 0.4};
    for (int r = 0; r < 3; ++r) {
      // The inner ring of band r is shifted up-left by 0.3·r px (0, 0.3, 0.6), so the deeper steps
      // creep toward the light side.
      Pts o = Scaled(outline, rings[r]), in = Scaled(outline, rings[r + 1], -0.3 * r, -0.3 * r);
      for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        Pts f = {o[i], o[j], in[j], in[i]};
        FillFacet(cr, f, FacetColour(base, FacetNormal(f, tilt[r]), r == 1 ? 0.05 : 0));
      }
    }
    // The table is nudged 0.9 px up-left and painted last, over the inner ends of the third band.
    Pts t = Scaled(outline, table, -0.9, -0.9);
    Polygon(cr, t);
    cairo_pattern_t* g = cairo_pattern_create_linear(kCx - 8, kCy - 8, kCx + 8, kCy + 8);
    Rgba hi = Lighter(base, 0.45), lo = Darker(base, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  } else {
    // Rose cut: triangles rising to an apex a little towards the light.
    std::pair<double, double> apex = {kCx - 1.5, kCy - 1.5};
    // For each edge the point (ix, iy) lies 55% of the way from the apex to the edge midpoint.
    // Example: midpoint (44, 23.5) with apex (22.5, 22) gives (34.325, 22.825). Each edge yields
    // two outer triangles and two inner ones that reach the apex.
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + 1) % n;
      double mx = (outline[i].first + outline[j].first) / 2, my = (outline[i].second + outline[j].second) / 2;
      double ix = apex.first + (mx - apex.first) * 0.55, iy = apex.second + (my - apex.second) * 0.55;
      Pts a = {outline[i], {mx, my}, {ix, iy}}, b = {{mx, my}, outline[j], {ix, iy}};
      Pts c = {outline[i], {ix, iy}, apex}, d = {{ix, iy}, outline[j], apex};
      FillFacet(cr, a, FacetColour(base, FacetNormal(a, 1.5), 0.04));
      FillFacet(cr, b, FacetColour(base, FacetNormal(b, 1.2), -0.06));
      FillFacet(cr, c, FacetColour(base, FacetNormal(c, 0.7), 0.08));
      FillFacet(cr, d, FacetColour(base, FacetNormal(d, 0.55), -0.02));
    }
  }
  // Outline: dark edge, then a rim of light along the upper left and a
  // coloured reflection along the lower right.
  Polygon(cr, outline);
  // The dark edge is stroked before the clip is set up, so its full 1.6 px width shows on both
  // sides of the outline.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 1.6);
  SetSource(cr, Darker(base, 0.72));
  cairo_stroke(cr);
  // The save scopes the clip to the outline: the rim stroke and the inner glow below are trimmed
  // to the gem, and cairo_restore removes the clip again.
  cairo_save(cr);
  Polygon(cr, outline);
  cairo_clip(cr);
  // Along the diagonal the rim runs from nearly opaque white at the upper-left end to clear at
  // 0.45. It stays clear to 0.75, then rises to the reflection colour at 0.8 alpha on the lower
  // right, so the middle of the outline gets no rim.
  cairo_pattern_t* rim = cairo_pattern_create_linear(kCx - 16, kCy - 16, kCx + 16, kCy + 16);
  cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.95);
  cairo_pattern_add_color_stop_rgba(rim, 0.45, 1, 1, 1, 0.0);
  Rgba refl = Lighter(base, 0.6);
  cairo_pattern_add_color_stop_rgba(rim, 0.75, refl.r, refl.g, refl.b, 0.0);
  cairo_pattern_add_color_stop_rgba(rim, 1, refl.r, refl.g, refl.b, 0.8);
  // The rim follows the outline shrunk to 98.5%, so most of the 2.2 px stroke lies inside the gem
  // and the clip trims the rest.
  Polygon(cr, Scaled(outline, 0.985));
  cairo_set_line_width(cr, 2.2);
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  // Glow from within.
  cairo_arc(cr, kCx, kCy + 1, 14, 0, 2 * M_PI);
  Rgba in = Lighter(base, 0.7);
  RadialFill(cr, kCx, kCy + 2, 0, 14, {in.r, in.g, in.b, 0.22}, {in.r, in.g, in.b, 0});
  cairo_restore(cr);
  // Highlights: a soft gleam and a twinkle on the upper left.
  cairo_save(cr);
  // The ellipse path is built under a translate, rotate and scale and then the transform is
  // restored. Cairo keeps a path in device space, so the path stays squashed and tilted while
  // RadialFill's coordinates are read untransformed.
  cairo_translate(cr, kCx - 6.5, kCy - 7.5);
  cairo_rotate(cr, -M_PI / 4);
  cairo_scale(cr, 1.0, 0.55);
  cairo_arc(cr, 0, 0, 5.5, 0, 2 * M_PI);
  cairo_restore(cr);
  RadialFill(cr, kCx - 6.5, kCy - 7.5, 0, 6, {1, 1, 1, 0.85}, {1, 1, 1, 0});
  Twinkle(cr, kCx - 9, kCy - 10, 5.5, {1, 1, 1, 1}, 0.95);
}

// Makes a 48 × 48 item: the drawing, a soft drop shadow inside the cell.
Picture WithShadow(const std::function<void(cairo_t*)>& draw, double shadowAlpha = 0.55) {
  // The art is drawn once. Its shadow is laid down first and the art over it at the same origin,
  // so the shadow only shows where the art leaves gaps; both must fit in the 48 × 48 cell.
  Picture art = Draw(48, 48, draw);
  Picture pic(48, 48);
  pic.Over(art.Shadow(2.2, 1.2, 2.4, {0.02, 0.01, 0.04, 1}, shadowAlpha), 0, 0);
  pic.Over(art, 0, 0);
  return pic;
}

// Puts n points on a circle of radius r starting at angle rot, stretched by sx and sy and shifted
// down by dy. Cairo's y axis points down, so the angles run clockwise on screen. Example:
// Regular(16, 20, 0) starts at (44, 23.5).
Pts Regular(int n, double r, double rot, double sx = 1, double sy = 1, double dy = 0) {
  Pts p;
  for (int i = 0; i < n; ++i) {
    double a = rot + 2 * M_PI * i / n;
    p.push_back({kCx + r * sx * std::cos(a), kCy + dy + r * sy * std::sin(a)});
  }
  return p;
}

Pts Heart() {
  // A parametric heart, sampled where its curve bends most.
  Pts p;
  const double ts[] = {0,    0.22, 0.45, 0.7, 1.0, 1.35, 1.75, 2.2, 2.65, 3.1416,
                       3.63, 4.08, 4.53, 4.93, 5.28, 5.58, 5.83, 6.06};
  // The y formula is negated because screen y grows downward. At t = 0 the notch lands at (24,
  // 18.8), and at t = π the tip lands at y = 23.5 + 1.8 + 17 × 1.3 = 47.4, near the bottom of the
  // cell.
  for (double t : ts) {
    double x = 16 * std::pow(std::sin(t), 3);
    double y = -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
    p.push_back({kCx + x * 1.3, kCy + 1.8 + y * 1.3});
  }
  return p;
}

// A square of half-size `half` with each corner cut `cut` pixels back along both sides, listed
// clockwise from the top-left. Example: Octagon(18.5, 7) spans x 5.5..42.5, and its top edge runs
// from 12.5 to 35.5.
Pts Octagon(double half, double cut) {
  double l = kCx - half, r = kCx + half, t = kCy - half, b = kCy + half;
  return {{l + cut, t}, {r - cut, t}, {r, t + cut}, {r, b - cut}, {r - cut, b}, {l + cut, b}, {l, b - cut}, {l, t + cut}};
}

Pts Cushion(double half, double round) {
  Pts p;
  for (int i = 0; i < 20; ++i) {
    // The half-step offset of π/20 puts samples at 9°, 27°, 45° and so on, never on an axis.
    double a = 2 * M_PI * i / 20 + M_PI / 20;
    double c = std::cos(a), s = std::sin(a);
    // Superellipse: a square with softened corners.
    double e = 2.0 / round;
    double x = std::copysign(std::pow(std::fabs(c), e), c), y = std::copysign(std::pow(std::fabs(s), e), s);
    p.push_back({kCx + half * x, kCy + half * y});
  }
  return p;
}

Pts Trillion(double r, double bulge) {
  Pts p;
  for (int k = 0; k < 3; ++k) {
    // The three corners sit at -90°, 30° and 150°, so one points straight up. Each side is sampled
    // at t = 0, 1/3 and 2/3, giving nine points.
    double a0 = -M_PI / 2 + 2 * M_PI * k / 3, a1 = a0 + 2 * M_PI / 3;
    for (int s = 0; s < 3; ++s) {
      double t = s / 3.0;
      double x = std::cos(a0) * (1 - t) + std::cos(a1) * t, y = std::sin(a0) * (1 - t) + std::sin(a1) * t;
      double len = std::sqrt(x * x + y * y);
      // The point keeps its straight-side radius r·len and bows out by bulge·sin(πt); the corners
      // (t = 0) stay at r. Example: r 22.5, bulge 4.5 and t = 1/3 give len 0.577 and a radius of
      // 12.99 + 3.90 = 16.9 px.
      double rr = r * len + bulge * std::sin(M_PI * t);
      p.push_back({kCx + x / len * rr, kCy + 3.5 + y / len * rr});
    }
  }
  return p;
}

Pts Rhombus(double w, double h, int perSide, double bulge) {
  Pts corners = {{kCx, kCy - h}, {kCx + w, kCy}, {kCx, kCy + h}, {kCx - w, kCy}};
  Pts p;
  for (int k = 0; k < 4; ++k) {
    auto a = corners[size_t(k)], b = corners[size_t((k + 1) % 4)];
    for (int s = 0; s < perSide; ++s) {
      double t = double(s) / perSide;
      double x = a.first + (b.first - a.first) * t, y = a.second + (b.second - a.second) * t;
      double ox = x - kCx, oy = y - kCy, l = std::sqrt(ox * ox + oy * oy);
      // The factor moves the point outward along its own radius by exactly bulge·sin(πt) pixels,
      // and fmax stops the division blowing up near the centre. Example: bulge 1.2 at t = 1/3
      // pushes 1.04 px.
      double k2 = 1 + bulge * std::sin(M_PI * t) / std::fmax(l, 1.0);
      p.push_back({kCx + ox * k2, kCy + oy * k2});
    }
  }
  return p;
}

Pts Star(double r0, double r1) {
  Pts p;
  for (int i = 0; i < 10; ++i) {
    double a = -M_PI / 2 + M_PI * i / 5;
    // Even indices are the tips at r0 and odd ones the inner corners at r1, 36° apart and starting
    // straight up, with the whole star 1.5 px below centre.
    double r = i % 2 ? r1 : r0;
    p.push_back({kCx + r * std::cos(a), kCy + 1.5 + r * std::sin(a)});
  }
  return p;
}

// Item numbers become file names. Example: n = 7 writes data/match3/item1-7.png.
void SaveItem(const Picture& p, int n) { p.Save("data/match3/item1-" + std::to_string(n) + ".png"); }

void Gem(int n, const Pts& outline, const Rgba& base, Cut cut, double table) {
  SaveItem(WithShadow([&](cairo_t* cr) { PaintGem(cr, outline, base, cut, table); }), n);
}

// Sphere shading helper: a lit ball of colour.
void Ball(cairo_t* cr, double cx, double cy, double r, const Rgba& base, double shine) {
  // The radial gradient's focus sits up-left at (0.4r, 0.45r), with hi at its centre, base at 0.6
  // and lo at the rim. A gleam of radius 0.32r at the same offset is then given alpha `shine`.
  // Example: r = 15.5 puts a gleam of radius 4.96 about 6 px up-left of the centre.
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.45, r * 0.1, cx, cy, r);
  Rgba hi = Lighter(base, 0.35), lo = Darker(base, 0.55);
  cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(g, 0.6, base.r, base.g, base.b);
  cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_arc(cr, cx - r * 0.38, cy - r * 0.42, r * 0.32, 0, 2 * M_PI);
  RadialFill(cr, cx - r * 0.38, cy - r * 0.42, 0, r * 0.32, {1, 1, 1, shine}, {1, 1, 1, 0});
}

void Beetle() {
  SaveItem(WithShadow([](cairo_t* cr) {
             Rgba shell = Hex(0x1FA58C), dark = Hex(0x0B2E2A);
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
             // Legs and feelers.
             SetSource(cr, dark);
             cairo_set_line_width(cr, 2.0);
             // Three legs per side (s = -1 or 1), each a start, knee and foot stroked on its own.
             // Example: k = 0, s = 1 runs (32, 19) → (40, 16) → (43, 20), so the front legs reach
             // up toward the head.
             for (int s = -1; s <= 1; s += 2)
               for (int k = 0; k < 3; ++k) {
                 double y = 19 + k * 8;
                 cairo_move_to(cr, 24 + s * 8, y);
                 cairo_line_to(cr, 24 + s * 16, y - 3 + k * 3);
                 cairo_line_to(cr, 24 + s * 19, y + 1 + k * 4);
                 cairo_stroke(cr);
               }
             cairo_set_line_width(cr, 1.3);
             for (int s = -1; s <= 1; s += 2) {
               cairo_move_to(cr, 24 + s * 2.5, 9);
               cairo_curve_to(cr, 24 + s * 5, 4, 24 + s * 9, 4, 24 + s * 11, 2.5);
               cairo_stroke(cr);
             }
             // Head and shell.
             Ball(cr, 24, 11, 5.5, Hex(0x163B36), 0.6);
             cairo_save(cr);
             cairo_translate(cr, 24, 26);
             // Under the 1.2 vertical scale the radius-13 arc becomes an ellipse 15.6 tall around
             // (24, 26), spanning y 10.4..41.6, and the seam from 12.5 to 41.5 stays inside it.
             cairo_scale(cr, 1.0, 1.2);
             cairo_arc(cr, 0, 0, 13, 0, 2 * M_PI);
             cairo_restore(cr);
             cairo_pattern_t* g = cairo_pattern_create_radial(19, 19, 1, 24, 26, 17);
             cairo_pattern_add_color_stop_rgb(g, 0, 0.75, 1, 0.85);
             cairo_pattern_add_color_stop_rgb(g, 0.35, shell.r, shell.g, shell.b);
             cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.2, 0.35);
             cairo_set_source(cr, g);
             cairo_fill_preserve(cr);
             cairo_pattern_destroy(g);
             // The shell stroke sets the dark source and 1.4 width that the wing seam after it
             // reuses.
             SetSource(cr, dark);
             cairo_set_line_width(cr, 1.4);
             cairo_stroke(cr);
             // Wing seam, spots of gold and a gleam.
             cairo_move_to(cr, 24, 12.5);
             cairo_line_to(cr, 24, 41.5);
             cairo_stroke(cr);
             // Each spot is {x, y, radius}, in mirrored pairs plus one on the centre line.
             const double spots[][3] = {{18, 22, 2.3}, {30, 22, 2.3}, {17.5, 31, 2}, {30.5, 31, 2}, {24, 36.5, 1.6}};
             for (auto& s : spots) Ball(cr, s[0], s[1], s[2], style::kGold, 0.9);
             cairo_save(cr);
             cairo_translate(cr, 18.5, 17);
             cairo_rotate(cr, -0.5);
             cairo_scale(cr, 1, 0.45);
             cairo_arc(cr, 0, 0, 4.5, 0, 2 * M_PI);
             cairo_restore(cr);
             cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
             cairo_fill(cr);
           }),
           6);
}

void Stone(Random& rnd) {
  // A low-poly boulder: noisy outline, facets lit from the top left, cracks.
  Pts outline;
  const int n = 11;
  for (int i = 0; i < n; ++i) {
    double a = -M_PI / 2 + 2 * M_PI * i / n;
    // Stone is the only item that draws from rnd. It takes 11 radii here and 11 shrink factors
    // below, in that order and before any painting, so its shape depends on how rnd stood when the
    // call was made.
    double r = 19.5 * rnd.Uniform(0.86, 1.0);
    outline.push_back({kCx + r * std::cos(a) * 1.05, kCy + 1 + r * std::sin(a) * 0.95});
  }
  Pts inner;
  for (int i = 0; i < n; ++i) {
    double k = rnd.Uniform(0.45, 0.6);
    // Each inner point is the outline point scaled by 0.45..0.6 about the centre and then moved 2
    // px up-left, which makes the lit top face sit off-centre.
    inner.push_back({kCx - 2 + (outline[size_t(i)].first - kCx) * k, kCy - 2 + (outline[size_t(i)].second - kCy) * k});
  }
  SaveItem(WithShadow(
               [&](cairo_t* cr) {
                 Rgba rock = Hex(0x8E8A82);
                 for (int i = 0; i < n; ++i) {
                   size_t a = size_t(i), b = size_t((i + 1) % n);
                   Pts f = {outline[a], outline[b], inner[b], inner[a]};
                   // The jitter cycles through -0.06, 0 and +0.06 round the ring, so adjacent
                   // facets differ even when their normals are close.
                   FillFacet(cr, f, FacetColour(rock, FacetNormal(f, 1.1), (i % 3 - 1) * 0.06));
                 }
                 Polygon(cr, inner);
                 cairo_pattern_t* g = cairo_pattern_create_linear(kCx - 8, kCy - 8, kCx + 6, kCy + 6);
                 cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.76, 0.71);
                 cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.53, 0.5);
                 cairo_set_source(cr, g);
                 cairo_fill(cr);
                 cairo_pattern_destroy(g);
                 // Speckles.
                 cairo_save(cr);
                 Polygon(cr, outline);
                 cairo_clip(cr);
                 // A local generator with a fixed seed makes the speckles the same on every run
                 // and keeps them from using rnd; they fall in the square 5..43 and are clipped to
                 // the outline.
                 Random sp(99);
                 for (int i = 0; i < 40; ++i) {
                   cairo_arc(cr, sp.Uniform(5, 43), sp.Uniform(5, 43), sp.Uniform(0.4, 0.9), 0, 2 * M_PI);
                   cairo_set_source_rgba(cr, 0.2, 0.18, 0.16, sp.Uniform(0.15, 0.4));
                   cairo_fill(cr);
                 }
                 // Cracks: dark line with a light lip below.
                 auto crack = [&](double dy, double a) {
                   cairo_move_to(cr, 14, 13 + dy);
                   cairo_line_to(cr, 20, 20 + dy);
                   cairo_line_to(cr, 18, 26 + dy);
                   cairo_line_to(cr, 25, 31 + dy);
                   cairo_move_to(cr, 20, 20 + dy);
                   cairo_line_to(cr, 27, 18 + dy);
                   cairo_set_line_width(cr, 1.3);
                   cairo_set_source_rgba(cr, a, a, a * 0.95, a > 0.5 ? 0.5 : 0.9);
                   cairo_stroke(cr);
                 };
                 crack(0.8, 0.9);
                 crack(0, 0.15);
                 // A tuft of moss on top.
                 for (int i = 0; i < 7; ++i) {
                   // Seven overlapping dots from x 21 to 34.2, highest in the middle (y 7 at i =
                   // 3, 9.7 at the ends); the clip trims whatever sticks out past the outline.
                   double x = 21 + i * 2.2, y = 7 + std::fabs(i - 3) * 0.9;
                   cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
                   cairo_set_source_rgb(cr, 0.25 + 0.05 * (i % 2), 0.5 + 0.08 * (i % 3), 0.15);
                   cairo_fill(cr);
                 }
                 // The clip is removed before the final outline stroke so that stroke shows at
                 // full width instead of being halved.
                 cairo_restore(cr);
                 Polygon(cr, outline);
                 cairo_set_line_width(cr, 1.5);
                 cairo_set_source_rgb(cr, 0.2, 0.18, 0.16);
                 cairo_stroke(cr);
               },
               0.6),
           7);
}

void Door() {
  SaveItem(WithShadow(
               [](cairo_t* cr) {
                 // Stone arch.
                 auto arch = [&](double inset) {
                   // Clears any leftover path so the arch is the only shape filled, clipped or
                   // stroked. Inset 6 gives the door leaf (x 10..38, radius 14, bottom 43.8), and
                   // inset 0 gives the outer stone.
                   cairo_new_path(cr);
                   cairo_move_to(cr, 4 + inset, 45 - inset * 0.2);
                   cairo_line_to(cr, 4 + inset, 20);
                   // Angles π to 2π run across the top in cairo's y-down space, so this is the
                   // rounded head of the arch.
                   cairo_arc(cr, 24, 20, 20 - inset, M_PI, 2 * M_PI);
                   cairo_line_to(cr, 44 - inset, 45 - inset * 0.2);
                   cairo_close_path(cr);
                 };
                 arch(0);
                 cairo_pattern_t* g = cairo_pattern_create_linear(4, 0, 44, 45);
                 cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.74, 0.66);
                 cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.39, 0.35);
                 cairo_set_source(cr, g);
                 cairo_fill(cr);
                 cairo_pattern_destroy(g);
                 // Stone joints of the arch.
                 cairo_set_line_width(cr, 1);
                 cairo_set_source_rgba(cr, 0.2, 0.18, 0.15, 0.7);
                 // Seven radial joints run from radius 14 to 20, the band of stone between the
                 // leaf and the outer edge. The two short lines at y 31 split the pillars.
                 for (int k = 0; k <= 6; ++k) {
                   double a = M_PI + M_PI * k / 6;
                   cairo_move_to(cr, 24 + 14 * std::cos(a), 20 + 14 * std::sin(a));
                   cairo_line_to(cr, 24 + 20 * std::cos(a), 20 + 20 * std::sin(a));
                 }
                 cairo_move_to(cr, 4, 31);
                 cairo_line_to(cr, 10, 31);
                 cairo_move_to(cr, 38, 31);
                 cairo_line_to(cr, 44, 31);
                 cairo_stroke(cr);
                 // Door leaf: planks.
                 arch(6);
                 cairo_save(cr);
                 // cairo_clip_preserve keeps the leaf path for the fill that follows, and the clip
                 // stays until cairo_restore, so planks, bands and rivets can't spill onto the
                 // stone.
                 cairo_clip_preserve(cr);
                 cairo_pattern_t* w = cairo_pattern_create_linear(10, 0, 38, 0);
                 cairo_pattern_add_color_stop_rgb(w, 0, 0.55, 0.32, 0.15);
                 cairo_pattern_add_color_stop_rgb(w, 0.4, 0.66, 0.41, 0.2);
                 cairo_pattern_add_color_stop_rgb(w, 1, 0.35, 0.2, 0.09);
                 cairo_set_source(cr, w);
                 cairo_fill(cr);
                 cairo_pattern_destroy(w);
                 cairo_set_source_rgba(cr, 0.18, 0.09, 0.03, 0.8);
                 cairo_set_line_width(cr, 1);
                 for (int k = 1; k < 4; ++k) {
                   cairo_move_to(cr, 10 + 7 * k, 4);
                   cairo_line_to(cr, 10 + 7 * k, 46);
                 }
                 cairo_stroke(cr);
                 // Iron bands with rivets.
                 for (double y : {18.0, 35.0}) {
                   cairo_rectangle(cr, 8, y - 2.2, 32, 4.4);
                   cairo_pattern_t* b = cairo_pattern_create_linear(0, y - 2.2, 0, y + 2.2);
                   cairo_pattern_add_color_stop_rgb(b, 0, 0.6, 0.6, 0.62);
                   cairo_pattern_add_color_stop_rgb(b, 1, 0.18, 0.18, 0.2);
                   cairo_set_source(cr, b);
                   cairo_fill(cr);
                   cairo_pattern_destroy(b);
                   for (double x : {13.0, 20.0, 28.0, 35.0}) Ball(cr, x, y, 1.1, Hex(0x9A9AA0), 0.8);
                 }
                 cairo_restore(cr);
                 // The leaf path is rebuilt because the clip and fill used it up; its edge is
                 // stroked here, outside the clip.
                 arch(6);
                 cairo_set_line_width(cr, 1.4);
                 cairo_set_source_rgb(cr, 0.17, 0.1, 0.05);
                 cairo_stroke(cr);
                 // Gold ring handle and keyhole plate.
                 cairo_arc(cr, 31, 27, 3.2, 0, 2 * M_PI);
                 cairo_set_line_width(cr, 1.6);
                 SetSource(cr, style::kGold);
                 cairo_stroke(cr);
                 // The knob sits at y 23.8, the top of the radius-3.2 ring centred at y 27, so it
                 // reads as the ring's hinge.
                 Ball(cr, 31, 23.8, 1.3, style::kGold, 0.9);
                 arch(0);
                 cairo_set_line_width(cr, 1.4);
                 cairo_set_source_rgb(cr, 0.2, 0.18, 0.16);
                 cairo_stroke(cr);
                 // Keystone.
                 Polygon(cr, {{20.5, 0.5}, {27.5, 0.5}, {26.5, 7}, {21.5, 7}});
                 cairo_set_source_rgb(cr, 0.82, 0.78, 0.7);
                 cairo_fill_preserve(cr);
                 cairo_set_source_rgb(cr, 0.25, 0.22, 0.2);
                 cairo_set_line_width(cr, 1);
                 cairo_stroke(cr);
               },
               0.6),
           8);
}

void Bomb() {
  SaveItem(WithShadow([](cairo_t* cr) {
             Ball(cr, 23, 27, 15.5, Hex(0x3D4466), 0.9);
             // Rim light along the lower right, a gold band and a cap.
             cairo_arc(cr, 23, 27, 14.8, 0.1, 1.9);
             cairo_set_line_width(cr, 1.6);
             cairo_set_source_rgba(cr, 0.55, 0.6, 0.95, 0.7);
             cairo_stroke(cr);
             cairo_save(cr);
             // The cap is centred at (29.5, 13.5) and turned 0.6 rad, close to where the fuse
             // starts at (32, 10).
             cairo_translate(cr, 29.5, 13.5);
             cairo_rotate(cr, 0.6);
             cairo_rectangle(cr, -4.5, -3, 9, 6);
             cairo_pattern_t* g = cairo_pattern_create_linear(-4.5, 0, 4.5, 0);
             cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.86, 0.45);
             cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.36, 0.08);
             cairo_set_source(cr, g);
             cairo_fill(cr);
             cairo_pattern_destroy(g);
             cairo_restore(cr);
             // Fuse with a spark.
             cairo_move_to(cr, 32, 10);
             cairo_curve_to(cr, 34, 5, 38, 6, 39, 3.5);
             cairo_set_line_width(cr, 2);
             cairo_set_source_rgb(cr, 0.75, 0.62, 0.4);
             cairo_stroke(cr);
             // The spark is centred at (39.5, 4), just beyond the fuse end at (39, 3.5).
             cairo_arc(cr, 39.5, 4, 5, 0, 2 * M_PI);
             RadialFill(cr, 39.5, 4, 0, 5, {1, 0.9, 0.4, 1}, {1, 0.4, 0, 0});
             Twinkle(cr, 39.5, 4, 4.5, {1, 0.8, 0.3, 1}, 1);
             // Engraved star on the shell.
             cairo_save(cr);
             // Star builds the star around (24, 25), and Scaled with k = 1 only shifts it by (-1,
             // 4.5), to (23, 29.5), near the ball centre (23, 27).
             Polygon(cr, Scaled(Star(6, 2.6), 1.0, -1, 4.5));
             cairo_set_source_rgba(cr, 0.95, 0.75, 0.3, 0.85);
             cairo_fill(cr);
             cairo_restore(cr);
           }),
           10);
}

// The mushroom an opened door may leave: a plain, friendly cep with a brown
// cap and a cream stem. It only blocks and matches with its kind, so nothing
// about it (no red cap, no fuse, no sparks) hints at an explosion.
void Mushroom() {
  // Paint order matters: stem, face, gills and then the cap, which covers the top of the stem and
  // the upper half of the gills.
  SaveItem(WithShadow([](cairo_t* cr) {
             const Rgba outline = Hex(0x3B2414);
             // Stem: a short, stout barrel.
             cairo_move_to(cr, 16.5, 43.5);
             cairo_curve_to(cr, 14.5, 37, 16, 29, 17.5, 24);
             cairo_line_to(cr, 30.5, 24);
             cairo_curve_to(cr, 32, 29, 33.5, 37, 31.5, 43.5);
             cairo_curve_to(cr, 27.5, 45.5, 20.5, 45.5, 16.5, 43.5);
             cairo_pattern_t* s = cairo_pattern_create_linear(15, 0, 33, 0);
             cairo_pattern_add_color_stop_rgb(s, 0, 1, 0.97, 0.9);
             cairo_pattern_add_color_stop_rgb(s, 0.45, 0.95, 0.89, 0.78);
             cairo_pattern_add_color_stop_rgb(s, 1, 0.7, 0.6, 0.47);
             cairo_set_source(cr, s);
             cairo_fill_preserve(cr);
             cairo_pattern_destroy(s);
             SetSource(cr, outline);
             cairo_set_line_width(cr, 1.3);
             cairo_stroke(cr);
             // A friendly face on the stem: two dark eyes with a glint and a smile.
             for (double x : {20.5, 27.5}) Ball(cr, x, 32, 1.9, Hex(0x2A1A10), 0.9);
             // From 0.35 to π - 0.35 rad the arc runs through the bottom of the circle in y-down
             // space, so it curves downward as a smile. The round cap set next stays on for the
             // later cap and rim strokes.
             cairo_arc(cr, 24, 35, 3.2, 0.35, M_PI - 0.35);
             cairo_set_line_width(cr, 1.2);
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
             SetSource(cr, Hex(0x2A1A10));
             cairo_stroke(cr);
             for (double x : {17.8, 30.2}) {
               cairo_arc(cr, x, 35.2, 1.6, 0, 2 * M_PI);
               cairo_set_source_rgba(cr, 0.95, 0.55, 0.45, 0.45);
               cairo_fill(cr);
             }
             // Pale gills in the shade of the cap.
             cairo_save(cr);
             cairo_translate(cr, 24, 24.5);
             // Squashed to 0.28, the radius-17.5 circle becomes an ellipse 4.9 tall around y 24.5;
             // the cap drawn next hides its upper part, leaving a pale strip under the rim.
             cairo_scale(cr, 1, 0.28);
             cairo_arc(cr, 0, 0, 17.5, 0, 2 * M_PI);
             cairo_restore(cr);
             cairo_set_source_rgb(cr, 0.86, 0.76, 0.6);
             cairo_fill(cr);
             // Cap: a round dome of warm brown, lit from the top left.
             cairo_move_to(cr, 4.5, 24.5);
             cairo_curve_to(cr, 4, 10, 14, 3.5, 24, 3.5);
             cairo_curve_to(cr, 34, 3.5, 44, 10, 43.5, 24.5);
             // The return curve's control points at y 21 make the underside of the cap concave
             // before it closes back at the start.
             cairo_curve_to(cr, 35, 21, 13, 21, 4.5, 24.5);
             cairo_pattern_t* c = cairo_pattern_create_radial(17, 9, 1, 24, 15, 22);
             cairo_pattern_add_color_stop_rgb(c, 0, 0.93, 0.72, 0.46);
             cairo_pattern_add_color_stop_rgb(c, 0.45, 0.7, 0.43, 0.2);
             cairo_pattern_add_color_stop_rgb(c, 1, 0.38, 0.21, 0.09);
             cairo_set_source(cr, c);
             cairo_fill_preserve(cr);
             cairo_pattern_destroy(c);
             SetSource(cr, outline);
             cairo_set_line_width(cr, 1.4);
             cairo_stroke(cr);
             // A lighter rim where the cap curls under, and a soft gleam like a gem's.
             cairo_move_to(cr, 6.5, 23);
             cairo_curve_to(cr, 14, 20.3, 34, 20.3, 41.5, 23);
             cairo_set_line_width(cr, 1.2);
             cairo_set_source_rgba(cr, 0.98, 0.86, 0.64, 0.7);
             cairo_stroke(cr);
             cairo_save(cr);
             cairo_translate(cr, 16, 9.5);
             cairo_rotate(cr, -0.55);
             cairo_scale(cr, 1, 0.5);
             cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
             cairo_restore(cr);
             cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
             cairo_fill(cr);
           }),
           14);
}

void StarGem() {
  Rgba gold = Hex(0xF7C948);
  Picture pic = WithShadow([&](cairo_t* cr) {
    // A halo behind, then the faceted star.
    cairo_arc(cr, kCx, kCy + 1.5, 22, 0, 2 * M_PI);
    RadialFill(cr, kCx, kCy + 1.5, 4, 22, {1, 0.95, 0.6, 0.5}, {1, 0.85, 0.3, 0});
    PaintGem(cr, Star(21, 9.5), gold, Cut::kRose, 0.5);
    Twinkle(cr, 38, 9, 5, {1, 1, 0.8, 1}, 0.9);
    Twinkle(cr, 11, 38, 4, {1, 1, 0.8, 1}, 0.8);
  });
  SaveItem(pic, 9);
}

}  // namespace

void MakeItems(Random& rnd) {
  // style::kGem is read at indices 1 to 5 only, so it must hold at least six entries.
  const Rgba* g = style::kGem;
  // Items 1 to 15 are written in number order. The second cuts 11, 12, 13 and 15 reuse the outline
  // family of gems 1, 2, 3 and 5 with a different cut and a slightly shifted colour.
  Gem(1, Heart(), g[1], Cut::kBrilliant, 0.5);
  Gem(2, Octagon(18.5, 7), g[2], Cut::kStep, 0.42);
  Gem(3, Regular(16, 20, 0), g[3], Cut::kBrilliant, 0.52);
  Gem(4, Trillion(22.5, 4.5), g[4], Cut::kBrilliant, 0.56);
  Gem(5, Rhombus(17.5, 21.5, 3, 1.2), g[5], Cut::kBrilliant, 0.42);
  Beetle();
  // This is the only call that consumes rnd, so adding draws before it or inside Stone changes the
  // stone's shape.
  Stone(rnd);
  Door();
  StarGem();
  Bomb();
  Gem(11, Heart(), Lighter(g[1], 0.08), Cut::kStep, 0.4);
  Gem(12, Cushion(18.5, 3.2), Darker(g[2], 0.05), Cut::kBrilliant, 0.5);
  Gem(13, Regular(12, 20.5, M_PI / 12), Lighter(g[3], 0.06), Cut::kRose, 0.5);
  Mushroom();
  Gem(15, Rhombus(15.5, 21.5, 2, 3.5), Lighter(g[5], 0.05), Cut::kStep, 0.4);
}

}  // namespace assetgen
