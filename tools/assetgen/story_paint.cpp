/*
 * Draws the pieces the story pictures are built from (glows, sky, terrain, plants, buildings,
 * figures and jewels) and passes that go over a finished canvas. Most shape functions build a path
 * and fill it between cairo_save and cairo_restore, so operator, clip and transform changes end
 * with the call. Figures translate to an anchor, mirror for facing and scale to a fixed unit
 * frame. Random choices come from the caller's Random in a fixed order, so one seed and call
 * sequence repaint the same picture. Terrain builders return point lines that LineY samples and
 * that FillLand, LightRange and Snow close down to a bottom edge.
 */
#include "story_paint.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "interface_paint.h"

namespace assetgen::story {

namespace {

// Offsets are fractions along the gradient, 0 at its start point and 1 at its end, and each colour
// keeps its alpha.
void AddStops(cairo_pattern_t* p, const Stops& stops) {
  for (const auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}

// Fills the current path with a gradient running from (x0, y0) to (x1, y1) in user space; callers
// that only care about one axis pass 0 for the other. preserve keeps the path so the caller can
// clip to it or stroke it next, as Pine, Trunk and Cottage do. The pattern can be freed at once
// because cairo_set_source keeps its own reference.
void FillLinear(cairo_t* cr, double x0, double y0, double x1, double y1, const Stops& stops, bool preserve = false) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStops(p, stops);
  cairo_set_source(cr, p);
  if (preserve) cairo_fill_preserve(cr);
  else cairo_fill(cr);
  cairo_pattern_destroy(p);
}

// The first point is a move_to, so the line starts a new sub-path without clearing what is already
// in the path. An empty list adds nothing.
void Line(cairo_t* cr, const std::vector<Pt>& pts) {
  for (size_t i = 0; i < pts.size(); ++i)
    if (i == 0) cairo_move_to(cr, pts[i].x, pts[i].y);
    else cairo_line_to(cr, pts[i].x, pts[i].y);
}

}  // namespace

// Draws a unit circle under a translate, rotate and scale, then restores. The path keeps the
// ellipse's shape while the transform goes back, so a later stroke is not stretched. new_sub_path
// lets several ellipses share one fill, as the traveller's two boots do, and the path is not
// cleared first. angle is in radians and turns the rx axis.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

// A vertical gradient over a rectangle, with stop 0 at the top edge y and stop 1 at y + h. It
// clears any path first and restores the context afterwards.
void Gradient(cairo_t* cr, double x, double y, double w, double h, const Stops& stops) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  FillLinear(cr, 0, y, 0, y + h, stops);
  cairo_restore(cr);
}

// r ≤ 0 draws nothing. Alpha falls from the given value at the centre to 55% at a quarter of r,
// 16% at 0.6 of r and zero at the rim, giving a soft light with no edge. When additive is set, the
// ADD operator makes overlapping glows brighten towards white instead of hiding what lies below.
// The restore puts the caller's operator back.
void Glow(cairo_t* cr, double x, double y, double r, const Rgba& c, double alpha, bool additive) {
  if (r <= 0) return;
  cairo_save(cr);
  cairo_new_path(cr);
  if (additive) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.25, c.r, c.g, c.b, alpha * 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.6, c.r, c.g, c.b, alpha * 0.16);
  cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Fans count thin triangles out from (x, y) between angles a0 and a1. Each ray sits in its own
// equal slot of the span, jittered to between 20% and 80% of it, so rays never bunch up; with 36
// rays over a full circle, the first lies between 0.035 and 0.14 rad. Every ray takes four random
// draws in the same order, and all are drawn with the ADD operator.
void Rays(cairo_t* cr, Random& rnd, double x, double y, double length, double a0, double a1, int count,
          const Rgba& c, double alpha) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
  for (int i = 0; i < count; ++i) {
    double t = (i + rnd.Uniform(0.2, 0.8)) / count;
    double a = a0 + (a1 - a0) * t;
    // Half the ray's angular width, from 0.012 to 0.04 rad.
    double half = rnd.Uniform(0.012, 0.04);
    double len = length * rnd.Uniform(0.65, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a - half) * len, y + std::sin(a - half) * len);
    cairo_line_to(cr, x + std::cos(a + half) * len, y + std::sin(a + half) * len);
    cairo_close_path(cr);
    // The radial gradient is centred on the fan's origin and sized to this ray, so every ray fades
    // out exactly at its own tip.
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, len);
    double k = alpha * rnd.Uniform(0.5, 1.0);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, k);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, k * 0.4);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  cairo_restore(cr);
}

// Scatters count round dots over the box. Each star takes its tint, size and alpha draws in a
// fixed order, one more draw for the sparkle test and another when that test passes. A change to
// one star's rules therefore shifts all later stars.
void Stars(cairo_t* cr, Random& rnd, int count, double x0, double y0, double x1, double y1, double alpha) {
  cairo_save(cr);
  for (int i = 0; i < count; ++i) {
    double x = rnd.Uniform(x0, x1), y = rnd.Uniform(y0, y1);
    // Fewer stars low in the sky, where the air is thick.
    double fade = 1.0 - 0.8 * (y - y0) / std::max(1.0, y1 - y0);
    double a = alpha * fade * rnd.Uniform(0.3, 1.0);
    double r = rnd.Uniform(0.5, 1.4);
    // White is pulled by up to 60% towards a warm or a cool tint, with half of the stars going
    // each way.
    Rgba tint = Mix({1, 1, 1, 1}, rnd.Uniform() < 0.5 ? Hex(0xFFE6B0) : Hex(0xBFD8FF), rnd.Uniform(0, 0.6));
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, tint.r, tint.g, tint.b, a);
    cairo_fill(cr);
    // About 6% of the stars get a sparkle in their own tint and alpha.
    if (rnd.Uniform() < 0.06) ui::Sparkle(cr, x, y, rnd.Uniform(5, 10), a, tint);
  }
  cairo_restore(cr);
}

// Draws two additive halos, then the disc with a highlight. phase 0 leaves the moon full. Any
// positive phase lays a night-coloured disc over it, 2% larger than the moon and shifted right by
// 1.2·r·phase. A small phase leaves a thin lit edge on the left, and phase 1 uncovers roughly
// everything left of x + 0.18·r.
void Moon(cairo_t* cr, double x, double y, double r, const Rgba& tint, double phase) {
  Glow(cr, x, y, r * 6, tint, 0.22, true);
  Glow(cr, x, y, r * 2.2, tint, 0.35, true);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  // The highlight's centre sits 0.3·r up and to the left of the middle.
  cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
  Rgba hi = Lighter(tint, 0.7), lo = Mix(tint, Hex(0x8890A8), 0.35);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Seas on the moon.
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_clip(cr);
  // Each sea is a centre offset and a radius, all in units of r, so the markings scale with the
  // moon.
  const double seas[][3] = {{-0.3, -0.15, 0.28}, {0.25, 0.2, 0.22}, {0.05, -0.45, 0.15}, {-0.1, 0.4, 0.18}};
  for (const auto& s : seas) {
    cairo_new_path(cr);
    Ellipse(cr, x + s[0] * r, y + s[1] * r, s[2] * r, s[2] * r * 0.85);
    cairo_set_source_rgba(cr, 0.45, 0.5, 0.62, 0.22);
    cairo_fill(cr);
  }
  if (phase > 0) {
    cairo_new_path(cr);
    cairo_arc(cr, x + r * phase * 1.2, y - r * 0.15, r * 1.02, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.05, 0.06, 0.15, 0.85);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Draws a row of round puffs over a flat rounded base. There are w / (0.8·h) puffs, at least 3, so
// w 300 and h 60 gives 6. Puff radii follow a sine across the row, so the middle puffs are the
// tallest. Each puff's bottom sits near y + h, so the row shares a floor.
void Cloud(cairo_t* cr, Random& rnd, double x, double y, double w, double h, const Rgba& lit, const Rgba& shade) {
  cairo_save(cr);
  cairo_new_path(cr);
  int puffs = std::max(3, int(w / (h * 0.8)));
  for (int i = 0; i < puffs; ++i) {
    double t = (i + 0.5) / puffs;
    double px = x + w * t;
    double r = h * (0.35 + 0.45 * std::sin(t * M_PI)) * rnd.Uniform(0.8, 1.15);
    double py = y + h - r * rnd.Uniform(0.7, 0.95);
    cairo_new_sub_path(cr);
    cairo_arc(cr, px, py, r, 0, 2 * M_PI);
  }
  // The base covers the lower 45% of the box and fills the gaps between the bottoms of the puffs.
  cairo_new_sub_path(cr);
  RoundedRect(cr, x, y + h * 0.55, w, h * 0.45, h * 0.22);
  // Nonzero winding makes the overlapping circles and the base one solid shape, instead of
  // cancelling where they overlap.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The gradient spans the box's full height: lit at the top, 40% of the way to shade at 0.55, and
  // full shade at the bottom.
  FillLinear(cr, 0, y, 0, y + h, {{0, lit}, {0.55, Mix(lit, shade, 0.4)}, {1, shade}});
  cairo_restore(cr);
}

// A band 2·thickness tall centred on y, at full alpha on y and clear at both edges. It spans x −10
// to 1990, wider than the 1024-wide pages.
void Mist(cairo_t* cr, double y, double thickness, const Rgba& c, double alpha) {
  Gradient(cr, -10, y - thickness, 2000, thickness * 2,
           {{0, {c.r, c.g, c.b, 0}}, {0.5, {c.r, c.g, c.b, alpha}}, {1, {c.r, c.g, c.b, 0}}});
}

// The while loop uses integer division, so n is the first power of two with (width + 20) / n ≤ 4.
// A width of 1024 gives 1044 / 256 = 4 and n = 256, a step of about 4.08 px. The result has n + 1
// points from x −10 to width + 10, each at y plus its height offset.
std::vector<Pt> Ridge(Random& rnd, int width, double y, double amplitude, double roughness) {
  // Midpoint displacement between two end points, down to a 4-pixel step.
  int n = 1;
  while ((width + 20) / n > 4) n *= 2;
  std::vector<double> h(size_t(n) + 1, 0.0);
  // The ends get half the amplitude. Each level adds up to ±amp to the average of a point's two
  // neighbours, then multiplies amp by roughness. A roughness well below 1 leaves mostly broad
  // swells, while one near 1 keeps fine jaggedness.
  h[0] = rnd.Uniform(-amplitude, amplitude) * 0.5;
  h[size_t(n)] = rnd.Uniform(-amplitude, amplitude) * 0.5;
  double amp = amplitude;
  // Each pass fills the midpoints of the current step from points the previous pass has already
  // set; step halves until it reaches 1.
  for (int step = n; step > 1; step /= 2) {
    for (int i = step / 2; i < n; i += step)
      h[size_t(i)] = (h[size_t(i - step / 2)] + h[size_t(i + step / 2)]) / 2 + rnd.Uniform(-amp, amp);
    amp *= roughness;
  }
  std::vector<Pt> pts;
  for (int i = 0; i <= n; ++i) pts.push_back({-10.0 + (width + 20.0) * i / n, y + h[size_t(i)]});
  return pts;
}

// Sums waves sine waves. Wave i has about i + 1 cycles over 1.2 times the width, with its
// frequency jittered ±25%, a random phase and an amplitude near amplitude / (i + 1). The first
// wave shapes the hills and later ones add smaller bumps. The line is sampled every 4 px from x
// −10 to width + 10.
std::vector<Pt> Hills(Random& rnd, int width, double y, double amplitude, int waves) {
  std::vector<double> f, ph, a;
  for (int i = 0; i < waves; ++i) {
    f.push_back((i + 1) * rnd.Uniform(0.8, 1.25) * 2 * M_PI / (width * 1.2));
    ph.push_back(rnd.Uniform(0, 2 * M_PI));
    a.push_back(amplitude / (i + 1) * rnd.Uniform(0.7, 1.2));
  }
  std::vector<Pt> pts;
  for (double x = -10; x <= width + 10; x += 4) {
    double v = y;
    for (int i = 0; i < waves; ++i) v += a[size_t(i)] * std::sin(f[size_t(i)] * x + ph[size_t(i)]);
    pts.push_back({x, v});
  }
  return pts;
}

// Interpolates linearly along a line whose x values rise. An x before the first point or after the
// last gets that end's y, and an empty line gives 0. For points (0, 10) and (4, 20), x = 1 gives
// 12.5.
double LineY(const std::vector<Pt>& line, double x) {
  if (line.empty()) return 0;
  if (x <= line.front().x) return line.front().y;
  for (size_t i = 1; i < line.size(); ++i)
    if (x <= line[i].x) {
      double t = (x - line[i - 1].x) / (line[i].x - line[i - 1].x);
      return line[i - 1].y + (line[i].y - line[i - 1].y) * t;
    }
  return line.back().y;
}

namespace {
// Runs along the line, then closes it straight down to bottom at both ends. The line must hold at
// least one point, since front and back are read.
void LandPath(cairo_t* cr, const std::vector<Pt>& line, double bottom) {
  cairo_new_path(cr);
  Line(cr, line);
  cairo_line_to(cr, line.back().x, bottom);
  cairo_line_to(cr, line.front().x, bottom);
  cairo_close_path(cr);
}
}  // namespace

// The gradient starts at the line's highest point, so top always lands on the peak however far the
// line sits above bottom, and low lands on bottom.
void FillLand(cairo_t* cr, const std::vector<Pt>& line, double bottom, const Rgba& top, const Rgba& low) {
  double minY = bottom;
  for (const Pt& p : line) minY = std::min(minY, p.y);
  cairo_save(cr);
  LandPath(cr, line, bottom);
  FillLinear(cr, 0, minY, 0, bottom, {{0, top}, {1, low}});
  cairo_restore(cr);
}

// Builds a mountain profile from control points: a valley at x −20, then count peak-and-valley
// pairs in equal slots. The last valley is moved to width + 20 so the line reaches past the right
// edge. Peaks stand 60–100% of height above base and valleys 10–40%. The profile is sampled every
// 3 px and roughened with a Ridge line. It returns count peaks and count + 1 valleys as indices
// into that line, so valleys[i] and valleys[i + 1] flank peaks[i].
Range Mountains(Random& rnd, int width, double base, double height, int count) {
  // Control points: valley, peak, valley, ... across the width.
  std::vector<Pt> ctrl;
  // Each slot is (width + 40) / count wide. Peaks move up to 20% of a slot off its middle and
  // valleys up to 10% off its edge.
  double step = (width + 40.0) / count;
  ctrl.push_back({-20, base - height * rnd.Uniform(0.1, 0.4)});
  for (int i = 0; i < count; ++i) {
    double px = -20 + step * (i + 0.5) + rnd.Uniform(-0.2, 0.2) * step;
    ctrl.push_back({px, base - height * rnd.Uniform(0.6, 1.0)});
    double vx = -20 + step * (i + 1) + rnd.Uniform(-0.1, 0.1) * step;
    ctrl.push_back({vx, base - height * rnd.Uniform(0.1, 0.4)});
  }
  ctrl.back().x = width + 20.0;
  // The Ridge is built at y 0 so it holds only offsets, up to about 6% of the height, which are
  // added to the profile below. It draws from rnd after the control points.
  std::vector<Pt> rough = Ridge(rnd, width, 0, height * 0.06, 0.62);
  Range r;
  size_t k = 0;
  // The while loop moves k to the segment whose right end lies past x, stopping at the last
  // segment, and the clamp keeps t within 0 to 1.
  for (double x = -20; x <= width + 20; x += 3) {
    while (k + 2 < ctrl.size() && x > ctrl[k + 1].x) ++k;
    const Pt& a = ctrl[k];
    const Pt& b = ctrl[k + 1];
    double t = std::clamp((x - a.x) / (b.x - a.x), 0.0, 1.0);
    // Slopes a little concave, as weathered rock.
    bool up = b.y < a.y;
    // Both slopes are steepest next to the peak and flatten into the valley. On a rising segment,
    // shaped = 0.35t² + 0.65t, which is 0.41 at t = 0.5 against 0.5 for a straight line. A falling
    // segment uses the mirror image, 0.59 at t = 0.5.
    double shaped = up ? t * t * 0.35 + t * 0.65 : 1 - ((1 - t) * (1 - t) * 0.35 + (1 - t) * 0.65);
    r.line.push_back({x, a.y + (b.y - a.y) * shaped + LineY(rough, x)});
  }
  // Returns the index of the sample closest to x, found by a linear scan; on a tie the earlier
  // index wins.
  auto nearest = [&](double x) {
    size_t best = 0;
    for (size_t i = 0; i < r.line.size(); ++i)
      if (std::abs(r.line[i].x - x) < std::abs(r.line[best].x - x)) best = i;
    return best;
  };
  // Control points alternate valley and peak from index 0, so odd indices are peaks and the even
  // index before each is its left valley. The final valley is added after the loop.
  for (size_t i = 1; i + 1 < ctrl.size(); i += 2) {
    r.valleys.push_back(nearest(ctrl[i - 1].x));
    r.peaks.push_back(nearest(ctrl[i].x));
  }
  r.valleys.push_back(nearest(ctrl.back().x));
  return r;
}

// Lays light over one face of each peak and scores gullies down it, clipped to the land so nothing
// spills into the sky. With lightLeft the face runs from the peak to its left valley, otherwise to
// its right one, which is why Mountains returns one more valley than peaks. The light fades from
// alpha at the peak to 15% of it 1.6·drop lower.
void LightRange(cairo_t* cr, Random& rnd, const Range& range, double bottom, const Rgba& light, double alpha,
                bool lightLeft) {
  cairo_save(cr);
  LandPath(cr, range.line, bottom);
  cairo_clip(cr);
  for (size_t i = 0; i < range.peaks.size(); ++i) {
    const Pt& p = range.line[range.peaks[i]];
    size_t vi = lightLeft ? range.valleys[i] : range.valleys[i + 1];
    const Pt& v = range.line[vi];
    // drop is the valley's depth below the peak, at least 30 px, so even a low peak gets a visible
    // face. The other distances here scale with it.
    double drop = std::max(30.0, v.y - p.y);
    double dir = lightLeft ? 1 : -1;  // from the lit face towards the shaded one
    // The lit face: the slope from the valley up to the peak, closed by a
    // crooked ridge line running down from the peak.
    cairo_new_path(cr);
    // lo and hi bound the face's samples in the line, whichever side the valley is on.
    size_t lo = std::min(vi, range.peaks[i]), hi = std::max(vi, range.peaks[i]);
    for (size_t k = lo; k <= hi; ++k)
      if (k == lo) cairo_move_to(cr, range.line[k].x, range.line[k].y);
      else cairo_line_to(cr, range.line[k].x, range.line[k].y);
    // From the peak, the edge steps six times, each step 0.3·drop down and up to 0.12·drop
    // sideways towards the shaded side, giving a crooked ridge. The last point, 1.8·drop below the
    // valley, closes the shape well under the surface, where the clip hides it.
    double sx = p.x, sy = p.y;
    for (int s = 1; s <= 6; ++s) {
      sx += dir * drop * rnd.Uniform(0.0, 0.12);
      sy += drop * 0.3;
      cairo_line_to(cr, sx, sy);
    }
    cairo_line_to(cr, v.x, v.y + drop * 1.8);
    cairo_close_path(cr);
    FillLinear(cr, 0, p.y, 0, p.y + drop * 1.6,
               {{0, {light.r, light.g, light.b, alpha}}, {1, {light.r, light.g, light.b, alpha * 0.15}}});
    // Gullies down both faces.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Draws five gullies per peak. Each starts 6 px below a random sample of the face and runs
    // four steps down and sideways towards the shade, drawn at 8% opacity.
    for (int g = 0; g < 5; ++g) {
      double t = rnd.Uniform(0.15, 0.85);
      // Turns t into a sample index between lo and hi, truncated.
      size_t at = size_t(double(lo) + (hi - lo) * t);
      double gx = range.line[at].x, gy = range.line[at].y + 6;
      cairo_new_path(cr);
      cairo_move_to(cr, gx, gy);
      for (int s = 0; s < 4; ++s) {
        gx += dir * rnd.Uniform(2, 9);
        gy += drop * rnd.Uniform(0.08, 0.18);
        cairo_line_to(cr, gx, gy);
      }
      cairo_set_line_width(cr, rnd.Uniform(2, 5));
      cairo_set_source_rgba(cr, 0.1, 0.08, 0.12, 0.08);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// Paints a snow cap between the land line and a lower edge set per point. The clip to the land,
// closed at y 5000, keeps the snow from showing above the surface. Each point's lower edge is the
// snow line plus a smoothed random wobble, a tongue, and a quarter of the point's height above the
// snow line. Where that edge would sit above the surface, it is held at the surface, and the cap
// has no thickness there.
void Snow(cairo_t* cr, Random& rnd, const std::vector<Pt>& line, double snowLine, const Rgba& snow) {
  cairo_save(cr);
  LandPath(cr, line, 5000);
  cairo_clip(cr);
  std::vector<Pt> lower;
  double wobble = 0;
  for (const Pt& p : line) {
    // Each point keeps 75% of the previous wobble and adds up to ±7, a random walk that drifts
    // slowly instead of jumping.
    wobble = wobble * 0.75 + rnd.Uniform(-7, 7);
    // Snow runs down the gullies in tongues and reaches lower under high peaks.
    double tongue = std::pow(std::abs(std::sin(p.x * 0.045 + wobble * 0.05)), 6) * 26;
    // A point 100 px above the snow line pushes the edge 25 px lower there. Tongues add up to 26
    // px in narrow bands, since |sin|⁶ is near zero most of the time.
    double s = snowLine + wobble + tongue + (snowLine - p.y) * 0.25;
    lower.push_back({p.x, std::max(p.y, s)});
  }
  cairo_new_path(cr);
  Line(cr, line);
  // The shape goes along the surface, then back along the lower edge in reverse, so it closes
  // without crossing itself.
  for (auto it = lower.rbegin(); it != lower.rend(); ++it) cairo_line_to(cr, it->x, it->y);
  cairo_close_path(cr);
  double minY = snowLine;
  for (const Pt& p : line) minY = std::min(minY, p.y);
  // The gradient runs from the highest point to 40 px below the snow line, so the peaks are
  // brightest.
  FillLinear(cr, 0, minY, 0, snowLine + 40,
             {{0, Lighter(snow, 0.5)}, {0.6, snow}, {1, Mix(snow, Hex(0x7A90B8), 0.35)}});
  cairo_restore(cr);
}

// ---- Plants -----------------------------------------------------------------------

void Pine(cairo_t* cr, Random& rnd, double x, double base, double h, const Rgba& c, double snow) {
  // The tree's width is 36–44% of its height. base is the ground line and h the full height,
  // including the trunk.
  cairo_save(cr);
  double w = h * rnd.Uniform(0.36, 0.44);
  // Trunk.
  cairo_new_path(cr);
  // The trunk runs from 0.14·h above base to 0.01·h below it, so it meets the ground without a
  // gap.
  cairo_rectangle(cr, x - h * 0.025, base - h * 0.14, h * 0.05, h * 0.15);
  SetSource(cr, Darker(Mix(c, Hex(0x4A2E1A), 0.6), 0.2));
  cairo_fill(cr);
  // Five tiers from top to bottom. Tier t starts 0.17·h·t below the tip and is 0.26–0.32·h tall,
  // so each overlaps the one above, and its half width grows from 14% to 50% of the tree width.
  // For h 100 and width 40, the lowest tier spans base − 32 to base and is 40 wide.
  int tiers = 5;
  for (int t = 0; t < tiers; ++t) {
    double f = double(t) / (tiers - 1);  // 0 top, 1 bottom
    double top = base - h + h * 0.17 * t;
    double bottom = top + h * (0.26 + 0.06 * f);
    double half = w * (0.28 + 0.72 * f) * 0.5;
    cairo_new_path(cr);
    cairo_move_to(cr, x + rnd.Uniform(-1, 1), top);
    cairo_curve_to(cr, x + half * 0.3, top + (bottom - top) * 0.4, x + half * 0.8, bottom - 6, x + half, bottom);
    // Ragged lower edge of the branches.
    int teeth = 4 + t;
    // There are 4 + t teeth, alternating a notch 2–6 units up and a tip near the tier's bottom.
    // Both are scaled by h / 120, so they grow with the tree.
    for (int k = 1; k <= teeth; ++k) {
      double tx = x + half - 2 * half * k / teeth;
      cairo_line_to(cr, tx + half / teeth, bottom - rnd.Uniform(2, 6) * h / 120);
      cairo_line_to(cr, tx, bottom + rnd.Uniform(-1, 2) * h / 120);
    }
    cairo_curve_to(cr, x - half * 0.8, bottom - 6, x - half * 0.3, top + (bottom - top) * 0.4, x, top);
    cairo_close_path(cr);
    // The gradient runs across the tier, lit on the left. The path is kept only when snow is
    // drawn, since the snow is clipped to it.
    FillLinear(cr, x - half, 0, x + half, 0,
               {{0, Lighter(c, 0.16)}, {0.45, c}, {1, Darker(c, 0.35)}}, snow > 0);
    // The snow cap reaches the tier's bottom at both sides. In the middle, its lower edge rises by
    // 25% and 15% of the tier's height times snow.
    if (snow > 0) {
      cairo_clip(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, x, top - 2);
      cairo_line_to(cr, x + half * 1.1, bottom - 2);
      cairo_line_to(cr, x + half * 0.5, bottom - (bottom - top) * 0.25 * snow);
      cairo_line_to(cr, x - half * 0.2, bottom - (bottom - top) * 0.15 * snow);
      cairo_line_to(cr, x - half * 1.1, bottom - 2);
      cairo_close_path(cr);
      cairo_set_source_rgba(cr, 0.93, 0.96, 1.0, 0.92);
      cairo_fill(cr);
      cairo_reset_clip(cr);
    }
  }
  cairo_restore(cr);
}

// A broadleaf tree: a tapering trunk, then a crown of nine round clumps about a centre 0.66·h
// above base. With tw at 6% of h, the trunk is 3.6·tw wide at the roots and 0.9·tw at 0.55·h,
// where the crown hides its top.
void LeafTree(cairo_t* cr, Random& rnd, double x, double base, double h, const Rgba& dark, const Rgba& light) {
  cairo_save(cr);
  Rgba bark = Mix(dark, Hex(0x3A2414), 0.7);
  // Trunk with a little flare at the roots.
  cairo_new_path(cr);
  double tw = h * 0.06;
  cairo_move_to(cr, x - tw * 1.8, base);
  cairo_curve_to(cr, x - tw * 0.7, base - h * 0.05, x - tw * 0.6, base - h * 0.3, x - tw * 0.45, base - h * 0.55);
  cairo_line_to(cr, x + tw * 0.45, base - h * 0.55);
  cairo_curve_to(cr, x + tw * 0.6, base - h * 0.3, x + tw * 0.7, base - h * 0.05, x + tw * 1.8, base);
  cairo_close_path(cr);
  SetSource(cr, bark);
  cairo_fill(cr);
  // Crown: a heap of round clumps, dark first, then the lit ones.
  double cy = base - h * 0.66, cr0 = h * 0.36;
  // Clump positions are drawn once and kept, so the dark pass and the lit pass cover exactly the
  // same clumps.
  struct Clump {
    double x, y, r;
  };
  std::vector<Clump> clumps;
  // Clumps lie 10–62% of the crown radius from its centre, spread 1.15 wide and 0.85 tall, and
  // each is 38–55% of that radius.
  for (int i = 0; i < 9; ++i) {
    double a = rnd.Uniform(0, 2 * M_PI), d = rnd.Uniform(0.1, 0.62) * cr0;
    clumps.push_back({x + std::cos(a) * d * 1.15, cy + std::sin(a) * d * 0.85, cr0 * rnd.Uniform(0.38, 0.55)});
  }
  for (const Clump& k : clumps) {
    cairo_new_path(cr);
    cairo_arc(cr, k.x, k.y, k.r, 0, 2 * M_PI);
    SetSource(cr, dark);
    cairo_fill(cr);
  }
  // All dark clumps go down before any highlight, so no dark clump hides a lit one. Each highlight
  // is a smaller disc offset up and left, with a gradient that fades to clear.
  for (const Clump& k : clumps) {
    cairo_new_path(cr);
    cairo_arc(cr, k.x - k.r * 0.22, k.y - k.r * 0.25, k.r * 0.72, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(k.x - k.r * 0.5, k.y - k.r * 0.55, 0, k.x - k.r * 0.22,
                                                     k.y - k.r * 0.25, k.r * 0.72);
    cairo_pattern_add_color_stop_rgba(p, 0, light.r, light.g, light.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, light.r, light.g, light.b, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  cairo_restore(cr);
}

void Trunk(cairo_t* cr, Random& rnd, double x, double base, double top, double width, const Rgba& dark,
           const Rgba& light) {
  cairo_save(cr);
  double half = width / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, x - half * 2.2, base);
  cairo_curve_to(cr, x - half * 1.1, base - width * 0.3, x - half, base - width * 1.2, x - half * 0.92, top);
  cairo_line_to(cr, x + half * 0.92, top);
  cairo_curve_to(cr, x + half, base - width * 1.2, x + half * 1.1, base - width * 0.3, x + half * 2.3, base);
  cairo_close_path(cr);
  FillLinear(cr, x - half, 0, x + half, 0,
             {{0, Mix(dark, light, 0.55)}, {0.3, Mix(dark, light, 0.3)}, {0.75, dark}, {1, Darker(dark, 0.3)}},
             true);
  cairo_clip(cr);
  // Bark furrows.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Draws one furrow per 5 units of width, so a trunk narrower than 5 gets none. Each furrow
  // climbs from the base in steps of 20–50 until it passes top, drifting up to ±2 per step.
  for (int i = 0; i < int(width / 5); ++i) {
    double fx = x - half + rnd.Uniform(0, width);
    double y = base, wobble = 0;
    cairo_new_path(cr);
    cairo_move_to(cr, fx, y);
    while (y > top) {
      y -= rnd.Uniform(20, 50);
      wobble += rnd.Uniform(-2, 2);
      cairo_line_to(cr, fx + wobble, y);
    }
    cairo_set_line_width(cr, rnd.Uniform(1, 2.6));
    SetSource(cr, {0, 0, 0, rnd.Uniform(0.12, 0.3)});
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Each blade is a closed shape of two curves, from a base 1.2–2.6 wide to a tip 50–110% of h tall,
// leaning up to ±40% of its height. Its colour lies anywhere between c and a lighter c.
void Grass(cairo_t* cr, Random& rnd, double x0, double x1, double y, int count, double h, const Rgba& c) {
  cairo_save(cr);
  for (int i = 0; i < count; ++i) {
    double x = rnd.Uniform(x0, x1), bh = h * rnd.Uniform(0.5, 1.1), lean = rnd.Uniform(-0.4, 0.4) * bh;
    double w = rnd.Uniform(1.2, 2.6);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 0.5, y - bh * 0.5, x + lean * 0.5, y - bh * 0.8, x + lean, y - bh);
    cairo_curve_to(cr, x + lean * 0.5 + w * 0.3, y - bh * 0.8, x + w * 0.5, y - bh * 0.5, x + w, y);
    cairo_close_path(cr);
    SetSource(cr, Mix(c, Lighter(c, 0.3), rnd.Uniform()));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Flowers grow with y, from half size at y0 to full size at y1 (±20%), so nearer ones look larger.
// Each gets a colour picked by index from colours, so the list needs at least one entry.
void Flowers(cairo_t* cr, Random& rnd, double x0, double y0, double x1, double y1, int count,
             const std::vector<Rgba>& colours, double size) {
  cairo_save(cr);
  for (int i = 0; i < count; ++i) {
    double x = rnd.Uniform(x0, x1), y = rnd.Uniform(y0, y1);
    double s = size * (0.5 + 0.5 * (y - y0) / std::max(1.0, y1 - y0)) * rnd.Uniform(0.8, 1.2);
    const Rgba& c = colours[size_t(rnd.Int(0, int(colours.size()) - 1))];
    for (int k = 0; k < 5; ++k) {
      // The petals are turned by i radians, so neighbouring flowers do not line up, and each later
      // petal is a little lighter.
      double a = k * 2 * M_PI / 5 + i;
      cairo_new_path(cr);
      cairo_arc(cr, x + std::cos(a) * s * 0.55, y + std::sin(a) * s * 0.45, s * 0.45, 0, 2 * M_PI);
      SetSource(cr, Mix(c, Lighter(c, 0.4), k / 5.0));
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, x, y, s * 0.3, 0, 2 * M_PI);
    SetSource(cr, Hex(0xF8D64A));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Each reed is a curved stroke leaning −15% to +20% of its height. About 45% get a seed head near
// the top, tilted along the lean. The rest get a leaf curving out on the side the reed leans, or
// on the left when it stands straight.
void Reeds(cairo_t* cr, Random& rnd, double x0, double x1, double y, int count, double h, const Rgba& c) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double x = rnd.Uniform(x0, x1), rh = h * rnd.Uniform(0.55, 1.0), lean = rnd.Uniform(-0.15, 0.2) * rh;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x, y - rh * 0.5, x + lean * 0.6, y - rh * 0.8, x + lean, y - rh);
    cairo_set_line_width(cr, rnd.Uniform(1.5, 2.6));
    SetSource(cr, c);
    cairo_stroke(cr);
    if (rnd.Uniform() < 0.45) {
      cairo_new_path(cr);
      Ellipse(cr, x + lean * 0.93, y - rh * 0.9, 2.8, rh * 0.09, std::atan2(lean, rh) * 0.6);
      SetSource(cr, Mix(c, Hex(0x4A2A14), 0.75));
      cairo_fill(cr);
    } else {
      // A leaf bending away.
      cairo_new_path(cr);
      cairo_move_to(cr, x, y - rh * 0.2);
      cairo_curve_to(cr, x + 6, y - rh * 0.5, x + 14 * (lean > 0 ? 1 : -1), y - rh * 0.6, x + 18 * (lean > 0 ? 1 : -1),
                     y - rh * 0.5);
      cairo_set_line_width(cr, 1.6);
      SetSource(cr, Lighter(c, 0.1));
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// ---- Buildings ---------------------------------------------------------------------

void Cottage(cairo_t* cr, double x, double base, double w, double h, const Rgba& wall, const Rgba& roof, bool lit,
             double snow) {
  // The wall takes the lower half of h and the roof rises 0.55·h above it. x is the centre and
  // base the ground. The chimney is drawn first so the roof covers its foot.
  cairo_save(cr);
  double wallH = h * 0.5, roofH = h * 0.55;
  double left = x - w / 2;
  // Chimney behind the roof.
  cairo_new_path(cr);
  cairo_rectangle(cr, x + w * 0.18, base - wallH - roofH * 0.85, w * 0.1, roofH * 0.6);
  SetSource(cr, Darker(wall, 0.35));
  cairo_fill(cr);
  // Wall, lit from the left.
  cairo_new_path(cr);
  cairo_rectangle(cr, left, base - wallH, w, wallH);
  FillLinear(cr, left, 0, left + w, 0, {{0, Lighter(wall, 0.12)}, {1, Darker(wall, 0.25)}});
  // Timber beams.
  cairo_set_line_width(cr, std::max(1.0, w * 0.025));
  // Three vertical beams, at both ends and in the middle of the wall, in the roof's dark shade,
  // with a line width of at least 1.
  SetSource(cr, Darker(roof, 0.45));
  for (double t : {0.0, 0.5, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, left + w * t, base);
    cairo_line_to(cr, left + w * t, base - wallH);
    cairo_stroke(cr);
  }
  // Door and windows.
  cairo_new_path(cr);
  // An arched door 0.18·w wide, centred 0.28·w left of the middle.
  double dw = w * 0.18;
  cairo_move_to(cr, x - w * 0.28 - dw / 2, base);
  cairo_line_to(cr, x - w * 0.28 - dw / 2, base - wallH * 0.55);
  cairo_arc(cr, x - w * 0.28, base - wallH * 0.55, dw / 2, M_PI, 2 * M_PI);
  cairo_line_to(cr, x - w * 0.28 + dw / 2, base);
  cairo_close_path(cr);
  SetSource(cr, Darker(roof, 0.5));
  cairo_fill(cr);
  // Lit windows are warm gold and glow additively; unlit ones are dark grey glass.
  Rgba glass = lit ? Hex(0xFFD27A) : Hex(0x3A3A48);
  for (double wx : {x + w * 0.05, x + w * 0.3}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, wx - w * 0.07, base - wallH * 0.72, w * 0.14, wallH * 0.3);
    SetSource(cr, glass);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, wx, base - wallH * 0.72);
    cairo_line_to(cr, wx, base - wallH * 0.42);
    SetSource(cr, Darker(roof, 0.5));
    cairo_stroke(cr);
    if (lit) Glow(cr, wx, base - wallH * 0.57, w * 0.3, Hex(0xFFB850), 0.35, true);
  }
  // Thatched roof with a soft rounded ridge.
  cairo_new_path(cr);
  // The thatch starts 0.1·w beyond both wall edges to form eaves and curves up to a rounded ridge
  // at x. Its path is kept for the snow's clip.
  cairo_move_to(cr, left - w * 0.1, base - wallH + 2);
  cairo_curve_to(cr, left + w * 0.15, base - wallH - roofH * 0.6, x - w * 0.1, base - wallH - roofH,
                 x, base - wallH - roofH);
  cairo_curve_to(cr, x + w * 0.1, base - wallH - roofH, left + w * 0.85, base - wallH - roofH * 0.6,
                 left + w * 1.1, base - wallH + 2);
  cairo_close_path(cr);
  FillLinear(cr, left, base - wallH - roofH, left + w, base - wallH,
             {{0, Lighter(roof, 0.2)}, {0.6, roof}, {1, Darker(roof, 0.3)}}, true);
  if (snow > 0) {
    cairo_clip(cr);
    cairo_new_path(cr);
    // The snow is a rectangle from just above the ridge down 0.45 to 0.85 of the roof's height as
    // snow rises towards 1, clipped to the roof. A flat ellipse of snow then hangs over the eaves.
    cairo_rectangle(cr, left - w, base - wallH - roofH - 5, w * 3, roofH * (0.45 + 0.4 * snow));
    cairo_set_source_rgba(cr, 0.95, 0.97, 1.0, 1);
    cairo_fill(cr);
    cairo_reset_clip(cr);
    // Snow hanging over the eaves.
    cairo_new_path(cr);
    Ellipse(cr, x, base - wallH + 1, w * 0.62, h * 0.04);
    cairo_set_source_rgba(cr, 0.93, 0.96, 1.0, 1);
    cairo_fill(cr);
  } else {
    // Thatch strokes.
    cairo_set_line_width(cr, 1);
    // Without snow, 14 strokes fan from the eaves up towards the ridge, drawn at 12% black.
    for (int i = 0; i < 14; ++i) {
      double t = (i + 0.5) / 14;
      cairo_new_path(cr);
      cairo_move_to(cr, left - w * 0.1 + w * 1.2 * t, base - wallH + 1);
      cairo_line_to(cr, x + (t - 0.5) * w * 0.3, base - wallH - roofH * 0.85);
      SetSource(cr, {0, 0, 0, 0.12});
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

void Smoke(cairo_t* cr, Random& rnd, double x, double y, double h, const Rgba& c) {
  double px = x, py = y;
  for (int i = 0; i < 10; ++i) {
    double t = i / 10.0;
    px += rnd.Uniform(2, 6) + t * 9;
    py -= h / 10;
    Glow(cr, px, py, 10 + t * h * 0.3, c, 0.3 * (1 - t));
  }
}

// A castle of rectangular blocks, crenels and cone roofs, drawn back to front at scale s with base
// as the ground line. lantern picks the top light: 2 is bright and warm with large glows, 1 is
// cool blue with a small glow, and any other value is dark. windowLight warms the windows from
// dark towards gold. The castle returns the lantern's centre, 310·s above base, so callers can
// place light or figures by it.
Pt Castle(cairo_t* cr, double x, double base, double s, const Rgba& stone, const Rgba& roof, int lantern,
          double windowLight) {
  cairo_save(cr);
  Rgba lit = Lighter(stone, 0.18), shade = Darker(stone, 0.3);
  // A block fills a rectangle from its top down to the ground, lit on the left.
  auto block = [&](double cx, double w, double top) {
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - w / 2, top, w, base - top);
    FillLinear(cr, cx - w / 2, 0, cx + w / 2, 0, {{0, lit}, {0.35, stone}, {1, shade}});
  };
  auto crenels = [&](double cx, double w, double top, double size) {
    // At least two merlons, each 60% of its slot with a 15% gap at its left. A 150-wide keep with
    // size 9 gets 8.
    int n = std::max(2, int(w / (size * 2)));
    double step = w / n;
    cairo_new_path(cr);
    for (int i = 0; i < n; ++i) cairo_rectangle(cr, cx - w / 2 + i * step + step * 0.15, top - size, step * 0.6, size + 1);
    FillLinear(cr, cx - w / 2, 0, cx + w / 2, 0, {{0, lit}, {1, shade}});
  };
  // The cone's base overhangs the tower by 3·s on each side and curves to a point h above top.
  // flag adds a pole 16·s tall and a red pennant.
  auto cone = [&](double cx, double w, double top, double h, bool flag) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2 - 3 * s, top);
    cairo_curve_to(cr, cx - w * 0.3, top - h * 0.3, cx - 2 * s, top - h * 0.8, cx, top - h);
    cairo_curve_to(cr, cx + 2 * s, top - h * 0.8, cx + w * 0.3, top - h * 0.3, cx + w / 2 + 3 * s, top);
    cairo_close_path(cr);
    FillLinear(cr, cx - w / 2, 0, cx + w / 2, 0, {{0, Lighter(roof, 0.25)}, {0.4, roof}, {1, Darker(roof, 0.4)}});
    if (flag) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx, top - h);
      cairo_line_to(cr, cx, top - h - 16 * s);
      cairo_set_line_width(cr, 1.2 * s);
      SetSource(cr, shade);
      cairo_stroke(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, cx, top - h - 16 * s);
      cairo_curve_to(cr, cx + 6 * s, top - h - 18 * s, cx + 10 * s, top - h - 12 * s, cx + 16 * s, top - h - 13 * s);
      cairo_line_to(cr, cx, top - h - 9 * s);
      cairo_close_path(cr);
      SetSource(cr, Mix(roof, Hex(0xC8283A), 0.6));
      cairo_fill(cr);
    }
  };
  auto window = [&](double cx, double top, double w, double h) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, top + h);
    cairo_line_to(cr, cx - w / 2, top + w / 2);
    cairo_arc(cr, cx, top + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w / 2, top + h);
    cairo_close_path(cr);
    // windowLight 0 leaves the window dark stone, while 0.5 mixes it halfway from dark towards
    // gold. Values above 0.3 also add a glow.
    SetSource(cr, windowLight > 0 ? Mix(Hex(0x2A2030), Hex(0xFFD070), windowLight) : Darker(stone, 0.6));
    cairo_fill(cr);
    if (windowLight > 0.3) Glow(cr, cx, top + h / 2, w * 2.5, Hex(0xFFC060), 0.3 * windowLight, true);
  };

  // Back towers, then the walls and front towers.
  double lanternTop = base - 330 * s;
  // The lantern tower's top is 40·s below lanternTop, 290·s above the ground, and the lantern room
  // sits above it.
  block(x, 50 * s, lanternTop + 40 * s);  // the lantern tower
  block(x - 82 * s, 40 * s, base - 215 * s);
  cone(x - 82 * s, 40 * s, base - 215 * s, 70 * s, true);
  block(x + 86 * s, 40 * s, base - 200 * s);
  cone(x + 86 * s, 40 * s, base - 200 * s, 64 * s, true);
  block(x, 150 * s, base - 165 * s);  // keep
  crenels(x, 150 * s, base - 165 * s, 9 * s);
  block(x, 330 * s, base - 72 * s);  // curtain wall
  crenels(x, 330 * s, base - 72 * s, 8 * s);
  // Two flank towers stand 168·s out from the centre; only the right one has a flag.
  for (int side = -1; side <= 1; side += 2) {
    block(x + side * 168 * s, 48 * s, base - 150 * s);
    cone(x + side * 168 * s, 48 * s, base - 150 * s, 62 * s, side > 0);
    window(x + side * 168 * s, base - 130 * s, 8 * s, 16 * s);
  }
  // Windows of the keep and the lantern tower.
  for (int i = -1; i <= 1; ++i) window(x + i * 40 * s, base - 140 * s, 10 * s, 20 * s);
  for (int i = -1; i <= 1; i += 2) window(x + i * 40 * s, base - 100 * s, 10 * s, 18 * s);
  window(x, lanternTop + 80 * s, 9 * s, 18 * s);
  window(x, lanternTop + 130 * s, 9 * s, 18 * s);
  window(x - 82 * s, base - 190 * s, 8 * s, 16 * s);
  window(x + 86 * s, base - 176 * s, 8 * s, 16 * s);
  // The gate.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 22 * s, base);
  cairo_line_to(cr, x - 22 * s, base - 40 * s);
  cairo_arc(cr, x, base - 40 * s, 22 * s, M_PI, 2 * M_PI);
  cairo_line_to(cr, x + 22 * s, base);
  cairo_close_path(cr);
  SetSource(cr, Darker(stone, 0.65));
  cairo_fill(cr);

  // The lantern room: a gallery, four pillars around the light, a dome and a spire.
  double ly = lanternTop + 20 * s;  // centre of the lantern
  // Draws the gallery band under the lantern, then the light pane and its glow, four pillars in
  // front, the dome, and a gold spire with a ball.
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 32 * s, lanternTop + 38 * s, 64 * s, 7 * s);
  FillLinear(cr, x - 32 * s, 0, x + 32 * s, 0, {{0, lit}, {1, shade}});
  Rgba light = lantern == 2 ? Hex(0xFFF0B0) : lantern == 1 ? Hex(0x9CC8F0) : Hex(0x2A2A3A);
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 22 * s, lanternTop + 2 * s, 44 * s, 36 * s);
  SetSource(cr, light);
  cairo_fill(cr);
  if (lantern == 2) {
    Glow(cr, x, ly, 260 * s, Hex(0xFFD070), 0.55, true);
    Glow(cr, x, ly, 60 * s, Hex(0xFFFFFF), 0.8, true);
  } else if (lantern == 1) {
    Glow(cr, x, ly, 90 * s, Hex(0x9CC8F0), 0.35, true);
  }
  // Pillars sit at −24, −9.3, 5.4 and 20.1 (times s), each 4 wide, spread across the 44-wide pane.
  // The two on the left are stone and the two on the right shade, matching light from the left.
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 24 * s + i * 14.7 * s, lanternTop, 4 * s, 39 * s);
    SetSource(cr, i < 2 ? stone : shade);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x - 30 * s, lanternTop + 2 * s);
  cairo_curve_to(cr, x - 28 * s, lanternTop - 26 * s, x - 8 * s, lanternTop - 34 * s, x, lanternTop - 36 * s);
  cairo_curve_to(cr, x + 8 * s, lanternTop - 34 * s, x + 28 * s, lanternTop - 26 * s, x + 30 * s, lanternTop + 2 * s);
  cairo_close_path(cr);
  FillLinear(cr, x - 30 * s, 0, x + 30 * s, 0, {{0, Lighter(roof, 0.25)}, {0.45, roof}, {1, Darker(roof, 0.4)}});
  cairo_new_path(cr);
  cairo_move_to(cr, x, lanternTop - 34 * s);
  cairo_line_to(cr, x, lanternTop - 62 * s);
  cairo_set_line_width(cr, 2 * s);
  SetSource(cr, Hex(0xD8B050));
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x, lanternTop - 64 * s, 4 * s, 0, 2 * M_PI);
  SetSource(cr, Hex(0xE8C060));
  cairo_fill(cr);
  cairo_restore(cr);
  return {x, ly};
}

// ---- Figures ---------------------------------------------------------------------

namespace {

// Face, hair and eye of the traveller, on the 100-unit figure.
void Head(cairo_t* cr, double x, double y) {
  // The head faces +x: the hair sits behind the face, the nose at +6.4 and the eye at +3.6, with a
  // faint blush on the cheek. It is drawn on the caller's frame, without a save or restore of its
  // own.
  cairo_new_path(cr);
  Ellipse(cr, x - 3.5, y + 1, 5.5, 7);  // hair at the back
  SetSource(cr, Hex(0x6A3A1E));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 6.5, 0, 2 * M_PI);
  cairo_pattern_t* skin = cairo_pattern_create_radial(x + 2, y - 2, 0.5, x, y, 7);
  cairo_pattern_add_color_stop_rgb(skin, 0, 0.98, 0.84, 0.7);
  cairo_pattern_add_color_stop_rgb(skin, 1, 0.84, 0.62, 0.5);
  cairo_set_source(cr, skin);
  cairo_fill(cr);
  cairo_pattern_destroy(skin);
  cairo_new_path(cr);
  Ellipse(cr, x - 3.8, y - 1, 3.2, 5.5, 0.3);  // fringe over the ear
  SetSource(cr, Hex(0x7A4424));
  cairo_fill(cr);
  cairo_new_path(cr);
  Ellipse(cr, x + 6.4, y + 0.8, 1.3, 1.1);  // nose
  SetSource(cr, Hex(0xE0A890));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x + 3.6, y - 0.8, 0.95, 0, 2 * M_PI);
  SetSource(cr, Hex(0x2A1A10));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x + 2.8, y + 2.8, 1.7, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 0.95, 0.45, 0.45, 0.35);
  cairo_fill(cr);
}

// Wide brim and a soft pointed crown with a bent tip; y is the brim.
void Hat(cairo_t* cr, double x, double y) {
  // y is the brim. The crown's tip bends back towards −x, and a red band runs just above the brim.
  cairo_new_path(cr);
  Ellipse(cr, x, y, 14, 3.2, -0.05);
  SetSource(cr, Hex(0x4E3F24));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 9, y - 1);
  cairo_curve_to(cr, x - 7, y - 9, x - 3, y - 17, x - 9, y - 21);
  cairo_curve_to(cr, x + 1, y - 18, x + 7, y - 9, x + 8, y - 2);
  cairo_close_path(cr);
  FillLinear(cr, x - 9, 0, x + 8, 0, {{0, Hex(0x4A3A20)}, {1, Hex(0x7A6438)}});
  cairo_new_path(cr);
  cairo_move_to(cr, x - 8.5, y - 3);
  cairo_curve_to(cr, x - 3, y - 1.5, x + 3, y - 1.5, x + 8, y - 3.5);
  cairo_set_line_width(cr, 2.2);
  SetSource(cr, Hex(0xB0342E));
  cairo_stroke(cr);
}

// A collar ellipse, and a tail that trails back and down towards −x, behind a figure that faces
// +x.
void Scarf(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  Ellipse(cr, x, y, 8.5, 3.5);
  SetSource(cr, Hex(0xC8323C));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 5, y);
  cairo_curve_to(cr, x - 12, y + 2, x - 16, y + 10, x - 22, y + 12);
  cairo_line_to(cr, x - 20, y + 15);
  cairo_curve_to(cr, x - 14, y + 12, x - 9, y + 6, x - 2, y + 3);
  cairo_close_path(cr);
  SetSource(cr, Hex(0xA82430));
  cairo_fill(cr);
}

}  // namespace

// Translates to the feet, mirrors when facing left, then scales by h / 100. The figure is drawn
// once on a 100-unit frame, with y negative upwards and its feet at 0. Parts go down back to
// front: stick, boots, cloak, folds, arm, scarf, head, hat, lantern. lanternGlow 0 shows an unlit
// grey lantern, and larger values scale its glows.
void Traveller(cairo_t* cr, double x, double base, double h, const Rgba& cloak, bool lantern, bool faceRight,
               double lanternGlow) {
  cairo_save(cr);
  cairo_translate(cr, x, base);
  if (!faceRight) cairo_scale(cr, -1, 1);
  cairo_scale(cr, h / 100.0, h / 100.0);  // drawn on a 100-unit figure
  Rgba dark = Darker(cloak, 0.45), light = Lighter(cloak, 0.2);
  // Walking stick in the back hand.
  cairo_new_path(cr);
  cairo_move_to(cr, -15, 0);
  cairo_line_to(cr, -9, -62);
  cairo_set_line_width(cr, 2.2);
  SetSource(cr, Hex(0x4A2E1A));
  cairo_stroke(cr);
  // Boots.
  cairo_new_path(cr);
  // Both boots share one path, which new_sub_path in Ellipse allows, and one fill.
  Ellipse(cr, -5, -1.5, 5, 2.5);
  Ellipse(cr, 6, -1.5, 5, 2.5);
  SetSource(cr, Hex(0x2A1A10));
  cairo_fill(cr);
  // Cloak.
  cairo_new_path(cr);
  cairo_move_to(cr, -7, -70);
  cairo_curve_to(cr, -14, -50, -20, -20, -19, -4);
  cairo_curve_to(cr, -10, -1, -2, -4, 4, -2);
  cairo_curve_to(cr, 10, -1, 15, -3, 18, -5);
  cairo_curve_to(cr, 16, -25, 12, -52, 7, -70);
  cairo_close_path(cr);
  FillLinear(cr, -18, 0, 18, 0, {{0, dark}, {0.5, cloak}, {1, light}});
  // Fold lines.
  cairo_set_line_width(cr, 0.9);
  SetSource(cr, {0, 0, 0, 0.25});
  // Three folds fan out from near the shoulders to the hem, drawn at 25% black.
  for (double fx : {-6.0, 2.0, 9.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, fx * 0.4, -60);
    cairo_curve_to(cr, fx * 0.7, -40, fx, -20, fx * 1.1, -4);
    cairo_stroke(cr);
  }
  // Arm reaching forward with the lantern.
  cairo_new_path(cr);
  cairo_move_to(cr, 4, -64);
  cairo_curve_to(cr, 14, -58, 20, -50, 23, -44);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, Mix(cloak, light, 0.5));
  cairo_stroke(cr);
  // Scarf, head and hat go on last so the arm and cloak stay under them; the hat's brim sits 5
  // units above the face's centre.
  Scarf(cr, 0, -70);
  Head(cr, 1, -78);
  Hat(cr, 1, -83);
  if (lantern) {
    // Lantern on a short handle.
    cairo_new_path(cr);
    cairo_move_to(cr, 24, -44);
    cairo_line_to(cr, 24, -38);
    cairo_set_line_width(cr, 1);
    SetSource(cr, Hex(0x2A1A10));
    cairo_stroke(cr);
    // The glows go down before the lantern's body, so the frame stays crisp on top of its own
    // light.
    if (lanternGlow > 0) {
      Glow(cr, 24, -31, 70, Hex(0xFFB040), 0.35 * lanternGlow, true);
      Glow(cr, 24, -31, 18, Hex(0xFFF0B0), 0.8 * lanternGlow, true);
    }
    cairo_new_path(cr);
    RoundedRect(cr, 20, -38, 8, 12, 2);
    SetSource(cr, lanternGlow > 0 ? Hex(0xFFE9A0) : Hex(0x6A6A70));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetSource(cr, Hex(0x3A2A14));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 19, -38);
    cairo_line_to(cr, 24, -41);
    cairo_line_to(cr, 29, -38);
    cairo_close_path(cr);
    SetSource(cr, Hex(0x3A2A14));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// seat is the top of the stone: the lower legs hang to 24 units below it and the body rises 45
// above it. The head therefore sits 25 units lower than on the standing figure. It uses the same
// 100-unit frame and mirroring as Traveller.
void SittingTraveller(cairo_t* cr, double x, double seat, double h, const Rgba& cloak, bool faceRight) {
  cairo_save(cr);
  cairo_translate(cr, x, seat);
  if (!faceRight) cairo_scale(cr, -1, 1);
  cairo_scale(cr, h / 100.0, h / 100.0);
  Rgba dark = Darker(cloak, 0.45), light = Lighter(cloak, 0.2);
  // Lower legs hanging over the stone, boots.
  cairo_new_path(cr);
  cairo_move_to(cr, 16, -4);
  cairo_line_to(cr, 20, 22);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, Hex(0x4A3A3A));
  cairo_stroke(cr);
  cairo_new_path(cr);
  Ellipse(cr, 23, 24, 5.5, 2.8);
  SetSource(cr, Hex(0x2A1A10));
  cairo_fill(cr);
  // Cloak over back, seat and lap.
  cairo_new_path(cr);
  cairo_move_to(cr, -7, -45);
  cairo_curve_to(cr, -14, -30, -18, -12, -16, 2);
  cairo_line_to(cr, 20, 2);
  cairo_curve_to(cr, 24, -2, 22, -8, 16, -10);
  cairo_curve_to(cr, 10, -14, 9, -30, 7, -45);
  cairo_close_path(cr);
  FillLinear(cr, -16, 0, 22, 0, {{0, dark}, {0.5, cloak}, {1, light}});
  // Arm resting on the knee.
  cairo_new_path(cr);
  cairo_move_to(cr, 3, -40);
  cairo_curve_to(cr, 10, -30, 14, -20, 19, -12);
  cairo_set_line_width(cr, 6);
  SetSource(cr, Mix(cloak, light, 0.5));
  cairo_stroke(cr);
  Scarf(cr, 0, -45);
  Head(cr, 1, -53);
  Hat(cr, 1, -58);
  cairo_restore(cr);
}

// Fits the same x, base, h and facing as a Traveller call. The owl is 15% of h wide and sits
// 0.12·h behind the centre. Its body centre is half its size above 0.70·h, near the cloak's top at
// 70 units.
void OwlOnShoulder(cairo_t* cr, double x, double base, double h, bool faceRight) {
  double s = h * 0.15;
  double dir = faceRight ? 1 : -1;
  Owl(cr, x - dir * h * 0.12, base - h * 0.70 - s * 0.5, s);
}

// x, y is the body's centre and s its width, since the owl is drawn 20 units wide. Parts go back
// to front: tufts, body, belly with feather marks, wings, face discs, eyes, beak, feet. Closed
// eyes are a short arc through the bottom of the eye circle, a lowered lid.
void Owl(cairo_t* cr, double x, double y, double s, bool eyesOpen) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s / 20.0, s / 20.0);  // drawn 20 units wide, centred on the body
  Rgba brown = Hex(0x8A5A32), dark = Hex(0x5A3A1E), belly = Hex(0xD2AE7C), face = Hex(0xEED7AE);
  // Ear tufts.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * 4, -11);
    cairo_line_to(cr, side * 9, -17);
    cairo_line_to(cr, side * 9, -9);
    cairo_close_path(cr);
    SetSource(cr, dark);
    cairo_fill(cr);
  }
  // Body.
  cairo_new_path(cr);
  Ellipse(cr, 0, 0, 10, 12);
  FillLinear(cr, -10, -10, 10, 10, {{0, Lighter(brown, 0.15)}, {1, Darker(brown, 0.3)}});
  cairo_new_path(cr);
  Ellipse(cr, 0, 4, 6, 7);
  SetSource(cr, belly);
  cairo_fill(cr);
  // Feather marks on the belly.
  cairo_set_line_width(cr, 0.7);
  SetSource(cr, Darker(belly, 0.35));
  // Three rows of three small arcs, with every other row shifted 1.2 units, for a scaled pattern
  // of feathers.
  for (int r = 0; r < 3; ++r)
    for (int c = -1; c <= 1; ++c) {
      cairo_new_path(cr);
      cairo_arc(cr, c * 2.5 + (r % 2) * 1.2, 1.5 + r * 2.6, 1.1, 0.2, M_PI - 0.2);
      cairo_stroke(cr);
    }
  // Wings.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    Ellipse(cr, side * 8.5, 2, 3.2, 8, side * -0.2);
    SetSource(cr, dark);
    cairo_fill(cr);
  }
  // Face disc and eyes.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_arc(cr, side * 3.6, -5, 4.2, 0, 2 * M_PI);
    SetSource(cr, face);
    cairo_fill(cr);
  }
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    if (eyesOpen) {
      cairo_arc(cr, side * 3.6, -5, 2.7, 0, 2 * M_PI);
      SetSource(cr, Hex(0xF6C440));
      cairo_fill(cr);
      cairo_arc(cr, side * 3.6 + 0.3, -4.8, 1.5, 0, 2 * M_PI);
      SetSource(cr, Hex(0x1A1008));
      cairo_fill(cr);
      cairo_arc(cr, side * 3.6 - 0.4, -5.7, 0.55, 0, 2 * M_PI);
      SetSource(cr, {1, 1, 1, 0.9});
      cairo_fill(cr);
    } else {
      cairo_arc(cr, side * 3.6, -5.5, 2.2, 0.15 * M_PI, 0.85 * M_PI);
      cairo_set_line_width(cr, 0.9);
      SetSource(cr, Hex(0x3A2410));
      cairo_stroke(cr);
    }
  }
  // Beak and feet.
  cairo_new_path(cr);
  cairo_move_to(cr, -1.2, -3.5);
  cairo_line_to(cr, 1.2, -3.5);
  cairo_line_to(cr, 0, -1);
  cairo_close_path(cr);
  SetSource(cr, Hex(0xE09A30));
  cairo_fill(cr);
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    Ellipse(cr, side * 3, 11.5, 2.2, 1.1);
    SetSource(cr, Hex(0xE09A30));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Translates to base, mirrors for face < 0 and scales so that size is 100 units; the dragon is
// drawn sitting. mood, from 0 to 1, sets the brow and the mouth, and scarf adds a striped red
// scarf around the neck. Parts go back to front: tail, wing, spikes, body and belly, feet, arm,
// horns, head, snout, nose, cheek, eye, brow, mouth, scarf.
void Dragon(cairo_t* cr, double x, double base, double size, int face, bool scarf, double mood) {
  cairo_save(cr);
  cairo_translate(cr, x, base);
  if (face < 0) cairo_scale(cr, -1, 1);
  cairo_scale(cr, size / 100.0, size / 100.0);  // 100 units tall, sitting
  Rgba body = Hex(0x9ED0E4), deep = Hex(0x5A92B4), belly = Hex(0xE6F5F8), spike = Hex(0x4E7EA6);
  // Tail curling round the front, with a spade tip.
  cairo_new_path(cr);
  cairo_move_to(cr, -30, -12);
  cairo_curve_to(cr, -52, -4, -40, 6, -10, 4);
  cairo_curve_to(cr, 10, 3, 30, 2, 44, -6);
  cairo_line_to(cr, 44, 0);
  cairo_curve_to(cr, 30, 8, 10, 10, -10, 10);
  cairo_curve_to(cr, -48, 12, -58, -6, -30, -20);
  cairo_close_path(cr);
  FillLinear(cr, 0, -20, 0, 12, {{0, body}, {1, deep}});
  cairo_new_path(cr);
  cairo_move_to(cr, 42, -10);
  cairo_line_to(cr, 56, -8);
  cairo_line_to(cr, 44, 4);
  cairo_line_to(cr, 46, -3);
  cairo_close_path(cr);
  SetSource(cr, spike);
  cairo_fill(cr);
  // Folded wing behind the back.
  cairo_new_path(cr);
  cairo_move_to(cr, -14, -62);
  cairo_curve_to(cr, -34, -86, -50, -82, -56, -72);
  cairo_curve_to(cr, -50, -66, -48, -58, -50, -50);
  cairo_curve_to(cr, -44, -50, -40, -44, -40, -38);
  cairo_curve_to(cr, -34, -40, -26, -38, -22, -32);
  cairo_close_path(cr);
  FillLinear(cr, -56, -80, -20, -40, {{0, Lighter(deep, 0.15)}, {1, Darker(deep, 0.25)}});
  cairo_set_line_width(cr, 1.2);
  SetSource(cr, Darker(deep, 0.35));
  cairo_new_path(cr);
  cairo_move_to(cr, -14, -62);
  cairo_line_to(cr, -50, -50);
  cairo_move_to(cr, -14, -62);
  cairo_line_to(cr, -40, -38);
  cairo_stroke(cr);
  // Spikes along the back.
  for (int i = 0; i < 6; ++i) {
    // Six spikes on an ellipse just around the body's outline, at angles from 0.95π to 1.40π, the
    // upper left of the back. Each is a triangle with a 10-wide base across the radius and a tip 9
    // units out along it.
    double a = M_PI * (0.95 + i * 0.09);
    double bx = -2 + std::cos(a) * 33, by = -42 + std::sin(a) * 40;
    double nx = std::cos(a), ny = std::sin(a);
    cairo_new_path(cr);
    cairo_move_to(cr, bx - ny * 5, by + nx * 5);
    cairo_line_to(cr, bx + nx * 9, by + ny * 9);
    cairo_line_to(cr, bx + ny * 5, by - nx * 5);
    cairo_close_path(cr);
    SetSource(cr, spike);
    cairo_fill(cr);
  }
  // Body: a round pear, lit from the left.
  cairo_new_path(cr);
  Ellipse(cr, -2, -40, 33, 40);
  FillLinear(cr, -35, -70, 30, 0, {{0, Lighter(body, 0.3)}, {0.55, body}, {1, Darker(body, 0.22)}});
  cairo_new_path(cr);
  Ellipse(cr, 8, -36, 19, 31, -0.12);
  SetSource(cr, belly);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.0);
  SetSource(cr, Mix(belly, deep, 0.35));
  // Six belly scales, 9 units apart. The −|i − 2.5|·2 term shortens the top and bottom ones so
  // they follow the rounded belly.
  for (int i = 0; i < 6; ++i) {
    double yy = -58 + i * 9;
    cairo_new_path(cr);
    cairo_move_to(cr, -6 + i * 0.6, yy);
    cairo_curve_to(cr, 4, yy + 3, 16, yy + 3, 24 - std::abs(i - 2.5) * 2, yy);
    cairo_stroke(cr);
  }
  // Feet and little arms.
  for (int side = 0; side < 2; ++side) {
    cairo_new_path(cr);
    Ellipse(cr, -12 + side * 26, -3, 11, 6);
    SetSource(cr, side ? body : Darker(body, 0.1));
    cairo_fill(cr);
    // Three pale claws at the front of each foot.
    for (int t = 0; t < 3; ++t) {
      cairo_new_path(cr);
      cairo_arc(cr, -4 + side * 26 + t * 3.5 - 5, 1, 1.3, 0, 2 * M_PI);
      SetSource(cr, Hex(0xF4FBFF));
      cairo_fill(cr);
    }
  }
  cairo_new_path(cr);
  Ellipse(cr, 22, -34, 6, 10, -0.6);
  SetSource(cr, Darker(body, 0.08));
  cairo_fill(cr);
  // Head.
  double hx = 12, hy = -84;
  for (int side = 0; side < 2; ++side) {  // horns
    cairo_new_path(cr);
    double bx = hx - 10 + side * 14;
    cairo_move_to(cr, bx - 4, hy - 14);
    cairo_curve_to(cr, bx - 6, hy - 24, bx - 10, hy - 28, bx - 14, hy - 30);
    cairo_curve_to(cr, bx - 6, hy - 26, bx + 2, hy - 22, bx + 4, hy - 14);
    cairo_close_path(cr);
    SetSource(cr, Hex(0xF2EAD2));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  Ellipse(cr, hx, hy, 22, 19);
  FillLinear(cr, hx - 22, hy - 19, hx + 20, hy + 19, {{0, Lighter(body, 0.35)}, {0.6, body}, {1, Darker(body, 0.18)}});
  // The snout is a second ellipse pushed forward from the head, and the nose sits on its tip.
  cairo_new_path(cr);
  Ellipse(cr, hx + 20, hy + 5, 16, 11, 0.1);
  FillLinear(cr, hx + 4, 0, hx + 36, 0, {{0, body}, {1, Lighter(body, 0.25)}});
  // Red nose from the cold.
  cairo_new_path(cr);
  cairo_arc(cr, hx + 34, hy + 2, 5.5, 0, 2 * M_PI);
  cairo_pattern_t* nose = cairo_pattern_create_radial(hx + 32, hy, 0.5, hx + 34, hy + 2, 5.5);
  cairo_pattern_add_color_stop_rgb(nose, 0, 1.0, 0.65, 0.65);
  cairo_pattern_add_color_stop_rgb(nose, 1, 0.86, 0.25, 0.3);
  cairo_set_source(cr, nose);
  cairo_fill(cr);
  cairo_pattern_destroy(nose);
  // Cheek.
  Glow(cr, hx + 6, hy + 8, 9, Hex(0xF08CA0), 0.45);
  // Eye, big and round; the brow tells the mood.
  cairo_new_path(cr);
  Ellipse(cr, hx + 10, hy - 5, 6.5, 7.5);
  SetSource(cr, Hex(0xFFFFFF));
  cairo_fill(cr);
  cairo_new_path(cr);
  Ellipse(cr, hx + 12, hy - 4, 4, 5);
  SetSource(cr, Hex(0x1A2440));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, hx + 10.5, hy - 6.5, 1.6, 0, 2 * M_PI);
  SetSource(cr, {1, 1, 1, 1});
  cairo_fill(cr);
  cairo_new_path(cr);
  // mood 1 leaves the brow level. mood 0 drops its end at hx + 17 by 4 units, for a worried look.
  double lift = (1 - mood) * 4;
  cairo_move_to(cr, hx + 3, hy - 14 + lift * 0.2);
  cairo_curve_to(cr, hx + 7, hy - 17 - lift * 0.5, hx + 12, hy - 16, hx + 17, hy - 14 + lift);
  cairo_set_line_width(cr, 1.8);
  SetSource(cr, Darker(deep, 0.3));
  cairo_stroke(cr);
  // Mouth: a smile, or a worried wobble.
  cairo_new_path(cr);
  // The control points sit 3·curve below the ends. mood 1 curves the mouth up into a smile, 0.5
  // leaves it nearly straight, and 0 turns it down.
  double curve = mood * 2 - 1;  // -1 sad, 1 happy
  cairo_move_to(cr, hx + 18, hy + 11);
  cairo_curve_to(cr, hx + 22, hy + 11 + curve * 3, hx + 27, hy + 11 + curve * 3, hx + 30, hy + 9);
  cairo_set_line_width(cr, 1.5);
  SetSource(cr, Darker(deep, 0.4));
  cairo_stroke(cr);
  if (scarf) {
    cairo_new_path(cr);
    Ellipse(cr, 4, -68, 24, 8, -0.08);
    SetSource(cr, Hex(0xC8323C));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, -66);
    cairo_curve_to(cr, 18, -56, 16, -46, 20, -36);
    cairo_line_to(cr, 28, -38);
    cairo_curve_to(cr, 24, -48, 26, -58, 22, -66);
    cairo_close_path(cr);
    SetSource(cr, Hex(0xB02A34));
    cairo_fill(cr);
    // Stripes.
    cairo_set_line_width(cr, 2);
    SetSource(cr, Hex(0xF2D48A));
    for (int i = 0; i < 2; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, 17 + i * 0.8, -48 + i * 6);
      cairo_line_to(cr, 25 + i * 0.8, -50 + i * 6);
      cairo_stroke(cr);
    }
    for (int i = -2; i <= 2; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, 4 + i * 9, -75);
      cairo_line_to(cr, 2 + i * 9, -61);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

// Drawn on a 100-unit frame facing +x, with no mirroring: stick, hooded robe, face and hair, hood
// edge, then an arm holding a ladle.
void Hermit(cairo_t* cr, double x, double base, double h) {
  cairo_save(cr);
  cairo_translate(cr, x, base);
  cairo_scale(cr, h / 100.0, h / 100.0);
  Rgba robe = Hex(0x6A5A7A);
  // Stick.
  cairo_new_path(cr);
  cairo_move_to(cr, -26, 0);
  cairo_curve_to(cr, -24, -40, -22, -70, -20, -92);
  cairo_set_line_width(cr, 2.5);
  SetSource(cr, Hex(0x4A2E1A));
  cairo_stroke(cr);
  // Bent body in a hooded robe.
  cairo_new_path(cr);
  cairo_move_to(cr, -14, -66);
  cairo_curve_to(cr, -22, -40, -22, -16, -20, 0);
  cairo_line_to(cr, 18, 0);
  cairo_curve_to(cr, 16, -30, 14, -56, 6, -74);
  cairo_curve_to(cr, 2, -82, -8, -80, -14, -66);
  cairo_close_path(cr);
  FillLinear(cr, -20, 0, 18, 0, {{0, Darker(robe, 0.3)}, {0.6, robe}, {1, Lighter(robe, 0.2)}});
  // Face in the hood and a white wisp of hair.
  cairo_new_path(cr);
  Ellipse(cr, 7, -66, 5, 6);
  SetSource(cr, Hex(0xE0B090));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 10, -68, 0.9, 0, 2 * M_PI);
  SetSource(cr, Hex(0x2A1A10));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 2, -72);
  cairo_curve_to(cr, 0, -64, 2, -58, 4, -56);
  cairo_set_line_width(cr, 2);
  SetSource(cr, Hex(0xEEEEF0));
  cairo_stroke(cr);
  // Hood edge.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -78);
  cairo_curve_to(cr, 10, -78, 14, -68, 12, -58);
  cairo_set_line_width(cr, 2.5);
  SetSource(cr, Darker(robe, 0.35));
  cairo_stroke(cr);
  // Arm with a ladle.
  cairo_new_path(cr);
  cairo_move_to(cr, 4, -52);
  cairo_line_to(cr, 24, -40);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetSource(cr, robe);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 24, -40);
  cairo_line_to(cr, 36, -22);
  cairo_set_line_width(cr, 1.8);
  SetSource(cr, Hex(0x6A4A2A));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Drawn on a 40-unit frame with base at the hooves; face < 0 mirrors it. The legs are stroked
// first in the darker shade so the body covers their tops, and the head, horn and beard follow.
void Goat(cairo_t* cr, double x, double base, double size, int face, const Rgba& c) {
  cairo_save(cr);
  cairo_translate(cr, x, base);
  if (face < 0) cairo_scale(cr, -1, 1);
  cairo_scale(cr, size / 40.0, size / 40.0);
  Rgba d = Darker(c, 0.3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.4);
  SetSource(cr, d);
  const double legs[][2] = {{-11, -1}, {-7, 1}, {7, -1}, {11, 1}};
  for (const auto& l : legs) {
    cairo_new_path(cr);
    cairo_move_to(cr, l[0], -14);
    cairo_line_to(cr, l[0] + l[1], 0);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  Ellipse(cr, 0, -18, 15, 7.5);
  FillLinear(cr, 0, -26, 0, -10, {{0, Lighter(c, 0.2)}, {1, d}});
  cairo_new_path(cr);
  cairo_move_to(cr, 12, -20);
  cairo_line_to(cr, 17, -30);
  cairo_line_to(cr, 22, -28);
  cairo_line_to(cr, 24, -22);
  cairo_line_to(cr, 19, -21);
  cairo_line_to(cr, 16, -16);
  cairo_close_path(cr);
  SetSource(cr, c);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 17, -30);
  cairo_curve_to(cr, 14, -37, 8, -37, 7, -32);
  cairo_set_line_width(cr, 2);
  SetSource(cr, Hex(0x6A5A48));
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 21, -22);
  cairo_line_to(cr, 20, -16);
  cairo_line_to(cr, 23, -21);
  cairo_close_path(cr);
  SetSource(cr, d);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Drawn on a 20-unit frame with base at the ground and no mirroring: the body, the eyes on top,
// then a smile arc.
void Frog(cairo_t* cr, double x, double base, double size, const Rgba& c) {
  cairo_save(cr);
  cairo_translate(cr, x, base);
  cairo_scale(cr, size / 20.0, size / 20.0);
  cairo_new_path(cr);
  Ellipse(cr, 0, -6, 10, 6.5);
  FillLinear(cr, 0, -13, 0, 0, {{0, Lighter(c, 0.2)}, {1, Darker(c, 0.3)}});
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_arc(cr, side * 5, -11.5, 3.2, 0, 2 * M_PI);
    SetSource(cr, Lighter(c, 0.1));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, side * 5, -12, 1.6, 0, 2 * M_PI);
    SetSource(cr, Hex(0x1A1A10));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 0, -6, 5.5, 0.2 * M_PI, 0.8 * M_PI);
  cairo_set_line_width(cr, 0.9);
  SetSource(cr, Darker(c, 0.5));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// ---- Jewels and light ----------------------------------------------------------------

void Jewel(cairo_t* cr, double x, double y, double r, const Rgba& c, double glow) {
  // When glow is above 0, two additive glows, 4·r and 1.8·r wide and scaled by glow, are laid
  // first.
  if (glow > 0) {
    Glow(cr, x, y, r * 4, c, 0.45 * glow, true);
    Glow(cr, x, y, r * 1.8, Lighter(c, 0.5), 0.5 * glow, true);
  }
  cairo_save(cr);
  // An octagon whose corners sit 22.5° past each 45° step from straight up, so it has a flat top
  // edge. The table uses the same corners at 56% of r.
  const int n = 8;
  const double light = -2.3;  // from the top left
  auto corner = [&](double rad, int i) {
    double a = (i + 0.5) * 2 * M_PI / n - M_PI / 2;
    return Pt{x + std::cos(a) * rad, y + std::sin(a) * rad};
  };
  // Crown facets between the rim and the table.
  for (int i = 0; i < n; ++i) {
    Pt a = corner(r, i), b = corner(r, i + 1), c2 = corner(r * 0.56, i + 1), d = corner(r * 0.56, i);
    double mid = (i + 1.0) * 2 * M_PI / n - M_PI / 2;
    // lum is 1 for the facet facing the light and 0 for the one opposite. Above 0.5 the facet is
    // mixed towards a lighter colour, and below it towards a darker one. The top-left facet, whose
    // middle is at −135°, gets lum ≈ 1.0.
    double lum = 0.5 + 0.5 * std::cos(mid - light);
    Rgba f = lum > 0.5 ? Mix(c, Lighter(c, 0.7), (lum - 0.5) * 2) : Mix(Darker(c, 0.6), c, lum * 2);
    cairo_new_path(cr);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_line_to(cr, c2.x, c2.y);
    cairo_line_to(cr, d.x, d.y);
    cairo_close_path(cr);
    SetSource(cr, f);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(0.4, r * 0.03));
    SetSource(cr, {1, 1, 1, 0.25});
    cairo_stroke(cr);
  }
  // Table.
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    Pt p = corner(r * 0.56, i);
    if (i == 0) cairo_move_to(cr, p.x, p.y);
    else cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
  // The table's gradient runs diagonally across it, lightest at the top left.
  FillLinear(cr, x - r * 0.5, y - r * 0.5, x + r * 0.5, y + r * 0.5,
             {{0, Lighter(c, 0.55)}, {0.5, Lighter(c, 0.15)}, {1, Darker(c, 0.15)}});
  // Rim.
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    Pt p = corner(r, i);
    if (i == 0) cairo_move_to(cr, p.x, p.y);
    else cairo_line_to(cr, p.x, p.y);
  }
  cairo_close_path(cr);
  // The rim is 7% of r wide, at least 0.8, with round joins.
  cairo_set_line_width(cr, std::max(0.8, r * 0.07));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetSource(cr, Darker(c, 0.65));
  cairo_stroke(cr);
  // Glint.
  cairo_new_path(cr);
  // A small white glint up and left of the centre, on the lit side.
  Ellipse(cr, x - r * 0.22, y - r * 0.28, r * 0.2, r * 0.09, -0.6);
  SetSource(cr, {1, 1, 1, 0.85});
  cairo_fill(cr);
  cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double x, double y, double r, double alpha, const Rgba& colour) {
  ui::Sparkle(cr, x, y, r, alpha, colour);
}

// Each firefly is a wide soft glow and a small bright core, both additive and both scaled by one
// random k between 0.4 and 1.
void Fireflies(cairo_t* cr, Random& rnd, int count, double x0, double y0, double x1, double y1, const Rgba& c) {
  for (int i = 0; i < count; ++i) {
    double x = rnd.Uniform(x0, x1), y = rnd.Uniform(y0, y1), k = rnd.Uniform(0.4, 1.0);
    Glow(cr, x, y, 16 * k, c, 0.5 * k, true);
    Glow(cr, x, y, 3.5 * k, Lighter(c, 0.7), 0.9, true);
  }
}

void Snowfall(cairo_t* cr, Random& rnd, int count, double w, double h, double alpha) {
  cairo_save(cr);
  for (int i = 0; i < count; ++i) {
    double x = rnd.Uniform(0, w), y = rnd.Uniform(0, h);
    double depth = rnd.Uniform();
    // Radius grows with the square of depth, so most flakes are small. Depth 0.5 gives radius 1.6
    // and 0.7 of the given alpha.
    double r = 0.8 + depth * depth * 3.2;
    cairo_new_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    double a = alpha * (0.4 + 0.6 * depth);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, a);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.95, 0.97, 1, a * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.95, 0.97, 1, 0);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  cairo_restore(cr);
}

// ---- Passes ----------------------------------------------------------------------------

void BrushPass(Canvas& canvas, Random& rnd, int strokes, double length, double width, double alpha, double flow) {
  // Smudges the picture with short curved strokes, each coloured from the pixel it is centred on.
  // The surface is flushed before its pixels are read, and each stroke takes its random draws in a
  // fixed order. A skipped pixel costs only its two position draws.
  cairo_surface_t* s = canvas.surface();
  cairo_surface_flush(s);
  const int W = canvas.width(), H = canvas.height();
  const int stride = cairo_image_surface_get_stride(s);
  // Sample from a still copy so strokes do not smear each other.
  std::vector<uint8_t> copy(cairo_image_surface_get_data(s), cairo_image_surface_get_data(s) + size_t(stride) * H);
  cairo_t* cr = canvas.cr();
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < strokes; ++i) {
    double x = rnd.Uniform(0, W), y = rnd.Uniform(0, H);
    // In cairo's ARGB32 format, a pixel read as a 32-bit word has alpha in the top byte and red,
    // green and blue below it, premultiplied.
    const uint32_t p = *reinterpret_cast<const uint32_t*>(copy.data() + size_t(int(y)) * stride + size_t(int(x)) * 4);
    double a = double(p >> 24) / 255.0;
    // Pixels under half opacity are skipped, so strokes do not start in empty or faint areas.
    if (a < 0.5) continue;
    // Dividing by alpha undoes the premultiplication, giving the straight colour the stroke is
    // painted with.
    double r = double((p >> 16) & 255) / 255.0 / a, g = double((p >> 8) & 255) / 255.0 / a,
           b = double(p & 255) / 255.0 / a;
    // jitter shifts all three channels alike, lightening or darkening the stroke. Red and blue
    // also get small separate shifts that nudge its hue.
    double jitter = rnd.Uniform(-0.06, 0.06);
    r += rnd.Uniform(-0.02, 0.02);
    b += rnd.Uniform(-0.02, 0.02);
    double ang = flow + rnd.Uniform(-0.45, 0.45);
    double len = length * rnd.Uniform(0.5, 1.2);
    double dx = std::cos(ang) * len / 2, dy = std::sin(ang) * len / 2;
    double bend = rnd.Uniform(-0.25, 0.25) * len;
    cairo_new_path(cr);
    cairo_move_to(cr, x - dx, y - dy);
    // Both control points are pushed sideways along the stroke's normal by bend / 2, which is up
    // to 12.5% of the stroke's length, so the stroke bows.
    cairo_curve_to(cr, x - dx * 0.3 - dy * bend / len, y - dy * 0.3 + dx * bend / len, x + dx * 0.3 - dy * bend / len,
                   y + dy * 0.3 + dx * bend / len, x + dx, y + dy);
    cairo_set_line_width(cr, width * rnd.Uniform(0.6, 1.3));
    cairo_set_source_rgba(cr, std::clamp(r + jitter, 0.0, 1.0), std::clamp(g + jitter, 0.0, 1.0),
                          std::clamp(b + jitter, 0.0, 1.0), alpha * rnd.Uniform(0.6, 1.0));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Varies brightness and warmth across the picture in soft blotches. Two noise fields are sampled
// on a grid every 8 px and blended bilinearly for each pixel. The grid is 2 cells larger than the
// picture, so the cells to the right and below always exist.
void Mottle(Canvas& canvas, uint64_t seed, double amount) {
  // Noise on a coarse grid, smoothly stretched over the picture.
  const int cell = 8;
  const int W = canvas.width(), H = canvas.height();
  const int gw = W / cell + 2, gh = H / cell + 2;
  ui::Noise light(seed), warm(seed + 1);
  std::vector<float> lum(size_t(gw) * gh), hue(size_t(gw) * gh);
  for (int gy = 0; gy < gh; ++gy)
    for (int gx = 0; gx < gw; ++gx) {
      // The brightness field uses a finer scale (0.09 per cell) than the warmth field (0.05), so
      // warmth changes over larger areas.
      lum[size_t(gy) * gw + gx] = float(light.Fbm(gx * 0.09, gy * 0.09, 4) - 0.5);
      hue[size_t(gy) * gw + gx] = float(warm.Fbm(gx * 0.05 + 9, gy * 0.05, 3) - 0.5);
    }
  cairo_surface_t* s = canvas.surface();
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < H; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    double fy = double(y) / cell;
    int y0 = int(fy);
    double ty = fy - y0;
    for (int x = 0; x < W; ++x) {
      double fx = double(x) / cell;
      int x0 = int(fx);
      double tx = fx - x0;
      auto at = [&](const std::vector<float>& g) {
        double a = g[size_t(y0) * gw + x0], b = g[size_t(y0) * gw + x0 + 1];
        double c = g[size_t(y0 + 1) * gw + x0], d = g[size_t(y0 + 1) * gw + x0 + 1];
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
      };
      // l scales all channels and w tilts red against blue. With amount 0.05, a brightness value
      // of 0.25 gives l = 1.025, and a warmth value of −0.25 gives w = −0.0125, a slightly cooler
      // pixel.
      double l = 1 + at(lum) * 2 * amount, w = at(hue) * amount;
      uint32_t p = row[x];
      int a = int(p >> 24);
      // Fully transparent pixels stay as they are.
      if (!a) continue;
      // Channels are clamped to the pixel's alpha so the result stays a valid premultiplied
      // colour.
      auto ch = [&](int shift, double k) {
        return uint32_t(std::clamp(int(((p >> shift) & 255) * k + 0.5), 0, a)) << shift;
      };
      row[x] = (p & 0xFF000000u) | ch(16, l * (1 + w)) | ch(8, l) | ch(0, l * (1 - w));
    }
  }
  // Marking the surface dirty tells cairo its pixels were changed directly.
  cairo_surface_mark_dirty(s);
}

// A radial shade, clear within 45% of the half-diagonal and at full strength at 105% of it. On
// 1024x768 the half-diagonal is 640, so the clear area has a radius of 288 and the corners reach
// about 92% of strength.
void Vignette(cairo_t* cr, int w, int h, double strength, const Rgba& c) {
  cairo_save(cr);
  double d = std::hypot(w, h) / 2;
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, d * 0.45, w / 2.0, h / 2.0, d * 1.05);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, strength);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Adds the same random offset to all three channels of each pixel, up to ±amount·127.5 and
// truncated towards zero, so amount 0.035 gives at most ±4. Fully transparent pixels take no draw,
// so the grain pattern depends on where the picture is empty as well as on the seed.
void Grain(Canvas& canvas, uint64_t seed, double amount) {
  cairo_surface_t* s = canvas.surface();
  cairo_surface_flush(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  Random rnd(seed);
  for (int y = 0; y < canvas.height(); ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < canvas.width(); ++x) {
      uint32_t p = row[x];
      int a = int(p >> 24);
      if (!a) continue;
      int n = int((rnd.Uniform() - 0.5) * amount * 255);
      // Clamping to alpha keeps the pixel a valid premultiplied colour.
      auto ch = [&](int shift) { return uint32_t(std::clamp(int((p >> shift) & 255) + n, 0, a)) << shift; };
      row[x] = (p & 0xFF000000u) | ch(16) | ch(8) | ch(0);
    }
  }
  cairo_surface_mark_dirty(s);
}

}  // namespace assetgen::story
