// The frame of the level screen: the top bar with its text plaques and the
// goal tray, the bottom bar that cradles the four power-up buttons, and the
// round menu button (at rest and lit).
#include <cmath>
#include <functional>

#include "board_art.h"
#include "board_paint.h"
#include "style.h"

namespace assetgen {

using namespace paint;

namespace {

// Carved wood with a gold edge, on the silhouette that `path` makes; a soft
// shadow falls below it.
Picture CarvedPanel(int w, int h, const std::function<void(cairo_t*)>& path, uint32_t seed) {
  Picture sil = Draw(w, h, [&](cairo_t* cr) {
    path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
  });
  Picture wood(w, h);
  wood.Shade([&](double x, double y) -> Px {
    float a = sil.at(int(x), int(y)).a;
    if (a <= 0) return {};
    double warp = Fbm(x / 90.0, y / 9.0, seed, 3);
    double grain = 0.5 + 0.5 * std::sin(y * 0.9 + warp * 9.0);
    double fleck = Fbm(x / 6.0, y / 2.0, seed + 7, 2);
    Rgba c = Mix(Hex(0x3A2211), Hex(0x7A4B28), 0.3 + 0.45 * grain * (0.6 + 0.4 * fleck));
    return Pre(c, a);
  });
  Canvas canvas(w, h);
  wood.ToCanvas(canvas);
  cairo_t* cr = canvas.cr();
  // Light from above on the top half, shade towards the bottom.
  cairo_save(cr);
  path(cr);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.7, 0.18);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.35);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // Gold bead just inside the edge, dark line on the edge.
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 9);
  cairo_set_source_rgb(cr, 0.2, 0.11, 0.05);
  cairo_stroke(cr);
  path(cr);
  cairo_set_line_width(cr, 6.5);
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(gold, 0, 1, 0.93, 0.62);
  cairo_pattern_add_color_stop_rgb(gold, 0.5, 0.91, 0.72, 0.28);
  cairo_pattern_add_color_stop_rgb(gold, 1, 0.62, 0.42, 0.1);
  cairo_set_source(cr, gold);
  cairo_stroke(cr);
  cairo_pattern_destroy(gold);
  path(cr);
  cairo_set_line_width(cr, 2.0);
  cairo_set_source_rgba(cr, 1, 0.98, 0.85, 0.6);
  cairo_stroke(cr);
  cairo_restore(cr);
  path(cr);
  cairo_set_line_width(cr, 1.4);
  cairo_set_source_rgb(cr, 0.16, 0.08, 0.03);
  cairo_stroke(cr);

  Picture panel(canvas);
  Picture out(w, h);
  out.Over(sil.Shadow(4, 0, 4, {0, 0, 0, 1}, 0.55), 0, 0);
  out.Over(panel, 0, 0);
  return out;
}

// A recessed plaque for text: dark, with an inner shadow and a gold rim.
void Plaque(cairo_t* cr, double x, double y, double w, double h) {
  RoundedRect(cr, x, y, w, h, h / 2);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.06, 0.04, 0.08);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.17, 0.11, 0.16);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 2);
  SetSource(cr, style::kGoldDark);
  cairo_stroke(cr);
  RoundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, h / 2 - 1.5);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.35);
  cairo_stroke(cr);
}

void MossIcon(cairo_t* cr, double cx, double cy) {
  const double tufts[][3] = {{-6, 3, 5}, {0, -1, 6.5}, {6, 3, 5}, {-2, 5, 4.5}, {3, 5.5, 4}};
  for (auto& t : tufts) {
    cairo_arc(cr, cx + t[0], cy + t[1], t[2], 0, 2 * M_PI);
    RadialFill(cr, cx + t[0] - 2, cy + t[1] - 2, 0.5, t[2] + 1, {0.75, 0.93, 0.4, 1}, {0.18, 0.42, 0.1, 1});
  }
}

void Hourglass(cairo_t* cr, double cx, double cy) {
  // Glass bulbs with sand, two gold plates.
  cairo_move_to(cr, cx - 6, cy - 8);
  cairo_curve_to(cr, cx - 6, cy - 2, cx - 1.2, cy - 1, cx - 1.2, cy);
  cairo_curve_to(cr, cx - 1.2, cy + 1, cx - 6, cy + 2, cx - 6, cy + 8);
  cairo_line_to(cr, cx + 6, cy + 8);
  cairo_curve_to(cr, cx + 6, cy + 2, cx + 1.2, cy + 1, cx + 1.2, cy);
  cairo_curve_to(cr, cx + 1.2, cy - 1, cx + 6, cy - 2, cx + 6, cy - 8);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.75, 0.9, 1, 0.45);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Polygon(cr, {{cx - 4.5, cy + 7.5}, {cx + 4.5, cy + 7.5}, {cx, cy + 2.5}});
  cairo_set_source_rgb(cr, 0.98, 0.82, 0.42);
  cairo_fill(cr);
  Polygon(cr, {{cx - 3.5, cy - 5}, {cx + 3.5, cy - 5}, {cx, cy - 1}});
  cairo_fill(cr);
  for (double y : {cy - 10, cy + 8}) {
    RoundedRect(cr, cx - 8, y, 16, 2.6, 1.2);
    SetSource(cr, style::kGold);
    cairo_fill(cr);
  }
}

void Coin(cairo_t* cr, double cx, double cy, double r) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  RadialFill(cr, cx - r * 0.4, cy - r * 0.4, 0.5, r * 1.4, {1, 0.95, 0.65, 1}, {0.7, 0.45, 0.08, 1});
  cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgba(cr, 0.55, 0.35, 0.05, 0.9);
  cairo_stroke(cr);
  Polygon(cr, {{cx, cy - r * 0.45}, {cx + r * 0.4, cy}, {cx, cy + r * 0.45}, {cx - r * 0.4, cy}});
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.9);
  cairo_fill(cr);
}

void TopBar() {
  const int w = 1024, h = 88;
  auto outline = [](cairo_t* cr) {
    // Beam across the top with the goal tray hanging from its middle and a
    // round boss for the menu button on the right.
    cairo_new_path(cr);
    cairo_move_to(cr, -10, -10);
    cairo_line_to(cr, 1034, -10);
    cairo_line_to(cr, 1034, 40);
    cairo_line_to(cr, 1000, 40);
    cairo_arc_negative(cr, 967, 29, 34, 0.33, M_PI - 0.33);
    cairo_line_to(cr, 664, 40);
    cairo_curve_to(cr, 650, 40, 648, 46, 646, 52);
    cairo_curve_to(cr, 642, 64, 632, 68, 618, 68);
    cairo_line_to(cr, 406, 68);
    cairo_curve_to(cr, 392, 68, 382, 64, 378, 52);
    cairo_curve_to(cr, 376, 46, 374, 40, 360, 40);
    cairo_line_to(cr, -10, 40);
    cairo_close_path(cr);
  };
  Picture panel = CarvedPanel(w, h, outline, 41);
  Canvas canvas(w, h);
  panel.ToCanvas(canvas);
  cairo_t* cr = canvas.cr();
  Plaque(cr, 66, 7, 126, 28);
  MossIcon(cr, 88, 21);
  Plaque(cr, 202, 7, 134, 28);
  Hourglass(cr, 221, 21);
  Plaque(cr, 752, 7, 176, 28);
  Coin(cr, 771, 21, 9);
  // Goal tray: five sockets for the items and their counts.
  RoundedRect(cr, 386, 3, 252, 58, 14);
  cairo_set_source_rgba(cr, 0.05, 0.03, 0.06, 0.55);
  cairo_fill(cr);
  for (int k = 1; k <= 5; ++k) {
    double x = 50 * k + 387 - 25;
    cairo_arc(cr, x, 24, 19.5, 0, 2 * M_PI);
    RadialFill(cr, x, 26, 4, 20, {0.2, 0.15, 0.24, 1}, {0.05, 0.03, 0.07, 1});
    cairo_arc(cr, x, 24, 19.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.6);
    SetSource(cr, style::kGoldDark);
    cairo_stroke(cr);
    cairo_arc(cr, x, 24, 18.2, M_PI * 0.15, M_PI * 0.85);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.45);
    cairo_stroke(cr);
  }
  // Socket of the menu button.
  cairo_arc(cr, 967, 29, 28, 0, 2 * M_PI);
  RadialFill(cr, 967, 31, 10, 29, {0.12, 0.08, 0.1, 1}, {0.03, 0.02, 0.03, 1});
  // Small gold studs along the beam.
  for (double x : {30.0, 350.0, 674.0, 730.0}) {
    cairo_arc(cr, x, 21, 3, 0, 2 * M_PI);
    RadialFill(cr, x - 1, 20, 0.3, 3.2, {1, 0.95, 0.7, 1}, {0.6, 0.4, 0.08, 1});
  }
  SavePNG(canvas, "data/match3/m3uiup.png");
}

void BottomBar() {
  const int w = 1024, h = 80;  // centred on y 758: rows 0 to 50 are on screen
  const double buttons[4] = {80, 350, 672, 940};
  auto outline = [&](cairo_t* cr) {
    cairo_new_path(cr);
    cairo_rectangle(cr, -10, 32, 1044, 60);
    for (double x : buttons) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, 0, 50, 0, M_PI);
      cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  };
  // The cradles are rings: cut the buttons' own room out of the panel.
  auto shape = [&](cairo_t* cr) {
    cairo_push_group(cr);
    outline(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    for (double x : buttons) {
      cairo_arc(cr, x, 0, 42, 0, 2 * M_PI);
      cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
  };
  Picture sil = Draw(w, h, shape);
  Picture panel = CarvedPanel(w, h, outline, 57);
  panel.MultiplyAlpha([&](int x, int y) { return sil.at(x, y).a; });
  Canvas canvas(w, h);
  Picture out(w, h);
  out.Over(panel, 0, 0);
  out.ToCanvas(canvas);
  cairo_t* cr = canvas.cr();
  for (double x : buttons) {
    // Gold rim of each cradle.
    cairo_arc(cr, x, 0, 43, 0.05, M_PI - 0.05);
    cairo_set_line_width(cr, 3.5);
    SetSource(cr, style::kGold);
    cairo_stroke(cr);
    cairo_arc(cr, x, 0, 44.2, 0.2, M_PI * 0.55);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.04, 0.8);
    cairo_stroke(cr);
  }
  // Gems set in the beam between the cradles.
  for (double x : {215.0, 511.0, 806.0}) {
    cairo_arc(cr, x, 41, 5, 0, 2 * M_PI);
    RadialFill(cr, x - 1.5, 39.5, 0.5, 6, {1, 0.75, 0.8, 1}, {0.5, 0.05, 0.15, 1});
    cairo_arc(cr, x, 41, 5.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.5);
    SetSource(cr, style::kGold);
    cairo_stroke(cr);
  }
  SavePNG(canvas, "data/match3/m3uilongbar.png");
}

enum class ButtonIcon { ThreeBars, Play };

// A round enamel button in a gold ring: the level's menu button, and the
// level preview's button that plays a kept best run. `ring` is the gold
// ring's radius; the picture is just large enough for the lit glow.
void RoundButton(bool lit, ButtonIcon icon, double ring, const char* file) {
  const double scale = ring / 24;  // drawn at the menu button's size, then scaled
  const int s = int(std::ceil(ring * 2 + 12 * scale));
  const double c = s / 2.0;
  Canvas canvas(s, s);
  cairo_t* cr = canvas.cr();
  cairo_translate(cr, c, c);
  cairo_scale(cr, scale, scale);
  if (lit) {
    cairo_arc(cr, 0, 0, 30, 0, 2 * M_PI);
    RadialFill(cr, 0, 0, 20, 30, {1, 0.85, 0.4, 0.7}, {1, 0.8, 0.3, 0});
  }
  // Gold ring.
  cairo_arc(cr, 0, 0, 24, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_linear(-24, -24, 24, 24);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.7);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.88, 0.66, 0.22);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.5, 0.32, 0.06);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Enamel face.
  cairo_arc(cr, 0, 0, 19, 0, 2 * M_PI);
  Rgba face = lit ? Hex(0x8A4FA0) : style::kPlum;
  RadialFill(cr, -5, -6, 1, 22, Lighter(face, 0.35), Darker(face, 0.45));
  cairo_arc(cr, 0, 0, 19, 0, 2 * M_PI);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgb(cr, 0.35, 0.22, 0.05);
  cairo_stroke(cr);
  auto iconColour = [&] {
    if (lit)
      cairo_set_source_rgb(cr, 1, 0.97, 0.8);
    else
      SetSource(cr, style::kGold);
  };
  switch (icon) {
    case ButtonIcon::ThreeBars:
      for (int k = -1; k <= 1; ++k) {
        RoundedRect(cr, -9.5, k * 6.5 - 1.8, 19, 3.6, 1.8);
        cairo_set_source_rgb(cr, 0.25, 0.1, 0.12);
        cairo_fill(cr);
        RoundedRect(cr, -9.5, k * 6.5 - 2.4, 19, 3.6, 1.8);
        iconColour();
        cairo_fill(cr);
      }
      break;
    case ButtonIcon::Play: {
      // A triangle pointing right, its weight a little right of the middle.
      auto triangle = [&](double dy) {
        cairo_new_path(cr);
        cairo_move_to(cr, -6, -10 + dy);
        cairo_line_to(cr, 11, dy);
        cairo_line_to(cr, -6, 10 + dy);
        cairo_close_path(cr);
      };
      triangle(0.6);
      cairo_set_source_rgb(cr, 0.25, 0.1, 0.12);
      cairo_fill(cr);
      triangle(0);
      iconColour();
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_set_line_width(cr, 2.5);
      cairo_fill_preserve(cr);
      cairo_stroke(cr);
      break;
    }
  }
  // Glass gleam.
  cairo_save(cr);
  cairo_translate(cr, -6, -9);
  cairo_scale(cr, 1, 0.5);
  cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
  cairo_restore(cr);
  RadialFill(cr, -6, -9, 0, 9, {1, 1, 1, lit ? 0.55 : 0.4}, {1, 1, 1, 0});
  SavePNG(canvas, file);
}

}  // namespace

void MakeBoardBars(Random&) {
  TopBar();
  BottomBar();
  constexpr double kMenuRing = 24, kWatchRing = 16;
  RoundButton(false, ButtonIcon::ThreeBars, kMenuRing, "data/match3/menu.png");
  RoundButton(true, ButtonIcon::ThreeBars, kMenuRing, "data/match3/menuhover.png");
  RoundButton(false, ButtonIcon::Play, kWatchRing, "data/UI/watchbutton.png");
  // Its keyboard focus: the lit button, whose glow shows round the plain one.
  RoundButton(true, ButtonIcon::Play, kWatchRing, "data/UI/watchbuttonfocus.png");
}

}  // namespace assetgen
