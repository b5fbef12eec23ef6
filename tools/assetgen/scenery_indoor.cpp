// The chapters under a roof: the crystal caves with their old ruins and the
// great hall of the castle.
#include <algorithm>
#include <cmath>

#include "scenery_elements.h"
#include "scenery_scenes.h"

namespace assetgen::scenery {

namespace {
constexpr double kPi = 3.14159265358979323846;

// A wavy edge from (x0, y0) to (x1, y1) with a little noise across it.
void WavyTo(cairo_t* cr, double x0, double y0, double x1, double y1, double amp, uint32_t seed) {
  // Traces the path on from the current point, which the caller must already have set to (x0, y0),
  // because the loop starts at t = 1/40. The two ends must differ, since the normal is divided by
  // the chord's length. The edge is made of 40 straight steps.
  const int n = 40;
  // (-dy, dx) is the chord turned a quarter turn. For the left wall's upper edge, (200, -80) to
  // (120, 380), it is (-460, -80), of length about 466.9. That normalises to about (-0.985,
  // -0.171), so the noise pushes the wall sideways.
  double nx = -(y1 - y0), ny = x1 - x0, len = std::sqrt(nx * nx + ny * ny);
  nx /= len;
  ny /= len;
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n;
    // The noise is centred on 0.5 and scaled by amp. It is then tapered by sin(pi t), which is
    // zero at both ends and full at the middle. This makes the edge land exactly on (x1, y1), so
    // consecutive WavyTo calls join without a step.
    double off = (Fbm(float(t * 5), 0.5f, seed, 3) - 0.5) * 2 * amp * std::sin(kPi * t);
    cairo_line_to(cr, x0 + (x1 - x0) * t + nx * off, y0 + (y1 - y0) * t + ny * off);
  }
}
}  // namespace

// 5: ruins in the crystal caves -------------------------------------------
void PaintCaves(cairo_t* cr, uint64_t seed) {
  // rnd is drawn from in call order throughout the scene. Moving or adding any call that uses it
  // changes every random value after it. s is a separate 32-bit base for the noise seeds, offset
  // per element.
  Random rnd(seed * 101 + 5);
  const uint32_t s = uint32_t(seed * 1000 + 500);
  cairo_rectangle(cr, 0, 0, kW, kH);
  FillWith(cr, Linear(0, 0, 0, kH, {{0, C(0x0C0A1C)}, {0.45, C(0x1C2A48)}, {0.7, C(0x1A2038)}, {1, C(0x0E0A1A)}}));
  cairo_save(cr);
  // Screen blending only brightens, so the glow lifts the gradient without covering it.
  // save/restore keeps the operator from leaking into later fills.
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  GlowDot(cr, 520, 340, 560, C(0x2E9AA8), 0.5);
  cairo_restore(cr);
  // Far back: a colonnade of the old kingdom, pale in the glow.
  const Col farStone = C(0x5A8090);
  // Nine columns stand 86 px apart, from x = 170 to 858. Each is lit from the side facing the
  // middle at 512. Columns 2 and 6 are broken, with a random top between 330 and 390 instead of
  // 300.
  for (int i = 0; i < 9; ++i) {
    double x = 170 + i * 86;
    double lightX = x < 512 ? 1 : -1;
    bool broken = (i == 2 || i == 6);
    Column(cr, rnd, x, broken ? 330 + rnd.Uniform(0, 60) : 300, 530, 26, farStone, lightX, broken);
    // Each arc spans from this column to the next, centred 43 px to the right with radius 43. From
    // pi to 2pi it bulges upward. Arcs are skipped after the last column and wherever either end
    // is broken: i = 1 and 5 lead into the broken 2 and 6. That leaves arches only from columns 0,
    // 3, 4 and 7.
    if (i < 8 && !broken && i != 1 && i != 5) {
      cairo_arc(cr, x + 43, 300, 43, kPi, 2 * kPi);
      cairo_set_line_width(cr, 14);
      SetCol(cr, Lerp(farStone, C(0x1C2A48), 0.25f));
      cairo_stroke(cr);
    }
  }
  cairo_rectangle(cr, 140, 520, 740, 14);
  SetCol(cr, Lerp(farStone, C(0x1C2A48), 0.3f));
  cairo_fill(cr);
  Mist(cr, 300, 600, C(0x4AA8B4), 0.45, 50, s + 1);
  // A shaft of daylight from a crack in the roof.
  Rays(cr, rnd, 560, -80, kPi * 0.53, 0.09, 12, 900, C(0xB8F4F0), 0.4);
  // Cave floor.
  auto floor = [&](cairo_t* c) {
    // The outline overshoots the picture by 80 px on three sides, so neither the wavy edge nor
    // InnerRim's stroke shows at the border. The same lambda is handed to both Crag and InnerRim,
    // so it must trace the same shape on each call.
    cairo_move_to(c, -80, 600);
    WavyTo(c, -80, 600, kW + 80, 590, 30, s + 2);
    cairo_line_to(c, kW + 80, kH + 80);
    cairo_line_to(c, -80, kH + 80);
    cairo_close_path(c);
  };
  // The light value 0 gives the floor no side lighting, unlike the walls at 1 and -1. The last
  // four numbers bound the outline from y = 580 down.
  Crag(cr, rnd, floor, s + 3, C(0x1A1630), C(0x5A5088), 0, 0, 580, kW, kH);
  InnerRim(cr, floor, C(0x60D0D8), 0.45);
  // Walls and ceiling with stalactites.
  auto left = [&](cairo_t* c) {
    cairo_move_to(c, -80, -80);
    cairo_line_to(c, 200, -80);
    // The wall's inner edge is two wavy spans meeting at (120, 380). Because sin(pi t) pins each
    // span's ends, the bend stays exactly at that point.
    WavyTo(c, 200, -80, 120, 380, 50, s + 4);
    WavyTo(c, 120, 380, 60, kH + 80, 40, s + 5);
    cairo_line_to(c, -80, kH + 80);
    cairo_close_path(c);
  };
  auto right = [&](cairo_t* c) {
    cairo_move_to(c, kW + 80, -80);
    cairo_line_to(c, 820, -80);
    WavyTo(c, 820, -80, 910, 360, 50, s + 6);
    WavyTo(c, 910, 360, 970, kH + 80, 40, s + 7);
    cairo_line_to(c, kW + 80, kH + 80);
    cairo_close_path(c);
  };
  auto ceiling = [&](cairo_t* c) {
    cairo_move_to(c, -80, -80);
    cairo_line_to(c, -80, 60);
    double x = -80;
    // The ceiling has its own generator, reseeded inside the lambda. This is needed because Crag
    // and InnerRim each call the lambda. Drawing from rnd instead would give the two calls
    // different teeth, and the rim would not follow the crag.
    Random r2(seed * 13 + 5);
    while (x < kW) {
      // Depth is scaled by 0.4 + 0.6 * |x - 512| / 512, so stalactites are shortest over the
      // middle. For example, a draw of 100 gives 40 px at x = 512 and 100 px at x = 0.
      double w = r2.Uniform(26, 70), depth = r2.Uniform(20, 110) * (0.4 + 0.6 * std::fabs(x - 512) / 512);
      double y = 50 + r2.Uniform(-15, 15);
      cairo_line_to(c, x, y);
      cairo_line_to(c, x + w * 0.5, y + depth);
      cairo_line_to(c, x + w, y);
      // Teeth are separated by gaps of 0 to 40 px. The loop stops once x reaches kW, so the last
      // tooth may reach past the right edge; the closing lines cover that.
      x += w + r2.Uniform(0, 40);
    }
    cairo_line_to(c, kW + 80, 60);
    cairo_line_to(c, kW + 80, -80);
    cairo_close_path(c);
  };
  Crag(cr, rnd, ceiling, s + 8, C(0x0E0C1C), C(0x3E3670), 0, 0, 0, kW, 170);
  InnerRim(cr, ceiling, C(0x58C8D4), 0.4);
  // Ruins in front: a broken column on the left, a whole one on the right,
  // fallen drums on the floor.
  const Col stone = C(0x9A9CB0);
  // The front ruins are painted before the side walls, so the walls drawn later cover the columns'
  // outer parts.
  Column(cr, rnd, 230, 300, 660, 64, stone, 1, true);
  Column(cr, rnd, 800, 150, 650, 60, stone, -1, false);
  // A fallen column lies across the floor, broken at one end.
  {
    const double x0 = 300, x1 = 560, y = 700, r = 30;
    cairo_move_to(cr, x0, y - r);
    cairo_line_to(cr, x1, y - r);
    // Seven jittered points, 14 px in and 10 px out, make the right end look snapped off.
    for (int i = 1; i < 8; ++i) cairo_line_to(cr, x1 + rnd.Uniform(-14, 10), y - r + 2 * r * i / 8);
    cairo_line_to(cr, x1, y + r);
    cairo_line_to(cr, x0, y + r);
    cairo_close_path(cr);
    FillWith(cr, Linear(0, y - r, 0, y + r,
                        {{0, Lerp(stone, C(0xC8F0F0), 0.3f)}, {0.35, stone}, {0.8, Scale(stone, 0.5f)}, {1, Scale(stone, 0.35f)}}));
    cairo_set_line_width(cr, 1.5);
    // Four grooves along the drum are collected into one path and stroked once at 35% opacity.
    // They stop 8 px short of the ragged end.
    for (int i = 1; i < 5; ++i) {
      cairo_move_to(cr, x0, y - r + 2 * r * i / 5);
      cairo_line_to(cr, x1 - 8, y - r + 2 * r * i / 5);
    }
    SetCol(cr, Scale(stone, 0.4f), 0.35);
    cairo_stroke(cr);
    // The end face is an ellipse squeezed to 0.35 of its width. Cairo keeps the path in device
    // space, so restoring before the fill keeps the ellipse shape while the radial gradient uses
    // normal coordinates.
    cairo_save(cr);
    cairo_translate(cr, x0, y);
    cairo_scale(cr, 0.35, 1);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_restore(cr);
    FillWith(cr, Radial(x0, y, r, {{0, Scale(stone, 0.85f)}, {0.85, Scale(stone, 0.75f)}, {1, Scale(stone, 0.5f)}}));
    // Five pieces of rubble lie past the broken end, between x = 560 and 700.
    for (int i = 0; i < 5; ++i)
      Rock(cr, rnd, rnd.Uniform(560, 700), rnd.Uniform(712, 735), rnd.Uniform(20, 44), rnd.Uniform(8, 16),
           Scale(stone, 0.35f), Scale(stone, 0.9f), 1);
  }
  Crag(cr, rnd, left, s + 9, C(0x120E24), C(0x4A3E7A), 1, 0, 0, 240, kH);
  InnerRim(cr, left, C(0x58C8D4), 0.5);
  Crag(cr, rnd, right, s + 10, C(0x120E24), C(0x4A3E7A), -1, 780, 0, kW, kH);
  InnerRim(cr, right, C(0xD080E0), 0.45);
  // Crystals growing from walls, floor and roof.
  const Col teal = C(0x3ED8E0), violet = C(0xA060F0), rose = C(0xF070B8);
  // The floor clusters use small angles. The wall clusters use angles of ±1.2. The two roof
  // clusters sit a half turn from the floor ones, near kPi, so they hang from the roof.
  CrystalCluster(cr, rnd, 70, 750, 150, -0.15, teal, 6);
  CrystalCluster(cr, rnd, 190, 760, 90, 0.25, violet, 5);
  CrystalCluster(cr, rnd, 950, 748, 160, 0.1, rose, 6);
  CrystalCluster(cr, rnd, 840, 762, 90, -0.3, teal, 4);
  CrystalCluster(cr, rnd, 105, 330, 90, 1.2, violet, 4);
  CrystalCluster(cr, rnd, 930, 300, 100, -1.2, teal, 4);
  CrystalCluster(cr, rnd, 300, 40, 80, kPi - 0.2, teal, 4);
  CrystalCluster(cr, rnd, 700, 36, 70, kPi + 0.25, violet, 3);
  CrystalCluster(cr, rnd, 470, 740, 60, 0.1, violet, 3);
  CrystalCluster(cr, rnd, 590, 752, 54, -0.2, teal, 3);
  Motes(cr, rnd, 70, 60, 60, 960, 740, C(0x80F0F0), 0.8, 2.0, 0.7);
  Motes(cr, rnd, 25, 60, 60, 960, 740, C(0xE0A0FF), 0.8, 2.0, 0.6);
}

// 8: the great hall of the castle -----------------------------------------
void PaintHall(cairo_t* cr, uint64_t seed) {
  Random rnd(seed * 101 + 8);
  const uint32_t s = uint32_t(seed * 1000 + 800);
  // The hall is seen in one-point perspective: eye at height 1 above the
  // floor, screen x = 512 + X*k/z, y = horizon + k/z.
  const double vx = 512, horizon = 400, k = 700, backZ = 10;
  auto sx = [&](double X, double z) { return vx + X * k / z; };
  auto sy = [&](double Y, double z) { return horizon + (1 - Y) * k / z; };  // Y = height above floor
  // With backZ = 10 and k = 700, the back wall meets the floor at 400 + 700 / 10 = 470 px.
  const double backFloor = sy(0, backZ);

  // Back wall of dressed stone.
  cairo_rectangle(cr, 0, 0, kW, backFloor + 2);
  FillWith(cr, NoisePattern(C(0x3E3234), C(0x6E5E58), 40, s + 1, 1.5f));
  cairo_set_line_width(cr, 1.2);
  // Courses are 26 px high and counted up from the floor line. Odd rows start their vertical
  // joints at 0 and even rows at 30, with joints every 60 px, so joints alternate in a running
  // bond. All lines are stroked together at the end.
  for (double y = backFloor; y > 0; y -= 26) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, kW, y);
    int row = int((backFloor - y) / 26);
    for (double x = (row % 2) ? 0 : 30; x < kW; x += 60) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y - 26);
    }
  }
  SetCol(cr, C(0x221A1C), 0.35);
  cairo_stroke(cr);
  // The three tall windows and their glow on the wall.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  GlowDot(cr, 512, 230, 420, C(0xFFD8A0), 0.35);
  cairo_restore(cr);
  GothicWindow(cr, rnd, 512, 60, 140, 330, 1.0);
  GothicWindow(cr, rnd, 372, 130, 78, 240, 0.9);
  GothicWindow(cr, rnd, 652, 130, 78, 240, 0.9);
  // The floor: polished tiles in perspective.
  cairo_rectangle(cr, 0, backFloor, kW, kH - backFloor);
  SetCol(cr, C(0x3A2E2C));
  cairo_fill(cr);
  const double tile = 0.5;
  // The rows run from z = 10 toward the viewer in steps of 0.5, the last from 2.0 to 1.5. The row
  // near z = 1.5 reaches about 400 + 700 / 1.5 ≈ 867 px. Along each row, X runs from -7 to 7.
  for (double z = backZ; z > 1.6; z -= tile) {
    double z1 = z - tile;
    for (int i = -14; i < 14; ++i) {
      double X0 = i * tile, X1 = X0 + tile;
      cairo_move_to(cr, sx(X0, z), sy(0, z));
      cairo_line_to(cr, sx(X1, z), sy(0, z));
      cairo_line_to(cr, sx(X1, z1), sy(0, z1));
      cairo_line_to(cr, sx(X0, z1), sy(0, z1));
      cairo_close_path(cr);
      // The colour comes from the tile's column i plus its row, lround(z / 0.5); for example, the
      // row at z = 10 is row 20. Their parity gives the checkerboard.
      bool dark = ((i + int(std::lround(z / tile))) & 1) != 0;
      SetCol(cr, dark ? C(0x5A4A44) : C(0x8A7A6A), 1);
      cairo_fill(cr);
    }
  }
  // Reflections of the windows on the polish.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  cairo_rectangle(cr, 0, backFloor, kW, kH - backFloor);
  FillWith(cr, Radial(512, backFloor + 40, 360, {{0, C(0xFFD8A0), 0.3}, {1, C(0xFFD8A0), 0}}));
  cairo_restore(cr);
  // The red carpet to the throne.
  auto carpet = [&](double half) {
    cairo_move_to(cr, sx(-half, backZ), sy(0, backZ));
    cairo_line_to(cr, sx(half, backZ), sy(0, backZ));
    cairo_line_to(cr, sx(half, 1.5), sy(0, 1.5));
    cairo_line_to(cr, sx(-half, 1.5), sy(0, 1.5));
    cairo_close_path(cr);
  };
  carpet(0.62);
  FillWith(cr, GoldPattern(300, 500, 700, 760));
  carpet(0.52);
  FillWith(cr, Linear(0, backFloor, 0, kH, {{0, C(0x6A1018)}, {1, C(0xA81C26)}}));
  // Dais and throne.
  double dW = 1.4, dz = backZ - 0.05;
  // The steps are 0.24, 0.16 and 0.08 units high and 1.4, 1.15 and 0.9 units in half-width. At dz
  // = 9.95, one unit is about 70 px, so the top step is about 17 px tall.
  for (int step = 0; step < 3; ++step) {
    double h = 0.08 * (3 - step), w = dW - step * 0.25;
    cairo_rectangle(cr, sx(-w, dz), sy(h, dz), sx(w, dz) - sx(-w, dz), sy(0, dz) - sy(h, dz));
    FillWith(cr, Linear(0, sy(h, dz), 0, sy(0, dz), {{0, C(0xA89888)}, {1, C(0x5A4A44)}}));
  }
  {
    // The throne stands at the tallest step's height, 0.24. Its height and width are in pixels,
    // not hall units.
    const double tx = 512, tb = sy(0.24, dz), th = 120, tw = 56;
    GothicArchPath(cr, tx, tb - th, tw, th);
    FillWith(cr, GoldPattern(tx - tw / 2, tb - th, tx + tw / 2, tb));
    GothicArchPath(cr, tx, tb - th + 10, tw - 16, th - 26);
    FillWith(cr, Linear(0, tb - th, 0, tb, {{0, C(0x7A1C3A)}, {1, C(0x4A0C20)}}));
    RoundedRect(cr, tx - tw * 0.62, tb - 24, tw * 1.24, 16, 4);
    FillWith(cr, Linear(0, tb - 24, 0, tb - 8, {{0, C(0xC02838)}, {1, C(0x6A1018)}}));
    cairo_rectangle(cr, tx - tw * 0.55, tb - 8, tw * 1.1, 8);
    FillWith(cr, GoldPattern(0, tb - 8, 0, tb));
    // A small crown rests on the seat's back.
    cairo_move_to(cr, tx - 12, tb - th - 4);
    cairo_line_to(cr, tx - 14, tb - th - 20);
    cairo_line_to(cr, tx - 6, tb - th - 12);
    cairo_line_to(cr, tx, tb - th - 24);
    cairo_line_to(cr, tx + 6, tb - th - 12);
    cairo_line_to(cr, tx + 14, tb - th - 20);
    cairo_line_to(cr, tx + 12, tb - th - 4);
    cairo_close_path(cr);
    FillWith(cr, GoldPattern(tx - 14, tb - th - 24, tx + 14, tb - th));
  }
  // Coloured light falling from the windows.
  const Col beams[3] = {C(0x6A9AFF), C(0xFFD070), C(0xFF7A8A)};
  for (int i = 0; i < 3; ++i) {
    // Beam colours are shifted by one, so the centre window casts gold, the left pink and the
    // right blue. The angle starts from pi/2, straight down, and tilts by 0.0016 per pixel from
    // the centre, plus 0.12. For wx = 372, that gives about 1.915 rad.
    double wx = i == 0 ? 512 : (i == 1 ? 372 : 652);
    Rays(cr, rnd, wx, 200, kPi * 0.5 - (wx - 512) * 0.0016 + 0.12, 0.07, 6, 640, beams[(i + 1) % 3], 0.3);
  }
  // Columns down both sides, nearest last, with vaulting between them.
  const double colZ[3] = {8, 5, 3.6};
  const double colX = 2.6;
  const Col stone = C(0x8C8078);
  for (double z : colZ) {
    for (int side = -1; side <= 1; side += 2) {
      // The column width shrinks with distance: 0.36 * 700 / z gives 31.5 px at z = 8 and 70 px at
      // z = 3.6.
      double x = sx(side * colX, z), w = 0.36 * k / z;
      double bottom = sy(0, z);
      // Side wall behind the columns.
      if (z == colZ[0]) {
        const double wallX = colX + 0.3;
        cairo_move_to(cr, sx(side * wallX, backZ), 0);
        cairo_line_to(cr, sx(side * wallX, backZ), sy(0, backZ));
        cairo_line_to(cr, sx(side * wallX, 1.2), sy(0, 1.2));
        cairo_line_to(cr, side < 0 ? -10 : kW + 10, sy(0, 1.2));
        cairo_line_to(cr, side < 0 ? -10 : kW + 10, 0);
        cairo_close_path(cr);
        FillWith(cr, Linear(sx(side * wallX, backZ), 0, side < 0 ? 0 : kW, 0, {{0, C(0x4A3C3A)}, {1, C(0x1E1616)}}));
      }
      // -side lights each column's face toward the middle. Starting the top at -20 runs the shaft
      // off the top of the picture.
      Column(cr, rnd, x, -20, bottom, w, stone, -side, false);
    }
    // Vault rib across the hall.
    cairo_move_to(cr, sx(-colX, z), 0);
    // Both control points lie 0.2 * k / z above the top edge, which puts the curve's midpoint 0.15
    // * k / z above it. At z = 8 that is about 13 px, more than half the 19 px stroke, so mostly
    // the ends near the columns show.
    cairo_curve_to(cr, sx(-colX * 0.6, z), -k / z * 0.2, sx(colX * 0.6, z), -k / z * 0.2, sx(colX, z), 0);
    cairo_set_line_width(cr, 0.22 * k / z);
    SetCol(cr, C(0x2A2020), 0.9);
    cairo_stroke(cr);
  }
  // Banners on the nearest columns and torches with warm light.
  for (int side = -1; side <= 1; side += 2) {
    // Banners hang 0.42 * k / z toward the middle from the z = 5 columns' centres, about 59 px.
    // Each side takes the other side's colours for its farther banner.
    double x = sx(side * colX, 5) - side * 0.42 * k / 5;
    Banner(cr, x, 150, 60, 210, side < 0 ? C(0x5C2B63) : C(0x1E3E7A), C(0xE9BC4C));
    double bx = sx(side * colX, 8) - side * 0.36 * k / 8;
    Banner(cr, bx, 200, 34, 120, side < 0 ? C(0x1E3E7A) : C(0x5C2B63), C(0xE9BC4C));
    // The torches sit on the nearest columns, z = 3.6, about 58 px toward the middle.
    double tx = sx(side * colX, 3.6) - side * 0.3 * k / 3.6, ty = 420;
    cairo_rectangle(cr, tx - 4, ty, 8, 34);
    SetCol(cr, C(0x3A2A20));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    // A wide, faint orange halo and a small, bright core are screened on before the flame is drawn
    // over them.
    GlowDot(cr, tx, ty - 10, 160, C(0xFF9A40), 0.4);
    GlowDot(cr, tx, ty - 8, 18, C(0xFFE0A0), 0.9);
    cairo_restore(cr);
    cairo_move_to(cr, tx - 7, ty);
    cairo_curve_to(cr, tx - 8, ty - 12, tx - 2, ty - 18, tx, ty - 28);
    cairo_curve_to(cr, tx + 2, ty - 18, tx + 8, ty - 12, tx + 7, ty);
    cairo_close_path(cr);
    FillWith(cr, Linear(0, ty - 28, 0, ty, {{0, C(0xFFF4C0)}, {1, C(0xFF8A30)}}));
  }
  Motes(cr, rnd, 60, 260, 120, 760, 560, C(0xFFE8B0), 0.7, 1.6, 0.6);
  cairo_save(cr);
  // Soft light over the whole picture warms the middle and darkens the edges. It runs last so it
  // tints everything drawn before it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOFT_LIGHT);
  cairo_rectangle(cr, 0, 0, kW, kH);
  FillWith(cr, Radial(512, 260, 800, {{0, C(0xFFE0B0), 0.5}, {1, C(0x100808), 0.6}}));
  cairo_restore(cr);
}

}  // namespace assetgen::scenery
