// The small pieces: pointers, hit probes, check box, slider, waypoints, the
// help pages' overlays and the start sign.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "interface_parts.h"
#include "style.h"

namespace assetgen::ui {

namespace {

// Strokes whatever path draws, starting from a fresh path so nothing left over from earlier
// drawing is stroked with it. The save/restore keeps the width, the round join and the colour from
// leaking into later drawing. The stroke is centred on the edge, so a later fill of the same path
// covers its inner half: a 2.6 wide outline leaves 1.3 pixels showing outside the face.
void Outline(cairo_t* cr, const PathFn& path, double width, const Rgba& colour) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetSource(cr, colour);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The dark brown shared by the outlines, the hot-spot pixels and the crown in this file.
const Rgba kOutline = Hex(0x2A1608);

}  // namespace

void MakePointers(const GenContext&) {
  // The arrow: its tip is the hot spot, the top-left pixel.
  {
    const int W = 32, H = 40;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    // One path function serves every layer below, so the shadow, outline, gold, bevel and edge
    // line all follow the same shape. It starts at (1.2, 1.2) so the outline around the tip still
    // lands on the canvas.
    auto arrow = [](cairo_t* k) {
      cairo_move_to(k, 1.2, 1.2);
      cairo_curve_to(k, 1.0, 10, 1.4, 19, 1.6, 27.5);
      cairo_line_to(k, 8.0, 21.6);
      cairo_line_to(k, 12.6, 32.4);
      cairo_curve_to(k, 13.2, 33.6, 14.4, 33.9, 15.6, 33.4);
      cairo_curve_to(k, 16.8, 32.8, 17.2, 31.7, 16.7, 30.6);
      cairo_line_to(k, 12.2, 20.0);
      cairo_line_to(k, 20.8, 19.6);
      cairo_curve_to(k, 14.5, 13.4, 8.0, 7.2, 1.2, 1.2);
      cairo_close_path(k);
    };
    // The shadow comes first so every later layer covers it.
    SoftShadow(cr, W, H, arrow, 2, 2.6, 1.6, 0.55);
    // Dark outline first, then the gold face inside it.
    Outline(cr, arrow, 2.6, kOutline);
    FillGold(cr, arrow, 2, 2, 16, 30);
    Bevel(cr, W, H, arrow, 1.1, 0.65, 0.35);
    // A thinner, lighter brown edge laid over the bevel sharpens the shape's border again.
    Outline(cr, arrow, 1.1, Hex(0x4A2A0C, 0.9));
    // A pen-drawn highlight down the left edge.
    cairo_move_to(cr, 3.2, 6);
    cairo_curve_to(cr, 3.1, 12, 3.3, 17, 3.5, 22);
    cairo_set_line_width(cr, 1.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetSource(cr, {1, 1, 0.9, 0.75});
    cairo_stroke(cr);
    // Make sure the very tip is solid: the pointer's position is that pixel.
    cairo_rectangle(cr, 0, 0, 1, 1);
    SetSource(cr, kOutline);
    cairo_fill(cr);
    SavePNG(c, "data/ui/cursor.png");
  }
  // The key pointer (over something that can be unlocked): a golden key with
  // its bit at the hot spot.
  {
    const int W = 44, H = 44;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    // Drawn along its shaft, which runs from the tip down to the right.
    const double tip = 1.9, bow = 37.5;
    auto key = [=](cairo_t* k) {
      // The transform only matters while the path is built: cairo stores path points in device
      // space, so after the restore the path keeps its rotated place while k is back in canvas
      // coordinates.
      cairo_save(k);
      cairo_translate(k, tip, tip);
      cairo_rotate(k, M_PI / 4);
      cairo_new_sub_path(k);
      // A half circle of radius 2.3 rounds off the tip, then the shaft runs out to 31 at a width
      // of 4.6.
      cairo_arc(k, 1.6, 0, 2.3, M_PI / 2, 1.5 * M_PI);
      cairo_line_to(k, 31, -2.3);
      cairo_line_to(k, 31, 2.3);
      cairo_close_path(k);
      // The bit, with one ward cut into it.
      cairo_move_to(k, 2.6, 1.5);
      cairo_line_to(k, 11.2, 1.5);
      cairo_line_to(k, 11.2, 9.6);
      cairo_line_to(k, 7.8, 9.6);
      cairo_line_to(k, 7.8, 5.8);
      cairo_line_to(k, 5.6, 5.8);
      cairo_line_to(k, 5.6, 9.6);
      cairo_line_to(k, 2.6, 9.6);
      cairo_close_path(k);
      // Two collars at 22.5 and 26.5 along the shaft, each 7.6 tall, so they stand out 1.5 on each
      // side of the 4.6 wide shaft.
      for (double x : {22.5, 26.5}) {
        cairo_new_sub_path(k);
        RoundedRect(k, x, -3.8, 2.6, 7.6, 1.2);
      }
      // A quatrefoil bow.
      cairo_new_sub_path(k);
      // The bow is a circle of radius 5.6 with four lobes of radius 4.3 whose centres lie 5 from
      // it at 45°, 135°, 225° and 315°, so each lobe reaches 9.3 from the bow's centre.
      cairo_arc(k, bow, 0, 5.6, 0, 2 * M_PI);
      for (int i = 0; i < 4; ++i) {
        double a = M_PI / 4 + i * M_PI / 2;
        cairo_new_sub_path(k);
        cairo_arc(k, bow + std::cos(a) * 5, std::sin(a) * 5, 4.3, 0, 2 * M_PI);
      }
      cairo_restore(k);
    };
    // As with the arrow, the dark stroke goes down before the gold so the fill covers its inner
    // half.
    SoftShadow(cr, W, H, key, 2, 2.6, 1.6, 0.55);
    cairo_save(cr);
    key(cr);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetSource(cr, kOutline);
    cairo_stroke(cr);
    cairo_restore(cr);
    FillGold(cr, key, 4, 4, 36, 40);
    Bevel(cr, W, H, key, 1.1, 0.6, 0.4);
    // The hole through the bow.
    double bx = tip + bow * std::cos(M_PI / 4), by = tip + bow * std::sin(M_PI / 4);
    cairo_save(cr);
    cairo_arc(cr, bx, by, 2.8, 0, 2 * M_PI);
    // CLEAR sets the disc of radius 2.8 fully transparent through every layer drawn so far; the
    // restore puts the operator back before the ring is stroked.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    // The fill used up the path, so the circle is added again for its dark ring.
    cairo_arc(cr, bx, by, 2.8, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.4);
    SetSource(cr, kOutline);
    cairo_stroke(cr);
    // The source is still kOutline from the stroke above, set outside any save, so the hot-spot
    // pixel is filled dark as on the arrow.
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
    SavePNG(c, "data/ui/key.png");
  }
}

void MakeProbes(const GenContext&) {
  // Solid masks placed centred on the pointer for the pixel-exact hit tests:
  // items with a 2 x 2 probe, image buttons and waypoints with 3 x 3.
  for (auto [size, path] : {std::pair{2, "data/UI/coll.png"}, std::pair{3, "data/UI/coll3.png"}}) {
    Canvas c(size, size);
    cairo_rectangle(c.cr(), 0, 0, size, size);
    SetSource(c.cr(), {1, 1, 1, 1});
    cairo_fill(c.cr());
    SavePNG(c, path);
  }
}

void MakeCheckBox(const GenContext& ctx) {
  // The box, centred on its point; the pointer counts within 20 pixels.
  {
    const int S = 36;
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    // Three nested boxes: the gold rim at (3, 2.5), 30 square; the wood 3 inside it at (6, 5.5),
    // 24 square; the parchment well another 2.5 in at (8.5, 8), 19 square.
    PathFn rim = RoundBox(3, 2.5, 30, 30, 7);
    SoftShadow(cr, S, S, rim, 1, 2, 1.8, 0.6);
    FillGold(cr, rim, 3, 3, 26, 33);
    Bevel(cr, S, S, rim, 1.1, 0.6, 0.5);
    PathFn wood = RoundBox(6, 5.5, 24, 24, 5);
    // Each texture gets its own seed from ctx.seed: 61 · seed + 1 for the wood and + 2 for the
    // parchment; the slider and help pictures use multipliers 67 and 71.
    cairo_surface_t* tex = MakeWood(S, S, ctx.seed * 61 + 1, false, DefaultWood(), 2.0);
    FillTexture(cr, wood, tex);
    cairo_surface_destroy(tex);
    PathFn well = RoundBox(8.5, 8, 19, 19, 3.5);
    cairo_surface_t* parch =
        MakeParchment(20, 20, ctx.seed * 61 + 2, style::kParchment, style::kParchmentShade, 0.5);
    // The parchment is only 20 × 20, the size of the well rather than the canvas, so the well's
    // corner (8.5, 8) is passed to place it.
    FillTexture(cr, well, parch, 8.5, 8);
    cairo_surface_destroy(parch);
    // The inner shading goes on after the parchment so it lies over the texture.
    InnerEdge(cr, S, S, well, 1.3, 1.8, 1.6, 0.7, Hex(0x2A1406));
    Outline(cr, rim, 0.9, Hex(0x4A2E08, 0.7));
    SavePNG(c, "data/UI/cb.png");
  }
  // The tick, drawn 6 right of and 6 above the box's centre: its corner sits
  // in the box and the long stroke swings out past the top-right corner.
  {
    const int S = 40;
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    auto tick = [](cairo_t* k) {
      cairo_move_to(k, 5.5, 21.5);
      cairo_curve_to(k, 7.5, 19.5, 10.0, 19.4, 11.5, 21.0);
      cairo_line_to(k, 15.4, 25.6);
      cairo_curve_to(k, 20.5, 16.0, 27.0, 8.5, 34.8, 3.6);
      cairo_curve_to(k, 35.8, 3.0, 36.8, 4.0, 36.2, 4.9);
      cairo_curve_to(k, 29.0, 12.0, 22.5, 22.0, 18.2, 32.2);
      cairo_curve_to(k, 17.3, 34.0, 15.0, 34.4, 13.6, 32.8);
      cairo_close_path(k);
    };
    SoftShadow(cr, S, S, tick, 1.4, 2, 1.5, 0.55);
    // The 2.4 wide dark green outline shows 1.2 outside the tick once the fill covers its inner
    // half.
    Outline(cr, tick, 2.4, Hex(0x102A0C));
    cairo_save(cr);
    tick(cr);
    // The fill's gradient runs diagonally from (6, 4) to (30, 34), light green at the short
    // stroke's end to dark green at the far end; the save/restore drops this source again.
    cairo_pattern_t* g = cairo_pattern_create_linear(6, 4, 30, 34);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 0.55, 0.86, 0.38);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.26, 0.62, 0.20);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.12, 0.38, 0.10);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    Bevel(cr, S, S, tick, 1.0, 0.55, 0.3);
    SavePNG(c, "data/UI/h.png");
  }
}

void MakeSlider(const GenContext& ctx) {
  // The track is drawn at (512, y) and the knob at (372 + value, y + 3) for
  // values 0..280: the groove runs from x 372 to 652, 3 below the middle.
  const int W = 340, H = 30;
  // The screen x of the canvas's left edge when the track is centred on 512: 512 − 170 = 342.
  const double left = 512 - W / 2.0;
  // Worked: gy = 15 + 3 = 18; gx0 = 372 − 342 − 6 = 24 and gx1 = 652 − 342 + 6 = 316, so the
  // groove reaches 6 past the knob's end positions at canvas x 30 and 310.
  const double gy = H / 2.0 + 3, gx0 = 372 - left - 6, gx1 = 652 - left + 6;
  {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    // The rail spans y 7 to 29 around gy, 3 in from each side, with a corner radius of half its
    // height so its ends are round.
    PathFn rail = RoundBox(3, gy - 11, W - 6, 22, 11);
    SoftShadow(cr, W, H, rail, 1, 2, 2, 0.55);
    cairo_surface_t* wood = MakeWood(W, H, ctx.seed * 67 + 1, false, DefaultWood(), 1.6);
    FillTexture(cr, rail, wood);
    cairo_surface_destroy(wood);
    Bevel(cr, W, H, rail, 1.5, 0.5, 0.55);
    StrokeGold(cr, RoundBox(5.2, gy - 8.8, W - 10.4, 17.6, 8.8), 1.3, 0, gy - 9, 40, gy + 9);
    // The groove widens from quiet to loud.
    auto groove = [=](cairo_t* k) {
      cairo_move_to(k, gx0, gy - 2);
      cairo_line_to(k, gx1, gy - 5);
      cairo_arc(k, gx1, gy, 5, -M_PI / 2, M_PI / 2);
      cairo_line_to(k, gx0, gy + 2);
      cairo_arc(k, gx0, gy, 2, M_PI / 2, 1.5 * M_PI);
      cairo_close_path(k);
    };
    cairo_save(cr);
    groove(cr);
    // The colour runs along the groove, dark at the quiet end and warm brown at the loud end.
    cairo_pattern_t* g = cairo_pattern_create_linear(gx0, 0, gx1, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.12, 0.07, 0.03);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.26, 0.08);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    InnerEdge(cr, W, H, groove, 1, 1.4, 1.2, 0.8, Hex(0x000000));
    // Little marks every quarter.
    for (int i = 0; i <= 4; ++i) {
      // Marks at canvas x 30, 100, 170, 240 and 310, which is screen 372 to 652 in steps of 70,
      // the values 0, 70, 140, 210 and 280. The + 0.5 centres each 1 wide line on one pixel
      // column.
      double x = 372 - left + i * 70;
      // Each mark is two short segments, y 10 to 12 above the groove and 24 to 26 below; all ten
      // are stroked together after the loop.
      cairo_move_to(cr, x + 0.5, gy - 8);
      cairo_line_to(cr, x + 0.5, gy - 6);
      cairo_move_to(cr, x + 0.5, gy + 6);
      cairo_line_to(cr, x + 0.5, gy + 8);
    }
    cairo_set_line_width(cr, 1);
    SetSource(cr, {1, 0.88, 0.55, 0.55});
    cairo_stroke(cr);
    SavePNG(c, "data/UI/optionstrack.png");
  }
  // The knob: a gold-capped wooden handle, its middle on the groove.
  {
    const int KW = 30, KH = 40;
    Canvas c(KW, KH);
    cairo_t* cr = c.cr();
    // The body is 22 × 34 at (4, 3), so its middle is at y 20, where the centre grip line also
    // sits.
    PathFn body = RoundBox(4, 3, 22, 34, 9);
    SoftShadow(cr, KW, KH, body, 1.3, 2.2, 1.8, 0.6);
    FillGold(cr, body, 4, 3, 20, 37);
    Bevel(cr, KW, KH, body, 1.3, 0.6, 0.5);
    Outline(cr, body, 1.0, Hex(0x4A2E08, 0.8));
    PathFn inlay = RoundBox(8.5, 8, 13, 24, 5.5);
    cairo_surface_t* wood = MakeWood(KW, KH, ctx.seed * 67 + 2, true, DefaultWood(), 2.2);
    FillTexture(cr, inlay, wood);
    cairo_surface_destroy(wood);
    InnerEdge(cr, KW, KH, inlay, 1, 1.4, 1.2, 0.7, Hex(0x1A0A02));
    for (int i = -1; i <= 1; ++i) {
      double y = 20 + i * 5;
      cairo_move_to(cr, 11, y);
      cairo_line_to(cr, 19, y);
      cairo_set_line_width(cr, 1.2);
      SetSource(cr, {0.08, 0.04, 0.01, 0.6});
      cairo_stroke(cr);
      cairo_move_to(cr, 11, y + 1.1);
      cairo_line_to(cr, 19, y + 1.1);
      cairo_set_line_width(cr, 0.8);
      SetSource(cr, {1, 0.9, 0.7, 0.35});
      cairo_stroke(cr);
    }
    SavePNG(c, "data/ui/bnmove2.png");
  }
}

namespace {

// A round waypoint; active ones shine, reached ones are darker bronze.
void Waypoint(Canvas& c, double cx, double cy, double r, bool active, bool stage) {
  cairo_t* cr = c.cr();
  const int W = c.width(), H = c.height();
  // A plain circle for normal waypoints; stage waypoints get the rosette outline built by the loop
  // below.
  auto rim = [=](cairo_t* k) {
    if (!stage) {
      cairo_arc(k, cx, cy, r, 0, 2 * M_PI);
      return;
    }
    // A rosette of twelve lobes.
    const int n = 12;
    // Samples 96 points; i runs up to 96 inclusive, landing on angle 2π, the same point as i = 0.
    // The radius swings between 0.8 r and r twelve times: for r = 18.5 the lobes reach 18.5 and
    // the dips 14.8.
    for (int i = 0; i <= n * 8; ++i) {
      double a = i * 2 * M_PI / (n * 8);
      double rr = r * (0.9 + 0.1 * std::cos(a * n));
      double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr;
      if (i == 0) cairo_move_to(k, x, y);
      else cairo_line_to(k, x, y);
    }
    cairo_close_path(k);
  };
  SoftShadow(cr, W, H, rim, 1, 1.8, 1.5, 0.7);
  Outline(cr, rim, 2.0, kOutline);
  FillGold(cr, rim, cx - r, cy - r, cx + r * 0.6, cy + r);
  // A translucent brown fill over the gold, on the same rim path, gives the reached look.
  if (!active) {
    // Bronze: the gold darkened and warmed.
    cairo_save(cr);
    rim(cr);
    SetSource(cr, {0.35, 0.15, 0.05, 0.45});
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // The bevel's third value is 0.7 for active waypoints and 0.45 for reached ones, so reached ones
  // look duller.
  Bevel(cr, W, H, rim, 1.0, active ? 0.7 : 0.45, 0.5);
  // Worked: a stage waypoint with r = 18.5 gets ri = 11.1; a normal one with r = 11 gets 6.82.
  double ri = stage ? r * 0.6 : r * 0.62;
  PathFn inner = [=](cairo_t* k) { cairo_arc(k, cx, cy, ri, 0, 2 * M_PI); };
  if (active) {
    Gem(cr, cx, cy, ri, style::kGem[1], !stage);
  } else {
    cairo_save(cr);
    inner(cr);
    // The inner disc's gradient starts 0.3 ri up and left of the centre, so its light sits at the
    // top left like the rest of the lighting.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - ri * 0.3, cy - ri * 0.3, 0.5, cx, cy, ri);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.28, 0.15);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.20, 0.11, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    InnerEdge(cr, W, H, inner, 0.8, 1.2, 1.0, 0.6, Hex(0x000000));
  }
  Outline(cr, inner, 1.0, Hex(0x3A2208, 0.7));
  if (stage) {
    // A small crown marks the end of a chapter.
    double s = ri * 0.11;
    auto crown = [=](cairo_t* k) {
      cairo_move_to(k, cx - 6 * s, cy + 4 * s);
      cairo_line_to(k, cx - 7 * s, cy - 3.5 * s);
      cairo_line_to(k, cx - 3.2 * s, cy - 0.2 * s);
      cairo_line_to(k, cx, cy - 5.5 * s);
      cairo_line_to(k, cx + 3.2 * s, cy - 0.2 * s);
      cairo_line_to(k, cx + 7 * s, cy - 3.5 * s);
      cairo_line_to(k, cx + 6 * s, cy + 4 * s);
      cairo_close_path(k);
    };
    Outline(cr, crown, 1.8, kOutline);
    FillGold(cr, crown, cx - 7 * s, cy - 6 * s, cx + 5 * s, cy + 4 * s);
  } else if (!active) {
    // Reached normal waypoints get a centre stud: 0.32 · 6.82 ≈ 2.2 in radius.
    GoldStud(cr, cx, cy, ri * 0.32);
  }
}

}  // namespace

void MakeWaypoints(const GenContext&) {
  // Neighbouring waypoints lie 30 to 40 pixels apart on the map; the
  // active normal one is also the hover shape of every waypoint.
  struct WaypointLook {
    int size;
    double r;
    bool active, stage;
    const char* path;
  };
  for (const WaypointLook& s : {WaypointLook{28, 11, true, false, "data/roadmap/waypoint-aktiv.png"},
                        WaypointLook{28, 11, false, false, "data/roadmap/waypoint-inaktiv.png"},
                        WaypointLook{44, 18.5, true, true, "data/roadmap/stage-waypoint-aktiv.png"},
                        WaypointLook{44, 18.5, false, true, "data/roadmap/stage-waypoint-inaktiv.png"}}) {
    Canvas c(s.size, s.size);
    // The centre is lifted half a pixel: (14, 13.5) on the 28 canvas, (22, 21.5) on the 44 one,
    // leaving 3 above an 18.5 rosette.
    Waypoint(c, s.size / 2.0, s.size / 2.0 - 0.5, s.r, s.active, s.stage);
    SavePNG(c, s.path);
  }
}

namespace {

// A leaf of moss torn off, pointing along angle a.
void MossBit(cairo_t* cr, double x, double y, double len, double a) {
  cairo_save(cr);
  // The leaf is built along the x axis centred on the origin, then moved to (x, y) and turned by
  // a; the restore at the end puts the transform back.
  cairo_translate(cr, x, y);
  cairo_rotate(cr, a);
  cairo_move_to(cr, -len / 2, 0);
  // The upper edge's control points sit 0.38 len out and the lower edge's 0.3, so the leaf bulges
  // more on one side.
  cairo_curve_to(cr, -len / 4, -len * 0.38, len / 4, -len * 0.38, len / 2, 0);
  cairo_curve_to(cr, len / 4, len * 0.3, -len / 4, len * 0.3, -len / 2, 0);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -len * 0.3, 0, len * 0.3);
  Rgba hi = Lighter(style::kLeaf, 0.3), lo = Darker(style::kMoss, 0.35);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  cairo_set_source(cr, p);
  // The path is kept after the fill so the same outline can be stroked dark, then a pale midrib
  // runs across 80% of the length.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 0.9);
  SetSource(cr, Hex(0x1E3310, 0.85));
  cairo_stroke(cr);
  cairo_move_to(cr, -len * 0.4, 0);
  cairo_line_to(cr, len * 0.4, 0);
  cairo_set_line_width(cr, 0.6);
  SetSource(cr, {0.85, 1, 0.6, 0.5});
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A speed line: a thin wedge from near the centre outwards.
void Streak(cairo_t* cr, double cx, double cy, double a, double r0, double r1, double width, const Rgba& c) {
  // Worked for a = 0: the wedge's point is at (cx + r0, cy) and its base runs from (cx + r1, cy −
  // width) to (cx + r1, cy + width); (−sa, ca) is the side-on direction for any angle.
  double ca = std::cos(a), sa = std::sin(a);
  cairo_move_to(cr, cx + ca * r0, cy + sa * r0);
  cairo_line_to(cr, cx + ca * r1 - sa * width, cy + sa * r1 + ca * width);
  cairo_line_to(cr, cx + ca * r1 + sa * width, cy + sa * r1 - ca * width);
  cairo_close_path(cr);
  // Transparent at r0 and c.a at r1, so each line fades out towards the centre.
  cairo_pattern_t* p = cairo_pattern_create_linear(cx + ca * r0, cy + sa * r0, cx + ca * r1, cy + sa * r1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, c.a);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void Flash(cairo_t* cr, double cx, double cy, double r, double alpha) {
  // A warm glow of radius r: alpha at the centre, 45% of it at 0.45 r, clear at the edge.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.98, 0.85, alpha);
  cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 0.85, 0.45, alpha * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.4, 0);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

void MakeHelpPictures(const GenContext& ctx) {
  // The 3 x 3 board of the help pages: cells of 48 around the middle.
  {
    const int S = 176;
    // Worked: (176 − 144) / 2 = 16, so the cells start at 16, 64 and 112 on both axes.
    const double cell = 48, in = (S - 3 * cell) / 2;  // 16
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    PathFn outer = RoundBox(3, 3, S - 6, S - 6, 14);
    SoftShadow(cr, S, S, outer, 1.5, 3, 3, 0.6);
    cairo_surface_t* wood = MakeWood(S, S, ctx.seed * 71 + 1, false, DefaultWood(), 1.5);
    FillTexture(cr, outer, wood);
    cairo_surface_destroy(wood);
    Bevel(cr, S, S, outer, 2, 0.5, 0.55);
    PathFn field = RoundBox(in, in, 3 * cell, 3 * cell, 5);
    // Cells: a dark, slightly see-through board so the gems stand out.
    cairo_save(cr);
    field(cr);
    // The clip keeps the square cells inside the field's rounded corners.
    cairo_clip(cr);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) {
        double x = in + k * cell, y = in + r * cell;
        // A checker: cells whose row plus column is even (the corners and the centre) take the
        // second colour.
        Rgba base = (r + k) % 2 ? Hex(0x2E2440) : Hex(0x3A2E50);
        cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + cell, y + cell);
        Rgba hi = Lighter(base, 0.12), lo = Darker(base, 0.15);
        cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
        cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
        cairo_rectangle(cr, x, y, cell, cell);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        // Each cell gets a faint frame 2.5 inside its edge.
        RoundedRect(cr, x + 2.5, y + 2.5, cell - 5, cell - 5, 5);
        SetSource(cr, {1, 0.95, 0.85, 0.07});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
      }
    cairo_restore(cr);
    InnerEdge(cr, S, S, field, 2, 2.5, 3, 0.7, Hex(0x000000));
    // The gold frame lies 1.8 outside the field.
    StrokeGold(cr, RoundBox(in - 1.8, in - 1.8, 3 * cell + 3.6, 3 * cell + 3.6, 6.5), 2.4, in, in, in + 60,
               in + 3 * cell);
    // Four studs, 9 in from each corner of the board.
    for (double x : {9.0, S - 9.0})
      for (double y : {9.0, S - 9.0}) GoldStud(cr, x, y, 3.4);
    SavePNG(c, "data/UI/niner.png");
  }
  // Moss torn off a cell by a line: drawn on that cell of the second board.
  {
    const int W = 120, H = 100;
    const double cx = W / 2.0, cy = H / 2.0;
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    Random rnd(ctx.seed * 71 + 2);
    Flash(cr, cx, cy, 36, 0.55);
    for (int i = 0; i < 12; ++i) {
      // Twelve streaks, evenly spaced with up to ±0.15 radians of jitter, from 10 out to between
      // 26 and 36.
      double a = i * 2 * M_PI / 12 + rnd.Uniform(-0.15, 0.15);
      Streak(cr, cx, cy, a, 10, rnd.Uniform(26, 36), 1.3, {1, 0.97, 0.8, 0.65});
    }
    for (int i = 0; i < 14; ++i) {
      double a = i * 2 * M_PI / 14 + rnd.Uniform(-0.2, 0.2);
      double d = rnd.Uniform(24, 40);
      // The ring is stretched to fit the 120 × 100 canvas: 1.2 across, 0.95 down.
      double x = cx + std::cos(a) * d * 1.2, y = cy + std::sin(a) * d * 0.95;
      // Worked: a = 0 and d = 40 give x = 60 + 48 = 108, below the limit of 112; a = π/2 and d =
      // 40 give y = 50 + 38 = 88, below 93. The clamps only bite near the ends of those ranges.
      x = std::clamp(x, 8.0, W - 8.0);
      y = std::clamp(y, 7.0, H - 7.0);
      MossBit(cr, x, y, rnd.Uniform(7, 12), a + rnd.Uniform(-0.6, 0.6));
    }
    for (int i = 0; i < 16; ++i) {
      // Sixteen wood crumbs at random angles, their centres clamped to stay 3 inside the canvas.
      double a = rnd.Uniform(0, 2 * M_PI), d = rnd.Uniform(16, 44);
      double x = cx + std::cos(a) * d * 1.15, y = cy + std::sin(a) * d * 0.9;
      cairo_arc(cr, std::clamp(x, 3.0, W - 3.0), std::clamp(y, 3.0, H - 3.0), rnd.Uniform(1.0, 2.0), 0, 2 * M_PI);
      SetSource(cr, Mix(style::kWood, style::kWoodDark, rnd.Uniform(0, 1)));
      cairo_fill(cr);
    }
    Sparkle(cr, cx - 22, cy - 18, 9, 0.95);
    Sparkle(cr, cx + 26, cy - 8, 7, 0.9);
    Sparkle(cr, cx + 6, cy + 22, 8, 0.9);
    Sparkle(cr, cx, cy, 13, 0.8);
    SavePNG(c, "data/UI/helptileexpl.png");
  }
  // A stone bursting: drawn centred on the second board of the stone page,
  // whose middle cell held the stone.
  {
    const int S = 176;
    const double cx = S / 2.0, cy = S / 2.0;
    Canvas c(S, S);
    cairo_t* cr = c.cr();
    Random rnd(ctx.seed * 71 + 3);
    // Dust.
    for (int i = 0; i < 9; ++i) {
      // Nine puffs of dust around the centre, each handed to Glow as a circle captured by value.
      double a = i * 2 * M_PI / 9 + rnd.Uniform(-0.3, 0.3), d = rnd.Uniform(10, 26);
      double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d, r = rnd.Uniform(12, 20);
      Glow(cr, S, S, [=](cairo_t* k) { cairo_arc(k, x, y, r, 0, 2 * M_PI); }, 6, 0.22,
           Mix(style::kStone, style::kParchmentShade, 0.4));
    }
    Flash(cr, cx, cy, 34, 0.6);
    // Sixteen lighter streaks, from 14 out to between 40 and 60.
    for (int i = 0; i < 16; ++i) {
      double a = i * 2 * M_PI / 16 + rnd.Uniform(-0.1, 0.1);
      Streak(cr, cx, cy, a, 14, rnd.Uniform(40, 60), 1.2, {1, 0.96, 0.85, 0.4});
    }
    // Shards flying out, lit from the top left.
    for (int i = 0; i < 15; ++i) {
      double a = i * 2 * M_PI / 15 + rnd.Uniform(-0.15, 0.15);
      double d = rnd.Uniform(34, 72);
      double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
      // Far shards are smaller: the factor falls from about 0.91 at d = 34 to about 0.64 at d =
      // 72, so a base of 10 at d = 70 gives s = 6.5.
      double s = rnd.Uniform(6, 12) * (1.15 - d / 140);
      double rot = rnd.Uniform(0, 2 * M_PI);
      int n = rnd.Int(3, 5);
      std::vector<std::pair<double, double>> pts;
      for (int j = 0; j < n; ++j) {
        // Corners go round the shard's centre at even steps with ±0.3 radians of jitter and a
        // radius of 0.6 s to 1.15 s, so each shard is uneven.
        double b = rot + j * 2 * M_PI / n + rnd.Uniform(-0.3, 0.3);
        double rr = s * rnd.Uniform(0.6, 1.15);
        pts.push_back({x + std::cos(b) * rr, y + std::sin(b) * rr});
      }
      // pts is captured by value, so the path stays valid for each helper the lambda is passed to.
      auto shard = [pts](cairo_t* k) {
        for (size_t j = 0; j < pts.size(); ++j)
          if (j == 0) cairo_move_to(k, pts[j].first, pts[j].second);
          else cairo_line_to(k, pts[j].first, pts[j].second);
        cairo_close_path(k);
      };
      SoftShadow(cr, S, S, shard, 1, 1.6, 1.2, 0.5);
      cairo_save(cr);
      shard(cr);
      // The gradient crosses the shard's box from top left to bottom right, light to dark.
      cairo_pattern_t* p = cairo_pattern_create_linear(x - s, y - s, x + s, y + s);
      Rgba hi = Lighter(style::kStone, 0.45), lo = Darker(style::kStone, 0.45);
      cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
      cairo_pattern_add_color_stop_rgb(p, 0.5, style::kStone.r, style::kStone.g, style::kStone.b);
      cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
      cairo_set_source(cr, p);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(p);
      cairo_set_line_width(cr, 1.0);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      SetSource(cr, Hex(0x2A2622, 0.9));
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    for (int i = 0; i < 20; ++i) {
      // Twenty grit specks between 22 and 78 from the centre, each a random mix of the stone and a
      // dark grey.
      double a = rnd.Uniform(0, 2 * M_PI), d = rnd.Uniform(22, 78);
      cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, rnd.Uniform(1.0, 2.2), 0, 2 * M_PI);
      SetSource(cr, Mix(style::kStone, Hex(0x3A3632), rnd.Uniform(0, 1)));
      cairo_fill(cr);
    }
    Sparkle(cr, cx, cy, 16, 0.9);
    Sparkle(cr, cx - 30, cy - 26, 8, 0.8);
    Sparkle(cr, cx + 34, cy + 20, 7, 0.8);
    SavePNG(c, "data/UI/helpstoneexpl.png");
  }
}

namespace {

// The lettering face; the generator's fixed fonts, or cairo's own serif.
cairo_font_face_t* SignFace() {
  // Only the key's address matters; it ties the FreeType face to the cairo face as user data.
  static const cairo_user_data_key_t key{};
  for (const char* file : {"/usr/share/fonts/truetype/dejavu/DejaVuSerifCondensed-Bold.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"}) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) continue;
    // The FreeType library is set up once, on the first font file that exists; if that fails the
    // loop ends and the toy serif face is used.
    static FT_Library lib = nullptr;
    if (!lib && FT_Init_FreeType(&lib)) break;
    FT_Face face;
    if (FT_New_Face(lib, file, 0, &face)) continue;
    cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The callback runs FT_Done_Face when cairo frees f, so the FreeType face lives as long as the
    // cairo face; the caller destroys f after drawing.
    cairo_font_face_set_user_data(f, &key, face, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
    return f;
  }
  return cairo_toy_font_face_create("serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
}

}  // namespace

namespace {

// A banner ribbon across the canvas: a band bowed upwards in the middle, tails
// folded behind both ends, gold hems. The lettering goes on its middle line.
struct Ribbon {
  double x0, x1, half;
  // t is x's share of the band's length, clamped to 0..1. Worked: at x0 or x1 the middle is at y
  // 92; halfway along it is 92 − 16 = 76.
  double Middle(double x) const {
    return 92 - 16 * std::sin(M_PI * std::clamp((x - x0) / (x1 - x0), 0.0, 1.0));
  }
};

Ribbon PaintRibbon(Canvas& c, int W, int H, const Rgba& colour) {
  cairo_t* cr = c.cr();
  // Worked: on the 640 wide banner the band runs from 70 to 570; with half 36 its top edge is at y
  // 56 at the ends and 40 in the middle.
  const Ribbon ribbon{70, W - 70.0, 36};
  const double x0 = ribbon.x0, x1 = ribbon.x1, half = ribbon.half;
  auto mid = [ribbon](double x) { return ribbon.Middle(x); };
  auto bandPath = [=](cairo_t* k) {
    // The edges are sampled every 4; the + 0.1 lets the last sample land on x1 despite rounding.
    // Both canvases give lengths that divide by 4 (500 and 380).
    for (double x = x0; x <= x1 + 0.1; x += 4) {
      if (x == x0) cairo_move_to(k, x, mid(x) - half);
      else cairo_line_to(k, x, mid(x) - half);
    }
    for (double x = x1; x >= x0 - 0.1; x -= 4) cairo_line_to(k, x, mid(x) + half);
    cairo_close_path(k);
  };
  // Tails behind both ends, lower, with a notch.
  for (int side = -1; side <= 1; side += 2) {
    double end = side < 0 ? x0 : x1;
    // Worked for the left tail with x0 = 70: outer = 12, inner = 100; top = 92 − 36 + 22 = 78,
    // bottom = 150, and the notch's point is at (32, 114).
    double outer = end + side * 58, inner = end - side * 30;
    double top = mid(end) - half + 22, bottom = mid(end) + half + 22;
    auto tail = [=](cairo_t* k) {
      cairo_move_to(k, inner, top);
      cairo_line_to(k, outer, top);
      cairo_line_to(k, outer - side * 20, (top + bottom) / 2);
      cairo_line_to(k, outer, bottom);
      cairo_line_to(k, inner, bottom);
      cairo_close_path(k);
    };
    SoftShadow(cr, W, H, tail, 1.5, 3, 3, 0.55);
    FillVertical(cr, tail, top, bottom, Darker(colour, 0.1), Darker(colour, 0.55));
    Outline(cr, tail, 1.5, kOutline);
    // The fold where the band turns under.
    auto fold = [=](cairo_t* k) {
      cairo_move_to(k, end, mid(end) + half);
      cairo_line_to(k, end - side * 30, bottom);
      cairo_line_to(k, end, bottom);
      cairo_close_path(k);
    };
    cairo_save(cr);
    fold(cr);
    SetSource(cr, Darker(colour, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
    Outline(cr, fold, 1.2, kOutline);
  }
  SoftShadow(cr, W, H, bandPath, 2, 4, 4, 0.6);
  cairo_save(cr);
  bandPath(cr);
  // The band's gradient is taken at the canvas's middle, where the band is highest.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, mid(W / 2.0) - half, 0, mid(W / 2.0) + half);
  Rgba a = Lighter(colour, 0.25), b = colour, d = Darker(colour, 0.35);
  cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(p, 0.5, b.r, b.g, b.b);
  cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  Bevel(cr, W, H, bandPath, 2, 0.35, 0.45);
  // Gold hems along both long edges.
  for (double off : {-half + 5, half - 5}) {
    auto hem = [=](cairo_t* k) {
      for (double x = x0 + 3; x <= x1 - 3 + 0.1; x += 4)
        if (x == x0 + 3) cairo_move_to(k, x, mid(x) + off);
        else cairo_line_to(k, x, mid(x) + off);
    };
    cairo_save(cr);
    hem(cr);
    // A 4.4 wide dark stroke under a 3 wide gold one leaves 0.7 of dark on each side of the hem.
    cairo_set_line_width(cr, 4.4);
    SetSource(cr, Hex(0x2A1006, 0.7));
    cairo_stroke(cr);
    hem(cr);
    cairo_pattern_t* g = GoldPattern(0, mid(W / 2.0) + off - 2, 0, mid(W / 2.0) + off + 2, true);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
  }
  Outline(cr, bandPath, 1.6, kOutline);
  // The returned geometry lets callers place lettering and sparkles along the band's middle.
  return ribbon;
}

}  // namespace

void MakeWinBanner(const GenContext&) {
  // Over the score board of a won level; the game writes the level's result
  // on its middle line, so the same ribbon serves every level and language.
  const int W = 640, H = 176;
  Canvas c(W, H);
  const Ribbon ribbon = PaintRibbon(c, W, H, Hex(0x9E1B32));
  cairo_t* cr = c.cr();
  // Worked: x0 + 30 = 100 gives t = 0.06 and a middle near y 89, so the first sparkle sits about
  // 40 above it at y 49.
  Sparkle(cr, ribbon.x0 + 30, ribbon.Middle(ribbon.x0 + 30) - 40, 11, 0.95);
  Sparkle(cr, ribbon.x1 - 40, ribbon.Middle(ribbon.x1 - 40) - 38, 9, 0.9);
  Sparkle(cr, ribbon.x1 - 90, ribbon.Middle(ribbon.x1 - 90) + 42, 7, 0.85);
  SavePNG(c, "data/victory/banner.png");
}

void MakeStartSign(const GenContext&) {
  // Shown at (512, 384) at the start of a level, shrinking from double size.
  const int W = 520, H = 176;
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  const Ribbon ribbon = PaintRibbon(c, W, H, style::kPlum);
  auto mid = [ribbon](double x) { return ribbon.Middle(x); };

  // The lettering, bent along the band.
  cairo_font_face_t* face = SignFace();
  cairo_save(cr);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, 62);
  const char* text = "Game on!";
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  // Centres the ink, not the advance: W/2 minus half the ink width, minus the bearing before the
  // first glyph. The text is built on baseline 0 and moved onto the band below.
  double tx = W / 2.0 - ext.width / 2 - ext.x_bearing, ty = 0;
  cairo_new_path(cr);
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, text);
  // The copy holds the glyph outlines; clearing the path afterwards keeps them from being drawn
  // directly.
  cairo_path_t* flat = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_restore(cr);
  double base = -ext.y_bearing / 2;  // puts the letters' middle on the band's middle
  // Each element's header gives its length, including the header, so i steps from element to
  // element; the points are data[1] up to data[length − 1], and a close element has none.
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    cairo_path_data_t* d = &flat->data[i];
    for (int j = 1; j < d->header.length; ++j) {
      double x = d[j].point.x;
      // Each point moves down by the band's middle at its own x, so the letters bend with the
      // band. Worked: a y_bearing of −45 gives base 22.5, putting the glyphs' tops 22.5 above
      // mid(x) and their baseline 22.5 below it, then 2 higher.
      d[j].point.y = d[j].point.y + base + mid(x) - 2;
    }
  }
  // The lambda keeps only the pointer, so flat must stay alive until every helper below has used
  // it.
  auto letters = [flat](cairo_t* k) { cairo_append_path(k, flat); };
  SoftShadow(cr, W, H, letters, 2, 3.5, 2.5, 0.7);
  Outline(cr, letters, 6, kOutline);
  FillGold(cr, letters, 0, mid(W / 2.0) - 24, 0, mid(W / 2.0) + 22);
  Bevel(cr, W, H, letters, 1.2, 0.7, 0.4);
  Outline(cr, letters, 1.0, Hex(0x5A3A0C, 0.8));
  cairo_path_destroy(flat);
  cairo_font_face_destroy(face);
  // Sparkles above and below the band, each placed from the band's middle at its x.
  Sparkle(cr, 128, mid(128) - 30, 12, 0.95);
  Sparkle(cr, 404, mid(404) - 28, 10, 0.9);
  Sparkle(cr, 352, mid(352) + 34, 8, 0.85);
  Sparkle(cr, 170, mid(170) + 36, 7, 0.8);
  SavePNG(c, "data/texts/gameon.png");
}

}  // namespace assetgen::ui
