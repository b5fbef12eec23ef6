// The open-air chapters: meadow village, deep forest, lake at dusk, misty
// mountains, moonlit woods and the snowy approach to the castle.
#include <cmath>

#include "scenery_elements.h"
#include "scenery_scenes.h"

namespace assetgen::scenery {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Covers the whole kW by kH area with pattern p under operator op. The save/restore pair keeps the
// operator change from leaking into later drawing, so callers can blend a tint over everything
// painted so far without resetting state themselves.
void Overlay(cairo_t* cr, cairo_operator_t op, cairo_pattern_t* p) {
  cairo_save(cr);
  cairo_set_operator(cr, op);
  cairo_rectangle(cr, 0, 0, kW, kH);
  FillWith(cr, p);
  cairo_restore(cr);
}

// Scatters count small gull-like strokes at uniform positions inside the box from (x0,y0) to
// (x1,y1). Each bird gets four fresh draws from rnd: position, size s in 4..8 and flap. With count
// 0 nothing is stroked, but the round line cap is still set on cr.
void Birds(cairo_t* cr, Random& rnd, int count, double x0, double y0, double x1, double y1, const Col& c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double x = rnd.Uniform(x0, x1), y = rnd.Uniform(y0, y1), s = rnd.Uniform(4, 8), flap = rnd.Uniform(-0.4, 0.5);
    // The wing tips sit at x±s and are raised by s*flap. Cairo's y grows downwards, so flap 0.5
    // with s 6 lifts the tips 3 px above the body, and a negative flap drops them below it.
    cairo_move_to(cr, x - s, y - s * flap);
    // Two mirrored Béziers meet at (x,y), which forms the body point. Their control points lie
    // above it, so each wing bows upward between body and tip.
    cairo_curve_to(cr, x - s * 0.6, y - s * 0.5, x - s * 0.2, y - s * 0.3, x, y);
    cairo_curve_to(cr, x + s * 0.2, y - s * 0.3, x + s * 0.6, y - s * 0.5, x + s, y - s * flap);
    cairo_set_line_width(cr, 1.6);
    SetCol(cr, c, 0.8);
    cairo_stroke(cr);
  }
}
}  // namespace

// 1: a sunny morning over a village on rolling hills -------------------------
void PaintMeadow(cairo_t* cr, uint64_t seed) {
  // Each painter seeds its own generator from the seed and its chapter number, so a given seed
  // always reproduces the same picture. Every later call that takes rnd shares this one stream, so
  // inserting or reordering such calls changes what all following elements receive.
  Random rnd(seed * 101 + 1);
  // Per-layer seed base: s+1, s+2 and so on give each noise layer its own pattern. Seeds one apart
  // give bases 1000 apart, e.g. seed 2 gives 2100, so the small offsets used here never collide
  // between neighbouring seeds.
  const uint32_t s = uint32_t(seed * 1000 + 100);
  const double lightX = 1;
  FillSky(cr, 0, 440, {{0, C(0x2F6CC0)}, {0.4, C(0x6AA8E4)}, {0.8, C(0xBEDDF0)}, {1, C(0xF6EFD6)}});
  Sun(cr, 820, 96, 30, C(0xFFFEF4), C(0xFFEBB0), 560, 0.9);
  CloudStyle cs;
  cs.y0 = 0;
  cs.y1 = 330;
  cs.scale = 150;
  cs.stretch = 2.0f;
  cs.cover = 0.58f;
  cs.lit = C(0xFFFDF4);
  cs.shade = C(0x93A6CC);
  cs.lightX = 0.8f;
  cs.lightY = -0.6f;
  cs.seed = s + 1;
  Clouds(cr, cs);
  // The style is reused for a second, lower band of smaller, more stretched clouds. Only the
  // fields reassigned here change; lit, lightX and lightY carry over from the first band.
  cs.y0 = 250;
  cs.y1 = 380;
  cs.scale = 60;
  cs.stretch = 4;
  cs.cover = 0.45f;
  cs.alpha = 0.7;
  cs.shade = C(0xB4C2D8);
  cs.seed = s + 9;
  Clouds(cr, cs);

  // Far hills in the blue haze.
  RidgePath(cr, 380, 90, 0.0032, s + 2);
  FillWith(cr, Linear(0, 290, 0, 420, {{0, C(0x8EB2C4)}, {1, C(0xA8C8B0)}}));
  for (int i = 0; i < 60; ++i) {
    // The x/y arguments of RidgeY match the RidgePath call above, so y lands on the far ridge
    // line. The added 4..30 px pushes each bush below the crest onto the hill face.
    double x = rnd.Uniform(0, kW), y = RidgeY(x, 380, 90, 0.0032, s + 2) + rnd.Uniform(4, 30);
    Bush(cr, rnd, x, y + 4, rnd.Uniform(10, 22), rnd.Uniform(7, 12),
         {C(0x5A6A5A), C(0x6A7A6A), C(0x7C9C98), C(0x88AAA4), C(0xA2C4B8)}, lightX);
  }
  // The haze band is drawn over the far hills and under the middle hill, which is what makes the
  // far layer read as distant.
  Mist(cr, 370, 450, C(0xEEF4EE), 0.55, 60, s + 3);

  // Middle hills with the village.
  HillStyle mid;
  mid.base = 452;
  mid.amp = 70;
  mid.freq = 0.0026;
  mid.seed = s + 4;
  mid.a = C(0x5E9A36);
  mid.b = C(0x9CC854);
  mid.crest = C(0xF4F8B0);
  mid.crestA = 0.6;
  mid.foot = C(0x2E5A20);
  mid.footA = 0.35;
  Hill(cr, mid);
  // This evaluates the same ridge as Hill(mid), so anything placed at midY(x)+offset sits a fixed
  // depth below the visible crest at that x.
  auto midY = [&](double x) { return RidgeY(x, mid.base, mid.amp, mid.freq, mid.seed); };
  {
    // Patchwork fields on the slope, following its lie.
    cairo_save(cr);
    // Clipping to the hill silhouette keeps the field quads, which start at offsets up to 30 px
    // below the crest and can reach past it, from bleeding into the sky.
    RidgePath(cr, mid.base, mid.amp, mid.freq, mid.seed);
    cairo_clip(cr);
    const Col fields[4] = {C(0xD8D060), C(0x7AA83A), C(0xB8C858), C(0x5E8A30)};
    // The step (60..130) and the width (50..120) are drawn independently, so neighbouring fields
    // sometimes overlap and sometimes leave gaps of bare hill, which reads as patchwork.
    for (double x = -40; x < kW; x += rnd.Uniform(60, 130)) {
      double w = rnd.Uniform(50, 120), y0 = midY(x) + rnd.Uniform(8, 30), y1 = y0 + rnd.Uniform(20, 45);
      cairo_move_to(cr, x, y0);
      // The right edge keeps the field's offset from the ridge at x. If midY(100)=420, y0=440 and
      // midY(200)=400, the top-right corner goes to 420, so the field tilts with the slope.
      cairo_line_to(cr, x + w, midY(x + w) + (y0 - midY(x)));
      // The 6 px shift of the lower corners slants the field's sides slightly.
      cairo_line_to(cr, x + w + 6, midY(x + w) + (y1 - midY(x)));
      cairo_line_to(cr, x + 6, y1);
      cairo_close_path(cr);
      SetCol(cr, fields[rnd.Int(0, 3)], 0.35);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  // Hedgerows: lines of little trees along the slopes.
  for (int row = 0; row < 3; ++row) {
    // The three hedgerows run 14, 36 and 58 px below the crest, each following the ridge's shape.
    double off = 14 + row * 22;
    for (double x = rnd.Uniform(-20, 40); x < kW + 20; x += rnd.Uniform(10, 26)) {
      // A quarter of the steps add an extra 40..120 px jump, breaking the hedge into separate runs
      // instead of one unbroken line.
      if (rnd.Uniform() < 0.25) x += rnd.Uniform(40, 120);
      Bush(cr, rnd, x, midY(x) + off + rnd.Uniform(-3, 3), rnd.Uniform(12, 20), rnd.Uniform(9, 14),
           {C(0x3A2A1C), C(0x6A4A2A), C(0x2F5A2A), C(0x4E8A34), C(0xA0D060)}, lightX);
    }
  }
  {
    // The village: houses climbing the hill round a church.
    const double vx = 660;
    // The church is painted before the houses, so any house whose footprint overlaps it is drawn
    // in front of the tower.
    ChurchTower(cr, vx + 6, midY(vx + 6) + 10, 22, 62, C(0xEDE2CC), C(0x3E5A8A), lightX);
    const Col roofs[4] = {C(0xC0482E), C(0xB0603A), C(0x9A3A2A), C(0xC87A3A)};
    // The offsets are relative to vx, so houses span x 530..844 around the church. The gap between
    // -20 and 34 leaves room for the tower.
    const double xs[11] = {-130, -100, -72, -44, -20, 34, 60, 88, 118, 150, 184};
    for (int i = 0; i < 11; ++i) {
      double hx = vx + xs[i];
      // The 14..28 px drop below the crest, plus the ridge's own curve, staggers the roofs so the
      // houses appear to climb the slope.
      double hy = midY(hx) + 14 + rnd.Uniform(0, 14);
      // roofs[i % 4] cycles the four roof colours in order along the row, so adjacent houses never
      // share a colour.
      House(cr, rnd, hx, hy, rnd.Uniform(22, 30), rnd.Uniform(16, 22), C(0xF1E6CF), roofs[i % 4], lightX, false);
    }
    for (int i = 0; i < 8; ++i) {
      double hx = vx + rnd.Uniform(-150, 200);
      Bush(cr, rnd, hx, midY(hx) + rnd.Uniform(34, 44), rnd.Uniform(14, 22), rnd.Uniform(10, 16),
           {C(0x3A2A1C), C(0x6A4A2A), C(0x2F5A2A), C(0x4E8A34), C(0xA0D060)}, lightX);
    }
  }
  {
    double wx = 300;
    // The +22 sinks the windmill's base into the slope below the ridge line, so it stands on the
    // hill face rather than on the crest.
    Windmill(cr, wx, midY(wx) + 22, 0.85, C(0xEDE0C6), C(0x8A3A2A), C(0xF6F0E2), 0.35);
  }

  // Near meadow.
  HillStyle nearHill;
  nearHill.base = 610;
  nearHill.amp = 100;
  nearHill.freq = 0.0028;
  nearHill.seed = s + 6;
  nearHill.a = C(0x4A8A2A);
  nearHill.b = C(0x94C84A);
  nearHill.texScale = 40;
  nearHill.crest = C(0xF8FCB0);
  nearHill.crestA = 0.7;
  nearHill.foot = C(0x1E4018);
  nearHill.footA = 0.45;
  nearHill.footDepth = 220;
  Hill(cr, nearHill);
  // Grass tufts in perspective and flowers.
  for (int i = 0; i < 14; ++i) {
    // The 14 grass rows run from y 560 down to 755. Their height argument grows by 2.2 per row, so
    // nearer rows are taller, which gives the perspective effect.
    double y = 560 + i * 15;
    Grass(cr, rnd, 0, kW, y, 8 + i * 2.2, 70, C(0x2E6A22), C(0xA4D858));
  }
  Flowers(cr, rnd, 0, kW, 560, 650, 300, {C(0xF2D040), C(0xFFFFFF), C(0xE8604A), C(0xB070D8)}, 2.0);
  Flowers(cr, rnd, 0, kW, 650, kH, 340, {C(0xF2D040), C(0xFFFFFF), C(0xE8604A), C(0xB070D8), C(0xF08AB0)}, 4.5);
  // A dirt road winding up to the village.
  cairo_move_to(cr, 460, kH);
  cairo_curve_to(cr, 520, 670, 720, 620, 640, 560);
  cairo_curve_to(cr, 600, 525, 660, 490, 662, 470);
  cairo_line_to(cr, 672, 470);
  cairo_curve_to(cr, 678, 495, 650, 525, 680, 560);
  cairo_curve_to(cr, 780, 630, 700, 690, 660, kH);
  cairo_close_path(cr);
  FillWith(cr, NoisePattern(C(0xA88456), C(0xE6CC96), 22, s + 8, 1.5f));

  // Framing trees: a big oak on the left, a younger one on the right.
  const TreeColours oak{C(0x3E2A1C), C(0x9A7A52), C(0x22441C), C(0x3E7A2A), C(0xB0E068)};
  // The framing trees come after the road and meadow, so they overlap everything behind them.
  // Bushes and grass at their feet are drawn last to hide where the trunks meet the ground.
  LeafyTree(cr, rnd, 70, 770, 720, 400, 440, oak, lightX);
  LeafyTree(cr, rnd, 990, 720, 500, 270, 300, oak, lightX);
  Bush(cr, rnd, 170, 778, 260, 120, oak, lightX);
  Bush(cr, rnd, 890, 780, 260, 130, oak, lightX);
  // A baseline of kH+4 puts the tuft roots below the bottom edge, so only the blades show.
  Grass(cr, rnd, 0, 300, kH + 4, 46, 120, C(0x245A1C), C(0x94CC4C));
  Grass(cr, rnd, 740, kW, kH + 4, 46, 120, C(0x245A1C), C(0x94CC4C));
  Flowers(cr, rnd, 30, 280, 700, 760, 50, {C(0xFFFFFF), C(0xF2D040), C(0xE8604A)}, 6);
  Flowers(cr, rnd, 760, 1000, 700, 760, 50, {C(0xFFFFFF), C(0xF08AB0), C(0xB070D8)}, 6);
  Birds(cr, rnd, 5, 300, 140, 520, 220, C(0x3A4A6A));
  // Warm light over everything.
  Overlay(cr, CAIRO_OPERATOR_SOFT_LIGHT, Radial(820, 96, 1000, {{0, C(0xFFE6A0), 0.7}, {1, C(0x204060), 0.35}}));
}

// 2: deep in the green forest, sunbeams through the canopy --------------------
void PaintForest(cairo_t* cr, uint64_t seed) {
  Random rnd(seed * 101 + 2);
  const uint32_t s = uint32_t(seed * 1000 + 200);
  const double lightX = 1;
  FillSky(cr, 0, kH, {{0, C(0x2A4A26)}, {0.35, C(0x86A866)}, {0.55, C(0x9EBC72)}, {0.8, C(0x3E5A2A)}, {1, C(0x1E3016)}});
  // The SCREEN operator only lightens, so the glow brightens the sky gradient behind the trees.
  // The save/restore keeps this operator from affecting the trunks drawn next.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  GlowDot(cr, 600, 250, 520, C(0xD8E8A0), 0.45);
  cairo_restore(cr);
  // Far trunks, pale in the haze.
  for (int i = 0; i < 34; ++i) {
    double x = rnd.Uniform(-20, kW + 20), base = rnd.Uniform(470, 500);
    Trunk(cr, rnd, x, base, -10, rnd.Uniform(6, 14), C(0x8AA880), C(0xB8D0A0), lightX);
  }
  Mist(cr, 260, 520, C(0xD8E8C0), 0.55, 70, s + 1);
  cairo_rectangle(cr, 0, 440, kW, 120);
  // The first stop has alpha 0, so this band fades in from transparent at y 440 to solid at 560,
  // blending the floor colour into the hazy trunks without a hard edge.
  FillWith(cr, Linear(0, 440, 0, 560, {{0, C(0x7A9A5A), 0}, {0.4, C(0x6A8A48)}, {1, C(0x4E6E34)}}));
  // Middle trunks.
  for (int i = 0; i < 16; ++i) {
    double x = rnd.Uniform(40, kW - 40), base = rnd.Uniform(540, 580);
    Trunk(cr, rnd, x, base, -10, rnd.Uniform(16, 30), C(0x4E5E3A), C(0x96A870), lightX);
  }
  Mist(cr, 420, 600, C(0xC8DCA8), 0.4, 60, s + 2);
  // Forest floor with a mossy path of light.
  HillStyle floor;
  floor.base = 610;
  floor.amp = 30;
  floor.freq = 0.004;
  floor.seed = s + 3;
  floor.a = C(0x2E4A1C);
  floor.b = C(0x7A9A3A);
  floor.texScale = 36;
  floor.crest = C(0xE0F0A0);
  floor.crestA = 0.5;
  floor.foot = C(0x142410);
  floor.footA = 0.5;
  floor.footDepth = 160;
  Hill(cr, floor);
  // The light path narrows to a 40 px top at y 590, just above the floor's base line of 610. Its
  // alpha fades from 0.35 to 0.15 towards the viewer.
  cairo_move_to(cr, 380, kH);
  cairo_curve_to(cr, 470, 700, 560, 650, 540, 590);
  cairo_line_to(cr, 580, 590);
  cairo_curve_to(cr, 620, 650, 700, 700, 720, kH);
  cairo_close_path(cr);
  FillWith(cr, Linear(0, 590, 0, kH, {{0, C(0xD8E8A0), 0.35}, {1, C(0xB8C880), 0.15}}));
  // Canopy: heavy dark leaves along the top.
  const TreeColours leaves{C(0x2A2418), C(0x5A4A30), C(0x14280E), C(0x2E5020), C(0x7EAA48)};
  for (int i = 0; i < 9; ++i) {
    // The nine canopy clumps are spaced 140 px apart from x -60, each jittered ±30, so together
    // they span the top edge with overlap.
    double x = -60 + i * 140 + rnd.Uniform(-30, 30);
    Bush(cr, rnd, x, rnd.Uniform(60, 120), rnd.Uniform(220, 320), rnd.Uniform(140, 200), leaves, lightX);
  }
  // Sunbeams.
  Rays(cr, rnd, 700, -120, kPi * 0.58, 0.28, 16, 1000, C(0xF8F4C0), 0.32);
  // Near trunks framing the scene.
  Trunk(cr, rnd, 40, kH + 10, -10, 120, C(0x2E2618), C(0x7A6A44), lightX);
  Trunk(cr, rnd, 190, kH, -10, 54, C(0x34301E), C(0x80744C), lightX);
  Trunk(cr, rnd, 980, kH + 10, -10, 130, C(0x2E2618), C(0x7A6A44), lightX);
  Trunk(cr, rnd, 850, kH, -10, 48, C(0x34301E), C(0x80744C), lightX);
  // Moss at their feet, ferns, stones and mushrooms.
  const Col mossDark = C(0x1E3A14), mossLit = C(0x8CBA4A);
  // These x values repeat the four near trunk positions, so each moss blob sits at the foot of a
  // trunk. The seed uint32_t(x)+s gives each blob its own outline.
  for (double x : {40.0, 190.0, 850.0, 980.0}) {
    cairo_save(cr);
    BlobPath(cr, x, kH - 10, 110, 36, 0.25, uint32_t(x) + s);
    FillWith(cr, Linear(0, kH - 46, 0, kH, {{0, mossLit}, {1, mossDark}}));
    cairo_restore(cr);
  }
  Rock(cr, rnd, 300, 740, 90, 40, C(0x3A4234), C(0x9AA88A), lightX, true);
  Rock(cr, rnd, 760, 748, 110, 46, C(0x3A4234), C(0x9AA88A), lightX, true);
  for (int i = 0; i < 7; ++i) {
    Fern(cr, rnd, rnd.Uniform(0, 260), rnd.Uniform(720, 770), rnd.Uniform(90, 150), rnd.Uniform(-2.6, -1.9), C(0x1E4A18),
         C(0x8AC050));
    Fern(cr, rnd, rnd.Uniform(770, kW), rnd.Uniform(720, 770), rnd.Uniform(90, 150), rnd.Uniform(-1.3, -0.5), C(0x1E4A18),
         C(0x8AC050));
  }
  Mushroom(cr, 120, 730, 34, C(0xD03828), false);
  Mushroom(cr, 150, 742, 24, C(0xC83020), false);
  Mushroom(cr, 92, 748, 18, C(0xD84030), false);
  Mushroom(cr, 905, 736, 30, C(0xD03828), false);
  Mushroom(cr, 930, 748, 20, C(0xC83020), false);
  Grass(cr, rnd, 0, kW, kH + 2, 30, 200, C(0x1E3A14), C(0x7AAA40));
  // The motes come after the ferns and grass, so they float over the whole foreground.
  Motes(cr, rnd, 70, 100, 100, 920, 600, C(0xFFF0A0), 1.0, 2.4, 0.6);
  // The centre of the soft-light radial matches the glow dot at (600,250), keeping the bright
  // heart and the darkened edges on the same spot.
  Overlay(cr, CAIRO_OPERATOR_SOFT_LIGHT, Radial(600, 250, 800, {{0, C(0xFFF0B0), 0.5}, {1, C(0x0A200A), 0.6}}));
}

// 3: the lake of reeds at dusk ------------------------------------------------
void PaintLake(cairo_t* cr, uint64_t seed) {
  Random rnd(seed * 101 + 3);
  const uint32_t s = uint32_t(seed * 1000 + 300);
  // horizon splits sky from water. Everything above it is mirrored below it, and sunX is shared by
  // the sun and its glitter path so the two line up.
  const double horizon = 420, sunX = 600;
  FillSky(cr, 0, horizon,
          {{0, C(0x1E2052)}, {0.3, C(0x553A78)}, {0.58, C(0xB85A7A)}, {0.8, C(0xF08C5C)}, {1, C(0xFFD490)}});
  Sun(cr, sunX, horizon - 34, 26, C(0xFFF4CC), C(0xFFA860), 560, 0.85);
  CloudStyle cs;
  cs.y0 = 40;
  cs.y1 = 360;
  cs.scale = 60;
  cs.stretch = 6;
  cs.cover = 0.5f;
  cs.soft = 0.1f;
  cs.lit = C(0xFFB088);
  cs.shade = C(0x5A3466);
  cs.lightX = 0;
  cs.lightY = 1;
  cs.seed = s + 1;
  Clouds(cr, cs);
  // Far shore: hills and a line of trees.
  RidgePath(cr, horizon - 6, 50, 0.004, s + 2, horizon + 1);
  FillWith(cr, Linear(0, horizon - 60, 0, horizon, {{0, C(0x5A3E6A)}, {1, C(0x3E2C52)}}));
  for (double x = -10; x < kW + 10; x += rnd.Uniform(5, 12)) {
    double base = RidgeY(x, horizon - 6, 50, 0.004, s + 2) + 8;
    // The clamp stops any tree foot from sinking below the waterline, where it would stick out
    // into the reflection.
    if (base > horizon) base = horizon;
    Conifer(cr, rnd, x, base, rnd.Uniform(14, 34), rnd.Uniform(8, 14), C(0x35264A), C(0x6A4A6A), 1);
  }
  // The water mirrors the sky.
  cairo_rectangle(cr, 0, horizon, kW, kH - horizon);
  FillWith(cr, Linear(0, horizon, 0, kH,
                      {{0, C(0xF0B080)}, {0.12, C(0xC86A70)}, {0.4, C(0x6A4478)}, {0.75, C(0x2E2650)}, {1, C(0x181634)}}));
  // The shore's reflection.
  cairo_save(cr);
  // The translation of 2*horizon followed by a y flip maps y to 2*horizon-y, which mirrors the
  // shore about the horizon, e.g. a ridge point at y 400 lands at 440.
  cairo_translate(cr, 0, 2 * horizon);
  cairo_scale(cr, 1, -1);
  RidgePath(cr, horizon - 6, 50, 0.004, s + 2, horizon);
  // Cairo stores a path in device space as it is built, so the mirrored outline survives the
  // restore. The fill below then uses the untransformed state.
  cairo_restore(cr);
  SetCol(cr, C(0x2A2040), 0.55);
  cairo_fill(cr);
  // Ripples and the sun's glitter path.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 500; ++i) {
    // Raising a uniform draw to the power 1.6 bunches ripples toward the horizon. A draw of 0.5
    // becomes about 0.33, so half the ripples fall in the top third of the water.
    double y = horizon + 2 + std::pow(rnd.Uniform(), 1.6) * (kH - horizon);
    double depth = (y - horizon) / (kH - horizon);
    double x = rnd.Uniform(-20, kW + 20), len = 8 + depth * rnd.Uniform(20, 70);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + len, y);
    // depth runs from about 0 at the horizon to 1 at the bottom. Line width therefore grows from
    // 0.8 to 3.0 and length from 8 up to 78, which foreshortens the far ripples.
    cairo_set_line_width(cr, 0.8 + depth * 2.2);
    SetCol(cr, rnd.Uniform() < 0.5 ? C(0xF8B888) : C(0x3A2A58), 0.25 + 0.2 * rnd.Uniform());
    cairo_stroke(cr);
  }
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  for (int i = 0; i < 260; ++i) {
    double y = horizon + 3 + std::pow(rnd.Uniform(), 1.3) * (kH - horizon - 40);
    double depth = (y - horizon) / (kH - horizon);
    double spread = 20 + depth * 200;
    // Multiplying two uniform draws concentrates the sparkles near sunX. The spread widens with
    // depth, from 20 px at the horizon to 120 px at depth 0.5.
    double x = sunX + rnd.Uniform(-1, 1) * rnd.Uniform() * spread, len = 4 + depth * rnd.Uniform(10, 40);
    cairo_move_to(cr, x - len / 2, y);
    cairo_line_to(cr, x + len / 2, y);
    cairo_set_line_width(cr, 1 + depth * 2);
    // The alpha fades from 0.5 at the horizon to 0.2 at full depth, so the glitter is brightest
    // just under the sun.
    SetCol(cr, C(0xFFD898), 0.5 * (1 - depth * 0.6));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  Mist(cr, horizon - 30, horizon + 40, C(0xF8B8A0), 0.35, 40, s + 3);
  // Lily pads in front.
  for (int i = 0; i < 26; ++i) {
    // Even indices go to the left group (150..380) and odd ones to the right (640..880), keeping
    // the middle clear for the glitter path.
    bool left = i % 2 == 0;
    double x = left ? rnd.Uniform(150, 380) : rnd.Uniform(640, 880), y = rnd.Uniform(640, 740);
    // The radius grows with y as a depth cue: y 640 gives 10.8 and y 740 gives 24.8.
    double r = 8 + (y - 620) * 0.14;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The vertical scale squashes the circle into a flat ellipse, so the pad appears to lie on the
    // water. The arc omits 0.7 rad around angle cut, and starting at the centre turns that gap
    // into the pad's notch.
    cairo_scale(cr, 1, 0.35);
    double cut = rnd.Uniform(0, 2 * kPi);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, r, cut + 0.35, cut + 2 * kPi - 0.35);
    cairo_close_path(cr);
    cairo_restore(cr);
    FillWith(cr, Linear(x, y - r * 0.3, x, y + r * 0.3, {{0, C(0x5A7A4A)}, {1, C(0x24382A)}}));
    if (rnd.Uniform() < 0.3) {
      for (int k = 0; k < 6; ++k) {
        // k from 0 to 5 gives angles from pi to 2pi, where sin is at most 0. All six petals
        // therefore fan upward from just above the pad's centre.
        double a = kPi + k * kPi / 5;
        cairo_move_to(cr, x, y - 2);
        cairo_line_to(cr, x + std::cos(a) * r * 0.45 - 2, y - 2 + std::sin(a) * r * 0.5);
        cairo_line_to(cr, x + std::cos(a) * r * 0.45 + 2, y - 2 + std::sin(a) * r * 0.5);
        cairo_close_path(cr);
        // Even petals stay pink and odd ones mix halfway to white, alternating the petal shades.
        SetCol(cr, Lerp(C(0xF8C8D8), C(0xFFFFFF), float(k % 2) * 0.5f));
        cairo_fill(cr);
      }
    }
  }
  // Banks with reeds and cattails, dark against the glow, rimmed with light.
  const Col reedDark = C(0x1C1626), rim = C(0xE89060);
  cairo_move_to(cr, 0, 560);
  cairo_curve_to(cr, 120, 590, 220, 680, 330, kH);
  cairo_line_to(cr, 0, kH);
  cairo_close_path(cr);
  SetCol(cr, C(0x1A1422));
  cairo_fill(cr);
  cairo_move_to(cr, kW, 540);
  cairo_curve_to(cr, 900, 580, 800, 690, 700, kH);
  cairo_line_to(cr, kW, kH);
  cairo_close_path(cr);
  SetCol(cr, C(0x1A1422));
  cairo_fill(cr);
  for (int i = 0; i < 70; ++i) {
    // Raising the draw to the power 1.3 crowds reeds toward the left edge. The factor (1 - x/500)
    // shortens them with distance from it, e.g. a reed at x 300 keeps 40% of its drawn height.
    double x = std::pow(rnd.Uniform(), 1.3) * 300, base = kH + 5;
    Reed(cr, rnd, x, base, rnd.Uniform(150, 430) * (1 - x / 500), rnd.Uniform(-10, 40), reedDark, rim, rnd.Uniform() < 0.35);
    // The right bank mirrors the left by measuring from kW. Its lean range (-40..10) is the
    // negation of the left bank's (-10..40), so both sides bend in opposite directions.
    double xr = kW - std::pow(rnd.Uniform(), 1.3) * 300;
    Reed(cr, rnd, xr, base, rnd.Uniform(150, 430) * (1 - (kW - xr) / 500), rnd.Uniform(-40, 10), reedDark, rim,
         rnd.Uniform() < 0.35);
  }
  Birds(cr, rnd, 7, 200, 120, 460, 230, C(0x2A1A38));
  Motes(cr, rnd, 22, 60, 480, 960, 720, C(0xFFD080), 0.8, 1.8, 0.55);
}

// 4: misty mountains in the morning ----------------------------------------
void PaintMountains(cairo_t* cr, uint64_t seed) {
  Random rnd(seed * 101 + 4);
  const uint32_t s = uint32_t(seed * 1000 + 400);
  FillSky(cr, 0, 420, {{0, C(0x4E76B0)}, {0.45, C(0x98B4D8)}, {0.8, C(0xDCE4EC)}, {1, C(0xF2F0EA)}});
  // The sun sits left of centre, and the clouds and every conifer and crag in this chapter are lit
  // from the left (negative light values), which keeps the shading consistent.
  Sun(cr, 230, 120, 24, C(0xFFFCF0), C(0xFFF2D0), 420, 0.5);
  CloudStyle cs;
  cs.y0 = 20;
  cs.y1 = 240;
  cs.scale = 110;
  cs.stretch = 3;
  cs.cover = 0.35f;
  cs.lit = C(0xFFFFFF);
  cs.shade = C(0xA8B8D4);
  cs.lightX = -0.8f;
  cs.lightY = -0.5f;
  cs.alpha = 0.85;
  cs.seed = s + 1;
  Clouds(cr, cs);
  MountainStyle far;
  far.base = 360;
  far.amp = 230;
  far.freq = 0.0026;
  far.bottom = 470;
  far.seed = s + 2;
  far.rockDark = C(0x6A7A9C);
  far.rockLit = C(0xB8C4D8);
  far.snowShade = C(0xAFC0DC);
  far.snowLit = C(0xFFFFFF);
  far.snowline = 250;
  far.haze = C(0xC8D4E4);
  far.hazeTop = 0.25f;
  far.hazeBottom = 0.75f;
  Mountains(cr, far);
  Mist(cr, 330, 450, C(0xF2F4F6), 0.7, 50, s + 3);
  // The copy inherits all of far's fields, including snowShade and snowLit. Only the reassigned
  // fields differ for this nearer, darker range.
  MountainStyle midM = far;
  midM.base = 430;
  midM.amp = 170;
  midM.freq = 0.0034;
  midM.bottom = 560;
  midM.seed = s + 4;
  midM.rockDark = C(0x44506E);
  midM.rockLit = C(0x8A98B0);
  midM.snowline = 300;
  midM.haze = C(0xA8B8CC);
  midM.hazeTop = 0.1f;
  midM.hazeBottom = 0.7f;
  Mountains(cr, midM);
  Mist(cr, 420, 540, C(0xEEF2F4), 0.75, 45, s + 5);
  // A forested ridge with pines along it.
  HillStyle ridge;
  ridge.base = 540;
  ridge.amp = 90;
  ridge.freq = 0.0035;
  ridge.seed = s + 6;
  ridge.a = C(0x3A5A56);
  ridge.b = C(0x5E7E6E);
  ridge.crest = C(0xD8E8E0);
  ridge.crestA = 0.35;
  ridge.foot = C(0xE0E8EC);
  ridge.footA = 0.5;
  Hill(cr, ridge);
  for (double x = -10; x < kW + 10; x += rnd.Uniform(7, 16)) {
    double base = RidgeY(x, ridge.base, ridge.amp, ridge.freq, ridge.seed) + rnd.Uniform(6, 26);
    Conifer(cr, rnd, x, base, rnd.Uniform(22, 44), rnd.Uniform(12, 18), C(0x2E4A48), C(0x6A8A80), -1);
  }
  HillStyle valley;
  valley.base = 640;
  valley.amp = 50;
  valley.freq = 0.003;
  valley.seed = s + 11;
  valley.a = C(0x4E7A48);
  valley.b = C(0x8AAA66);
  valley.texScale = 40;
  valley.crest = C(0xE8F0C8);
  valley.crestA = 0.5;
  valley.foot = C(0x2E4A2E);
  valley.footA = 0.4;
  Hill(cr, valley);
  // Valley pines stay between x 150 and 880, where the foreground crags leave the valley visible.
  for (double x = 150; x < 880; x += rnd.Uniform(14, 40)) {
    double base = RidgeY(x, valley.base, valley.amp, valley.freq, valley.seed) + rnd.Uniform(8, 40);
    Conifer(cr, rnd, x, base, rnd.Uniform(26, 50), rnd.Uniform(12, 20), C(0x2A4A3A), C(0x6A9A78), -1);
  }
  Mist(cr, 560, 650, C(0xF2F4F6), 0.55, 40, s + 7);
  // Foreground crags with pines on both sides and a ledge along the bottom.
  const Col rockDark = C(0x3A3A46), rockLit = C(0xC8BCA8);
  // Captureless lambda that traces the left crag's silhouette. The final points run to y kH+60 and
  // x -60, so the closed shape extends past the canvas edges and its fill has no visible bottom
  // border.
  auto leftCrag = [](cairo_t* c) {
    const double pts[][2] = {{-60, 170}, {20, 176}, {52, 196}, {70, 190}, {96, 236}, {90, 262}, {128, 300},
                             {120, 350}, {150, 420}, {138, 470}, {170, 540}, {160, 600}, {196, 660},
                             {230, 700}, {250, kH + 60}, {-60, kH + 60}};
    cairo_move_to(c, pts[0][0], pts[0][1]);
    // The loop also revisits pts[0], which only adds a zero-length segment before the path is
    // closed.
    for (const auto& p : pts) cairo_line_to(c, p[0], p[1]);
    cairo_close_path(c);
  };
  auto rightCrag = [](cairo_t* c) {
    const double pts[][2] = {{kW + 60, 232}, {1000, 236}, {972, 258}, {950, 252}, {930, 300}, {938, 330},
                             {900, 372}, {908, 430}, {876, 490}, {888, 550}, {856, 610}, {830, 680},
                             {800, 720}, {790, kH + 60}, {kW + 60, kH + 60}};
    cairo_move_to(c, pts[0][0], pts[0][1]);
    for (const auto& p : pts) cairo_line_to(c, p[0], p[1]);
    cairo_close_path(c);
  };
  auto ledge = [](cairo_t* c) {
    cairo_move_to(c, -60, 720);
    cairo_curve_to(c, 200, 690, 360, 712, 512, 706);
    cairo_curve_to(c, 700, 700, 860, 690, kW + 60, 712);
    cairo_line_to(c, kW + 60, kH + 60);
    cairo_line_to(c, -60, kH + 60);
    cairo_close_path(c);
  };
  // The ledge is drawn first, then the grass along its top, then the two crags over both, so the
  // crags overlap the ledge's ends.
  Crag(cr, rnd, ledge, s + 10, rockDark, rockLit, -1, 0, 690, kW, kH);
  Grass(cr, rnd, 0, kW, 716, 20, 220, C(0x3A4A2A), C(0xA8B878));
  Crag(cr, rnd, leftCrag, s + 8, rockDark, rockLit, -1, 0, 180, 200, kH);
  Crag(cr, rnd, rightCrag, s + 9, rockDark, rockLit, -1, 830, 240, kW, kH);
  const Col pine = C(0x1E3A2A), pineLit = C(0x5A8A5A);
  // These pine bases sit on the left crag's upper points, near (20,176), (52,196) and (96,236).
  // The right-hand trio sits near (1000,236), so the trees appear rooted on the rock.
  Conifer(cr, rnd, 60, 200, 190, 80, pine, pineLit, -1);
  Conifer(cr, rnd, 14, 190, 240, 100, pine, pineLit, -1);
  Conifer(cr, rnd, 104, 256, 140, 60, pine, pineLit, -1);
  Conifer(cr, rnd, 985, 250, 220, 90, pine, pineLit, -1);
  Conifer(cr, rnd, 945, 270, 150, 62, pine, pineLit, -1);
  Conifer(cr, rnd, 1020, 248, 260, 100, pine, pineLit, -1);
  Birds(cr, rnd, 3, 600, 160, 780, 220, C(0x3A4058));
}

// 6: the woods under the moon --------------------------------------------------
void PaintNightWoods(cairo_t* cr, uint64_t seed) {
  Random rnd(seed * 101 + 6);
  const uint32_t s = uint32_t(seed * 1000 + 600);
  const double lightX = 1;
  FillSky(cr, 0, 520, {{0, C(0x080C26)}, {0.5, C(0x1C2A58)}, {1, C(0x44588E)}});
  Stars(cr, rnd, 340, 430, 0.95);
  Moon(cr, 700, 150, 46, s + 1);
  CloudStyle cs;
  cs.y0 = 150;
  cs.y1 = 330;
  cs.scale = 70;
  cs.stretch = 5;
  cs.cover = 0.3f;
  cs.lit = C(0x9AAAD8);
  cs.shade = C(0x2A3058);
  cs.lightX = 0.5f;
  cs.lightY = -0.8f;
  cs.alpha = 0.7;
  cs.seed = s + 2;
  Clouds(cr, cs);
  // Layers of pines, the far ones pale in the mist.
  RidgePath(cr, 450, 50, 0.004, s + 3);
  SetCol(cr, C(0x2E3C6A));
  cairo_fill(cr);
  for (double x = -10; x < kW + 10; x += rnd.Uniform(6, 14)) {
    double base = RidgeY(x, 450, 50, 0.004, s + 3) + 10;
    Conifer(cr, rnd, x, base, rnd.Uniform(30, 70), rnd.Uniform(14, 24), C(0x2E3C6A), C(0x5A6EA8), lightX);
  }
  Mist(cr, 400, 520, C(0x8898C8), 0.5, 60, s + 4);
  RidgePath(cr, 520, 40, 0.005, s + 5);
  SetCol(cr, C(0x18203E));
  cairo_fill(cr);
  for (double x = -10; x < kW + 10; x += rnd.Uniform(14, 30)) {
    double base = RidgeY(x, 520, 40, 0.005, s + 5) + 14;
    Conifer(cr, rnd, x, base, rnd.Uniform(70, 140), rnd.Uniform(30, 50), C(0x18203E), C(0x4A5E9A), lightX);
  }
  Mist(cr, 500, 600, C(0x6A7AAA), 0.4, 50, s + 6);
  // The clearing and its moonlit path.
  HillStyle ground;
  ground.base = 600;
  ground.amp = 30;
  ground.freq = 0.003;
  ground.seed = s + 7;
  ground.a = C(0x142038);
  ground.b = C(0x2E4262);
  ground.crest = C(0xA0B0E0);
  ground.crestA = 0.6;
  ground.foot = C(0x05080F);
  ground.footA = 0.6;
  Hill(cr, ground);
  cairo_move_to(cr, 420, kH);
  cairo_curve_to(cr, 500, 700, 640, 650, 600, 598);
  cairo_line_to(cr, 630, 598);
  cairo_curve_to(cr, 700, 650, 660, 700, 700, kH);
  cairo_close_path(cr);
  // The path's alpha fades from 0.45 at its 30 px wide top by the treeline to 0.3 at the bottom
  // edge.
  FillWith(cr, Linear(0, 598, 0, kH, {{0, C(0xB0C0F0), 0.45}, {1, C(0x7A8ABA), 0.3}}));
  // Big dark trunks and hanging boughs framing the night.
  Trunk(cr, rnd, 60, kH + 10, -10, 110, C(0x121830), C(0x7A90D0), lightX);
  Trunk(cr, rnd, 200, kH, -10, 46, C(0x141C34), C(0x7A90D0), lightX);
  Trunk(cr, rnd, 960, kH + 10, -10, 120, C(0x121830), C(0x8AA0E0), lightX);
  const TreeColours bough{C(0x0A0C18), C(0x2A3660), C(0x070A16), C(0x121A32), C(0x2E4070)};
  for (int i = 0; i < 4; ++i) {
    Bush(cr, rnd, rnd.Uniform(-60, 240), rnd.Uniform(30, 120), rnd.Uniform(200, 300), rnd.Uniform(120, 180), bough, lightX);
    Bush(cr, rnd, rnd.Uniform(820, 1080), rnd.Uniform(30, 120), rnd.Uniform(200, 300), rnd.Uniform(120, 180), bough, lightX);
  }
  // Ferns, glowing mushrooms and fireflies.
  for (int i = 0; i < 6; ++i) {
    Fern(cr, rnd, rnd.Uniform(0, 260), rnd.Uniform(730, 770), rnd.Uniform(90, 140), rnd.Uniform(-2.6, -1.9), C(0x081020),
         C(0x2A3E66));
    Fern(cr, rnd, rnd.Uniform(770, kW), rnd.Uniform(730, 770), rnd.Uniform(90, 140), rnd.Uniform(-1.3, -0.5), C(0x081020),
         C(0x2A3E66));
  }
  // Moonbeams slanting down into the clearing, stones along the path.
  Rays(cr, rnd, 700, 150, kPi * 0.62, 0.16, 9, 700, C(0xA8B8F0), 0.12);
  for (int i = 0; i < 9; ++i) {
    // t runs from 0 to 1 as the stones recede. x curves with t² and alternates +70 and -10, an
    // offset that shrinks with t, to line both path edges. For example, i=4 gives t=0.5, x 470.5,
    // y kH-75 and size 16×7.
    double t = i / 8.0, px = 440 + t * t * 150 + (i % 2 ? 70 : -10) * (1 - t * 0.6), py = kH - t * 150;
    Rock(cr, rnd, px, py, 22 - t * 12, 9 - t * 4, C(0x1A2238), C(0x7A8AC0), 1);
  }
  Mushroom(cr, 130, 742, 30, C(0x40C8E8), true);
  Mushroom(cr, 160, 752, 20, C(0x60D8F0), true);
  Mushroom(cr, 102, 756, 16, C(0xA070F0), true);
  Mushroom(cr, 880, 744, 28, C(0x40C8E8), true);
  Mushroom(cr, 910, 754, 18, C(0xA070F0), true);
  Grass(cr, rnd, 0, kW, kH + 2, 26, 180, C(0x060A14), C(0x25365A));
  // Moonlight lifts the deepest shadows a little.
  Overlay(cr, CAIRO_OPERATOR_SCREEN, Linear(0, 0, 0, kH, {{0, C(0x1A2248), 0.6}, {1, C(0x182040), 0.8}}));
  Motes(cr, rnd, 90, 0, 280, kW, 760, C(0xD8F070), 1.4, 3.0, 0.9);
  Overlay(cr, CAIRO_OPERATOR_SOFT_LIGHT, Radial(700, 150, 900, {{0, C(0xC0D0FF), 0.45}, {1, C(0x000010), 0.35}}));
}

// 7: the snowy road up to the castle ---------------------------------------
void PaintSnow(cairo_t* cr, uint64_t seed) {
  Random rnd(seed * 101 + 7);
  const uint32_t s = uint32_t(seed * 1000 + 700);
  // The light comes from the left to match the low sun at x 250. Clouds, mountains and conifers
  // all use negative light values.
  const double lightX = -1;
  FillSky(cr, 0, 430, {{0, C(0x4A5C8E)}, {0.45, C(0x98A6CC)}, {0.8, C(0xE2D6DC)}, {1, C(0xF8E4C8)}});
  Sun(cr, 250, 300, 26, C(0xFFF2D8), C(0xFFD0A0), 420, 0.55);
  CloudStyle cs;
  cs.y0 = 0;
  cs.y1 = 260;
  cs.scale = 120;
  cs.stretch = 2.5f;
  cs.cover = 0.6f;
  cs.lit = C(0xF8EEF0);
  cs.shade = C(0x8A90B4);
  cs.lightX = -0.7f;
  cs.lightY = 0.4f;
  cs.alpha = 0.9;
  cs.seed = s + 1;
  Clouds(cr, cs);
  MountainStyle far;
  far.base = 350;
  far.amp = 150;
  far.freq = 0.003;
  far.bottom = 460;
  far.seed = s + 2;
  far.rockDark = C(0x7A84A8);
  far.rockLit = C(0xC8CCE0);
  far.snowShade = C(0xB8C2E0);
  far.snowLit = C(0xFFFAF4);
  far.snowline = 420;
  far.haze = C(0xD8D8E8);
  far.hazeTop = 0.3f;
  far.hazeBottom = 0.7f;
  far.lightX = -1;
  Mountains(cr, far);
  // The castle on its snowy hill, windows already lit.
  HillStyle castleHill;
  castleHill.base = 430;
  castleHill.amp = 70;
  castleHill.freq = 0.0022;
  castleHill.seed = s + 3;
  castleHill.a = C(0xC8D2EA);
  castleHill.b = C(0xF4F6FF);
  castleHill.crest = C(0xFFF0DC);
  castleHill.crestA = 0.7;
  castleHill.foot = C(0x8A98C0);
  castleHill.footA = 0.4;
  Hill(cr, castleHill);
  const double cx = 600;
  // The +26 sinks the castle's base into the hill below the crest at x 600. cBase is reused below
  // to bring the road's top and the lantern line up to the castle.
  double cBase = RidgeY(cx, castleHill.base, castleHill.amp, castleHill.freq, castleHill.seed) + 26;
  Castle(cr, cx, cBase, 0.62,
         {C(0xC6C8DA), C(0x7C82A6), C(0x4E5E96), C(0x2E3A6A), C(0x3A3A50), 0.9});
  // Snow on the battlements.
  Mist(cr, 380, 480, C(0xF0F0F8), 0.5, 50, s + 4);
  // The copy keeps castleHill's snow colours and changes only the shape, the seed and the foot
  // colour.
  HillStyle mid = castleHill;
  mid.base = 540;
  mid.amp = 80;
  mid.freq = 0.0028;
  mid.seed = s + 5;
  mid.foot = C(0x7888B8);
  Hill(cr, mid);
  for (double x = -10; x < kW + 10; x += rnd.Uniform(12, 30)) {
    // Between x 380 and 700, 70% of trees are skipped to keep the view to the castle and road
    // mostly open. A skipped tree still advances x by the loop's random step.
    if (x > 380 && x < 700 && rnd.Uniform() < 0.7) continue;
    double base = RidgeY(x, mid.base, mid.amp, mid.freq, mid.seed) + rnd.Uniform(10, 40);
    Conifer(cr, rnd, x, base, rnd.Uniform(30, 60), rnd.Uniform(16, 24), C(0x2A4A4A), C(0x5A7A80), lightX, true);
  }
  // The road with its lanterns.
  cairo_move_to(cr, 420, kH);
  cairo_curve_to(cr, 480, 680, 660, 620, 610, cBase + 40);
  // The road narrows to a 10 px top at (602..612, cBase) at the castle's foot. It then widens back
  // down to x 720 at the bottom edge.
  cairo_curve_to(cr, 600, cBase + 20, 600, cBase + 6, 602, cBase);
  cairo_line_to(cr, 612, cBase);
  cairo_curve_to(cr, 618, cBase + 20, 640, cBase + 40, 650, cBase + 80);
  cairo_curve_to(cr, 720, 640, 680, 700, 720, kH);
  cairo_close_path(cr);
  FillWith(cr, Linear(0, cBase, 0, kH, {{0, C(0xB8B0C0)}, {1, C(0xD8CCD0)}}));
  // Drifts at the sides; the road runs between them.
  for (int side = -1; side <= 1; side += 2) {
    // side -1 builds the left drift from edge 0 to inner 440, and side +1 builds the right drift
    // from kW to 690. The control points are multiplied by side, so each drift bulges inward
    // toward the road.
    double edge = side < 0 ? 0 : kW, inner = side < 0 ? 440 : 690;
    cairo_move_to(cr, edge, 620);
    cairo_curve_to(cr, edge - side * 160, 600, inner + side * 80, 660, inner, kH);
    cairo_line_to(cr, edge, kH);
    cairo_close_path(cr);
    FillWith(cr, Linear(0, 600, 0, kH, {{0, C(0xFFF6EE)}, {0.3, C(0xE6ECF8)}, {1, C(0x9AA8D0)}}));
  }
  for (double t : {0.15, 0.35, 0.58, 0.8}) {
    // x follows the road's curve, and y climbs from kH toward cBase+60 as t goes to 1. For t 0.35,
    // x is about 525.7, and sz 0.92 shrinks the post and lamp for distance.
    double x = 470 + t * 180 - t * t * 60, y = kH - t * (kH - cBase - 60);
    double sz = 1.2 - t * 0.8;
    cairo_rectangle(cr, x - 2 * sz, y - 60 * sz, 4 * sz, 60 * sz);
    SetCol(cr, C(0x2A2430));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    // The glow is drawn before the lamp rectangle, so the lamp sits solid on its own halo. The
    // rectangle spans y-74*sz to y-58*sz, covering the post's top.
    GlowDot(cr, x, y - 64 * sz, 40 * sz, C(0xFFB050), 0.6);
    cairo_restore(cr);
    RoundedRect(cr, x - 6 * sz, y - 74 * sz, 12 * sz, 16 * sz, 3 * sz);
    SetCol(cr, C(0xFFE0A0));
    cairo_fill(cr);
  }
  const Col pine = C(0x1E3A3A), pineLit = C(0x4A6A70);
  Conifer(cr, rnd, 70, 780, 520, 200, pine, pineLit, lightX, true);
  Conifer(cr, rnd, 200, 770, 320, 130, pine, pineLit, lightX, true);
  Conifer(cr, rnd, 960, 780, 560, 210, pine, pineLit, lightX, true);
  Conifer(cr, rnd, 840, 770, 300, 120, pine, pineLit, lightX, true);
  Snowfall(cr, rnd, 650, 0.85);
  // The soft-light radial is centred on the sun at (250,300), so the warm light comes from the
  // same spot as the sun and the scene's lighting.
  Overlay(cr, CAIRO_OPERATOR_SOFT_LIGHT, Radial(250, 300, 1000, {{0, C(0xFFE0C0), 0.5}, {1, C(0x203058), 0.4}}));
}

}  // namespace assetgen::scenery
