// The time medals a won level earns: gold, silver and bronze discs on a neck
// ribbon, large for the score board and small for the limits beside the clock.
#include <cmath>
#include <string>

#include "interface_parts.h"
#include "style.h"

namespace assetgen::ui {

namespace {

struct MedalMetal {
  Rgba face;
  Rgba ribbon;  // the strap's colour, told apart at a glance
};

const MedalMetal kMetals[3] = {
    {Hex(0xE9BC4C), Hex(0xC23B3B)},  // gold on red
    {Hex(0xC9CDD2), Hex(0x2F6FDB)},  // silver on blue
    {Hex(0xC07A3E), Hex(0x2E8B57)},  // bronze on green
};

const Rgba kOutline = Hex(0x2A1608);

// A five-pointed star centred at (x, y).
void StarPath(cairo_t* cr, double x, double y, double outer, double inner) {
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    const double a = -M_PI / 2 + i * M_PI / 5;
    if (i == 0)
      cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    else
      cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// One medal filling a canvas of w × h: the straps meet behind the disc in
// the lower part. `detail` drops the finer work at small sizes.
void PaintMedal(Canvas& c, int w, int h, const MedalMetal& metal, bool detail) {
  cairo_t* cr = c.cr();
  const double r = w * 0.42;
  const double cx = w / 2.0, cy = h - r - w * 0.06;
  const double strapWidth = w * 0.3;
  // Two straps from the top corners down to the disc, crossing behind it.
  for (int side = -1; side <= 1; side += 2) {
    const double topOuter = cx + side * (w / 2.0 - 1), topInner = topOuter - side * strapWidth;
    auto strap = [=](cairo_t* k) {
      cairo_move_to(k, topOuter, 1);
      cairo_line_to(k, topInner, 1);
      cairo_line_to(k, cx - side * strapWidth * 0.4, cy);
      cairo_line_to(k, cx + side * strapWidth * 0.6, cy);
      cairo_close_path(k);
    };
    FillVertical(cr, strap, 0, cy, Lighter(metal.ribbon, 0.15), Darker(metal.ribbon, side < 0 ? 0.35 : 0.2));
    if (detail) {
      // A pale stripe down the middle of each strap.
      cairo_save(cr);
      cairo_move_to(cr, topOuter - side * strapWidth * 0.5, 1);
      cairo_line_to(cr, cx + side * strapWidth * 0.1, cy);
      cairo_set_line_width(cr, strapWidth * 0.18);
      SetSource(cr, Rgba{1, 0.97, 0.88, 0.55});
      cairo_stroke(cr);
      cairo_restore(cr);
    }
    cairo_save(cr);
    strap(cr);
    cairo_set_line_width(cr, detail ? 1.4 : 0.8);
    SetSource(cr, kOutline);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  auto disc = [=](cairo_t* k) { cairo_arc(k, cx, cy, r, 0, 2 * M_PI); };
  if (detail) SoftShadow(cr, w, h, disc, 1.5, 3, 3, 0.5);
  // The disc: a metal shine from the upper left.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
  const Rgba hi = Lighter(metal.face, 0.65), lo = Darker(metal.face, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, metal.face.r, metal.face.g, metal.face.b);
  cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
  disc(cr);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // A raised rim and the star struck in the middle.
  cairo_save(cr);
  cairo_arc(cr, cx, cy, r * 0.8, 0, 2 * M_PI);
  cairo_set_line_width(cr, std::max(1.0, r * 0.07));
  SetSource(cr, Rgba{lo.r, lo.g, lo.b, 0.7});
  cairo_stroke(cr);
  StarPath(cr, cx, cy + r * 0.03, r * 0.55, r * 0.23);
  FillVertical(cr, [=](cairo_t* k) { StarPath(k, cx, cy + r * 0.03, r * 0.55, r * 0.23); }, cy - r * 0.55,
               cy + r * 0.5, Lighter(metal.face, 0.5), Darker(metal.face, 0.2));
  StarPath(cr, cx, cy + r * 0.03, r * 0.55, r * 0.23);
  cairo_set_line_width(cr, std::max(0.7, r * 0.04));
  SetSource(cr, Darker(metal.face, 0.55));
  cairo_stroke(cr);
  cairo_restore(cr);
  if (detail) Bevel(cr, w, h, disc, 2, 0.45, 0.4);
  cairo_save(cr);
  disc(cr);
  cairo_set_line_width(cr, detail ? 1.8 : 1.0);
  SetSource(cr, Darker(metal.face, 0.7));
  cairo_stroke(cr);
  cairo_restore(cr);
  if (detail) Sparkle(cr, cx - r * 0.45, cy - r * 0.5, r * 0.35, 0.9);
}

}  // namespace

void MakeMedals(const GenContext&) {
  for (int m = 0; m < 3; ++m) {
    const std::string n = std::to_string(m + 1);  // 1 gold, 2 silver, 3 bronze
    {
      Canvas c(96, 128);
      PaintMedal(c, 96, 128, kMetals[m], true);
      SavePNG(c, "data/victory/medal" + n + ".png");
    }
    {
      Canvas c(22, 30);
      PaintMedal(c, 22, 30, kMetals[m], false);
      SavePNG(c, "data/ui/medalsmall" + n + ".png");
    }
  }
}

}  // namespace assetgen::ui
