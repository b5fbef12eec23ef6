// The effect pictures: sparks, glows, flying fragments, the bomb flare, the
// glow under bombs, the star glow and the thrown explosive. Sparks, glows and
// fragments are drawn blended over the scene, so they are light on a
// transparent ground; the flare is added to the picture, so its colour fades
// to black where its alpha fades.
#include <cmath>
#include <string>

#include "board_art.h"
#include "board_paint.h"
#include "style.h"

namespace assetgen {

using namespace paint;

namespace {

const uint32_t kSparkColours[10] = {0, 0xFF8A2A, 0xFFD54A, 0x7FD0FF, 0xFF6FB5, 0x8CFF6A,
                                    0x4FFFE0, 0xB98CFF, 0xFFFFFF, 0xFF5A1A};
const uint32_t kGlowColours[10] = {0, 0xFF9A3A, 0xFFE7A0, 0x6FA8FF, 0xFF7FC0, 0x8CEB5A,
                                   0xFFB050, 0xC8D2E0, 0xB07CFF, 0xFFA030};

// Light of a given colour, white at the core; `rays` adds pointed beams.
Picture Radiance(int size, const Rgba& colour, double core, int rays, double raySharp, double rayGain,
                 double twist = 0, double halo = 0.35) {
  Picture p(size, size);
  double c = size / 2.0;
  p.Shade([&](double x, double y) -> Px {
    double dx = (x - c) / c, dy = (y - c) / c;
    double r = std::sqrt(dx * dx + dy * dy);
    if (r >= 1) return {};
    double fall = std::pow(1 - r, 2.0);
    double glow = std::exp(-r * r / (core * core)) + halo * fall;
    if (rays > 0) {
      double a = std::atan2(dy, dx) + twist * r;
      double beam = std::pow(std::fabs(std::cos(a * rays / 2.0)), raySharp);
      glow += rayGain * beam * std::pow(1 - r, 1.4) * (1 - std::exp(-r * 12));
    }
    double alpha = Clamp01(glow);
    double white = Clamp01(std::exp(-r * r / (core * core * 0.25)));
    Rgba col = Mix(colour, {1, 1, 1, 1}, white);
    return Pre(col, alpha);
  });
  return p;
}

void Sparks() {
  for (int i = 1; i <= 9; ++i) {
    Rgba col = Hex(kSparkColours[i]);
    Picture p = Radiance(32, col, 0.16, 4, 60, 1.1);
    Picture diag = Radiance(32, col, 0.1, 4, 90, 0.45, 0);
    // The second cross is turned by 45 degrees: copy it rotated by hand.
    Picture turned(32, 32);
    turned.Shade([&](double x, double y) -> Px {
      double dx = x - 16, dy = y - 16;
      double rx = (dx + dy) * M_SQRT1_2 + 16, ry = (dy - dx) * M_SQRT1_2 + 16;
      int ix = int(rx), iy = int(ry);
      return diag.inside(ix, iy) ? diag.at(ix, iy) : Px{};
    });
    p.Over(turned, 0, 0, 0.6f);
    p.Save("data/effects/glb" + std::to_string(i) + ".png");
  }
}

void Glows() {
  for (int i = 1; i <= 9; ++i) {
    Picture p = Radiance(128, Hex(kGlowColours[i]), 0.42, 0, 0, 0, 0, 0.75);
    p.MultiplyAlpha([](int, int) { return 0.9f; });
    p.Save("data/effects/glo" + std::to_string(i) + ".png");
  }
}

// Fragments that fly from broken things: moss, leaves, soil, splinters,
// stone chips, gold flecks, embers.
void Dirt(Random& rnd) {
  for (int i = 1; i <= 9; ++i) {
    Picture art = Draw(22, 22, [&](cairo_t* cr) {
      cairo_translate(cr, 11, 11);
      cairo_rotate(cr, rnd.Uniform(0, 2 * M_PI));
      if (i <= 2) {
        for (int k = 0; k < 5; ++k) {
          double x = rnd.Uniform(-4, 4), y = rnd.Uniform(-4, 4), r = rnd.Uniform(2.5, 4.5);
          cairo_arc(cr, x, y, r, 0, 2 * M_PI);
          Rgba c = i == 1 ? Hex(0x5DA832) : Hex(0x3F7F22);
          RadialFill(cr, x - 1, y - 1, 0.3, r + 1, Lighter(c, 0.4), Darker(c, 0.35));
        }
      } else if (i == 3) {
        cairo_move_to(cr, -8, 0);
        cairo_curve_to(cr, -3, -6, 4, -6, 8, 0);
        cairo_curve_to(cr, 4, 6, -3, 6, -8, 0);
        RadialFill(cr, -2, -2, 1, 9, {0.7, 0.9, 0.35, 1}, {0.25, 0.5, 0.12, 1});
        cairo_move_to(cr, -8, 0);
        cairo_line_to(cr, 7, 0);
        cairo_set_line_width(cr, 0.8);
        cairo_set_source_rgba(cr, 0.15, 0.3, 0.05, 0.8);
        cairo_stroke(cr);
      } else if (i == 6) {
        Polygon(cr, {{-9, -1.5}, {7, -2.5}, {9, 0}, {6, 2.5}, {-8, 2}});
        cairo_pattern_t* g = cairo_pattern_create_linear(0, -3, 0, 3);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.6, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.4, 0.22, 0.1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
      } else {
        Rgba c = i == 4 ? Hex(0x6B4A2A) : i == 5 ? Hex(0xC8A870) : i == 7 ? Hex(0x9A968E)
                 : i == 8 ? style::kGold : Hex(0xFF6A20);
        std::vector<std::pair<double, double>> pts;
        int n = 6;
        double size = i == 8 ? 4.5 : 6.5;
        for (int k = 0; k < n; ++k) {
          double a = 2 * M_PI * k / n, r = size * rnd.Uniform(0.65, 1.0);
          pts.push_back({r * std::cos(a), r * std::sin(a)});
        }
        Polygon(cr, pts);
        RadialFill(cr, -2, -2, 0.5, size + 2, Lighter(c, i == 9 ? 0.6 : 0.35), Darker(c, 0.45));
        if (i == 8) Twinkle(cr, 0, 0, 6, {1, 1, 0.8, 1}, 0.9);
      }
    });
    Picture p(22, 22);
    if (i == 9) p.Over(Radiance(22, Hex(0xFF7A20), 0.35, 0, 0, 0), 0, 0, 0.7f);
    p.Over(art, 0, 0);
    p.Save("data/effects/dirt" + std::to_string(i) + ".png");
  }
}

void Flare() {
  // Added to the picture: bright core, twelve beams and a faint ring.
  Picture p = Radiance(256, Hex(0xFFB040), 0.14, 12, 30, 0.9, 0, 0.5);
  Picture thin = Radiance(256, Hex(0xFFE0A0), 0.05, 24, 120, 0.6, 0, 0);
  p.Over(thin, 0, 0, 0.8f);
  Picture ring(256, 256);
  ring.Shade([](double x, double y) -> Px {
    double r = std::hypot(x - 128, y - 128) / 128;
    double k = std::exp(-std::pow((r - 0.62) / 0.05, 2)) * 0.35;
    return Pre(Hex(0xFFD890), k);
  });
  p.Over(ring, 0, 0);
  p.Save("data/effects/bombflare.png");
}

void LogoGlow() {
  // Turns slowly under a bomb at a quarter of its size: broad soft beams.
  Picture p = Radiance(256, Hex(0xFFB84A), 0.3, 8, 8, 1.0, 0.5, 0.6);
  p.Save("data/effects/logoglow.png");
}

void GlowStar() {
  Picture p = Radiance(64, Hex(0xFFE28A), 0.14, 8, 40, 1.0);
  Picture cross = Radiance(64, {1, 1, 1, 1}, 0.08, 4, 120, 1.2);
  p.Over(cross, 0, 0);
  p.Save("data/effects/glowstar.png");
}

void Explosive() {
  // The thrown explosive: a small bomb with a burning fuse in a warm aura.
  Picture art = Draw(44, 44, [](cairo_t* cr) {
    cairo_arc(cr, 21, 24, 12, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(16, 19, 1, 21, 24, 12);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.55, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.75, 0.1, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.02, 0.05);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.3);
    cairo_set_source_rgb(cr, 0.2, 0.02, 0.03);
    cairo_stroke(cr);
    // Gold bands like a firework shell.
    cairo_save(cr);
    cairo_arc(cr, 21, 24, 12, 0, 2 * M_PI);
    cairo_clip(cr);
    for (double dy : {-4.0, 4.0}) {
      cairo_rectangle(cr, 8, 24 + dy - 1.3, 26, 2.6);
      SetSource(cr, style::kGold);
      cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 16.5, 18.5);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, 4, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    cairo_move_to(cr, 28, 14);
    cairo_curve_to(cr, 30, 9, 34, 9, 35, 7);
    cairo_set_line_width(cr, 2);
    cairo_set_source_rgb(cr, 0.8, 0.68, 0.45);
    cairo_stroke(cr);
    Twinkle(cr, 36, 6.5, 6, {1, 0.8, 0.3, 1}, 1);
  });
  Picture p(44, 44);
  p.Over(Radiance(44, Hex(0xFF9A40), 0.3, 0, 0, 0), 0, 0, 0.55f);
  p.Over(art, 0, 0);
  p.Save("data/effects/explosive.png");
}

}  // namespace

void MakeEffects(Random& rnd) {
  Sparks();
  Glows();
  Dirt(rnd);
  Flare();
  LogoGlow();
  GlowStar();
  Explosive();
}

}  // namespace assetgen
