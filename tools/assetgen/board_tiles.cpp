// The board itself: cell tiles and their column strips, the carved frame
// pieces, moss, the cell light, the removal mark, the keyboard's cursor, the
// hit mask and the hint arrows.
#include <cmath>
#include <string>

#include "board_art.h"
#include "board_frame.h"
#include "board_paint.h"
#include "style.h"

namespace assetgen {

using namespace paint;

namespace {

constexpr int kCell = frame::kCell;

// Height of the frame's moulding across the band (0 at the cells, kBand at
// the outside): a groove, a gold bead, the carved wood panel, a thinner gold
// bead and the rounded outer lip.
struct Zone {
  double h;
  double slope;
  int material;  // 0 groove, 1 gold, 2 wood, 3 outer lip
};

double BeadHeight(double d, double from, double to, double top) {
  double c = (from + to) / 2, r = (to - from) / 2;
  double t = (d - c) / r;
  return top * std::sqrt(std::fmax(0.0, 1 - t * t));
}

double Moulding(double d, int* material) {
  if (d < 1.0) {
    *material = 0;
    return 0.2;
  }
  if (d < 5.0) {
    *material = 1;
    return 0.3 + BeadHeight(d, 1.0, 5.0, 2.4);
  }
  if (d < 5.8) {
    *material = 0;
    return 0.5;
  }
  if (d < 14.0) {
    // The panel is carved with a channel along its middle.
    *material = 2;
    return 1.2 + 1.1 * std::sin(M_PI * (d - 5.8) / 8.2) - 0.9 * std::exp(-std::pow((d - 9.9) / 0.8, 2));
  }
  if (d < 16.6) {
    *material = 1;
    return 1.0 + BeadHeight(d, 14.0, 16.6, 1.6);
  }
  *material = 3;
  return 1.0 * (18.0 - d) / 1.4;
}

Zone ZoneAt(double d) {
  Zone z;
  z.h = Moulding(d, &z.material);
  int m;
  z.slope = (Moulding(std::fmin(d + 0.25, 17.99), &m) - Moulding(std::fmax(d - 0.25, 0.0), &m)) / 0.5;
  return z;
}

double Wrap48(double t) {
  double w = std::fmod(t, 48.0);
  if (w < 0) w += 48;
  return w;
}

// Colour of the frame at a cell-relative point for the given neighbours.
Px FramePixel(unsigned cells, double x, double y) {
  frame::Distance dist = frame::DistanceToCells(cells, x, y);
  double d = dist.d;
  if (d <= 0 || d >= frame::kBand) return {};
  Zone z = ZoneAt(d);
  Vec3 n = Normalize({-z.slope * dist.nx, -z.slope * dist.ny, 1.0});

  // Gold rivets on the wood panel at every cell edge's middle.
  double stud = 0;
  if (!dist.corner) {
    double dt = Wrap48(dist.tangent) - 24, dd = d - 10.0;
    double r = std::sqrt(dt * dt + dd * dd);
    if (r < 2.8) {
      stud = 1;
      // Hemisphere normal in the (tangent, out) frame of this edge.
      double tx = std::fabs(dist.ny) > 0.5 ? 1 : 0, ty = 1 - tx;
      double k = std::sqrt(std::fmax(0.0, 2.8 * 2.8 - r * r));
      n = Normalize({(dt * tx + dd * dist.nx) / k, (dt * ty + dd * dist.ny) / k, 1});
    }
  }

  double diff = Diffuse(n), shine = Specular(n, 40);
  Rgba c;
  int mat = stud ? 1 : z.material;
  if (mat == 1) {
    Rgba deep = Hex(0x7A5416), mid = style::kGold, hi = Hex(0xFFF1B8);
    c = diff < 0.6 ? Mix(deep, mid, diff / 0.6) : Mix(mid, hi, (diff - 0.6) / 0.4);
    c = Mix(c, {1, 1, 0.92, 1}, std::fmin(1.0, shine * 1.3));
  } else if (mat == 2) {
    // Walnut with grain running along the edge; the grain tiles every cell.
    double along = dist.corner ? dist.tangent : Wrap48(dist.tangent);
    double warp = Fbm(along / 12.0, d / 5.0, 31, 3, dist.corner ? 0 : 4);
    double grain = 0.5 + 0.5 * std::sin(d * 1.7 + warp * 7.0);
    double fleck = Fbm(along / 3.0, d / 1.5, 77, 2, dist.corner ? 0 : 16);
    Rgba dark = Hex(0x33200F), light = Hex(0x8A5A30);
    Rgba wood = Mix(dark, light, 0.35 + 0.35 * grain * (0.6 + 0.4 * fleck));
    c = Mix(Darker(wood, 0.45), Lighter(wood, 0.12), diff);
    c = Mix(c, {1, 0.9, 0.75, 1}, shine * 0.25);
  } else if (mat == 3) {
    Rgba lip = Hex(0x3B2312);
    c = Mix(Darker(lip, 0.7), Lighter(lip, 0.1), diff);
  } else {
    c = Hex(0x120A05);
  }
  double alpha = std::fmin(1.0, (frame::kBand - d) / 0.9);
  return Pre(c, alpha);
}

void MakeBorderPieces() {
  for (int b = 1; b <= 24; ++b) {
    frame::PieceDesign design = frame::DesignOf(b);
    int dx, dy;
    frame::PieceOffset(b, dx, dy);
    Picture pic(design.w, design.h);
    pic.ShadeAA(2, [&](double px, double py) -> Px {
      double x = dx + px, y = dy + py;
      int ix = int(std::floor(x / kCell)), iy = int(std::floor(y / kCell));
      if (ix >= -1 && ix <= 1 && iy >= -1 && iy <= 1) {
        if (frame::Has(design.assumed, ix, iy)) return {};
        if (design.keepClear & frame::FlagOf(ix, iy)) return {};
      }
      return FramePixel(design.assumed, x, y);
    });
    pic.Save("data/match3/border" + std::to_string(b) + ".png");
  }
}

// One glass tile of the board, 48 × 48, at (ox, oy) of the picture.
void PaintTile(Picture& pic, int ox, int oy, Random& rnd, bool opaque) {
  double tint = rnd.Uniform(-0.03, 0.03);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      double u = (x + 0.5) / kCell, v = (y + 0.5) / kCell;
      // Recessed: shade along the top and left inner edges, a thin light lip
      // at the bottom and right, a darker groove between tiles.
      double edge = std::fmin(std::fmin(x + 0.5, y + 0.5), std::fmin(kCell - x - 0.5, kCell - y - 0.5));
      Rgba base = Hex(0x161B34);
      double glow = 0.10 * std::exp(-((u - 0.45) * (u - 0.45) + (v - 0.42) * (v - 0.42)) * 5.0);
      Rgba c = Lighter(base, glow + tint);
      double a = 0.80;
      if (edge < 1.2) {
        c = Hex(0x070812);
        a = 0.92;
      } else {
        double top = std::fmax(0.0, 1 - (y - 1.2) / 5.0), left = std::fmax(0.0, 1 - (x - 1.2) / 5.0);
        c = Darker(c, 0.45 * std::fmax(top, left));
        if (kCell - x - 0.5 < 2.6 || kCell - y - 0.5 < 2.6) c = Lighter(c, 0.10);
        // A soft sheen across the upper left, as on polished glass.
        double sheen = Smooth(0.0, 0.25, 0.9 - (u + v)) * 0.06;
        c = Lighter(c, sheen);
      }
      if (opaque) a = 1;
      pic.at(ox + x, oy + y) = Pre(c, a);
    }
}

void MakeStrips(Random& rnd) {
  for (int n = 1; n <= 11; ++n) {
    Picture pic(kCell, kCell * n);
    for (int i = 0; i < n; ++i) PaintTile(pic, 0, i * kCell, rnd, false);
    pic.Save("data/match3/cellrow" + std::to_string(n) + ".png");
  }
}

// Moss: a cushion of clumps over the whole cell, fuzzy at close range, with
// a couple of tiny flowers. It is drawn without blending when the board is
// fully visible, so every pixel is opaque.
void MakeMoss(Random& rnd) {
  uint32_t seed = uint32_t(rnd.Int(1, 1 << 20));
  auto height = [&](double x, double y) {
    double clumps = std::pow(Fbm(x / 8.0, y / 8.0, seed, 3), 1.4);
    double fuzz = ValueNoise(x * 0.9, y * 0.9, seed + 5);
    double edge = std::fmin(std::fmin(x, y), std::fmin(kCell - x, kCell - y));
    double ragged = 1.6 + 2.2 * Fbm(x * 0.25, y * 0.25, seed + 9, 2);
    double h = 0.8 + 6.0 * clumps + 0.6 * fuzz;
    return h * Smooth(ragged - 1.2, ragged + 1.8, edge);
  };
  struct Flower {
    double x, y;
  };
  std::vector<Flower> flowers;
  for (int i = 0; i < 2; ++i) flowers.push_back({rnd.Uniform(10, 38), rnd.Uniform(10, 38)});
  Picture base(kCell, kCell);
  PaintTile(base, 0, 0, rnd, true);
  Picture pic(kCell, kCell);
  pic.ShadeAA(2, [&](double x, double y) -> Px {
    double h = height(x, y);
    Px under = base.at(std::min(kCell - 1, int(x)), std::min(kCell - 1, int(y)));
    if (h <= 0.05) return under;
    double hx = height(x + 0.5, y) - height(x - 0.5, y), hy = height(x, y + 0.5) - height(x, y - 0.5);
    Vec3 n = Normalize({-hx * 1.6, -hy * 1.6, 1});
    double speck = ValueNoise(x * 1.7, y * 1.7, seed + 11);
    Rgba deep = Hex(0x1C4410), mid = Hex(0x4E9628), tip = Hex(0xB9E05C);
    double lit = Clamp01(Diffuse(n) * (0.45 + 0.14 * h));
    Rgba c = lit < 0.5 ? Mix(deep, mid, lit / 0.5) : Mix(mid, tip, (lit - 0.5) / 0.5);
    c = Mix(c, Darker(c, 0.55), Smooth(0.45, 0.15, speck) * 0.6);
    c = Mix(c, Lighter(c, 0.35), Smooth(0.75, 0.95, speck) * 0.7);
    for (const Flower& f : flowers) {
      double dx = x - f.x, dy = y - f.y, r = std::sqrt(dx * dx + dy * dy);
      double petal = 1.5 + 0.9 * std::cos(5 * std::atan2(dy, dx));
      if (r < 0.9)
        c = Hex(0xFFD23A);
      else if (r < petal)
        c = Mix(Hex(0xFFFFFF), Hex(0xF4B8D8), r / 2.4);
    }
    double cover = Smooth(0.05, 0.7, h);
    Px m = Pre(c, 1);
    return {m.r * float(cover) + under.r * float(1 - cover), m.g * float(cover) + under.g * float(1 - cover),
            m.b * float(cover) + under.b * float(1 - cover), 1};
  });
  pic.Save("data/match3/moss.png");
}

// The light over a cell, added to the picture: black outside, a warm soft
// square glow inside.
void MakeCellLight() {
  Picture pic(kCell, kCell);
  pic.Shade([](double x, double y) -> Px {
    double u = std::fabs(x - 24) / 24, v = std::fabs(y - 24) / 24;
    double box = std::pow(std::pow(u, 4) + std::pow(v, 4), 0.25);
    double k = std::pow(Clamp01(1 - box), 0.8) * 0.85 + 0.12 * Smooth(0.75, 0.95, box) * (1 - Smooth(0.95, 1.0, box));
    Rgba c{1.0 * k, 0.92 * k, 0.68 * k, 1};
    return Pre(c, 1);
  });
  pic.Save("data/match3/cell.png");
}

// The mark of a cell whose item is about to go: a glowing gold frame.
void MakeCellMark() {
  Picture pic = Draw(kCell, kCell, [](cairo_t* cr) {
    RoundedRect(cr, 2, 2, 44, 44, 8);
    RadialFill(cr, 24, 24, 4, 32, {1, 0.95, 0.7, 0.35}, {1, 0.75, 0.2, 0.05});
    cairo_set_line_width(cr, 4.5);
    RoundedRect(cr, 3.5, 3.5, 41, 41, 7);
    cairo_set_source_rgba(cr, 1, 0.78, 0.25, 0.55);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.8);
    RoundedRect(cr, 3.5, 3.5, 41, 41, 7);
    cairo_set_source_rgba(cr, 1, 0.97, 0.8, 1);
    cairo_stroke(cr);
    Twinkle(cr, 9, 9, 6, {1, 0.9, 0.5, 1}, 0.9);
    Twinkle(cr, 39, 39, 5, {1, 0.9, 0.5, 1}, 0.8);
  });
  pic.Save("data/match3/cellmark.png");
}

// The keyboard's cursor: a gilded frame a little larger than a cell, with
// heavier gold at its corners and a soft warm glow around it, so it reads
// apart from the removal mark and sits around the gem without covering it.
void MakeKeyboardCursor() {
  constexpr int kSize = 64;
  constexpr double kInset = 7, kSide = kSize - 2 * kInset, kRadius = 9, kCorner = 15;
  const auto ring = [&](cairo_t* cr) { RoundedRect(cr, kInset, kInset, kSide, kSide, kRadius); };
  // The four corner brackets as one path: each an L along the frame's corner.
  const auto corners = [&](cairo_t* cr) {
    const double lo = kInset, hi = kSize - kInset;
    for (int cx = 0; cx < 2; ++cx)
      for (int cy = 0; cy < 2; ++cy) {
        const double x = cx ? hi : lo, y = cy ? hi : lo, sx = cx ? -1 : 1, sy = cy ? -1 : 1;
        cairo_move_to(cr, x, y + sy * kCorner);
        cairo_line_to(cr, x, y + sy * kRadius * 0.6);
        cairo_curve_to(cr, x, y, x, y, x + sx * kRadius * 0.6, y);
        cairo_line_to(cr, x + sx * kCorner, y);
      }
  };
  const auto goldAcross = [&](cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, kSize, kSize);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.99, 0.85);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 1, 0.86, 0.36);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.52, 0.12);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
  };
  Picture shape = Draw(kSize, kSize, [&](cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Dark edging first, so the gold stands out on light gems and dark wood alike.
    cairo_set_source_rgba(cr, 0.16, 0.08, 0.02, 0.9);
    cairo_set_line_width(cr, 5.0);
    ring(cr);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 8.0);
    corners(cr);
    cairo_stroke(cr);
    goldAcross(cr);
    cairo_set_line_width(cr, 3.0);
    ring(cr);
    cairo_stroke(cr);
    goldAcross(cr);
    cairo_set_line_width(cr, 5.5);
    corners(cr);
    cairo_stroke(cr);
    // A bright bevel along the inner edge of the brackets.
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.85);
    cairo_set_line_width(cr, 1.2);
    corners(cr);
    cairo_stroke(cr);
    Twinkle(cr, kInset + 1, kInset + 1, 6, {1, 0.92, 0.55, 1}, 0.9);
  });
  Picture pic(kSize, kSize);
  pic.Over(shape.Shadow(5.0, 0, 0, {1, 0.9, 0.5, 1}, 1.0), 0, 0);
  pic.Over(shape, 0, 0);
  pic.Save("data/match3/keycursor.png");
}

// The hit mask of an item: the whole cell less a one-pixel seam, so that the
// pointer always finds exactly one item.
void MakeCellMask() {
  Picture pic(kCell, kCell);
  pic.Shade([](double x, double y) -> Px {
    bool in = x > 1 && y > 1 && x < kCell - 1 && y < kCell - 1;
    return in ? Px{1, 1, 1, 1} : Px{};
  });
  pic.Save("data/match3/cellmask.png");
}

// Hint arrows: 1 right, 2 left, 3 down, 4 up; gold with a dark outline.
void MakeArrows() {
  const double angles[5] = {0, 0, M_PI, M_PI / 2, -M_PI / 2};
  for (int k = 1; k <= 4; ++k) {
    Picture shape = Draw(36, 36, [&](cairo_t* cr) {
      cairo_translate(cr, 18, 18);
      cairo_rotate(cr, angles[k]);
      auto path = [&] {
        Polygon(cr, {{13, 0}, {1, -11}, {1, -5}, {-12, -5}, {-12, 5}, {1, 5}, {1, 11}});
      };
      path();
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, 4);
      cairo_set_source_rgba(cr, 0.16, 0.08, 0.02, 1);
      cairo_stroke_preserve(cr);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, -11, 0, 11);
      cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.97, 0.75);
      cairo_pattern_add_color_stop_rgb(g, 0.45, 0.98, 0.78, 0.25);
      cairo_pattern_add_color_stop_rgb(g, 1, 0.66, 0.42, 0.08);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      // A bright edge along the upper side.
      cairo_move_to(cr, 0, -9);
      cairo_line_to(cr, 10.5, 0);
      cairo_set_line_width(cr, 1.2);
      cairo_set_source_rgba(cr, 1, 1, 0.9, 0.9);
      cairo_stroke(cr);
    });
    Picture pic(36, 36);
    Picture glow = shape.Shadow(3.0, 0, 0, {1, 0.95, 0.7, 1}, 0.8);
    pic.Over(glow, 0, 0);
    pic.Over(shape, 0, 0);
    pic.Save("data/match3/arrow" + std::to_string(k) + ".png");
  }
}

}  // namespace

void MakeBoardTiles(Random& rnd) {
  MakeBorderPieces();
  MakeStrips(rnd);
  MakeMoss(rnd);
  MakeCellLight();
  MakeCellMark();
  MakeKeyboardCursor();
  MakeCellMask();
  MakeArrows();
}

}  // namespace assetgen
