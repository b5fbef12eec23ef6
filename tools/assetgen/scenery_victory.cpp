// The chapter-end emblems: a gold medallion framing the chapter's own
// painting, a laurel wreath, a crown, a banner with the chapter's numeral and
// sparkles, on a transparent ground. Shown centred over the faded board.
#include <cmath>
#include <string>

#include "canvas.h"
#include "scenery_elements.h"
#include "scenery_scenes.h"
#include "scenery_victory.h"

namespace assetgen::scenery {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Col kDarkGold = C(0x5A3A0C);

// Banner colours by chapter: the mood of each chapter's picture.
const Col kBanner[8] = {C(0x3E8A2E), C(0x1E6A3A), C(0x7A3A8A), C(0x3E5A8A),
                        C(0x1E7A84), C(0x2A2E6E), C(0x4A7AB0), C(0xA01E30)};
const uint32_t kStones[8] = {0x2BA84A, 0x2BA84A, 0x9B4DCA, 0x2F6FDB, 0x2B9FB0, 0x2F6FDB, 0x8FC8F0, 0xD7263D};
const char* kNumerals[8] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII"};

// A round stone: a dark setting 1.5 pixels wider, a fill lit from the upper left that runs from a
// whitened tint through the colour to a darkened one, and a white catch-light.
void Gem(cairo_t* cr, double x, double y, double r, const Col& c) {
  cairo_arc(cr, x, y, r + 1.5, 0, 2 * kPi);
  SetCol(cr, kDarkGold);
  cairo_fill(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  FillWith(cr, Radial(x - r * 0.35, y - r * 0.35, r * 1.6, {{0, Lerp(c, {1, 1, 1}, 0.6f)}, {0.45, c}, {1, Scale(c, 0.35f)}}));
  cairo_arc(cr, x - r * 0.35, y - r * 0.4, r * 0.28, 0, 2 * kPi);
  SetCol(cr, {1, 1, 1}, 0.85);
  cairo_fill(cr);
}

// The title's star, but with 0.75-long vertical rays and no save or restore, so it draws with
// whatever operator is current.
void Sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
  GlowDot(cr, x, y, r * 0.9, C(0xFFF2C0), alpha * 0.55);
  for (int k = 0; k < 4; ++k) {
    double a = k * kPi / 2, len = (k % 2) ? r * 0.75 : r;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a + 0.14) * r * 0.16, y + std::sin(a + 0.14) * r * 0.16);
    cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
    cairo_line_to(cr, x + std::cos(a - 0.14) * r * 0.16, y + std::sin(a - 0.14) * r * 0.16);
    cairo_close_path(cr);
  }
  SetCol(cr, C(0xFFFCEC), alpha);
  cairo_fill(cr);
}

// A laurel leaf along direction `a`.
void Leaf(cairo_t* cr, double x, double y, double a, double len, const Col& c) {
  // The rotation only shapes the path. After the restore the path keeps its place, while the
  // gradient is laid out unrotated, top to bottom over 2 × len.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, a);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.3, -len * 0.3, len * 0.75, -len * 0.25, len, 0);
  cairo_curve_to(cr, len * 0.75, len * 0.25, len * 0.3, len * 0.3, 0, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
  FillWith(cr, Linear(x, y - len, x, y + len, {{0, Lerp(c, {1, 1, 0.8f}, 0.45f)}, {1, Scale(c, 0.6f)}}), true);
  cairo_set_line_width(cr, 1);
  SetCol(cr, kDarkGold, 0.7);
  cairo_stroke(cr);
}

void Laurel(cairo_t* cr, double cx, double cy, double r, const Col& c) {
  for (int side = -1; side <= 1; side += 2) {
    // Stem from the bottom round to about eleven o'clock.
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
      // With y pointing down, pi/2 is straight below the centre. Side +1 sweeps from 0.25 to 2.6
      // radians past it, round the left towards the upper left; side -1 mirrors that.
      double a = kPi / 2 + side * (0.25 + 2.35 * i / 40.0);
      double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, 4);
    SetCol(cr, Scale(c, 0.55f));
    cairo_stroke(cr);
    for (int i = 0; i < 13; ++i) {
      // Thirteen leaf pairs per side, centred in equal steps along the stem, splay either side of
      // its tangent. They shrink from about 33 long at the bottom to about 19 near the tip.
      double t = (i + 0.5) / 13.0;
      double a = kPi / 2 + side * (0.3 + 2.25 * t);
      double x = cx + std::cos(a) * r, y = cy + std::sin(a) * r;
      double tangent = a + side * kPi / 2;
      double len = 34 * (1 - 0.45 * t);
      Leaf(cr, x, y, tangent - side * 0.55, len, c);
      Leaf(cr, x, y, tangent + side * 0.6, len * 0.85, Lerp(c, C(0xE9BC4C), 0.25f));
    }
  }
}

void Crown(cairo_t* cr, double x, double y, double w) {
  // The outer points lean 0.06 × w past the base and rise to 0.85 h, the middle one to h; with w =
  // 92, h is 57.
  const double h = w * 0.62;
  cairo_move_to(cr, x - w / 2, y);
  cairo_line_to(cr, x - w / 2 - w * 0.06, y - h * 0.85);
  cairo_line_to(cr, x - w * 0.25, y - h * 0.45);
  cairo_line_to(cr, x, y - h);
  cairo_line_to(cr, x + w * 0.25, y - h * 0.45);
  cairo_line_to(cr, x + w / 2 + w * 0.06, y - h * 0.85);
  cairo_line_to(cr, x + w / 2, y);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 4);
  SetCol(cr, kDarkGold);
  cairo_stroke_preserve(cr);
  FillWith(cr, GoldPattern(x - w / 2, y - h, x + w / 2, y));
  RoundedRect(cr, x - w * 0.56, y - h * 0.12, w * 1.12, h * 0.26, h * 0.1);
  cairo_set_line_width(cr, 3);
  SetCol(cr, kDarkGold);
  cairo_stroke_preserve(cr);
  FillWith(cr, GoldPattern(0, y - h * 0.12, 0, y + h * 0.14));
  for (int i = -1; i <= 1; ++i) Gem(cr, x + i * w * 0.3, y + h * 0.01, w * 0.06, i == 0 ? C(0xD7263D) : C(0x2F6FDB));
  const double tips[3][2] = {{-0.56, -0.85}, {0, -1}, {0.56, -0.85}};
  for (const auto& t : tips) {
    cairo_arc(cr, x + t[0] * w, y + t[1] * h - 5, 6, 0, 2 * kPi);
    FillWith(cr, Radial(x + t[0] * w - 2, y + t[1] * h - 7, 8, {{0, C(0xFFFFFF)}, {1, C(0xE9BC4C)}}), true);
    cairo_set_line_width(cr, 2);
    SetCol(cr, kDarkGold);
    cairo_stroke(cr);
  }
}

void ChapterBanner(cairo_t* cr, double cx, double y, double w, const Col& c, int chapter) {
  const double h = 62, tail = 46;
  // Folded tails behind the ends.
  for (int side = -1; side <= 1; side += 2) {
    double ex = cx + side * (w / 2 - 10);
    cairo_move_to(cr, ex, y - h / 2 + 16);
    cairo_line_to(cr, ex + side * (tail + 20), y - h / 2 + 16);
    cairo_line_to(cr, ex + side * (tail - 4), y + 12);
    cairo_line_to(cr, ex + side * (tail + 20), y + h / 2 + 16);
    cairo_line_to(cr, ex, y + h / 2 + 16);
    cairo_close_path(cr);
    FillWith(cr, Linear(0, y, 0, y + h, {{0, Scale(c, 0.75f)}, {1, Scale(c, 0.45f)}}), true);
    cairo_set_line_width(cr, 3);
    SetCol(cr, kDarkGold);
    cairo_stroke(cr);
    cairo_move_to(cr, ex, y + h / 2);
    cairo_line_to(cr, ex + side * 12, y + h / 2 + 16);
    cairo_line_to(cr, ex, y + h / 2 + 16);
    cairo_close_path(cr);
    SetCol(cr, Scale(c, 0.3f));
    cairo_fill(cr);
  }
  // Both long edges bow upwards by the 12-pixel control offsets. It is a lambda because every
  // stroke below consumes the path.
  auto body = [&]() {
    cairo_move_to(cr, cx - w / 2, y - h / 2);
    cairo_curve_to(cr, cx - w / 4, y - h / 2 - 12, cx + w / 4, y - h / 2 - 12, cx + w / 2, y - h / 2);
    cairo_line_to(cr, cx + w / 2, y + h / 2);
    cairo_curve_to(cr, cx + w / 4, y + h / 2 - 12, cx - w / 4, y + h / 2 - 12, cx - w / 2, y + h / 2);
    cairo_close_path(cr);
  };
  body();
  FillWith(cr, Linear(0, y - h / 2, 0, y + h / 2,
                      {{0, Lerp(c, {1, 1, 1}, 0.3f)}, {0.45, c}, {1, Scale(c, 0.6f)}}), true);
  cairo_set_line_width(cr, 3.5);
  SetCol(cr, kDarkGold);
  cairo_stroke(cr);
  // Gold edging inside.
  cairo_save(cr);
  // Clipped to the body, a 12-wide stroke of its outline shows only its inner 6 pixels, a gold
  // border inside the edge; the dark 3-wide line then shows only its inner 1.5.
  body();
  cairo_clip(cr);
  body();
  cairo_set_line_width(cr, 12);
  cairo_pattern_t* g = GoldPattern(0, y - h / 2, 0, y + h / 2);
  cairo_set_source(cr, g);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  body();
  cairo_set_line_width(cr, 3);
  SetCol(cr, kDarkGold, 0.8);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The chapter's numeral.
  LabelText(cr, kNumerals[(chapter - 1) & 7], cx, y - 5, 40, C(0xFFE9A8), C(0x3A2206));
}

}  // namespace

void PaintVictory(cairo_t* cr, int chapter, const Picture& painting, uint64_t seed) {
  Random rnd(seed * 41 + uint64_t(chapter));
  const double cx = kVictoryW / 2.0, cy = 250, r = 150;
  const Col accent = kBanner[(chapter - 1) & 7];
  // A burst of warm light behind, fading out well inside the edges.
  {
    cairo_surface_t* layer = NewLayer(kVictoryW, kVictoryH);
    cairo_t* l = cairo_create(layer);
    for (int i = 0; i < 24; ++i) {
      // 24 wedges, 0.14 radians wide and each nudged by up to 0.05, reach 240 out, but the
      // gradient is clear at 236 so their tips never show. Centred at (300, 250), they stay 10
      // pixels inside the canvas top and 60 inside its sides.
      double a = i * 2 * kPi / 24 + rnd.Uniform(-0.05, 0.05), half = 0.07;
      cairo_move_to(l, cx, cy);
      cairo_line_to(l, cx + std::cos(a - half) * 240, cy + std::sin(a - half) * 240);
      cairo_line_to(l, cx + std::cos(a + half) * 240, cy + std::sin(a + half) * 240);
      cairo_close_path(l);
    }
    FillWith(l, Radial(cx, cy, 236, {{0, C(0xFFE8A0), 0.9}, {0.55, C(0xFFD070), 0.45}, {1, C(0xFFD070), 0}}));
    cairo_arc(l, cx, cy, 230, 0, 2 * kPi);
    FillWith(l, Radial(cx, cy, 230, {{0, C(0xFFF0C0), 0.7}, {0.6, C(0xFFE0A0), 0.25}, {1, C(0xFFE0A0), 0}}));
    cairo_destroy(l);
    Composite(cr, layer, 1.0, CAIRO_OPERATOR_OVER, 4);
    cairo_surface_destroy(layer);
  }
  // Soft shadow under the emblem so it reads on any board.
  {
    cairo_surface_t* layer = NewLayer(kVictoryW, kVictoryH);
    cairo_t* l = cairo_create(layer);
    // Shadow under the laurel disc, r + 34 and moved 4 right and 10 down, and under the banner
    // band from y 420 to 500; the banner's body spans about 409 to 471.
    cairo_arc(l, cx + 4, cy + 10, r + 34, 0, 2 * kPi);
    SetCol(l, C(0x1A0E04), 0.55);
    cairo_fill(l);
    cairo_rectangle(l, cx - 200, 420, 400, 80);
    cairo_fill(l);
    cairo_destroy(l);
    Composite(cr, layer, 1.0, CAIRO_OPERATOR_OVER, 14);
    cairo_surface_destroy(layer);
  }
  // Ribbon tails hanging under the medallion.
  for (int side = -1; side <= 1; side += 2) {
    double x0 = cx + side * 40;
    cairo_move_to(cr, x0 - 24, cy + r - 20);
    cairo_line_to(cr, x0 + 24, cy + r - 20);
    cairo_line_to(cr, x0 + side * 46 + 24, cy + r + 150);
    cairo_line_to(cr, x0 + side * 46, cy + r + 128);
    cairo_line_to(cr, x0 + side * 46 - 24, cy + r + 150);
    cairo_close_path(cr);
    FillWith(cr, Linear(x0 - 30, 0, x0 + 30, 0, {{0, Scale(accent, 0.6f)}, {0.5, accent}, {1, Scale(accent, 0.5f)}}), true);
    cairo_set_line_width(cr, 3);
    SetCol(cr, kDarkGold);
    cairo_stroke(cr);
  }
  Laurel(cr, cx, cy, r + 34, C(0x5E9A3A));
  // The gold ring with its stones.
  cairo_arc(cr, cx, cy, r + 22, 0, 2 * kPi);
  SetCol(cr, kDarkGold);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, r + 19, 0, 2 * kPi);
  FillWith(cr, GoldPattern(cx - r, cy - r, cx + r, cy + r));
  cairo_arc(cr, cx, cy, r + 6, 0, 2 * kPi);
  FillWith(cr, GoldPattern(cx + r, cy + r, cx - r, cy - r));
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6;
    // Stones sit every 30 degrees at r + 12.5, midway across the band from r + 6 to r + 19; i = 0,
    // 3, 6 and 9 place the chapter's gem at right, bottom, left and top.
    double gx = cx + std::cos(a) * (r + 12.5), gy = cy + std::sin(a) * (r + 12.5);
    if (i % 3 == 0)
      Gem(cr, gx, gy, 6.5, C(kStones[(chapter - 1) & 7]));
    else {
      cairo_arc(cr, gx, gy, 3, 0, 2 * kPi);
      FillWith(cr, Radial(gx - 1, gy - 1, 4, {{0, C(0xFFFBE0)}, {1, C(0xB08020)}}));
    }
  }
  cairo_arc(cr, cx, cy, r + 1, 0, 2 * kPi);
  SetCol(cr, kDarkGold);
  cairo_fill(cr);
  // The chapter's painting inside, under a glassy shine.
  {
    cairo_surface_t* pic = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, painting.w, painting.h);
    ToSurface(painting, pic);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r - 2, 0, 2 * kPi);
    cairo_clip(cr);
    // Scaling by height makes the picture 2r + 20 = 320 tall, 24 more than the clip's 296, so no
    // gap shows at top or bottom. Wider pictures lose their sides; for example, 1024 × 768 becomes
    // about 427 × 320.
    const double scale = (2 * r + 20) / double(painting.h);
    cairo_translate(cr, cx - painting.w * scale / 2, cy - painting.h * scale / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(pic);
  }
  cairo_arc(cr, cx, cy, r - 2, 0, 2 * kPi);
  FillWith(cr, Radial(cx, cy, r, {{0, C(0x000000), 0}, {0.8, C(0x000000), 0.05}, {1, C(0x000000), 0.45}}));
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r - 6, 0, 2 * kPi);
  cairo_clip(cr);
  // A large circle centred above and to the left, clipped to r - 6, overlaps only the top of the
  // picture. Its white fades out by 0.1 r above the centre, giving a curved glassy highlight.
  cairo_arc(cr, cx - r * 0.35, cy - r * 1.05, r * 1.05, 0, 2 * kPi);
  FillWith(cr, Linear(0, cy - r, 0, cy - r * 0.1, {{0, C(0xFFFFFF), 0.35}, {1, C(0xFFFFFF), 0}}));
  cairo_restore(cr);
  Crown(cr, cx, cy - r - 14, 92);
  ChapterBanner(cr, cx, cy + r + 40, 330, accent, chapter);
  // Sparkles round about.
  const double spots[10][3] = {{-0.92, -0.55, 22}, {0.95, -0.42, 26}, {-1.05, 0.35, 16}, {1.02, 0.5, 18},
                               {-0.45, -1.2, 14}, {0.5, -1.18, 18}, {-0.7, 1.45, 14}, {0.75, 1.42, 12},
                               {0.62, -0.72, 10}, {-0.6, 0.75, 11}};
  // The offsets scale r by 1.28 across and 1.12 down, spreading the sparkles on a slightly wide
  // oval; their sizes are jittered between 0.85 and 1.2.
  for (const auto& sp : spots)
    Sparkle(cr, cx + sp[0] * r * 1.28, cy + sp[1] * r * 1.12, sp[2] * rnd.Uniform(0.85, 1.2), 0.95);
}

}  // namespace assetgen::scenery
