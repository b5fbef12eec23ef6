/*
 * Paints the story pictures on a 1024 by 768 area, one function per page, chosen by PaintScene
 * through a table and fed by a single seeded Random. Each page paints back to front with the
 * brushes of story_paint.h, so each fill covers whatever was drawn before it: sky, land,
 * buildings, then Brush (mottle and brush strokes), then most figures, glows and jewels, and a
 * vignette last. Helpers in the anonymous namespace (wind, fern, hut, pillar, tower room, great
 * lantern, jewel heap) build parts that one or more pages share. LookOf gives each page a flag and
 * an accent colour.
 */
#include "story_scenes.h"

#include <cmath>

#include "story_paint.h"
#include "story_text.h"
#include "style.h"

namespace assetgen::story {

namespace {

// Every page treats W and H as the right and bottom edges of its gradients, clips and land fills;
// most other positions are fixed pixel numbers inside this area.
constexpr int W = 1024, H = 768;

// The five jewel colours from style::kGem slots 1 to 5; slot 0 is not used here. Pages that need
// all five list them in this order.
const Rgba kRuby = style::kGem[1], kEmerald = style::kGem[2], kSapphire = style::kGem[3], kTopaz = style::kGem[4],
           kAmethyst = style::kGem[5];

// The painterly pass over the backdrop, before the figures are set on it.
void Brush(Canvas& c, Random& rnd, double flow = 0) {
  // Mottle gets a seed drawn from rnd, so this call uses up one value of the page's generator
  // before the strokes begin.
  Mottle(c, rnd.Next(), 0.07);
  // A coarse pass of 7000 longer, wider strokes, then 5000 short, thin, fainter ones that break it
  // up. Both passes get the same flow.
  BrushPass(c, rnd, 7000, 16, 4.5, 0.32, flow);
  BrushPass(c, rnd, 5000, 8, 2.2, 0.25, flow);
}

// Five jewels flying apart from a point, each with a fading trail.
void ScatteringJewels(cairo_t* cr, Random& rnd, Pt from) {
  const Rgba colours[5] = {kRuby, kEmerald, kSapphire, kTopaz, kAmethyst};
  const Pt to[5] = {{90, 140}, {470, 110}, {120, 420}, {520, 330}, {300, 60}};
  for (int i = 0; i < 5; ++i) {
    Pt a = from, b = to[i];
    // Control point of a quadratic Bezier: the midpoint's x moved by up to 60, and a y 30 to 90
    // above the higher end (smaller y is higher). Each path therefore arcs upward before it comes
    // down on its target.
    Pt ctrl{(a.x + b.x) / 2 + rnd.Uniform(-60, 60), std::min(a.y, b.y) - rnd.Uniform(30, 90)};
    for (int k = 0; k < 40; ++k) {
      double t = k / 40.0, u = 1 - t;
      // B(t) = u²a + 2ut·ctrl + t²b with t = k/40. t runs from 0 to 0.975, so the trail stops just
      // short of the jewel drawn at b.
      double x = u * u * a.x + 2 * u * t * ctrl.x + t * t * b.x, y = u * u * a.y + 2 * u * t * ctrl.y + t * t * b.y;
      // Radius and alpha grow with t, so the trail fades back towards the source: radius 6 and
      // alpha 0.05 at the start, radius 11 and alpha 0.16 at t = 0.5. The additive glow adds light
      // over the dark scene.
      Glow(cr, x, y, 6 + 10 * t, colours[i], 0.05 + 0.22 * t, true);
    }
    Jewel(cr, b.x, b.y, 11, colours[i], 0.9);
    // Grey splinters breaking off along the way.
    for (int k = 0; k < 9; ++k) {
      // Splinters lie only on the later 70% of the path and scatter up to 25 off the curve on each
      // axis. They draw from rnd after the trail, so changing their count shifts every later
      // random value on the page.
      double t = rnd.Uniform(0.3, 1.0), u = 1 - t;
      double x = u * u * a.x + 2 * u * t * ctrl.x + t * t * b.x + rnd.Uniform(-25, 25);
      double y = u * u * a.y + 2 * u * t * ctrl.y + t * t * b.y + rnd.Uniform(-25, 25);
      cairo_new_path(cr);
      double s = rnd.Uniform(2, 4.5);
      // A diamond with half-height s and half-width 0.7s: s from 2 to 4.5 gives chips 2.8 to 6.3
      // wide.
      cairo_move_to(cr, x, y - s);
      cairo_line_to(cr, x + s * 0.7, y);
      cairo_line_to(cr, x, y + s);
      cairo_line_to(cr, x - s * 0.7, y);
      cairo_close_path(cr);
      // Grey, tinted towards the jewel's own colour by a mix factor of 0.25.
      SetSource(cr, Mix(Hex(0xB8B8C4), colours[i], 0.25));
      cairo_fill(cr);
    }
  }
}

// A swirl of white wind: long translucent ribbons.
void Wind(cairo_t* cr, Random& rnd, double x0, double y0, double x1, double y1, int ribbons) {
  // Saving and restoring keeps the round cap from reaching the caller's later strokes.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < ribbons; ++i) {
    // One vertical offset per ribbon, applied in full at the start and by half at the end. Ribbons
    // spread up to 140 apart at x0 and 70 apart at x1.
    double oy = rnd.Uniform(-70, 70);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0 + oy);
    // Control points sit one and two thirds of the way from x0 to x1, each moved up to 80
    // vertically; the end x wanders by up to 40.
    cairo_curve_to(cr, (x0 * 2 + x1) / 3, y0 + oy + rnd.Uniform(-80, 80), (x0 + x1 * 2) / 3,
                   y1 + oy + rnd.Uniform(-80, 80), x1 + rnd.Uniform(-40, 40), y1 + oy * 0.5);
    // The same path is stroked three times, from wide and faint to thin and stronger, kept by
    // stroke_preserve. Alpha is 0.06 + 0.2/w: about 0.074 at w = 14, 0.093 at 6 and 0.16 at 2.
    // Each width is also scaled by 0.6 to 1.2.
    for (double w : {14.0, 6.0, 2.0}) {
      cairo_set_line_width(cr, w * rnd.Uniform(0.6, 1.2));
      cairo_set_source_rgba(cr, 0.9, 0.94, 1.0, 0.06 + 0.1 * (2.0 / w));
      cairo_stroke_preserve(cr);
    }
    // stroke_preserve leaves the path in place, so it must be cleared here; otherwise the next
    // ribbon would be added to it and every earlier ribbon stroked again.
    cairo_new_path(cr);
  }
  cairo_restore(cr);
}

// The far range, the castle on its hill and the pines are painted, then Brush. The wind and the
// scattering jewels come after Brush so they stay unbrushed, and they start from the lantern
// centre that Castle returns.
void Page1(Canvas& c, Random& rnd) {  // the night the jewels were scattered
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x0B0E2A)}, {0.45, Hex(0x23204A)}, {0.7, Hex(0x3E3A68)}, {1, Hex(0x1A1A30)}});
  Stars(cr, rnd, 260, 0, 0, W, 480, 0.9);
  Glow(cr, 260, 330, 420, Hex(0x6A60B0), 0.25);
  Cloud(cr, rnd, 560, 90, 380, 70, Hex(0x4A4A7A, 0.6), Hex(0x2A2850, 0.5));
  // Five peaks about 120 high over y = 540. LightRange gets lightLeft false here, as on every page
  // except Page5.
  Range far = Mountains(rnd, W, 540, 120, 5);
  FillLand(cr, far.line, H, Hex(0x2C2C55), Hex(0x1C1C38));
  LightRange(cr, rnd, far, H, Hex(0x8A8AD0), 0.18, false);
  auto hill = Hills(rnd, W, 600, 25, 3);
  // The castle hill rises under the castle.
  for (Pt& p : hill) p.y -= 70 * std::exp(-std::pow((p.x - 270) / 230.0, 2));
  // The hill has just been raised by a Gaussian bump centred on x = 270: 70 at the centre, 70/e ≈
  // 26 at x = 40 or 500. The castle stands 12 below the raised line and is painted before the hill
  // is filled, so the fill buries its foot. Lantern 0 is dark; windowLight is 0.7.
  Pt lantern = Castle(cr, 270, LineY(hill, 270) + 12, 1.0, Hex(0x4A4870), Hex(0x35325C), 0, 0.7);
  FillLand(cr, hill, H, Hex(0x22304A), Hex(0x121A28));
  auto front = Hills(rnd, W, 690, 18, 2);
  FillLand(cr, front, H, Hex(0x1A2436), Hex(0x0C1018));
  for (int i = 0; i < 9; ++i) {
    // Nine pines about 55 apart from x = 560, each 8 below the front line so the foot is covered,
    // 60 to 110 tall.
    double x = 560 + i * 55 + rnd.Uniform(-15, 15);
    Pine(cr, rnd, x, LineY(front, x) + 8, rnd.Uniform(60, 110), Hex(0x14202C));
  }
  // Flow -0.3 sets the main stroke direction for this page.
  Brush(c, rnd, -0.3);
  Wind(cr, rnd, 1000, 40, 330, 170, 9);
  ScatteringJewels(cr, rnd, lantern);
  Vignette(cr, W, H, 0.55);
}

// Three hill layers, each filled over the last: trees on the far hills, cottages and smoke on the
// middle ones, the road and a large cottage in front. Brush runs before the hermit, traveller, owl
// and flowers.
void Page2(Canvas& c, Random& rnd) {  // Millbrook at a grey dawn
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x9AA2AE)}, {0.5, Hex(0xC4C6C8)}, {0.62, Hex(0xD8D2C8)}, {1, Hex(0x8E948E)}});
  Glow(cr, 820, 380, 300, Hex(0xF0E6D0), 0.45);
  Cloud(cr, rnd, 520, 120, 300, 60, Hex(0xD0D2D6), Hex(0xA4A8B0));
  Cloud(cr, rnd, 820, 70, 240, 50, Hex(0xD0D2D6), Hex(0xA4A8B0));
  auto far = Hills(rnd, W, 430, 22, 3);
  FillLand(cr, far, H, Hex(0x9AA098), Hex(0x8A9088));
  for (int i = 0; i < 14; ++i) {
    double x = rnd.Uniform(460, 1020);
    LeafTree(cr, rnd, x, LineY(far, x) + 6, rnd.Uniform(30, 50), Hex(0x7E867E), Hex(0x9CA29A));
  }
  auto mid = Hills(rnd, W, 520, 18, 2);
  FillLand(cr, mid, H, Hex(0x8E9A86), Hex(0x7A8474));
  // Cottages of the village.
  const double houses[][3] = {{560, 58, 50}, {650, 74, 62}, {900, 64, 56}, {990, 52, 46}};
  // Each houses row is {x, width, height}. Every cottage stands 6 below the middle line so its
  // base sinks into the hill, and none is lit.
  for (const auto& h : houses)
    Cottage(cr, h[0], LineY(mid, h[0]) + 6, h[1], h[2], Hex(0xC8C2B4), Hex(0x8C8270), false);
  // The smoke starts 70 above the hill at x = 650, where the second cottage stands (height 62),
  // and rises 120.
  Smoke(cr, rnd, 660, LineY(mid, 650) - 70, 120, Hex(0xE0E0E0));
  auto front = Hills(rnd, W, 640, 14, 2);
  FillLand(cr, front, H, Hex(0x7E8C74), Hex(0x5E6A56));
  // The road towards the hills.
  cairo_new_path(cr);
  // The road is a closed shape, 640 to 900 wide at the bottom edge, narrowing to 12 across at y =
  // 525.
  cairo_move_to(cr, 640, H);
  cairo_curve_to(cr, 700, 640, 760, 580, 800, 525);
  cairo_line_to(cr, 812, 525);
  cairo_curve_to(cr, 800, 590, 820, 660, 900, H);
  cairo_close_path(cr);
  SetSource(cr, Hex(0xB4AE9C));
  cairo_fill(cr);
  // A large foreground cottage on y = 640, the front hill's base height, rather than on the hill
  // line itself.
  Cottage(cr, 930, 640, 150, 150, Hex(0xCEC6B2), Hex(0x857A66), false);
  Grass(cr, rnd, 480, W, 700, 220, 18, Hex(0x6A7660));
  Brush(c, rnd);
  // Granny Rowan at her door, the traveller setting off; the lantern is the
  // only warm colour left in the village.
  Hermit(cr, 860, 646, 82);
  // Traveller and OwlOnShoulder take the same x, base, height and facing, which OwlOnShoulder
  // needs to find the shoulder. lanternGlow 1.2 is above the default of 1.0.
  Traveller(cr, 735, 672, 150, Hex(0x5A6A8A), true, false, 1.2);
  OwlOnShoulder(cr, 735, 672, 150, false);
  Flowers(cr, rnd, 480, 690, 1020, 760, 40, {Hex(0xB0A8A8), Hex(0xC0BCB0)}, 6);
  Vignette(cr, W, H, 0.4);
}

// A fern: arching fronds with leaflets along them.
void Fern(cairo_t* cr, Random& rnd, double x, double base, double size, const Rgba& colour) {
  // Draws six fronds. Each is a quadratic Bezier from the base p0 through p1 to the tip p2; pairs
  // of leaflets are placed along it and the stem is stroked last, on top of them.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int f = 0; f < 6; ++f) {
    // The frond points straight up (-π/2, with y down) turned by up to 1.1 rad either way. bend
    // pushes the tip further out on the side the frond leans towards.
    double a = -M_PI / 2 + rnd.Uniform(-1.1, 1.1);
    double len = size * rnd.Uniform(0.7, 1.0);
    double bend = (a > -M_PI / 2 ? 1 : -1) * len * 0.35;
    // p1 and p2 reach only 0.6 and 0.7 of len upward, and p2 drops back by 0.25·len, so each frond
    // rises and then arches over.
    Pt p0{x, base}, p1{x + std::cos(a) * len * 0.5, base + std::sin(a) * len * 0.6},
        p2{x + std::cos(a) * len + bend, base + std::sin(a) * len * 0.7 + len * 0.25};
    // One colour per frond, somewhere between colour and a lighter version of it.
    Rgba c = Mix(colour, Lighter(colour, 0.3), rnd.Uniform());
    // k runs from 1 to 13 of 14, so no leaflet sits on the base point or the tip.
    for (int k = 1; k < 14; ++k) {
      double t = k / 14.0, u = 1 - t;
      double px = u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, py = u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y;
      // (dx, dy) is the curve's derivative at t. Divided by its length d it gives the tangent, and
      // (-dy, dx)/d gives the normal along which each leaflet is pushed half its length to either
      // side.
      double dx = 2 * u * (p1.x - p0.x) + 2 * t * (p2.x - p1.x), dy = 2 * u * (p1.y - p0.y) + 2 * t * (p2.y - p1.y);
      double d = std::hypot(dx, dy);
      // Leaflets shrink towards the tip. With size 120: 19.2 at the base end, 11.52 at t = 0.5,
      // 3.84 at t = 1.
      double leaf = size * 0.16 * (1 - t * 0.8);
      for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        // Each leaflet is an ellipse 0.55 by 0.2 of leaf, turned 1.1 rad off the tangent in
        // opposite directions on the two sides, so each pair spreads like a V.
        Ellipse(cr, px - dy / d * leaf * 0.5 * side, py + dx / d * leaf * 0.5 * side, leaf * 0.55, leaf * 0.2,
                std::atan2(dy, dx) + side * 1.1);
        SetSource(cr, c);
        cairo_fill(cr);
      }
    }
    cairo_new_path(cr);
    cairo_move_to(cr, p0.x, p0.y);
    // A cubic with both control points at p1 stands in for the quadratic: it follows the leaflets'
    // curve closely, though not exactly.
    cairo_curve_to(cr, p1.x, p1.y, p1.x, p1.y, p2.x, p2.y);
    cairo_set_line_width(cr, 1.4);
    SetSource(cr, Darker(colour, 0.2));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Three rows of trunks, each followed by a mist band, then the ground, the path, light shafts and
// grass. Brush runs before the emeralds, ferns, fireflies and the traveller.
void Page3(Canvas& c, Random& rnd) {  // the Whispering Wood
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x2E4A3A)}, {0.5, Hex(0x4A6A48)}, {1, Hex(0x1E2A1C)}});
  Glow(cr, 300, 260, 360, Hex(0xD8E8A8), 0.35);
  // Rows of trunks, paler with distance.
  for (int row = 0; row < 3; ++row) {
    // Row 0 is the farthest and uses the paler colours; row/2 moves them to the darker ones by row
    // 2. Rows hold 7, 5 and 3 trunks, growing wider with lower bases.
    Rgba dark = Mix(Hex(0x6A806A), Hex(0x2A2418), row / 2.0), light = Mix(Hex(0x9AB09A), Hex(0x7A6A4A), row / 2.0);
    int n = 7 - row * 2;
    for (int i = 0; i < n; ++i) {
      double x = rnd.Uniform(-20, W + 20);
      // In the nearest row, trunks centred in 260..520 move 300 right, into 560..820, leaving the
      // top of the path at 360–390 clear.
      if (row == 2 && x > 260 && x < 520) x += 300;  // keep the path open
      double width = 26 + row * 34 + rnd.Uniform(-6, 10);
      // Trunk tops at -10 run off the top of the picture; bases step down 70 per row.
      Trunk(cr, rnd, x, 560 + row * 70, -10, width, dark, light);
    }
    // Mist alpha falls from 0.25 to 0.18 to 0.11. Each band lies over every row drawn before it,
    // so far rows end up the most veiled.
    Mist(cr, 520 + row * 40, 90, Hex(0xB8CCA8), 0.25 - row * 0.07);
  }
  // Ground and moss.
  auto ground = Hills(rnd, W, 640, 12, 3);
  FillLand(cr, ground, H, Hex(0x4E6A2E), Hex(0x22300F));
  // The path narrows from 180–560 at the bottom edge to 360–390 at y = 620, just above the
  // traveller's feet at 372, 640.
  cairo_new_path(cr);
  cairo_move_to(cr, 180, H);
  cairo_curve_to(cr, 290, 690, 330, 650, 360, 620);
  cairo_line_to(cr, 390, 620);
  cairo_curve_to(cr, 410, 660, 480, 700, 560, H);
  cairo_close_path(cr);
  SetSource(cr, Hex(0x7A6E4A));
  cairo_fill(cr);
  // Nine shafts from above the top edge, between 1.05 and 1.75 rad: from about 30° right of
  // straight down to about 10° left of it.
  Rays(cr, rnd, 260, -60, 900, 1.05, 1.75, 9, Hex(0xF0F4C0), 0.18);
  Grass(cr, rnd, 0, W, 700, 260, 20, Hex(0x3E5A22));
  // Flow 1.45 sets the main stroke direction for this page.
  Brush(c, rnd, 1.45);
  // Green awakening in the moss.
  for (int i = 0; i < 5; ++i) {
    // Emeralds only in x 40..300, y 645..678, on the left part of the ground.
    double x = rnd.Uniform(40, 300), y = rnd.Uniform(645, 678);
    Jewel(cr, x, y, 7, kEmerald, 0.8);
  }
  Fern(cr, rnd, 30, 690, 120, Hex(0x3E6A2A));
  Fern(cr, rnd, 250, 690, 80, Hex(0x4A7A30));
  Fern(cr, rnd, 520, 690, 100, Hex(0x3E6A2A));
  Fireflies(cr, rnd, 14, 0, 300, 560, 700, Hex(0xC8F080));
  Traveller(cr, 372, 640, 110, Hex(0x7A4A6A), true, true);
  OwlOnShoulder(cr, 372, 640, 110, true);
  Vignette(cr, W, H, 0.55);
}

// The picture is split at shore = 430: sky, ridge and tree line above, water below. The water is
// built from a gradient, a mirrored faint copy of the far ridge and ripple strokes, followed by
// lily pads, frogs, sapphires, reeds and the wading traveller.
void Page4(Canvas& c, Random& rnd) {  // Lake Silverglass at dusk
  cairo_t* cr = c.cr();
  const double shore = 430;
  Gradient(cr, 0, 0, W, shore, {{0, Hex(0x3A4A78)}, {0.6, Hex(0x8A8AB0)}, {1, Hex(0xD8C0C0)}});
  Stars(cr, rnd, 60, 0, 0, W, 200, 0.5);
  Cloud(cr, rnd, 640, 90, 280, 50, Hex(0xA8A8C8, 0.8), Hex(0x6A6A90, 0.7));
  auto far = Ridge(rnd, W, 380, 30, 0.5);
  FillLand(cr, far, shore, Hex(0x5A6488), Hex(0x4A5478));
  auto trees = Hills(rnd, W, 418, 6, 2);
  // Filled down to shore + 1 so no gap shows at the seam with the water gradient.
  FillLand(cr, trees, shore + 1, Hex(0x2E3A52), Hex(0x2E3A52));
  for (int i = 0; i < 30; ++i) {
    double x = rnd.Uniform(0, W);
    Pine(cr, rnd, x, LineY(trees, x) + 4, rnd.Uniform(24, 46), Hex(0x283450));
  }
  // Water: the sky mirrored, grey far out and blue where the jewels lie.
  Gradient(cr, 0, shore, W, H - shore, {{0, Hex(0xB0A8B8)}, {0.35, Hex(0x6A7898)}, {1, Hex(0x24345A)}});
  cairo_save(cr);
  // The clip keeps the mirrored ridge inside the water.
  cairo_rectangle(cr, 0, shore, W, H - shore);
  cairo_clip(cr);
  // Together with the flip, this maps each y to 2·shore − y: the ridge near 380 lands near 480,
  // and FillLand's bottom at shore stays at shore.
  cairo_translate(cr, 0, shore * 2);
  cairo_scale(cr, 1, -1);
  FillLand(cr, far, shore, Hex(0x5A6488, 0.4), Hex(0x4A5478, 0.4));
  // Restoring drops both the clip and the flip before the ripples are drawn.
  cairo_restore(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 160; ++i) {
    // Ripples lengthen further from the shore: len is 10..60 scaled by (y − shore)/200, which is
    // the full range at y = 630 and almost nothing at the shore. Line width grows from 1 to about
    // 2.7 at the bottom edge.
    double y = rnd.Uniform(shore + 4, H), x = rnd.Uniform(0, W), len = rnd.Uniform(10, 60) * (y - shore) / 200;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len, y);
    cairo_set_line_width(cr, 1 + (y - shore) / 200);
    cairo_set_source_rgba(cr, 0.9, 0.9, 1.0, rnd.Uniform(0.05, 0.2));
    cairo_stroke(cr);
  }
  // Blue spreading from the shallows on the right.
  Glow(cr, 780, 640, 330, Hex(0x3A7AE0), 0.45);
  Brush(c, rnd);
  // Reeds and lily pads along the near shore.
  for (int i = 0; i < 6; ++i) {
    // Six pads about 80 apart from x = 560, at depths 590 to 675.
    double x = 560 + i * 80 + rnd.Uniform(-20, 20), y = 590 + rnd.Uniform(0, 85);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The circle is squashed to 0.35 of its height. cairo keeps path points in device space, so
    // the pad stays flat after the restore and the fill uses the unscaled state.
    cairo_scale(cr, 1, 0.35);
    // The arc leaves out the angles from −0.1 to 0.3 rad, and the line to the centre closes that
    // gap as a wedge-shaped notch.
    cairo_arc(cr, 0, 0, 26, 0.3, 2 * M_PI - 0.1);
    cairo_line_to(cr, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    SetSource(cr, Hex(0x3E7A3A));
    cairo_fill(cr);
    // Frogs only on pads 0, 2 and 4, set 2 below each pad's centre.
    if (i % 2 == 0) Frog(cr, x, y + 2, 26, Hex(0x6AA048));
  }
  for (int i = 0; i < 6; ++i) Jewel(cr, rnd.Uniform(600, 980), rnd.Uniform(600, 675), 7, kSapphire, 0.9);
  Reeds(cr, rnd, 880, 1024, 700, 40, 170, Hex(0x3A4A2A));
  Reeds(cr, rnd, 480, 580, 740, 20, 120, Hex(0x34442A));
  Traveller(cr, 700, 670, 130, Hex(0x7A4A6A), true, true);
  // Water around the traveller's boots.
  cairo_new_path(cr);
  cairo_save(cr);
  // A circle of radius 34 squashed to a quarter: 68 wide and 17 tall. It is drawn after the
  // traveller, over the feet at base 670, and the owl goes on top of it.
  cairo_translate(cr, 700, 666);
  cairo_scale(cr, 1, 0.25);
  cairo_arc(cr, 0, 0, 34, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0.5, 0.65, 0.9, 0.55);
  cairo_fill(cr);
  OwlOnShoulder(cr, 700, 670, 130, true);
  Vignette(cr, W, H, 0.45);
}

// Four mountain layers from the layers table are drawn far to near. Each is filled, lit from the
// left, snowed when its snow line is positive and veiled with mist. Goats and topazes are placed
// inside the loop because they need layer 2's and layer 3's lines.
void Page5(Canvas& c, Random& rnd) {  // the Greyspine Mountains
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x4A7AC0)}, {0.4, Hex(0xB8CCE0)}, {0.62, Hex(0xF4DCB0)}, {1, Hex(0xB89868)}});
  Glow(cr, 110, 110, 320, Hex(0xFFF0C0), 0.55);
  Glow(cr, 110, 110, 40, Hex(0xFFFFF0), 0.9);
  Cloud(cr, rnd, 260, 160, 240, 46, Hex(0xFFFFFF, 0.85), Hex(0xD0C8D8, 0.7));
  Cloud(cr, rnd, 700, 70, 200, 36, Hex(0xFFFFFF, 0.7), Hex(0xD0C8D8, 0.6));
  struct Layer {
    double base, height;
    int peaks;
    Rgba top, low;
    double snow;
  };
  // Each entry holds base, peak height, peak count, top and low colours, and snow line. −1 leaves
  // the two near layers without snow.
  const Layer layers[4] = {{330, 210, 4, Hex(0x9AA6C4), Hex(0xA8B0C8), 200},
                           {430, 180, 5, Hex(0x7A7E9E), Hex(0x8A8CA4), 300},
                           {540, 150, 4, Hex(0x6E625E), Hex(0x5A5048), -1},
                           {660, 110, 3, Hex(0x4E4238), Hex(0x2E241C), -1}};
  for (int l = 0; l < 4; ++l) {
    const Layer& L = layers[l];
    Range r = Mountains(rnd, W, L.base, L.height, L.peaks);
    FillLand(cr, r.line, H, L.top, L.low);
    // Light alpha falls 0.38, 0.32, 0.26, 0.20 from far to near; mist alpha falls from 0.35 to
    // 0.17.
    LightRange(cr, rnd, r, H, Hex(0xFFE8C8), 0.38 - l * 0.06, true);
    if (L.snow > 0) Snow(cr, rnd, r.line, L.snow, Hex(0xF4F4FA));
    Mist(cr, L.base + 10, 45, Hex(0xF4E4D4), 0.35 - l * 0.06);
    if (l == 2)
      for (int g = 0; g < 3; ++g) {
        // Three goats near x = 60, 230 and 400, 4 below the layer-2 line, facing −1, 1, −1 by g %
        // 2.
        double x = 60 + g * 170 + rnd.Uniform(-20, 20);
        Goat(cr, x, LineY(r.line, x) + 4, 34, g % 2 ? 1 : -1, Hex(0xEEE6D6));
      }
    if (l == 3) {
      // Topazes winking from the cracks of the near rocks.
      for (int i = 0; i < 8; ++i) {
        double x = rnd.Uniform(30, 520);
        // Topazes sit 15 to 70 under the near rock line, with y capped at 675.
        double y = std::min(675.0, LineY(r.line, x) + rnd.Uniform(15, 70));
        Jewel(cr, x, y, rnd.Uniform(5, 8), kTopaz, 0.9);
      }
    }
  }
  Brush(c, rnd);
  Traveller(cr, 330, 680, 130, Hex(0x7A4A6A), false, true);
  // Odo enthroned on the hat.
  Owl(cr, 331, 680 - 130 * 1.0 - 8, 18);
  Vignette(cr, W, H, 0.4);
}

// A small round stone hut with a thatched roof; door on the right.
void Hut(cairo_t* cr, Random& rnd, double x, double base, double w, double h) {
  // The wall rises 0.55h and the thatch apex another 0.5h above that. With h = 220 on base 640,
  // the wall top is 519 and the apex 409.
  double left = x - w / 2, wallTop = base - h * 0.55;
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRect(cr, left, wallTop, w, base - wallTop, 10);
  cairo_pattern_t* wall = cairo_pattern_create_linear(left, 0, left + w, 0);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.5, 0.44, 0.46);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.3, 0.25, 0.28);
  cairo_set_source(cr, wall);
  // fill_preserve keeps the wall outline so that it can become the clip for the stones.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(wall);
  cairo_clip(cr);
  // Field stones of all sizes.
  for (double y = wallTop + 4; y < base; y += 17) {
    double sx = left - rnd.Uniform(0, 20);
    while (sx < left + w) {
      double sw = rnd.Uniform(18, 34);
      cairo_new_path(cr);
      RoundedRect(cr, sx + 1.5, y + 1.5, sw - 3, 14, 6);
      // shade falls from 1 at the left wall to 0.55 at the right and scales the random mix factor:
      // halfway across, the factor is at most 0.775.
      double shade = 1 - (sx - left) / w * 0.45;
      Rgba stone = Mix(Hex(0x6A5E60), Hex(0x9A8C88), rnd.Uniform() * shade);
      SetSource(cr, stone);
      cairo_fill(cr);
      sx += sw;
    }
  }
  // Clearing the wall clip lets the door, window and roof draw outside the wall.
  cairo_reset_clip(cr);
  // Door with warm light.
  double dx = x + w * 0.22;
  cairo_new_path(cr);
  cairo_move_to(cr, dx - 16, base);
  cairo_line_to(cr, dx - 16, base - 52);
  cairo_arc(cr, dx, base - 52, 16, M_PI, 2 * M_PI);
  cairo_line_to(cr, dx + 16, base);
  cairo_close_path(cr);
  SetSource(cr, Hex(0xFFC870));
  cairo_fill(cr);
  Glow(cr, dx, base - 40, 110, Hex(0xFFB050), 0.35, true);
  // Window.
  cairo_new_path(cr);
  cairo_arc(cr, x - w * 0.2, wallTop + 40, 11, 0, 2 * M_PI);
  SetSource(cr, Hex(0xFFD890));
  cairo_fill(cr);
  // Thatch, overhanging, with its straw strokes.
  cairo_new_path(cr);
  // The thatch overhangs each wall by 22 and peaks over x at wallTop − 0.5h. Its underside curves
  // down to wallTop + 2, covering the top of the wall.
  cairo_move_to(cr, left - 22, wallTop + 12);
  cairo_curve_to(cr, left - 4, wallTop - h * 0.4, x - w * 0.1, wallTop - h * 0.5, x, wallTop - h * 0.5);
  cairo_curve_to(cr, x + w * 0.1, wallTop - h * 0.5, left + w + 4, wallTop - h * 0.4, left + w + 22, wallTop + 12);
  cairo_curve_to(cr, x + w * 0.2, wallTop + 2, x - w * 0.2, wallTop + 2, left - 22, wallTop + 12);
  cairo_close_path(cr);
  cairo_pattern_t* roof = cairo_pattern_create_linear(left, wallTop - h * 0.5, left + w, wallTop);
  cairo_pattern_add_color_stop_rgb(roof, 0, 0.74, 0.58, 0.34);
  cairo_pattern_add_color_stop_rgb(roof, 1, 0.36, 0.25, 0.14);
  cairo_set_source(cr, roof);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(roof);
  cairo_clip(cr);
  cairo_set_line_width(cr, 1.2);
  // 60 straws run from the eave towards the apex, closing to 0.35 of their spread. Straws starting
  // in the left half are light, those in the right half dark, all at alpha 0.15.
  for (int i = 0; i < 60; ++i) {
    double t = rnd.Uniform();
    double bx = left - 20 + (w + 40) * t;
    cairo_new_path(cr);
    cairo_move_to(cr, bx, wallTop + 14);
    cairo_line_to(cr, x + (bx - x) * 0.35, wallTop - h * 0.5);
    cairo_set_source_rgba(cr, t < 0.5 ? 1 : 0, t < 0.5 ? 0.9 : 0, t < 0.5 ? 0.6 : 0, 0.15);
    cairo_stroke(cr);
  }
  // The restore ends the roof clip and resets the line width.
  cairo_restore(cr);
}

// The far range with snow above y = 340, the castle small in the distance, the middle range and
// the ground, then Brush. The hut, fire, pot, hermit and traveller are drawn after it.
void Page6(Canvas& c, Random& rnd) {  // the hermit at the top of the pass
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x2E2A58)}, {0.45, Hex(0x8A5A88)}, {0.65, Hex(0xE8A884)}, {1, Hex(0x3A2A30)}});
  Stars(cr, rnd, 80, 0, 0, W, 220, 0.6);
  Glow(cr, 760, 430, 360, Hex(0xFFC8A0), 0.35);
  Range far = Mountains(rnd, W, 440, 170, 5);
  FillLand(cr, far.line, H, Hex(0x6A5888), Hex(0x5A4A70));
  LightRange(cr, rnd, far, H, Hex(0xFFC8B0), 0.3, false);
  Snow(cr, rnd, far.line, 340, Hex(0xF0DCE8));
  // Far to the north, the castle, pale in the cold.
  Mist(cr, 430, 40, Hex(0xE8C8D8), 0.5);
  Castle(cr, 900, 452, 0.3, Hex(0x9AA4D0), Hex(0x7A84B0), 1);
  Range mid = Mountains(rnd, W, 560, 90, 3);
  FillLand(cr, mid.line, H, Hex(0x4A3A58), Hex(0x2E2430));
  LightRange(cr, rnd, mid, H, Hex(0xFFB890), 0.18, false);
  auto ground = Hills(rnd, W, 650, 12, 2);
  FillLand(cr, ground, H, Hex(0x5A4038), Hex(0x221814));
  Brush(c, rnd);
  Hut(cr, rnd, 640, 640, 170, 220);
  // Smoke starts at the hut's thatch apex: the wall top is 640 − 121 = 519 and the apex is 519 −
  // 110 = 409.
  Smoke(cr, rnd, 626, 410, 150, Hex(0xE8D8E8));
  // Fire and soup pot.
  Glow(cr, 860, 650, 220, Hex(0xFF9040), 0.45, true);
  cairo_new_path(cr);
  cairo_move_to(cr, 832, 668);
  cairo_curve_to(cr, 838, 640, 850, 648, 856, 622);
  cairo_curve_to(cr, 862, 648, 878, 640, 882, 668);
  cairo_close_path(cr);
  SetSource(cr, Hex(0xFFB040));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 858, 628, 30, 0, M_PI);
  cairo_close_path(cr);
  SetSource(cr, Hex(0x2A2226));
  cairo_fill(cr);
  cairo_new_path(cr);
  Ellipse(cr, 858, 628, 30, 5);
  SetSource(cr, Hex(0xB89060));
  cairo_fill(cr);
  Smoke(cr, rnd, 850, 615, 70, Hex(0xF8F0F0));
  Hermit(cr, 800, 672, 120);
  Traveller(cr, 950, 676, 120, Hex(0x7A4A6A), false, false);
  // Odo, puffed up to twice his size.
  Owl(cr, 975, 570, 32);
  Vignette(cr, W, H, 0.5);
}

// A pillar of the dwarf halls, broken off at `top`, with a carved face.
void Pillar(cairo_t* cr, Random& rnd, double x, double base, double top, double w, const Rgba& stone, bool face) {
  // The outline flares to w/2 + 0.15w at the base, narrows to w/2 at 0.3w above it, and ends in a
  // broken top of six points jittered around top.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x - w / 2 - w * 0.15, base);
  cairo_line_to(cr, x - w / 2, base - w * 0.3);
  cairo_line_to(cr, x - w / 2, top + rnd.Uniform(0, 12));
  for (int i = 1; i < 5; ++i) cairo_line_to(cr, x - w / 2 + w * i / 5, top + rnd.Uniform(-14, 10));
  cairo_line_to(cr, x + w / 2, top + rnd.Uniform(0, 12));
  cairo_line_to(cr, x + w / 2, base - w * 0.3);
  cairo_line_to(cr, x + w / 2 + w * 0.15, base);
  cairo_close_path(cr);
  // Horizontal gradient: darker stone at the left, plain stone at 0.6, lighter stone at the right.
  cairo_pattern_t* p = cairo_pattern_create_linear(x - w / 2, 0, x + w / 2, 0);
  Rgba hi = Lighter(stone, 0.12), lo = Darker(stone, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0, lo.r, lo.g, lo.b);
  cairo_pattern_add_color_stop_rgb(p, 0.6, stone.r, stone.g, stone.b);
  cairo_pattern_add_color_stop_rgb(p, 1, hi.r, hi.g, hi.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Flutes.
  cairo_set_line_width(cr, std::max(1.0, w * 0.03));
  for (int i = 1; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2 + w * i / 4, base - w * 0.35);
    cairo_line_to(cr, x - w / 2 + w * i / 4, top + 20);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_stroke(cr);
  }
  if (face) {
    // A stone face with a beard, carved in relief: smiling again.
    double fy = top + (base - top) * 0.3, r = w * 0.3;
    cairo_new_path(cr);
    Ellipse(cr, x, fy, r, r * 1.15);
    // The relief is only faint light fills (alpha 0.1 for the face, 0.07 for the beard) with dark
    // strokes for the features.
    cairo_set_source_rgba(cr, 1, 0.95, 1, 0.1);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x - r, fy + r * 0.4);
    cairo_curve_to(cr, x - r * 0.8, fy + r * 2, x + r * 0.8, fy + r * 2, x + r, fy + r * 0.4);
    cairo_set_source_rgba(cr, 1, 0.95, 1, 0.07);
    cairo_fill(cr);
    cairo_set_line_width(cr, w * 0.035);
    cairo_set_source_rgba(cr, 0.05, 0.02, 0.1, 0.45);
    for (int e = -1; e <= 1; e += 2) {
      cairo_new_path(cr);
      // Each eye is an arc over the top from 1.1π to 1.9π, and above it a brow slanting outward.
      cairo_arc(cr, x + e * r * 0.4, fy - r * 0.15, r * 0.18, M_PI * 1.1, M_PI * 1.9);
      cairo_stroke(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, x + e * r * 0.15, fy - r * 0.45);
      cairo_line_to(cr, x + e * r * 0.7, fy - r * 0.5);
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, fy - r * 0.2);
    cairo_line_to(cr, x - r * 0.1, fy + r * 0.2);
    cairo_line_to(cr, x + r * 0.1, fy + r * 0.25);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The mouth is the lower arc from 0.2π to 0.8π.
    cairo_arc(cr, x, fy + r * 0.25, r * 0.4, 0.2 * M_PI, 0.8 * M_PI);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Rows of broken pillars, the large carved pillar, a rock ceiling with stone icicles, the floor
// and glowing crystals are painted, then Brush. The glow-worms, the three jewels with their rings
// and the traveller come after it.
void Page7(Canvas& c, Random& rnd) {  // the ruins and the caves below them
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x100C1C)}, {0.5, Hex(0x2A2444)}, {1, Hex(0x120E18)}});
  // Light from the crystals down in the halls.
  Glow(cr, 300, 500, 420, Hex(0x7A5AB0), 0.35);
  Glow(cr, 80, 560, 260, Hex(0x5AB0C0), 0.25);
  // Halls going back into the dark: rows of broken pillars, paler behind.
  for (int row = 2; row >= 0; --row) {
    // Rows run 2, 1, 0 so nearer rows paint over farther ones. Row 2 has scale 0.44 and base 530;
    // row 0 has scale 1 and base 640.
    double scale = 1.0 - row * 0.28, base = 640 - row * 55;
    Rgba stone = Mix(Hex(0x4A4264), Hex(0x262036), row / 2.0);
    for (int i = 0; i < 5; ++i) {
      double x = 40 + i * 190 * scale + row * 70 + rnd.Uniform(-10, 10);
      // Pillars past x = 600 are skipped, keeping the right of the picture free of pillars.
      if (x > 600) continue;
      double top = base - rnd.Uniform(240, 380) * scale;
      Pillar(cr, rnd, x, base, top, 60 * scale, stone, false);
    }
    Mist(cr, base - 10, 50, Hex(0x6A5A9A), 0.22);
  }
  // The only carved pillar, 110 wide, drawn after all the rows.
  Pillar(cr, rnd, 150, 660, 150, 110, Hex(0x554C70), true);
  // The cave: a ceiling of rock with icicles of stone.
  auto ceiling = Ridge(rnd, W, 110, 50, 0.55);
  cairo_new_path(cr);
  for (size_t i = 0; i < ceiling.size(); ++i)
    if (i == 0) cairo_move_to(cr, ceiling[i].x, ceiling[i].y);
    else cairo_line_to(cr, ceiling[i].x, ceiling[i].y);
  cairo_line_to(cr, W + 10, -10);
  cairo_line_to(cr, -10, -10);
  cairo_close_path(cr);
  cairo_pattern_t* rock = cairo_pattern_create_linear(0, 0, 0, 170);
  cairo_pattern_add_color_stop_rgb(rock, 0, 0.05, 0.04, 0.08);
  cairo_pattern_add_color_stop_rgb(rock, 1, 0.18, 0.15, 0.24);
  cairo_set_source(cr, rock);
  cairo_fill(cr);
  for (int i = 0; i < 26; ++i) {
    // Stone icicles start 4 above the ceiling line, hiding their top edge in the rock; each is
    // 0.18 as wide as it is long.
    double x = rnd.Uniform(0, W), y = LineY(ceiling, x) - 4, len = rnd.Uniform(20, 90), w = len * 0.18;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, y);
    cairo_curve_to(cr, x - w * 0.4, y + len * 0.5, x - 1, y + len * 0.8, x, y + len);
    cairo_curve_to(cr, x + 1, y + len * 0.8, x + w * 0.4, y + len * 0.5, x + w, y);
    cairo_close_path(cr);
    cairo_pattern_t* st = cairo_pattern_create_linear(x - w, 0, x + w, 0);
    cairo_pattern_add_color_stop_rgb(st, 0, 0.3, 0.26, 0.38);
    cairo_pattern_add_color_stop_rgb(st, 1, 0.12, 0.1, 0.16);
    cairo_set_source(cr, st);
    cairo_fill(cr);
    cairo_pattern_destroy(st);
  }
  cairo_pattern_destroy(rock);
  auto floor = Hills(rnd, W, 655, 8, 2);
  FillLand(cr, floor, H, Hex(0x3A3250), Hex(0x15121C));
  // Crystals growing from the floor.
  for (int i = 0; i < 7; ++i) {
    // Crystal feet are 5 to 30 under the floor line, capped at 684. Heights are 30 to 80, and
    // colours alternate with i.
    double x = rnd.Uniform(20, 540), y = std::min(684.0, LineY(floor, x) + rnd.Uniform(5, 30)), h = rnd.Uniform(30, 80);
    Rgba col = i % 2 ? Hex(0x8AD8E8) : Hex(0xB890F0);
    Glow(cr, x, y - h / 2, h * 1.6, col, 0.3, true);
    for (int k = -1; k <= 1; ++k) {
      // Three spikes: the middle one at full height, the side ones at 0.6 of it and leaning
      // outward by k.
      double kh = h * (k ? 0.6 : 1.0);
      cairo_new_path(cr);
      cairo_move_to(cr, x + k * 8 - 6, y);
      cairo_line_to(cr, x + k * 14 - 4, y - kh * 0.85);
      cairo_line_to(cr, x + k * 16, y - kh);
      cairo_line_to(cr, x + k * 14 + 5, y - kh * 0.85);
      cairo_line_to(cr, x + k * 8 + 6, y);
      cairo_close_path(cr);
      cairo_pattern_t* p = cairo_pattern_create_linear(x - 8, 0, x + 8, 0);
      Rgba hi = Lighter(col, 0.5), lo = Darker(col, 0.3);
      cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, 0.95);
      cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, 0.95);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
    }
  }
  Brush(c, rnd);
  // Glow-worms along the ceiling.
  for (int i = 0; i < 110; ++i) {
    double x = rnd.Uniform(0, W);
    // Multiplying two uniforms shrinks most offsets, so glow-worms gather near the ceiling line,
    // always within −30..40 of it.
    double y = LineY(ceiling, x) + rnd.Uniform(-30, 40) * rnd.Uniform(0.2, 1);
    Glow(cr, x, y, rnd.Uniform(3, 9), Hex(0x9AF0D0), 0.7, true);
  }
  // A line of three jewels woken in the wall, ringing like a bell.
  for (int i = 0; i < 3; ++i) Jewel(cr, 320 + i * 36, 300, 13, kAmethyst, 1.0);
  // Pairs of arcs ±0.5 rad to the right and the left, radii 62, 84 and 106, alpha 0.45 divided by
  // the ring number.
  for (int ring = 1; ring <= 3; ++ring) {
    cairo_new_path(cr);
    cairo_arc(cr, 356, 300, 40 + ring * 22, -0.5, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgba(cr, 0.85, 0.75, 1.0, 0.45 / ring);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 356, 300, 40 + ring * 22, M_PI - 0.5, M_PI + 0.5);
    cairo_stroke(cr);
  }
  Traveller(cr, 400, 678, 140, Hex(0x7A4A6A), true, false, 1.3);
  OwlOnShoulder(cr, 400, 678, 140, false);
  Vignette(cr, W, H, 0.6);
}

// Three rows of trunks on each side. On the right the lit side takes the full light colour; on the
// left it goes only 0.4 of the way to it. Ground and moon shafts follow, then Brush, wisps, the
// traveller and the flying owl.
void Page8(Canvas& c, Random& rnd) {  // the Moonwood
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x0E1A38)}, {0.55, Hex(0x2A4470)}, {1, Hex(0x0E1628)}});
  Stars(cr, rnd, 200, 0, 0, W, 400, 0.8);
  Moon(cr, 760, 170, 80, Hex(0xE8EEFF));
  for (int row = 0; row < 3; ++row) {
    int n = 6 - row;
    Rgba dark = Mix(Hex(0x5A6A90), Hex(0x1A2238), row / 2.0), light = Mix(Hex(0xB8C8E8), Hex(0xD0DCF0), row / 2.0);
    for (int i = 0; i < n; ++i) {
      double x = rnd.Uniform(420, W + 20);
      // In the nearest row, trunks in 620..900 snap to 600 or 920, whichever side is nearer,
      // keeping the gap at the traveller's x of 760 clear.
      if (row == 2 && x > 620 && x < 900) x = x < 760 ? 600 : 920;
      Trunk(cr, rnd, x, 560 + row * 80, -10, 18 + row * 20, dark, light);
    }
    for (int i = 0; i < n; ++i) {
      double x = rnd.Uniform(0, 420);
      Trunk(cr, rnd, x, 560 + row * 80, -10, 18 + row * 20, dark, Mix(dark, light, 0.4));
    }
    Mist(cr, 560 + row * 40, 70, Hex(0x8AA0D0), 0.2);
  }
  auto ground = Hills(rnd, W, 660, 10, 2);
  FillLand(cr, ground, H, Hex(0x24344E), Hex(0x0E1420));
  // Six faint shafts from the moon's centre between 1.7 and 2.3 rad: downward and to the left.
  Rays(cr, rnd, 760, 170, 700, 1.7, 2.3, 6, Hex(0xC8D8FF), 0.1);
  Brush(c, rnd, 1.5);
  // Wisps without their glow, bumping about.
  for (int i = 0; i < 7; ++i) {
    double x = rnd.Uniform(480, 1000), y = rnd.Uniform(380, 640);
    // Two plain, non-additive glows: a wide dim one and a small bright core.
    Glow(cr, x, y, 26, Hex(0x9AA8C0), 0.35);
    Glow(cr, x, y, 7, Hex(0xD0D8E8), 0.6);
  }
  Traveller(cr, 760, 680, 130, Hex(0x7A4A6A), true, true, 0.9);
  // Odo ahead, wings out, leading for once.
  cairo_save(cr);
  // The wings are built in a frame moved to 880, 520 and mirrored by side. The owl is drawn after
  // the restore, in absolute coordinates, over the wing roots.
  cairo_translate(cr, 880, 520);
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, side * 20, -30, side * 50, -20, side * 60, -6);
    cairo_curve_to(cr, side * 44, -4, side * 30, 6, 0, 8);
    cairo_close_path(cr);
    SetSource(cr, Hex(0x6A4428));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Owl(cr, 880, 524, 26);
  Vignette(cr, W, H, 0.55);
}

void Page9(Canvas& c, Random& rnd) {  // fireflies; the castle far away
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x1A1438)}, {0.5, Hex(0x3A2A60)}, {0.62, Hex(0x6A5A90)}, {1, Hex(0x1A1428)}});
  Stars(cr, rnd, 160, 0, 0, W, 330, 0.8);
  // The frosty castle on the horizon, its lantern cold.
  Glow(cr, 300, 300, 260, Hex(0xA0C8F0), 0.3);
  auto far = Hills(rnd, W, 440, 14, 2);
  // The castle is half size with a cold lantern (1), and it comes before the far hill fill so the
  // hill covers its foot.
  Castle(cr, 300, LineY(far, 300) + 4, 0.5, Hex(0x8A9AC8), Hex(0x6A7AB0), 1);
  FillLand(cr, far, H, Hex(0x3A3468), Hex(0x2A2450));
  auto trees = Hills(rnd, W, 500, 20, 3);
  FillLand(cr, trees, H, Hex(0x221C40), Hex(0x1A1630));
  for (int i = 0; i < 26; ++i) {
    double x = rnd.Uniform(-20, W + 20);
    // Pines in 160..440 are skipped so the castle at 300 stays in view.
    if (x > 160 && x < 440) continue;
    Pine(cr, rnd, x, LineY(trees, x) + 10, rnd.Uniform(60, 120), Hex(0x1A1632));
  }
  auto glade = Hills(rnd, W, 640, 10, 2);
  FillLand(cr, glade, H, Hex(0x2E2A48), Hex(0x120E1C));
  Brush(c, rnd);
  // The little fire and the two travellers resting.
  const double fx = 340, fy = 668;
  Glow(cr, fx, fy - 10, 260, Hex(0xFF9040), 0.4, true);
  // Five logs crossing at the fire, at angles −0.6 to 0.6 in steps of 0.3, each reaching 30·sin(a)
  // to either side.
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    double a = -0.6 + i * 0.3;
    cairo_move_to(cr, fx + std::sin(a) * 30, fy + 8);
    cairo_line_to(cr, fx - std::sin(a) * 30, fy - 8);
    cairo_set_line_width(cr, 5);
    SetSource(cr, Hex(0x3A2418));
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, fx - 20, fy);
  cairo_curve_to(cr, fx - 16, fy - 32, fx - 2, fy - 22, fx + 2, fy - 58);
  cairo_curve_to(cr, fx + 8, fy - 26, fx + 20, fy - 32, fx + 22, fy);
  cairo_close_path(cr);
  // Vertical gradient from the flame tip at fy − 58 down to its base.
  cairo_pattern_t* flame = cairo_pattern_create_linear(0, fy - 58, 0, fy);
  cairo_pattern_add_color_stop_rgb(flame, 0, 1.0, 0.95, 0.6);
  cairo_pattern_add_color_stop_rgb(flame, 1, 1.0, 0.55, 0.15);
  cairo_set_source(cr, flame);
  cairo_fill(cr);
  cairo_pattern_destroy(flame);
  Glow(cr, fx, fy - 20, 40, Hex(0xFFF0B0), 0.6, true);
  // The seat at 652 is the top of the log rectangle (212..296 by 652..676), which is drawn after
  // the traveller.
  SittingTraveller(cr, 250, 652, 120, Hex(0x7A4A6A), true);
  // The log we sit on, its cut end towards the fire.
  cairo_new_path(cr);
  RoundedRect(cr, 212, 652, 84, 24, 10);
  SetSource(cr, Hex(0x4A2E1C));
  cairo_fill(cr);
  cairo_new_path(cr);
  // The cut end is at the log's right end, x = 292, facing the fire at 340.
  Ellipse(cr, 292, 664, 8, 12);
  SetSource(cr, Hex(0xB08050));
  cairo_fill(cr);
  cairo_new_path(cr);
  Ellipse(cr, 292, 664, 4, 6);
  cairo_set_line_width(cr, 1);
  SetSource(cr, Hex(0x6A4424));
  cairo_stroke(cr);
  Owl(cr, 420, 660, 22, false);
  Fireflies(cr, rnd, 60, 0, 360, 560, 740, Hex(0xC890FF));
  Vignette(cr, W, H, 0.5);
}

void Page10(Canvas& c, Random& rnd) {  // a quiet evening
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x1E2A58)}, {0.4, Hex(0x5A5A90)}, {0.6, Hex(0xE8A878)}, {1, Hex(0x4A3A38)}});
  Stars(cr, rnd, 120, 0, 0, W, 260, 0.7);
  Glow(cr, 720, 470, 380, Hex(0xFFC890), 0.45);
  auto far = Hills(rnd, W, 470, 26, 3);
  FillLand(cr, far, H, Hex(0x6A5A7A), Hex(0x5A4A68));
  auto mid = Hills(rnd, W, 560, 24, 2);
  FillLand(cr, mid, H, Hex(0x4A4A5A), Hex(0x3A3A48));
  for (int i = 0; i < 5; ++i) {
    double x = 520 + i * 110 + rnd.Uniform(-30, 30);
    LeafTree(cr, rnd, x, LineY(mid, x) + 6, rnd.Uniform(50, 80), Hex(0x3A3A4A), Hex(0x6A5A6A));
  }
  // A cow on the far slope, mooing in a friendly way.
  cairo_save(cr);
  // The cow stands 2 below the middle line at x = 960: a body 44 by 18, a head to the right and
  // four legs 8 long.
  double cx = 960, cy = LineY(mid, 960) + 2;
  cairo_new_path(cr);
  RoundedRect(cr, cx - 22, cy - 24, 44, 18, 8);
  SetSource(cr, Hex(0x3A3440));
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRect(cr, cx + 16, cy - 30, 14, 12, 4);
  cairo_fill(cr);
  for (double lx : {-16.0, -8.0, 10.0, 17.0}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, cx + lx, cy - 8, 3, 8);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // The hill we sit on.
  auto hill = Hills(rnd, W, 650, 20, 2);
  // A bump of 50 centred on 740, where the stone and the traveller sit.
  for (Pt& p : hill) p.y -= 50 * std::exp(-std::pow((p.x - 740) / 200.0, 2));
  FillLand(cr, hill, H, Hex(0x4A5A3A), Hex(0x222A18));
  Grass(cr, rnd, 480, W, 690, 180, 18, Hex(0x3A4A2A));
  Brush(c, rnd);
  // Warm stone, the traveller, the owl and the counted jewels.
  double sy = LineY(hill, 740);
  // The stone spans 690 to 800 with its bottom 10 below the hill line at 740. The traveller sits
  // at sy − 18 and the owl perches at sy − 34.
  cairo_new_path(cr);
  cairo_move_to(cr, 690, sy + 10);
  cairo_curve_to(cr, 680, sy - 30, 800, sy - 40, 800, sy + 10);
  cairo_close_path(cr);
  cairo_pattern_t* st = cairo_pattern_create_linear(690, 0, 800, 0);
  cairo_pattern_add_color_stop_rgb(st, 0, 0.62, 0.52, 0.48);
  cairo_pattern_add_color_stop_rgb(st, 1, 0.35, 0.3, 0.32);
  cairo_set_source(cr, st);
  cairo_fill(cr);
  cairo_pattern_destroy(st);
  SittingTraveller(cr, 735, sy - 18, 110, Hex(0x7A4A6A), true);
  Owl(cr, 790, sy - 34, 20);
  const Rgba five[5] = {kRuby, kEmerald, kSapphire, kTopaz, kAmethyst};
  // The five jewels lie in a row from 620 to 700 below the stone, with odd ones 4 lower.
  for (int i = 0; i < 5; ++i) Jewel(cr, 620 + i * 20, sy + 30 + (i % 2) * 4, 7, five[i], 0.6);
  // Lantern set down beside us.
  Glow(cr, 860, sy + 10, 90, Hex(0xFFB040), 0.35, true);
  cairo_new_path(cr);
  RoundedRect(cr, 852, sy - 6, 14, 20, 3);
  SetSource(cr, Hex(0xFFE9A0));
  cairo_fill(cr);
  Vignette(cr, W, H, 0.5);
}

void Page11(Canvas& c, Random& rnd) {  // the snowfields of Frostvale
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x8098C0)}, {0.5, Hex(0xC8D4E8)}, {1, Hex(0xE8EEF8)}});
  Glow(cr, 260, 180, 300, Hex(0xFFFFFF), 0.4);
  auto far = Ridge(rnd, W, 330, 40, 0.5);
  FillLand(cr, far, H, Hex(0xA8B4D0), Hex(0x98A8C8));
  // Every part of the far ridge above y = 330 turns white.
  Snow(cr, rnd, far, 330, Hex(0xF0F4FC));
  auto castleHill = Hills(rnd, W, 400, 12, 2);
  Castle(cr, 250, LineY(castleHill, 250) + 6, 0.55, Hex(0x9AA8CC), Hex(0x7A8AB8), 1);
  FillLand(cr, castleHill, H, Hex(0xD8E0F0), Hex(0xC8D4EC));
  for (int i = 0; i < 20; ++i) {
    double x = rnd.Uniform(-20, W + 20);
    // Pines stand 20 to 50 below the hill line with snow 0.8, their feet sunk into the slope below
    // the castle.
    Pine(cr, rnd, x, LineY(castleHill, x) + 20 + rnd.Uniform(0, 30), rnd.Uniform(40, 80), Hex(0x4A6070), 0.8);
  }
  auto field = Hills(rnd, W, 560, 20, 3);
  FillLand(cr, field, H, Hex(0xF4F7FC), Hex(0xD0DCEE));
  // Each house row is {x, width}. Height is 0.9 of the width, the windows are lit and the snow is
  // full.
  const double houses[][2] = {{500, 70}, {620, 60}, {90, 64}};
  for (const auto& h : houses)
    Cottage(cr, h[0], LineY(field, h[0]) + 14, h[1], h[1] * 0.9, Hex(0xB8A898), Hex(0x6A5A4A), true, 1.0);
  // Footprints: big, clawed and wobbly, leading to the castle.
  for (int i = 0; i < 14; ++i) {
    // Fourteen prints with t from 0 to 1: x goes from 420 to 250, y from 700 to 440, and the scale
    // from 1 to 0.2. The ±10 step and the sine wobble both fade with 1 − t, so print 0 is at 410,
    // 700 and print 13 at 250, 440.
    double t = i / 13.0;
    double x = 420 - t * 170 + std::sin(i * 1.7) * 14 * (1 - t) + (i % 2 ? 10 : -10) * (1 - t);
    double y = 700 - t * 260;
    double s = 1.0 - t * 0.8;
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Prints are squashed to 0.45 of their height. new_sub_path keeps each toe circle from being
    // joined to the pad by a line, and one fill paints them all.
    cairo_scale(cr, s, s * 0.45);
    cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI);
    for (int k = -1; k <= 1; ++k) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, k * 10, -18, 5, 0, 2 * M_PI);
    }
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.55, 0.64, 0.82, 0.6);
    cairo_fill(cr);
  }
  Brush(c, rnd);
  Traveller(cr, 470, 680, 120, Hex(0x7A4A6A), true, false);
  OwlOnShoulder(cr, 470, 680, 120, false);
  Snowfall(cr, rnd, 500, W, H, 0.9);
  Vignette(cr, W, H, 0.3, Hex(0x203050));
}

void Page12(Canvas& c, Random& rnd) {  // the frozen gate
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x2A3A68)}, {0.6, Hex(0x6A80B0)}, {1, Hex(0x9AB0D8)}});
  Stars(cr, rnd, 60, 0, 0, W, 140, 0.5);
  // Walls and a great arched gate.
  cairo_new_path(cr);
  // The wall runs from x = 380 past the right edge to 1080, and from y = 120 to 680.
  cairo_rectangle(cr, 380, 120, 700, 560);
  cairo_pattern_t* wall = cairo_pattern_create_linear(380, 0, 1024, 0);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.58, 0.64, 0.8);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.36, 0.42, 0.6);
  cairo_set_source(cr, wall);
  cairo_fill(cr);
  cairo_pattern_destroy(wall);
  // Hewn stones of uneven length, frost in the joints.
  cairo_save(cr);
  cairo_rectangle(cr, 380, 120, 700, 560);
  cairo_clip(cr);
  // Fourteen courses 40 high from y = 122, each starting up to 40 left of the wall so the joints
  // stagger. shade grows from 0 at x = 380 to 1 at 1020.
  for (int r = 0; r < 14; ++r) {
    double x = 380 - rnd.Uniform(0, 40);
    while (x < W) {
      double w = rnd.Uniform(40, 80);
      cairo_new_path(cr);
      RoundedRect(cr, x + 2, 122 + r * 40, w - 4, 36, 5);
      double shade = (x - 380) / 640;
      SetSource(cr, Mix(Mix(Hex(0x9AA6C8), Hex(0x6A7498), shade), Hex(0x7A86B0), rnd.Uniform(0, 0.5)));
      cairo_fill_preserve(cr);
      cairo_set_line_width(cr, 1.2);
      cairo_set_source_rgba(cr, 0.9, 0.95, 1.0, 0.35);
      cairo_stroke(cr);
      x += w;
    }
  }
  cairo_restore(cr);
  // Twelve merlons 56 apart from x = 384, each with a rounded snow cap.
  for (int k = 0; k < 12; ++k) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 384 + k * 56, 88, 34, 34);
    SetSource(cr, Hex(0x8A96B8));
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRect(cr, 382 + k * 56, 82, 38, 11, 5);
    SetSource(cr, Hex(0xF0F4FC));
    cairo_fill(cr);
  }
  // The gate spans 590 to 850. The arch is centred at gTop + gw/2 = 430, so its top is at 300.
  double gx = 720, gw = 260, gTop = 300;
  cairo_new_path(cr);
  cairo_move_to(cr, gx - gw / 2, 680);
  cairo_line_to(cr, gx - gw / 2, gTop + gw / 2);
  cairo_arc(cr, gx, gTop + gw / 2, gw / 2, M_PI, 2 * M_PI);
  cairo_line_to(cr, gx + gw / 2, 680);
  cairo_close_path(cr);
  cairo_set_line_width(cr, 22);
  SetSource(cr, Hex(0x7A86A8));
  // The door gradient then fills the preserved outline and covers the inner half of the 22-wide
  // stroke, leaving 11 of frame visible.
  cairo_stroke_preserve(cr);
  // The doors, frozen shut, blue with ice.
  cairo_pattern_t* door = cairo_pattern_create_linear(gx - gw / 2, 0, gx + gw / 2, 0);
  cairo_pattern_add_color_stop_rgb(door, 0, 0.42, 0.55, 0.72);
  cairo_pattern_add_color_stop_rgb(door, 0.5, 0.58, 0.74, 0.9);
  cairo_pattern_add_color_stop_rgb(door, 1, 0.36, 0.46, 0.66);
  cairo_set_source(cr, door);
  cairo_fill(cr);
  cairo_pattern_destroy(door);
  cairo_set_line_width(cr, 3);
  SetSource(cr, Hex(0x2A3A58));
  for (double x = gx - gw / 2 + 26; x < gx + gw / 2; x += 26) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, gTop + 10);
    cairo_line_to(cr, x, 680);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, gx, gTop);
  cairo_line_to(cr, gx, 680);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Icicles along the arch and the wall top.
  for (int i = 0; i < 40; ++i) {
    // Forty icicles at even angles over π..2π, the upper half of the circle with y down, on radius
    // gw/2 + 12 = 142, just outside the frame.
    double a = M_PI + M_PI * (i + 0.5) / 40;
    double x = gx + std::cos(a) * (gw / 2 + 12), y = gTop + gw / 2 + std::sin(a) * (gw / 2 + 12);
    double len = rnd.Uniform(14, 60);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 4, y);
    cairo_line_to(cr, x + 4, y);
    cairo_line_to(cr, x, y + len);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.88, 0.95, 1.0, 0.9);
    cairo_fill(cr);
  }
  for (int i = 0; i < 50; ++i) {
    // Fifty icicles 13 apart from x = 380 along the wall top at y = 122.
    double x = 380 + i * 13 + rnd.Uniform(-3, 3), len = rnd.Uniform(8, 34);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 3, 122);
    cairo_line_to(cr, x + 3, 122);
    cairo_line_to(cr, x, 122 + len);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.88, 0.95, 1.0, 0.85);
    cairo_fill(cr);
  }
  // Snowy courtyard.
  auto yard = Hills(rnd, W, 680, 8, 2);
  FillLand(cr, yard, H, Hex(0xF0F4FC), Hex(0xC8D4EC));
  Brush(c, rnd);
  // Guards asleep under snow, helmets and spears poking out.
  for (int g = 0; g < 2; ++g) {
    // Two guards at x = 520 and 930. Each is a snow mound with a helmet half-disc near its top, a
    // leaning spear and the spear's tip.
    double x = g ? 930 : 520, y = 684;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 60, y);
    cairo_curve_to(cr, x - 50, y - 60, x + 50, y - 60, x + 60, y);
    cairo_close_path(cr);
    SetSource(cr, Hex(0xF4F8FF));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x - 10, y - 46, 16, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    SetSource(cr, Hex(0x8A8A9A));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 30, y - 20);
    cairo_line_to(cr, x + 60, y - 170);
    cairo_set_line_width(cr, 3);
    SetSource(cr, Hex(0x5A4A3A));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 56, y - 168);
    cairo_line_to(cr, x + 62, y - 190);
    cairo_line_to(cr, x + 66, y - 166);
    cairo_close_path(cr);
    SetSource(cr, Hex(0xB8C0D0));
    cairo_fill(cr);
    // Snoring.
    cairo_save(cr);
    // Three z letters, each 16 right and 22 higher than the last, sized 16, 22 and 28. The save
    // and restore around them keep the font setting local.
    for (int z = 0; z < 3; ++z) {
      UseFont(cr, faces::SerifBoldItalic(), 16 + z * 6);
      DrawText(cr, "z", x - 24 + z * 16, y - 66 - z * 22, 0, {1, 1, 1, 0.85});
    }
    cairo_restore(cr);
  }
  // Gems woken in the courtyard, melting the ice.
  for (int i = 0; i < 3; ++i) Jewel(cr, 690 + i * 34, 668, 12, kSapphire, 1.0);
  // A warm glow centred on the middle sapphire at 724.
  Glow(cr, 724, 620, 240, Hex(0xFFE0A0), 0.25, true);
  // Drops running from the thawing door.
  for (int i = 0; i < 12; ++i) {
    double dx = rnd.Uniform(600, 840), dy = rnd.Uniform(330, 640);
    cairo_new_path(cr);
    Ellipse(cr, dx, dy, 2, 3.5);
    cairo_set_source_rgba(cr, 0.9, 0.97, 1, 0.8);
    cairo_fill(cr);
  }
  Traveller(cr, 640, 682, 110, Hex(0x7A4A6A), true, true);
  OwlOnShoulder(cr, 640, 682, 110, true);
  Snowfall(cr, rnd, 260, W, H, 0.8);
  Vignette(cr, W, H, 0.45, Hex(0x101830));
}

// The round lantern room at the top of the tower.
void TowerRoom(Canvas& c, Random& rnd, bool frost, double warmth) {
  // warmth runs from 0 for the cold colours to 1 for the warm ones; the pages pass 0, 0.15 and
  // 0.45. frost adds snow in the windows, a pale floor, a beam and icicles.
  cairo_t* cr = c.cr();
  Rgba wallA = Mix(Hex(0x5A6A98), Hex(0x8A6A58), warmth), wallB = Mix(Hex(0x2A3258), Hex(0x4A3430), warmth);
  Gradient(cr, 0, 0, W, H, {{0, wallB}, {0.5, wallA}, {1, wallB}});
  // Stone courses.
  for (int r = 0; r < 20; ++r)
    for (int k = 0; k < 12; ++k) {
      cairo_new_path(cr);
      // Stone courses drawn as outlines only: 20 rows 40 high, with every other row offset by 45.
      cairo_rectangle(cr, k * 90 + (r % 2) * 45 - 20, r * 40, 88, 38);
      cairo_set_line_width(cr, 1.4);
      cairo_set_source_rgba(cr, 0.1, 0.1, 0.2, 0.25);
      cairo_stroke(cr);
    }
  // Two tall windows with the night outside.
  for (int i = 0; i < 2; ++i) {
    // Windows at x = 150 and 820, 120 wide, arched from 120 to 180 and running down to 520.
    double x = i ? 820 : 150, top = 120;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 60, 520);
    cairo_line_to(cr, x - 60, top + 60);
    cairo_arc(cr, x, top + 60, 60, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + 60, 520);
    cairo_close_path(cr);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, top, 0, 520);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.06, 0.08, 0.2);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.25, 0.3, 0.5);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_set_line_width(cr, 14);
    SetSource(cr, Darker(wallA, 0.3));
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_rectangle(cr, x - 56, top, 112, 400);
    // Stars and snow are clipped to the glass. Snowfall covers the whole width down to 520, and
    // only the flakes inside the window show.
    cairo_clip(cr);
    Stars(cr, rnd, 30, x - 56, top, x + 56, 480, 0.8);
    if (frost) Snowfall(cr, rnd, 40, W, 520, 0.8);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, 520);
    cairo_move_to(cr, x - 60, 330);
    cairo_line_to(cr, x + 60, 330);
    cairo_set_line_width(cr, 4);
    SetSource(cr, Darker(wallA, 0.4));
    cairo_stroke(cr);
  }
  // Floor.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 560);
  cairo_curve_to(cr, 300, 530, 700, 530, W, 560);
  cairo_line_to(cr, W, H);
  cairo_line_to(cr, 0, H);
  cairo_close_path(cr);
  cairo_pattern_t* floor = cairo_pattern_create_linear(0, 540, 0, H);
  // A frosty floor ignores warmth; otherwise warmth sets its colour. The lower stop is always 0.35
  // darker.
  Rgba fa = frost ? Hex(0xD8E4F4) : Mix(Hex(0x8A7A70), Hex(0xB89870), warmth), fb = Darker(fa, 0.35);
  cairo_pattern_add_color_stop_rgb(floor, 0, fa.r, fa.g, fa.b);
  cairo_pattern_add_color_stop_rgb(floor, 1, fb.r, fb.g, fb.b);
  cairo_set_source(cr, floor);
  cairo_fill(cr);
  cairo_pattern_destroy(floor);
  if (frost) {
    // Icicles from the ceiling beam.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, W, 40);
    SetSource(cr, Darker(wallB, 0.2));
    cairo_fill(cr);
    for (int i = 0; i < 60; ++i) {
      double x = i * 17 + rnd.Uniform(-4, 4), len = rnd.Uniform(10, 50);
      cairo_new_path(cr);
      cairo_move_to(cr, x - 4, 40);
      cairo_line_to(cr, x + 4, 40);
      cairo_line_to(cr, x, 40 + len);
      cairo_close_path(cr);
      cairo_set_source_rgba(cr, 0.86, 0.93, 1.0, 0.85);
      cairo_fill(cr);
    }
  }
}

// The great lantern: a gold cage on a plinth; glow 0 dark, up to 1 blazing.
void GreatLantern(cairo_t* cr, double x, double base, double s, double glow, const std::vector<Rgba>& lit) {
  // s scales every measure, and the dome reaches 320·s above base. With glow 0 there is no light:
  // the glass is fixed dark and any jewels given are drawn with glow 0.
  cairo_save(cr);
  // Radius 400·s·(0.5 + glow), centred 150·s above base. Page15's s = 0.8 with glow 0.35 gives
  // 272.
  if (glow > 0) Glow(cr, x, base - 150 * s, 400 * s * (0.5 + glow), Hex(0xFFD070), 0.6 * glow, true);
  cairo_new_path(cr);
  RoundedRect(cr, x - 70 * s, base - 40 * s, 140 * s, 40 * s, 6 * s);
  cairo_pattern_t* plinth = cairo_pattern_create_linear(x - 70 * s, 0, x + 70 * s, 0);
  cairo_pattern_add_color_stop_rgb(plinth, 0, 0.6, 0.58, 0.66);
  cairo_pattern_add_color_stop_rgb(plinth, 1, 0.3, 0.28, 0.36);
  cairo_set_source(cr, plinth);
  cairo_fill(cr);
  cairo_pattern_destroy(plinth);
  // Glass body.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 55 * s, base - 40 * s);
  cairo_line_to(cr, x - 65 * s, base - 220 * s);
  cairo_line_to(cr, x + 65 * s, base - 220 * s);
  cairo_line_to(cr, x + 55 * s, base - 40 * s);
  cairo_close_path(cr);
  // The glass blends from a dark tone towards a pale one by glow.
  Rgba glass = glow > 0 ? Mix(Hex(0x3A3450), Hex(0xFFF0C0), glow) : Hex(0x2E3048);
  SetSource(cr, {glass.r, glass.g, glass.b, 0.92});
  cairo_fill(cr);
  // The five sockets where the jewels belong.
  for (size_t i = 0; i < 5; ++i) {
    // Sockets sit at −2..2 times 22·s across, with odd ones 16·s higher. The first lit.size()
    // sockets get jewels in lit's order and the rest stay dark holes; entries past the fifth are
    // never drawn.
    double jx = x + (double(i) - 2) * 22 * s, jy = base - 130 * s - (i % 2) * 16 * s;
    if (i < lit.size()) Jewel(cr, jx, jy, 10 * s, lit[i], glow);
    else {
      cairo_new_path(cr);
      cairo_arc(cr, jx, jy, 8 * s, 0, 2 * M_PI);
      cairo_set_source_rgba(cr, 0.1, 0.1, 0.16, 0.8);
      cairo_fill(cr);
    }
  }
  // Gold cage.
  cairo_pattern_t* gold = cairo_pattern_create_linear(x - 70 * s, 0, x + 70 * s, 0);
  cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.93, 0.62);
  cairo_pattern_add_color_stop_rgb(gold, 0.5, 0.85, 0.65, 0.22);
  cairo_pattern_add_color_stop_rgb(gold, 1, 0.55, 0.38, 0.1);
  cairo_set_line_width(cr, 5 * s);
  // Five bars join matching points at the same fraction t of the bottom (±55·s) and top (±65·s)
  // edges, so they fan out with the glass.
  for (int i = 0; i <= 4; ++i) {
    double t = i / 4.0;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 55 * s + 110 * s * t, base - 40 * s);
    cairo_line_to(cr, x - 65 * s + 130 * s * t, base - 220 * s);
    cairo_set_source(cr, gold);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  // The dome is wider than the glass (±80·s) and rises to 320·s above base; the gold pattern is
  // freed only after this last use.
  cairo_move_to(cr, x - 80 * s, base - 220 * s);
  cairo_curve_to(cr, x - 70 * s, base - 290 * s, x - 20 * s, base - 310 * s, x, base - 320 * s);
  cairo_curve_to(cr, x + 20 * s, base - 310 * s, x + 70 * s, base - 290 * s, x + 80 * s, base - 220 * s);
  cairo_close_path(cr);
  cairo_set_source(cr, gold);
  cairo_fill(cr);
  cairo_pattern_destroy(gold);
  cairo_restore(cr);
}

// A heap of jewels, grey or glowing.
void JewelHeap(cairo_t* cr, Random& rnd, double x, double y, double w, double glow) {
  const Rgba five[5] = {kRuby, kEmerald, kSapphire, kTopaz, kAmethyst};
  // Rows of 7, 5, 3 and 1 jewels, 16 in all, each row centred on x and w/10 higher than the last.
  // Spacing is w/7 and radius w/15. For w = 130: 18.6 apart, rows 13 apart, radius about 8.7.
  for (int row = 0; row < 4; ++row) {
    int n = 7 - row * 2;
    for (int i = 0; i < n; ++i) {
      double jx = x + (i - (n - 1) / 2.0) * w / 7 + rnd.Uniform(-3, 3), jy = y - row * w / 10;
      Rgba c = five[rnd.Int(0, 4)];
      // glow ≤ 0 greys each jewel, mixing grey with its colour at 0.15.
      if (glow <= 0) c = Mix(Hex(0x8A8A96), c, 0.15);
      Jewel(cr, jx, jy, w / 15, c, glow);
    }
  }
}

void Page13(Canvas& c, Random& rnd) {  // the lantern and the dragon
  cairo_t* cr = c.cr();
  // Only the room is brushed. The lantern gets glow 0 and an empty list, so all five sockets are
  // dark.
  TowerRoom(c, rnd, true, 0);
  Brush(c, rnd);
  GreatLantern(cr, 200, 580, 0.95, 0, {});
  Glow(cr, 380, 600, 220, Hex(0x9CC8F0), 0.25, true);
  Dragon(cr, 420, 660, 210, -1, false, 0.1);
  JewelHeap(cr, rnd, 330, 672, 130, 0);
  // He shivers.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 2.5);
  cairo_set_source_rgba(cr, 0.4, 0.55, 0.78, 0.85);
  for (int side = -1; side <= 1; side += 2)
    for (int k = 0; k < 3; ++k) {
      // Three marks on each side of the dragon's x = 420, at 88, 97 and 106 out and 6 lower each
      // time, each a small S-curve.
      double x = 420 + side * (88 + k * 9), y = 540 + k * 6;
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + side * 6, y + 8, x - side * 6, y + 16, x, y + 24);
      cairo_stroke(cr);
    }
  cairo_restore(cr);
  // The traveller at the top of the stairs, peeping.
  Traveller(cr, 70, 680, 120, Hex(0x7A4A6A), true, true);
  OwlOnShoulder(cr, 70, 680, 120, true);
  // Snow only over the left 560 pixels.
  Snowfall(cr, rnd, 80, 560, H, 0.5);
  Vignette(cr, W, H, 0.5, Hex(0x080C20));
}

void Page14(Canvas& c, Random& rnd) {  // Brumble sneezes; the scarf
  cairo_t* cr = c.cr();
  TowerRoom(c, rnd, true, 0.15);
  Brush(c, rnd);
  // The sneeze: a burst of snow out of the dragon's nose.
  const double nx = 640, ny = 440;
  for (int i = 0; i < 90; ++i) {
    // Angles of 2.5 to 3.9 rad point left (negative cosine), a little up or down, and the product
    // of uniforms keeps most flakes near the nose. Radius grows and alpha falls with distance: d =
    // 100 gives radius 18 and alpha about 0.37.
    double a = rnd.Uniform(2.5, 3.9), d = rnd.Uniform(10, 260) * rnd.Uniform(0.4, 1.0);
    double x = nx + std::cos(a) * d, y = ny + std::sin(a) * d * 0.8;
    Glow(cr, x, y, 6 + d * 0.12, Hex(0xF4F8FF), 0.55 * (1 - d / 300));
  }
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 7; ++i) {
    // Seven white streaks 0.16 rad apart from 2.6, all starting 10 left of the nose.
    double a = 2.6 + i * 0.16, len = rnd.Uniform(120, 230);
    cairo_new_path(cr);
    cairo_move_to(cr, nx - 10, ny);
    cairo_curve_to(cr, nx + std::cos(a) * len * 0.4, ny + std::sin(a) * len * 0.2, nx + std::cos(a) * len * 0.7,
                   ny + std::sin(a) * len * 0.7 - 20, nx + std::cos(a) * len, ny + std::sin(a) * len);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Snowfall(cr, rnd, 260, W, H, 0.9);
  Dragon(cr, 760, 676, 290, -1, true, 0.45);
  Traveller(cr, 560, 680, 150, Hex(0x7A4A6A), false, true);
  // Odo upside down in a snowdrift: only his tail and feet stick out.
  const double ox = 940, oy = 640;
  cairo_save(cr);
  // The owl is turned a little over half a turn, and the drift filled after it hides its lower
  // part.
  cairo_translate(cr, ox, oy - 14);
  cairo_rotate(cr, M_PI + 0.25);
  Owl(cr, 0, 0, 40);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, ox - 70, oy + 20);
  cairo_curve_to(cr, ox - 56, oy - 26, ox + 56, oy - 26, ox + 70, oy + 20);
  cairo_close_path(cr);
  cairo_pattern_t* drift = cairo_pattern_create_linear(0, oy - 20, 0, oy + 20);
  cairo_pattern_add_color_stop_rgb(drift, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(drift, 1, 0.78, 0.85, 0.95);
  cairo_set_source(cr, drift);
  cairo_fill(cr);
  cairo_pattern_destroy(drift);
  Vignette(cr, W, H, 0.45, Hex(0x080C20));
}

void Page15(Canvas& c, Random& rnd) {  // together
  cairo_t* cr = c.cr();
  TowerRoom(c, rnd, false, 0.45);
  Brush(c, rnd);
  // Only the first two sockets light up, with ruby and emerald; the other three stay dark.
  const std::vector<Rgba> first = {kRuby, kEmerald};
  GreatLantern(cr, 330, 540, 0.8, 0.35, first);
  Dragon(cr, 450, 668, 220, -1, true, 0.9);
  // Glow 0.5 keeps the heap in colour.
  JewelHeap(cr, rnd, 290, 668, 130, 0.5);
  Traveller(cr, 150, 676, 140, Hex(0x7A4A6A), false, true);
  Owl(cr, 205, 660, 22);
  for (int i = 0; i < 8; ++i) Sparkle(cr, rnd.Uniform(60, 520), rnd.Uniform(300, 700), rnd.Uniform(8, 18), 0.8);
  Vignette(cr, W, H, 0.45);
}

void Page16(Canvas& c, Random& rnd) {  // the lantern blazes over Velmora
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x2A4A8A)}, {0.5, Hex(0xE8B878)}, {1, Hex(0x6A8A4A)}});
  Glow(cr, 760, 170, 700, Hex(0xFFE0A0), 0.5);
  Cloud(cr, rnd, 80, 100, 260, 50, Hex(0xFFE8C8, 0.9), Hex(0xD0A080, 0.8));
  Range far = Mountains(rnd, W, 470, 130, 6);
  FillLand(cr, far.line, H, Hex(0x8A9AB8), Hex(0x7A8AA8));
  LightRange(cr, rnd, far, H, Hex(0xFFE0B0), 0.35, false);
  Mist(cr, 470, 50, Hex(0xFFE8C8), 0.4);
  auto hills = Hills(rnd, W, 520, 24, 3);
  FillLand(cr, hills, H, Hex(0x6AA050), Hex(0x4A7A38));
  for (int i = 0; i < 16; ++i) {
    double x = rnd.Uniform(0, 560);
    LeafTree(cr, rnd, x, LineY(hills, x) + 10, rnd.Uniform(40, 70), Hex(0x3A6A30), Hex(0x9AD060));
  }
  // Little streams of melted snow, shining.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Four streams from x = 80 to 470, each starting 20 below the hill line, ending at the bottom
  // edge and 1 wider than the last.
  for (int i = 0; i < 4; ++i) {
    double x = 80 + i * 130;
    cairo_new_path(cr);
    cairo_move_to(cr, x, LineY(hills, x) + 20);
    cairo_curve_to(cr, x + 40, 600, x - 30, 660, x + 20, H);
    cairo_set_line_width(cr, 5 + i);
    cairo_set_source_rgba(cr, 0.75, 0.9, 1.0, 0.7);
    cairo_stroke(cr);
  }
  auto castleHill = Hills(rnd, W, 600, 16, 2);
  // A bump of 110 centred on 760, under the castle.
  for (Pt& p : castleHill) p.y -= 110 * std::exp(-std::pow((p.x - 760) / 220.0, 2));
  // Lantern 2 blazes. Its returned centre anchors the shafts and the white glow, which are drawn
  // after Brush.
  Pt lantern = Castle(cr, 760, LineY(castleHill, 760) + 14, 0.95, Hex(0xD8C8B0), Hex(0x4A6AB0), 2, 1.0);
  FillLand(cr, castleHill, H, Hex(0x7AB058), Hex(0x3A6A28));
  Flowers(cr, rnd, 0, 640, W, 760, 120, {kRuby, Hex(0xF8F0F0), kTopaz, kAmethyst}, 7);
  Brush(c, rnd);
  // 28 shafts over the full circle, 1200 long, reaching past every edge.
  Rays(cr, rnd, lantern.x, lantern.y, 1200, 0, 2 * M_PI, 28, Hex(0xFFE8A0), 0.22);
  Glow(cr, lantern.x, lantern.y, 120, Hex(0xFFFFFF), 0.7, true);
  for (int i = 0; i < 20; ++i)
    Sparkle(cr, rnd.Uniform(0, W), rnd.Uniform(0, 500), rnd.Uniform(6, 14), 0.7, Hex(0xFFF0C0));
  Vignette(cr, W, H, 0.35);
}

void Page17(Canvas& c, Random& rnd) {  // the festival
  cairo_t* cr = c.cr();
  Gradient(cr, 0, 0, W, H, {{0, Hex(0x1A2258)}, {0.45, Hex(0x5A3A78)}, {0.7, Hex(0xE89078)}, {1, Hex(0x4A3A40)}});
  Stars(cr, rnd, 100, 0, 0, W, 260, 0.7);
  // Fireworks, and Brumble's sneezed sparkles.
  const Rgba five[5] = {kRuby, kEmerald, kSapphire, kTopaz, kAmethyst};
  // Five bursts 110 apart from x = 60, one per jewel colour. Each is a wide additive glow and 24
  // spokes of four dots at 0.4, 0.6, 0.8 and 1.0 of r. Each dot is 3 lower than the last and
  // fainter, alpha 0.5 down to 0.2.
  for (int f = 0; f < 5; ++f) {
    double fx = 60 + f * 110 + rnd.Uniform(-20, 20), fy = rnd.Uniform(70, 230), r = rnd.Uniform(50, 80);
    Glow(cr, fx, fy, r * 1.4, five[f], 0.3, true);
    for (int k = 0; k < 24; ++k) {
      double a = k * 2 * M_PI / 24;
      for (int d = 0; d < 4; ++d) {
        double t = 0.4 + d * 0.2;
        Glow(cr, fx + std::cos(a) * r * t, fy + std::sin(a) * r * t + d * 3, 4, Lighter(five[f], 0.5),
             0.5 * (1 - d * 0.2), true);
      }
    }
  }
  auto hills = Hills(rnd, W, 520, 20, 3);
  // Drawn before the hill fill so the hill covers the castle's foot; the lantern centre places the
  // later glow, dragon and sparkles.
  Pt lantern = Castle(cr, 300, LineY(hills, 300) + 10, 0.8, Hex(0xC8B0A8), Hex(0x4A5AA0), 2, 1.0);
  FillLand(cr, hills, H, Hex(0x4A6A48), Hex(0x2A3A28));
  // Bunting across the foreground.
  for (int s = 0; s < 2; ++s) {
    // Two strings 60 apart. Each is a cubic from (−10, y0) to (620, y0) that sags, with both
    // control points at y0 + 80.
    double y0 = 440 + s * 60;
    cairo_new_path(cr);
    cairo_move_to(cr, -10, y0);
    cairo_curve_to(cr, 200, y0 + 80, 400, y0 + 80, 620, y0);
    cairo_set_line_width(cr, 1.5);
    SetSource(cr, Hex(0x3A2A20));
    cairo_stroke(cr);
    for (int i = 0; i < 14; ++i) {
      // Flags sit at the middles of 14 equal steps of t. The same cubic formula places them on the
      // stroked string, and the colour index (i + s) % 5 shifts by one on the second string.
      double t = (i + 0.5) / 14, u = 1 - t;
      double x = u * u * u * -10 + 3 * u * u * t * 200 + 3 * u * t * t * 400 + t * t * t * 620;
      double y = u * u * u * y0 + 3 * u * u * t * (y0 + 80) + 3 * u * t * t * (y0 + 80) + t * t * t * y0;
      cairo_new_path(cr);
      cairo_move_to(cr, x - 10, y);
      cairo_line_to(cr, x + 10, y);
      cairo_line_to(cr, x, y + 22);
      cairo_close_path(cr);
      SetSource(cr, five[(i + s) % 5]);
      cairo_fill(cr);
    }
  }
  auto front = Hills(rnd, W, 660, 12, 2);
  FillLand(cr, front, H, Hex(0x3A5A34), Hex(0x1A2A18));
  Flowers(cr, rnd, 0, 660, W, 760, 140, {kRuby, Hex(0xFFF0F0), kTopaz, kAmethyst, Hex(0x6AB0F0)}, 7);
  Brush(c, rnd);
  Glow(cr, lantern.x, lantern.y, 240, Hex(0xFFD070), 0.5, true);
  // Brumble by the lantern, sneezing sparkles.
  Dragon(cr, lantern.x + 34, lantern.y + 28, 46, 1, true, 1.0);
  for (int i = 0; i < 12; ++i)
    Sparkle(cr, lantern.x + 70 + rnd.Uniform(0, 80), lantern.y + rnd.Uniform(-50, 20), rnd.Uniform(5, 10), 0.9,
            five[i % 5]);
  Traveller(cr, 470, 680, 130, Hex(0x7A4A6A), true, false);
  OwlOnShoulder(cr, 470, 680, 130, false);
  Vignette(cr, W, H, 0.45);
}

}  // namespace

PageLook LookOf(int page) {
  // Indexed directly by page number: 18 entries, with slot 0 a filler so page 1 reads accents[1].
  static const Rgba accents[kPageCount + 1] = {Hex(0),   kRuby,     kRuby,     kEmerald,  kSapphire, kTopaz,
                                               kTopaz,   kAmethyst, kAmethyst, kAmethyst, kTopaz,    kSapphire,
                                               kSapphire, kRuby,    kRuby,     kRuby,     kTopaz,    kTopaz};
  // Pages outside 1..kPageCount get false and style::kPlum; inside that range, the flag is true on
  // even pages.
  if (page < 1 || page > kPageCount) return {false, style::kPlum};
  return {page % 2 == 0, accents[page]};
}

void PaintScene(Canvas& canvas, int page, uint64_t seed) {
  using PaintFn = void (*)(Canvas&, Random&);
  // The table holds the 17 page functions in order and is indexed with page − 1, so page must lie
  // in 1..kPageCount.
  static const PaintFn paint[kPageCount] = {Page1,  Page2,  Page3,  Page4,  Page5,  Page6,
                                            Page7,  Page8,  Page9,  Page10, Page11, Page12,
                                            Page13, Page14, Page15, Page16, Page17};
  // This one generator feeds every random choice of the page, including the seed Brush hands to
  // Mottle. Values are drawn in the order the page function asks for them, so adding or moving a
  // draw changes everything drawn after it.
  Random rnd(seed);
  paint[page - 1](canvas, rnd);
}

}  // namespace assetgen::story
