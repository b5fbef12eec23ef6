// Popup frames, paper sheets, buttons and the long bars of the screens.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "interface_parts.h"
#include "style.h"

namespace assetgen::ui {

PathFn RoundBox(double x, double y, double w, double h, double r) {
  return [=](cairo_t* cr) { RoundedRect(cr, x, y, w, h, r); };
}

namespace {

using Points = std::vector<std::pair<double, double>>;

PathFn Polygon(Points pts) {
  return [pts = std::move(pts)](cairo_t* cr) {
    for (size_t i = 0; i < pts.size(); ++i)
      if (i == 0) cairo_move_to(cr, pts[i].first, pts[i].second);
      else cairo_line_to(cr, pts[i].first, pts[i].second);
    cairo_close_path(cr);
  };
}

void StrokePath(cairo_t* cr, const PathFn& path, double width, const Rgba& colour, double dx = 0, double dy = 0) {
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_translate(cr, dx, dy);
  path(cr);
  cairo_set_line_width(cr, width);
  SetSource(cr, colour);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A line cut into wood: dark on its upper wall, caught light below.
void Engrave(cairo_t* cr, const PathFn& path, double alpha = 0.5) {
  StrokePath(cr, path, 1.4, {0.12, 0.06, 0.02, alpha});
  StrokePath(cr, path, 1.0, {1.0, 0.9, 0.7, alpha * 0.45}, 0.8, 0.9);
}

// The edge of a torn sheet: a rounded rectangle whose outline wanders a little.
PathFn DeckleSheet(double x, double y, double w, double h, double r, double amp, uint64_t seed) {
  Noise n(seed);
  Points pts;
  auto add = [&](double px, double py, double nx, double ny, double s) {
    double d = (n.Fbm(s * 0.09, 0.5, 3) - 0.5) * 2 * amp;
    pts.push_back({px + nx * d, py + ny * d});
  };
  double s = 0;
  const double step = 3.0;
  auto edge = [&](double x0, double y0, double x1, double y1, double nx, double ny) {
    double len = std::hypot(x1 - x0, y1 - y0);
    int k = std::max(1, int(len / step));
    for (int i = 0; i < k; ++i, s += step) add(x0 + (x1 - x0) * i / k, y0 + (y1 - y0) * i / k, nx, ny, s);
  };
  auto corner = [&](double cx, double cy, double a0) {
    for (int i = 0; i < 6; ++i, s += step) {
      double a = a0 + i * (M_PI / 2) / 6;
      add(cx + r * std::cos(a), cy + r * std::sin(a), std::cos(a), std::sin(a), s);
    }
  };
  edge(x + r, y, x + w - r, y, 0, -1);
  corner(x + w - r, y + r, -M_PI / 2);
  edge(x + w, y + r, x + w, y + h - r, 1, 0);
  corner(x + w - r, y + h - r, 0);
  edge(x + w - r, y + h, x + r, y + h, 0, 1);
  corner(x + r, y + h - r, M_PI / 2);
  edge(x, y + h - r, x, y + r, -1, 0);
  corner(x + r, y + r, M_PI);
  return Polygon(std::move(pts));
}

// A sheet of paper lying on something, with a soft shadow and aged edges.
void PaperSheet(Canvas& c, const PathFn& sheet, double x, double y, double w, double h, uint64_t seed) {
  cairo_t* cr = c.cr();
  SoftShadow(cr, c.width(), c.height(), sheet, 1.5, 3, 3.5, 0.45);
  // Lighter and cleaner than the popup's parchment, so the sheet stands out.
  Rgba base = Mix(style::kParchment, style::kCream, 0.9);
  Rgba shade = Mix(style::kParchmentShade, style::kParchment, 0.55);
  cairo_surface_t* tex = MakeParchment(int(w) + 8, int(h) + 8, seed, base, shade, 0.7);
  FillTexture(cr, sheet, tex, x - 4, y - 4);
  cairo_surface_destroy(tex);
  InnerEdge(cr, c.width(), c.height(), sheet, 0, 0, 3, 0.35, Hex(0x8A5A2A));
  Bevel(c.cr(), c.width(), c.height(), sheet, 1.2, 0.5, 0.12);
}

// Gold ornament over a frame corner; sx, sy = ±1 say which way it points.
void CornerPiece(Canvas& c, double cx, double cy, int sx, int sy, double frame, double size, double radius) {
  cairo_t* cr = c.cr();
  double a = frame;
  auto shape = [=](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, cx, cy);
    cairo_scale(k, sx, sy);
    cairo_move_to(k, size, -1.5);
    cairo_line_to(k, size, a * 0.45);
    cairo_curve_to(k, size * 0.62, a * 0.45, a + 9, a * 0.62, a + 7, a + 7);
    cairo_curve_to(k, a * 0.62, a + 9, a * 0.45, size * 0.62, a * 0.45, size);
    cairo_line_to(k, -1.5, size);
    cairo_line_to(k, -1.5, radius);
    cairo_arc(k, radius - 1.5, radius - 1.5, radius, M_PI, 1.5 * M_PI);
    cairo_close_path(k);
    cairo_restore(k);
  };
  double x0 = std::min(cx, cx + sx * size), x1 = std::max(cx, cx + sx * size);
  double y0 = std::min(cy, cy + sy * size), y1 = std::max(cy, cy + sy * size);
  SoftShadow(cr, c.width(), c.height(), shape, 1.2, 2, 2, 0.5);
  FillGold(cr, shape, x0, y0, x1, y1);
  Bevel(cr, c.width(), c.height(), shape, 1.4, 0.6, 0.45);
  StrokePath(cr, shape, 1.0, Hex(0x4A2E08, 0.7));
  // A scroll engraved along the curved edge, and a stud at the corner.
  auto scroll = [=](cairo_t* k) {
    cairo_save(k);
    cairo_translate(k, cx, cy);
    cairo_scale(k, sx, sy);
    cairo_move_to(k, size - 6, a * 0.45 - 3);
    cairo_curve_to(k, size * 0.6, a * 0.45 - 3, a + 4, a * 0.6 - 2, a + 2, a + 2);
    cairo_curve_to(k, a * 0.6 - 2, a + 4, a * 0.45 - 3, size * 0.6, a * 0.45 - 3, size - 6);
    cairo_restore(k);
  };
  StrokePath(cr, scroll, 1.1, Hex(0x6A4210, 0.55));
  GoldStud(cr, cx + sx * (a * 0.52), cy + sy * (a * 0.52), a * 0.26);
}

// A popup: parchment in a carved wooden frame with gold corners.
void PopupPanel(Canvas& c, uint64_t seed, double frame, double radius, double corner) {
  cairo_t* cr = c.cr();
  const int W = c.width(), H = c.height();
  const double m = 6;
  const double ox = m, oy = m, ow = W - 2 * m, oh = H - 2 * m;
  PathFn outer = RoundBox(ox, oy, ow, oh, radius);
  SoftShadow(cr, W, H, outer, 2, 3.5, 4, 0.6);

  // Grain runs along each side: boards at the top and bottom, and the sides
  // laid over them, mitred at the corners.
  const double ix = ox + frame, iy = oy + frame, iw = ow - 2 * frame, ih = oh - 2 * frame;
  const int strip = int(m + frame + 8);
  cairo_save(cr);
  outer(cr);
  cairo_clip(cr);
  for (int side = 0; side < 2; ++side) {
    cairo_surface_t* wood = MakeWood(W, strip, seed + side, false, DefaultWood(), 1.3);
    double y = side == 0 ? 0 : H - strip;
    cairo_rectangle(cr, 0, y, W, strip);
    cairo_set_source_surface(cr, wood, 0, y);
    cairo_fill(cr);
    cairo_surface_destroy(wood);
  }
  for (int side = 0; side < 2; ++side) {
    Points p = side == 0 ? Points{{0, 0}, {ix, iy}, {ix, iy + ih}, {0, H}}
                         : Points{{W, 0}, {ix + iw, iy}, {ix + iw, iy + ih}, {W, H}};
    cairo_surface_t* wood = MakeWood(strip, H, seed + 5 + side, true, DefaultWood(), 1.3);
    Polygon(p)(cr);
    cairo_set_source_surface(cr, wood, side == 0 ? 0 : W - strip, 0);
    cairo_fill(cr);
    cairo_surface_destroy(wood);
    // The joint of the mitre.
    cairo_move_to(cr, p[0].first, p[0].second);
    cairo_line_to(cr, p[1].first, p[1].second);
    cairo_move_to(cr, p[2].first, p[2].second);
    cairo_line_to(cr, p[3].first, p[3].second);
    cairo_set_line_width(cr, 1.0);
    SetSource(cr, {0.1, 0.05, 0.02, 0.55});
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Light falls on the rounded outer edge.
  Bevel(cr, W, H, outer, 2.6, 0.55, 0.6);
  // Moulding: a rounded bead, a cut groove and a darker step down to the
  // parchment.
  auto inset = [&](double d) { return RoundBox(ox + d, oy + d, ow - 2 * d, oh - 2 * d, std::max(3.0, radius - d)); };
  StrokePath(cr, inset(frame * 0.27), 2.6, {1, 0.88, 0.66, 0.2});
  StrokePath(cr, inset(frame * 0.27 + 1.6), 1.2, {0.1, 0.05, 0.02, 0.3});
  Engrave(cr, inset(frame * 0.52), 0.6);
  StrokePath(cr, inset(frame * 0.86), frame * 0.28, {0.1, 0.05, 0.02, 0.22});

  // The parchment inside, in the shadow of the frame.
  const double rIn = 6;
  PathFn inner = RoundBox(ix, iy, iw, ih, rIn);
  cairo_surface_t* parch = MakeParchment(int(iw) + 1, int(ih) + 1, seed + 3,
                                         Mix(style::kParchment, style::kParchmentShade, 0.18),
                                         style::kParchmentShade, 1.0);
  FillTexture(cr, inner, parch, ix, iy);
  cairo_surface_destroy(parch);
  InnerEdge(cr, W, H, inner, 2.5, 3.5, 4.5, 0.6, Hex(0x3A1E08));
  StrokeGold(cr, RoundBox(ix - 1.5, iy - 1.5, iw + 3, ih + 3, rIn + 1.5), 3.0, ox, oy, ox + ow * 0.4, oy + oh);

  // Gold at the corners and a stud halfway down each side.
  CornerPiece(c, ox, oy, 1, 1, frame, corner, radius);
  CornerPiece(c, ox + ow, oy, -1, 1, frame, corner, radius);
  CornerPiece(c, ox, oy + oh, 1, -1, frame, corner, radius);
  CornerPiece(c, ox + ow, oy + oh, -1, -1, frame, corner, radius);
  if (oh > 200) {
    GoldStud(cr, ox + frame * 0.5, H * 0.5, frame * 0.22);
    GoldStud(cr, ox + ow - frame * 0.5, H * 0.5, frame * 0.22);
  }
}

}  // namespace

void MakePopups(const GenContext& ctx) {
  // Large: the help pages (boards from x 105 to 930), the options and the
  // champions in the narrow form (60 % wide); title 35 below the top edge,
  // buttons at y 610.
  {
    Canvas c(940, 570);
    PopupPanel(c, ctx.seed * 31 + 1, 22, 20, 58);
    SavePNG(c, "data/UI/popupbig.png");
  }
  // Medium: the level preview (board miniature x 266..746, the paper 1.1
  // wide over it) and the score board, whose rows run from 105 inside either
  // edge: 600 wide puts them on the paper sheet (x 289..735), within its rule.
  {
    Canvas c(600, 580);
    PopupPanel(c, ctx.seed * 31 + 2, 22, 20, 54);
    SavePNG(c, "data/UI/popupmedium.png");
  }
  // Small: questions, pause, credits, name entry with the paper sheet inside.
  {
    Canvas c(560, 480);
    PopupPanel(c, ctx.seed * 31 + 3, 22, 18, 50);
    SavePNG(c, "data/UI/popupsmall.png");
  }
  // Mini: the hint box, text 15 below its top, one line of FontDialog.
  {
    Canvas c(300, 64);
    cairo_t* cr = c.cr();
    PathFn outer = RoundBox(4, 3, 292, 56, 12);
    SoftShadow(cr, 300, 64, outer, 1.5, 2.5, 2.5, 0.55);
    cairo_surface_t* wood = MakeWood(300, 64, ctx.seed * 31 + 4, false, DefaultWood(), 1.6);
    FillTexture(cr, outer, wood);
    cairo_surface_destroy(wood);
    Bevel(cr, 300, 64, outer, 1.6, 0.5, 0.55);
    PathFn inner = RoundBox(10, 9, 280, 44, 7);
    cairo_surface_t* parch = MakeParchment(281, 45, ctx.seed * 31 + 5, style::kParchment, style::kParchmentShade, 0.8);
    FillTexture(cr, inner, parch, 10, 9);
    cairo_surface_destroy(parch);
    InnerEdge(cr, 300, 64, inner, 1.5, 2, 2.5, 0.55, Hex(0x3A1E08));
    StrokeGold(cr, RoundBox(8.8, 7.8, 282.4, 46.4, 8), 1.8, 0, 0, 60, 64);
    for (double x : {10.0, 290.0})
      for (double y : {9.0, 53.0}) GoldStud(cr, x, y, 3.2);
    SavePNG(c, "data/UI/popupmini.png");
  }
}

void MakePaper(const GenContext& ctx) {
  // The paper laid over popups. In the player menu its top sits 20 above
  // the heading row and the bottom clears the buttons at y 564; the options
  // draw it 1.1 wide inside the narrowed large frame.
  Canvas c(460, 330);
  PathFn sheet = DeckleSheet(7, 6, 446, 316, 7, 1.3, ctx.seed * 37 + 1);
  PaperSheet(c, sheet, 7, 6, 446, 316, ctx.seed * 37 + 2);
  // Small diamonds at the corners. No rule runs round the page: the player
  // menu's headings and the map help's first line sit 7 to 12 below its top.
  cairo_t* cr = c.cr();
  for (double x : {19.5, 440.5})
    for (double y : {18.5, 310.5}) {
      cairo_move_to(cr, x, y - 5);
      cairo_line_to(cr, x + 5, y);
      cairo_line_to(cr, x, y + 5);
      cairo_line_to(cr, x - 5, y);
      cairo_close_path(cr);
      SetSource(cr, {0.72, 0.52, 0.2, 0.6});
      cairo_fill(cr);
    }
  SavePNG(c, "data/UI/playermenu.png");
}

void MakeScores(const GenContext& ctx) {
  // Drawn at (512, 392): seven rows of 46 from screen y 229 (text rows at
  // 238 + 46 r), columns rank 323, name from 368, points up to 654, level 697.
  const int W = 480, H = 340;
  const double left = 272, top = 222;  // screen position of the picture's corner
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  PathFn sheet = DeckleSheet(4, 3, W - 8, H - 7, 8, 1.1, ctx.seed * 41 + 1);
  PaperSheet(c, sheet, 4, 3, W - 8, H - 7, ctx.seed * 41 + 2);
  cairo_save(cr);
  sheet(cr);
  cairo_clip(cr);
  const double rowTop = 229 - top, rowH = 46;
  for (int r = 0; r < 7; ++r) {
    double y = rowTop + r * rowH;
    if (r % 2 == 0) {
      cairo_rectangle(cr, 10, y + 2, W - 20, rowH - 4);
      SetSource(cr, {0.72, 0.55, 0.30, 0.16});
      cairo_fill(cr);
    }
    if (r > 0) {
      cairo_move_to(cr, 14, y + 0.5);
      cairo_line_to(cr, W - 14, y + 0.5);
      cairo_set_line_width(cr, 1);
      SetSource(cr, {0.35, 0.2, 0.08, 0.28});
      cairo_stroke(cr);
      cairo_move_to(cr, 14, y + 1.5);
      cairo_line_to(cr, W - 14, y + 1.5);
      SetSource(cr, {1, 1, 0.95, 0.35});
      cairo_stroke(cr);
    }
  }
  // Column rules between rank, name, points and level.
  for (double sx : {346.0, 542.0, 670.0}) {
    double x = sx - left + 0.5;
    cairo_move_to(cr, x, rowTop + 4);
    cairo_line_to(cr, x, rowTop + 7 * rowH - 4);
    cairo_set_line_width(cr, 1);
    SetSource(cr, {0.35, 0.2, 0.08, 0.3});
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // A gold rule around the table.
  StrokeGold(cr, RoundBox(9.5, rowTop - 3.5, W - 19, 7 * rowH + 7, 5), 1.6, 0, 0, W * 0.3, H);
  // Medals for the first three places, left of the rank numbers.
  const Rgba medal[3] = {Hex(0xE9BC4C), Hex(0xC9CDD2), Hex(0xC07A3E)};
  for (int r = 0; r < 3; ++r) {
    double mx = 24, my = rowTop + r * rowH + rowH / 2;
    // Ribbon tails behind the disc.
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, mx + s * 2, my);
      cairo_line_to(cr, mx + s * 7, my + 15);
      cairo_line_to(cr, mx + s * 4, my + 13);
      cairo_line_to(cr, mx + s * 2.5, my + 16);
      cairo_line_to(cr, mx - s * 1, my + 2);
      cairo_close_path(cr);
      SetSource(cr, r == 0 ? style::kGem[1] : (r == 1 ? style::kGem[3] : style::kLeaf));
      cairo_fill_preserve(cr);
      SetSource(cr, {0.1, 0.05, 0.02, 0.5});
      cairo_set_line_width(cr, 0.8);
      cairo_stroke(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(mx - 3, my - 4, 1, mx, my, 10);
    Rgba hi = Lighter(medal[r], 0.6), lo = Darker(medal[r], 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, medal[r].r, medal[r].g, medal[r].b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_arc(cr, mx, my, 9, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetSource(cr, Darker(medal[r], 0.65));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, mx, my, 5.5, 0, 2 * M_PI);
    SetSource(cr, {lo.r, lo.g, lo.b, 0.6});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  SavePNG(c, "data/UI/scores.png");
}

void MakeHighlightBar(const GenContext&) {
  // Behind the chosen row of the player menu; the row's text lies on it.
  const int W = 420, H = 32;
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  PathFn bar = RoundBox(2, 3, W - 4, H - 6, 13);
  // Fade out towards both ends.
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, W, 0);
  cairo_pattern_add_color_stop_rgba(fade, 0.0, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(fade, 0.12, 0, 0, 0, 1.0);
  cairo_pattern_add_color_stop_rgba(fade, 0.88, 0, 0, 0, 1.0);
  cairo_pattern_add_color_stop_rgba(fade, 1.0, 0, 0, 0, 0.0);
  cairo_push_group(cr);
  bar(cr);
  cairo_pattern_t* body = cairo_pattern_create_linear(0, 3, 0, H - 3);
  cairo_pattern_add_color_stop_rgba(body, 0.0, 1.0, 0.93, 0.65, 0.75);
  cairo_pattern_add_color_stop_rgba(body, 0.45, 0.93, 0.74, 0.30, 0.6);
  cairo_pattern_add_color_stop_rgba(body, 1.0, 0.78, 0.52, 0.16, 0.7);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  // Thin gold edges top and bottom.
  for (double y : {3.5, double(H) - 3.5}) {
    cairo_move_to(cr, 8, y);
    cairo_line_to(cr, W - 8, y);
  }
  cairo_set_line_width(cr, 1.2);
  SetSource(cr, {0.62, 0.42, 0.1, 0.9});
  cairo_stroke(cr);
  // Gloss on the upper half.
  RoundedRect(cr, 56, 5, W - 112, 8, 4);
  SetSource(cr, {1, 1, 0.92, 0.35});
  cairo_fill(cr);
  cairo_pop_group_to_source(cr);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
  SavePNG(c, "data/UI/bar.png");
}

namespace {

// A wooden plaque with a gold rim: the text buttons.
void ButtonPlaque(Canvas& c, uint64_t seed, double radius) {
  cairo_t* cr = c.cr();
  const int W = c.width(), H = c.height();
  const double m = 4;
  PathFn rim = RoundBox(m, m - 1, W - 2 * m, H - 2 * m, radius);
  SoftShadow(cr, W, H, rim, 1.2, 2.6, 2.2, 0.6);
  FillGold(cr, rim, 0, m, W * 0.25, H - m);
  Bevel(cr, W, H, rim, 1.2, 0.55, 0.5);
  const double b = 3.4;
  PathFn face = RoundBox(m + b, m - 1 + b, W - 2 * m - 2 * b, H - 2 * m - 2 * b, radius - b);
  cairo_surface_t* wood = MakeWood(W, H, seed, false, DefaultWood(), 1.8);
  FillTexture(cr, face, wood);
  cairo_surface_destroy(wood);
  // Curved face: lighter above, darker below.
  cairo_save(cr);
  face(cr);
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, m, 0, H - m);
  cairo_pattern_add_color_stop_rgba(shade, 0.0, 1, 0.9, 0.7, 0.22);
  cairo_pattern_add_color_stop_rgba(shade, 0.5, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(shade, 1.0, 0.1, 0.04, 0, 0.35);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  InnerEdge(cr, W, H, face, 1.2, 1.6, 1.6, 0.55, Hex(0x2A1406));
  // Gloss band along the top.
  cairo_save(cr);
  face(cr);
  cairo_clip(cr);
  RoundedRect(cr, m + b + 6, m + b + 1, W - 2 * (m + b + 6), (H - 2 * m) * 0.34, (H - 2 * m) * 0.17);
  cairo_pattern_t* gloss = cairo_pattern_create_linear(0, m + b, 0, m + b + (H - 2 * m) * 0.36);
  cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 0.96, 0.85, 0.34);
  cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 0.96, 0.85, 0.02);
  cairo_set_source(cr, gloss);
  cairo_fill(cr);
  cairo_pattern_destroy(gloss);
  cairo_restore(cr);
  // Small gold studs at the ends, clear of the label.
  GoldStud(cr, m + b + 7.5, H * 0.5 - 0.5, 2.6);
  GoldStud(cr, W - m - b - 7.5, H * 0.5 - 0.5, 2.6);
}

// The keyboard focus round a text plaque of w x h: a warm gold halo with a
// thin gold frame just outside the rim. The game draws it under the plaque,
// centred on it, so only the part outside the plaque shows.
void FocusGlow(Canvas& c, int w, int h, double radius) {
  cairo_t* cr = c.cr();
  const int W = c.width(), H = c.height();
  const double ox = (W - w) / 2.0, oy = (H - h) / 2.0;
  const double m = 4, gap = 3;
  PathFn rim = RoundBox(ox + m, oy + m - 1, w - 2 * m, h - 2 * m, radius);
  Glow(cr, W, H, rim, 6.5, 0.95, Hex(0xFFC24A));
  PathFn frame = RoundBox(ox + m - gap, oy + m - 1 - gap, w - 2 * m + 2 * gap, h - 2 * m + 2 * gap, radius + gap);
  StrokeGold(cr, frame, 2.4, 0, oy, W * 0.3, H - oy);
}

// Room round the plaque for the halo to fade out in.
constexpr int kFocusMargin = 14;

}  // namespace

void MakeButtons(const GenContext& ctx) {
  // Small: buttons 170 apart in the in-game menu and 159 in the player menu;
  // the label's top is 26 above the centre.
  {
    Canvas c(166, 56);
    ButtonPlaque(c, ctx.seed * 43 + 1, 16);
    SavePNG(c, "data/UI/buttonsmall.png");
  }
  {
    Canvas c(240, 64);
    ButtonPlaque(c, ctx.seed * 43 + 2, 18);
    SavePNG(c, "data/UI/buttonlarge.png");
  }
  {
    Canvas c(166 + 2 * kFocusMargin, 56 + 2 * kFocusMargin);
    FocusGlow(c, 166, 56, 16);
    SavePNG(c, "data/UI/buttonsmallfocus.png");
  }
  {
    Canvas c(240 + 2 * kFocusMargin, 64 + 2 * kFocusMargin);
    FocusGlow(c, 240, 64, 18);
    SavePNG(c, "data/UI/buttonlargefocus.png");
  }
}

namespace {

// A long wooden band across the screen from bandTop to bandBottom; its edge
// towards the screen's middle is trimmed with gold and bulges by arch around
// the centre.
void ScreenBorder(Canvas& c, uint64_t seed, bool top, double bandTop, double bandBottom, double arch) {
  cairo_t* cr = c.cr();
  const int W = c.width(), H = c.height();
  // The free edge: straight, with a shallow arch around the middle.
  auto edgeY = [&](double x) {
    double d = std::abs(x - W / 2.0) / 230.0;
    double bulge = d >= 1 ? 0 : (std::cos(d * M_PI) * 0.5 + 0.5);
    return top ? bandBottom + arch * bulge : bandTop - arch * bulge;
  };
  Points pts;
  const double fixedY = top ? bandTop : bandBottom;
  pts.push_back({-2, fixedY});
  pts.push_back({W + 2.0, fixedY});
  for (int x = W + 2; x >= -2; x -= 4) pts.push_back({double(x), edgeY(x)});
  PathFn band = Polygon(pts);
  Points edgePts;
  for (int x = -2; x <= W + 2; x += 4) edgePts.push_back({double(x), edgeY(x)});
  auto edge = [edgePts](cairo_t* k) {
    for (size_t i = 0; i < edgePts.size(); ++i)
      if (i == 0) cairo_move_to(k, edgePts[i].first, edgePts[i].second);
      else cairo_line_to(k, edgePts[i].first, edgePts[i].second);
  };

  SoftShadow(cr, W, H, band, 0, top ? 3.5 : -3.0, 4.5, 0.65);
  // Darker than the buttons that stand on it.
  cairo_surface_t* wood = MakeWood(W, H, seed, false, DarkWood(), 1.1);
  FillTexture(cr, band, wood);
  cairo_surface_destroy(wood);
  Bevel(cr, W, H, band, 2.2, 0.4, 0.55);
  // Two carved lines along the band, following the arch.
  for (double off : {7.0, 15.0}) {
    Points line;
    for (int x = 0; x <= W; x += 4) line.push_back({double(x), edgeY(x) + (top ? -off : off)});
    auto path = [line](cairo_t* k) {
      for (size_t i = 0; i < line.size(); ++i)
        if (i == 0) cairo_move_to(k, line[i].first, line[i].second);
        else cairo_line_to(k, line[i].first, line[i].second);
    };
    Engrave(cr, path, off < 10 ? 0.55 : 0.3);
  }
  // Gold trim along the free edge.
  cairo_save(cr);
  cairo_new_path(cr);
  edge(cr);
  cairo_set_line_width(cr, 5.2);
  SetSource(cr, Hex(0x3A2208, 0.8));
  cairo_stroke(cr);
  cairo_pattern_t* gold = GoldPattern(0, edgeY(0) - 3, 0, edgeY(0) + 3, true);
  cairo_new_path(cr);
  edge(cr);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 3.6);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  cairo_restore(cr);
  // Studs along the trim and a gem-set clasp in the middle.
  for (int i = 0; i < 8; ++i) {
    double x = 64 + i * 128.0;
    if (std::abs(x - W / 2.0) < 200) continue;
    GoldStud(cr, x, edgeY(x) + (top ? -9 : 9), 3.2);
  }
  double my = edgeY(W / 2.0);
  auto clasp = [=](cairo_t* k) {
    cairo_move_to(k, W / 2.0, my - 11);
    cairo_curve_to(k, W / 2.0 + 10, my - 10, W / 2.0 + 22, my - 3, W / 2.0 + 26, my);
    cairo_curve_to(k, W / 2.0 + 22, my + 3, W / 2.0 + 10, my + 10, W / 2.0, my + 11);
    cairo_curve_to(k, W / 2.0 - 10, my + 10, W / 2.0 - 22, my + 3, W / 2.0 - 26, my);
    cairo_curve_to(k, W / 2.0 - 22, my - 3, W / 2.0 - 10, my - 10, W / 2.0, my - 11);
    cairo_close_path(k);
  };
  SoftShadow(cr, W, H, clasp, 1, 2, 2, 0.55);
  FillGold(cr, clasp, W / 2.0 - 26, my - 11, W / 2.0 + 10, my + 11);
  Bevel(cr, W, H, clasp, 1.3, 0.6, 0.45);
  StrokePath(cr, clasp, 1.0, Hex(0x4A2E08, 0.7));
  Gem(cr, W / 2.0, my, 5.5, style::kGem[1]);
}

}  // namespace

void MakeBorders(const GenContext& ctx) {
  // Top of the main menu at (0, 0): the welcome line (FontTitle at y 0) and
  // the exit button at (967, 29) sit on the band.
  {
    Canvas c(1024, 72);
    ScreenBorder(c, ctx.seed * 47 + 1, true, -4, 52, 9);
    SavePNG(c, "data/ui/menuborderup.png");
  }
  // Bottom: at 768 - H in the menu and story, 15 lower on the roadmap; the
  // buttons at y 740 stand on it either way.
  {
    Canvas c(1024, 90);
    ScreenBorder(c, ctx.seed * 47 + 2, false, 15, 94, 8);
    SavePNG(c, "data/ui/menuborderdown.png");
  }
}

void MakeLoadingBar(const GenContext& ctx) {
  // The bar is drawn centred at (512, Y + 3) and the filling at (512, Y + 13):
  // the groove lies 10 below the bar's centre. The filling spans x 100..924,
  // so that it is full when the caption changes (edge at 923 when t = 300).
  // At rest the bar's centre is at y 746 and the groove's at 756, 12 above
  // the screen's bottom edge: the groove is slim and the wood ends at 766, so
  // the whole frame and its shadow stay on the screen.
  const int W = 872, H = 52, FW = 824, FH = 8;
  const double grooveY = H / 2.0 + 10;
  const double groovePad = 2, goldPad = 3.5;  // round the filling
  const double bodyTop = 2, bodyBottom = 46;
  {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    PathFn body = RoundBox(4, bodyTop, W - 8, bodyBottom - bodyTop, (bodyBottom - bodyTop) / 2);
    SoftShadow(cr, W, H, body, 1.0, 1.0, 1.5, 0.5);
    cairo_surface_t* wood = MakeWood(W, H, ctx.seed * 53 + 1, false, DefaultWood(), 1.4);
    FillTexture(cr, body, wood);
    cairo_surface_destroy(wood);
    Bevel(cr, W, H, body, 2.0, 0.5, 0.55);
    // The caption's plate above the groove: a slip of parchment edged in
    // gold, so the dark ink of "Loading..." reads as it does on the popups.
    // The caption's letters reach from 13 to 28 rows below the bar's top.
    {
      const double plateW = 250, plateTop = 10, plateH = 19;
      PathFn plate = RoundBox((W - plateW) / 2, plateTop, plateW, plateH, plateH / 2);
      FillVertical(cr, plate, plateTop, plateTop + plateH, style::kParchment, style::kParchmentShade);
      InnerEdge(cr, W, H, plate, 0.8, 1.2, 1.2, 0.35, Hex(0x3A2410));
      StrokeGold(cr, plate, 1.4, 0, plateTop, 40, plateTop + plateH);
    }
    PathFn groove = RoundBox((W - FW) / 2.0 - groovePad, grooveY - FH / 2.0 - groovePad, FW + 2 * groovePad,
                             FH + 2 * groovePad, FH / 2.0 + groovePad);
    cairo_save(cr);
    groove(cr);
    cairo_pattern_t* g =
        cairo_pattern_create_linear(0, grooveY - FH / 2.0 - groovePad, 0, grooveY + FH / 2.0 + groovePad);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.05, 0.02);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.24, 0.13, 0.06);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    InnerEdge(cr, W, H, groove, 1.2, 1.6, 1.6, 0.8, Hex(0x000000));
    StrokeGold(cr,
               RoundBox((W - FW) / 2.0 - goldPad, grooveY - FH / 2.0 - goldPad, FW + 2 * goldPad, FH + 2 * goldPad,
                        FH / 2.0 + goldPad),
               1.6, 0, grooveY - 6, 40, grooveY + 6);
    for (double x : {28.0, double(W) - 28.0}) GoldStud(cr, x, 16, 3.6);
    SavePNG(c, "data/ui/loadbar.png");
  }
  {
    Canvas c(FW, FH);
    cairo_t* cr = c.cr();
    PathFn fill = RoundBox(0, 0, FW, FH, FH / 2.0);
    cairo_save(cr);
    fill(cr);
    cairo_clip(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, FH);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 1.0, 0.95, 0.70);
    cairo_pattern_add_color_stop_rgb(g, 0.35, 0.98, 0.78, 0.30);
    cairo_pattern_add_color_stop_rgb(g, 0.75, 0.85, 0.52, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.62, 0.33, 0.06);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // Slanted bands, like honey poured in.
    for (double x = -FH; x < FW + FH; x += 18) {
      cairo_move_to(cr, x, FH);
      cairo_line_to(cr, x + 7, FH);
      cairo_line_to(cr, x + 7 + FH, 0);
      cairo_line_to(cr, x + FH, 0);
      cairo_close_path(cr);
    }
    SetSource(cr, {1, 0.97, 0.8, 0.22});
    cairo_fill(cr);
    RoundedRect(cr, 4, 1, FW - 8, 2.2, 1.1);
    SetSource(cr, {1, 1, 0.95, 0.55});
    cairo_fill(cr);
    cairo_restore(cr);
    SavePNG(c, "data/UI/loadfill.png");
  }
}

void MakeTopBarPiece(const GenContext& ctx) {
  // The help page about moss shows this piece of the level's top bar at
  // (512, 234), between its two boards, with three items tumbling in on its
  // right half at (561, 244), (585, 254) and (609, 264).
  const int W = 320, H = 80;
  Canvas c(W, H);
  cairo_t* cr = c.cr();
  // Rounded more below, where it faces the board.
  PathFn bar = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_arc(k, 6 + 10, 8 + 10, 10, M_PI, 1.5 * M_PI);
    cairo_arc(k, W - 6 - 10, 8 + 10, 10, 1.5 * M_PI, 2 * M_PI);
    cairo_arc(k, W - 6 - 22, 46, 22, 0, M_PI / 2);
    cairo_arc(k, 6 + 22, 46, 22, M_PI / 2, M_PI);
    cairo_close_path(k);
  };
  SoftShadow(cr, W, H, bar, 1.5, 3, 3.5, 0.6);
  cairo_surface_t* wood = MakeWood(W, H, ctx.seed * 59 + 1, false, DarkWood(), 1.3);
  FillTexture(cr, bar, wood);
  cairo_surface_destroy(wood);
  Bevel(cr, W, H, bar, 2.0, 0.45, 0.6);
  // Gold trim inside the edge.
  auto lower = [](cairo_t* k) {
    cairo_new_sub_path(k);
    cairo_arc(k, 9 + 7, 11 + 7, 7, M_PI, 1.5 * M_PI);
    cairo_arc(k, W - 9 - 7, 11 + 7, 7, 1.5 * M_PI, 2 * M_PI);
    cairo_arc(k, W - 9 - 19, 46, 19, 0, M_PI / 2);
    cairo_arc(k, 9 + 19, 46, 19, M_PI / 2, M_PI);
    cairo_close_path(k);
  };
  cairo_save(cr);
  lower(cr);
  cairo_set_line_width(cr, 4.4);
  SetSource(cr, Hex(0x3A2208, 0.8));
  cairo_stroke(cr);
  lower(cr);
  cairo_pattern_t* gold = GoldPattern(0, 8, 0, 68, true);
  cairo_set_source(cr, gold);
  cairo_set_line_width(cr, 2.8);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  cairo_restore(cr);
  // Left: the moss counter, a gold medallion holding a tuft of moss.
  const double mx = 48, my = 37;
  PathFn ring = [=](cairo_t* k) { cairo_arc(k, mx, my, 20, 0, 2 * M_PI); };
  SoftShadow(cr, W, H, ring, 1, 2, 2, 0.6);
  FillGold(cr, ring, mx - 20, my - 20, mx + 14, my + 20);
  Bevel(cr, W, H, ring, 1.4, 0.6, 0.5);
  PathFn hole = [=](cairo_t* k) { cairo_arc(k, mx, my, 14.5, 0, 2 * M_PI); };
  cairo_save(cr);
  hole(cr);
  SetSource(cr, Hex(0x2A3A1A));
  cairo_fill(cr);
  cairo_restore(cr);
  Random rnd(ctx.seed * 59 + 2);
  cairo_save(cr);
  hole(cr);
  cairo_clip(cr);
  // Moss: many small cushions, darker towards the bottom.
  for (int i = 0; i < 70; ++i) {
    double a = rnd.Uniform(0, 2 * M_PI), d = std::sqrt(rnd.Uniform(0, 1)) * 12;
    double x = mx + std::cos(a) * d, y = my + 2 + std::sin(a) * d * 0.8;
    double r = rnd.Uniform(1.8, 3.4);
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.5, 0.5, x, y, r);
    Rgba hi = Lighter(style::kMoss, 0.35), lo = Darker(style::kMoss, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
  cairo_restore(cr);
  InnerEdge(cr, W, H, hole, 1.2, 1.8, 2, 0.6, Hex(0x000000));
  // Right: the goal tray the items drop into.
  PathFn tray = RoundBox(150, 16, 156, 42, 14);
  cairo_save(cr);
  tray(cr);
  cairo_pattern_t* t = cairo_pattern_create_linear(0, 16, 0, 58);
  cairo_pattern_add_color_stop_rgb(t, 0, 0.10, 0.06, 0.10);
  cairo_pattern_add_color_stop_rgb(t, 1, 0.22, 0.13, 0.20);
  cairo_set_source(cr, t);
  cairo_fill(cr);
  cairo_pattern_destroy(t);
  cairo_restore(cr);
  InnerEdge(cr, W, H, tray, 1.5, 2.5, 2.5, 0.8, Hex(0x000000));
  StrokePath(cr, tray, 1.0, {1, 0.85, 0.5, 0.45}, 0.6, 0.9);
  StrokeGold(cr, RoundBox(147.5, 13.5, 161, 47, 16), 1.4, 150, 13, 190, 62);
  // Three faint sockets in the tray.
  for (int i = 0; i < 3; ++i) {
    double x = 186 + i * 42, y = 37;
    cairo_arc(cr, x, y, 12, 0, 2 * M_PI);
    SetSource(cr, {0, 0, 0, 0.25});
    cairo_fill(cr);
    cairo_arc(cr, x + 0.6, y + 1, 12, 0.1 * M_PI, 0.9 * M_PI);
    SetSource(cr, {1, 0.9, 0.7, 0.18});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // A carved line between the two halves.
  auto divider = [](cairo_t* k) {
    cairo_move_to(k, 96, 16);
    cairo_curve_to(k, 102, 30, 102, 44, 96, 58);
  };
  Engrave(cr, divider, 0.5);
  SavePNG(c, "data/ui/uitopfull.png");
}

}  // namespace assetgen::ui
