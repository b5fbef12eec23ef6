// The four power-up buttons: a gilded socket (background), the enamelled
// face with its icon (ready), the same face greyed (disabled), a padlock
// laid over a locked button, and the sunburst behind the button on its
// help page (canvas). All are centred on the button's place.
#include <cmath>
#include <string>

#include "board_art.h"
#include "board_paint.h"
#include "style.h"

namespace assetgen {

using namespace paint;

namespace {

// The socket and lock share the larger square and the face uses the smaller one. Centring the 72
// px face on the 96 px socket leaves (96 - 72) / 2 = 12 px on each side for the socket's rim.
constexpr int kSocket = 96;  // background and lock
constexpr int kFace = 72;    // ready and disabled
// Centre of the face image; every icon is drawn in these 72 px face coordinates.
constexpr double kC = kFace / 2.0;

// kKinds is indexed by the kind given to Face, 0 to 3, which also picks the icon there. folder
// names the output directory and enamel is the face colour passed to Hex.
struct Kind {
  const char* folder;
  uint32_t enamel;
};
const Kind kKinds[4] = {
    {"removeline", 0x2456B8}, {"removesameitems", 0x7A3AB0}, {"throwexplosive", 0xB8262E}, {"replaceallitems", 0x23894A}};

void GoldStroke(cairo_t* cr, double width) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width + 2.4);
  cairo_set_source_rgb(cr, 0.18, 0.08, 0.02);
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, width);
  // The gradient runs over fixed face coordinates, y 10 to 60, not over the stroked shape, so any
  // icon gets the same gold at the same height; beyond that span cairo pads with the end colours.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 10, 0, 60);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.97, 0.78);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.96, 0.78, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.46, 0.1);
  cairo_set_source(cr, g);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
}

// Fill with a gold gradient and a dark outline.
void GoldFill(cairo_t* cr) {
  // Uses the same gold stops as GoldStroke but starts at y 12. fill_preserve keeps the path so the
  // 1.4 px dark outline follows the filled edge exactly. Lock also uses it on the 96 px canvas,
  // where the part of the body below y 60 takes the darkest stop.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 12, 0, 60);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.97, 0.78);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.96, 0.78, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.46, 0.1);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 1.4);
  cairo_set_source_rgb(cr, 0.18, 0.08, 0.02);
  cairo_stroke(cr);
}

// The gems sit 19 px apart at x 17, 36 and 55 on the centre row. Each has radius 7, which leaves 5
// px between neighbours for the bolt to cross.
void IconLightning(cairo_t* cr) {
  // A row of three little gems split by a bolt.
  const uint32_t gems[3] = {0xD7263D, 0x2BA84A, 0xF2B71F};
  for (int k = 0; k < 3; ++k) {
    double x = kC - 19 + 19 * k, y = kC;
    cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
    Rgba c = Hex(gems[k]);
    RadialFill(cr, x - 2, y - 2, 0.5, 8, Lighter(c, 0.55), Darker(c, 0.3));
    cairo_arc(cr, x, y, 7, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.1, 0.05, 0.05);
    cairo_stroke(cr);
  }
  // The bolt that sweeps the row: a classic zigzag laid across the face.
  cairo_save(cr);
  // The bolt's points are given upright around the origin, then turned by -1.15 rad (about 66
  // degrees anticlockwise on screen) and enlarged 1.35 times. Its outline, ±23 high, then reaches
  // about ±31 px from the centre.
  cairo_translate(cr, kC, kC);
  cairo_rotate(cr, -1.15);
  cairo_scale(cr, 1.35, 1.35);
  Polygon(cr, {{5, -23}, {-10, 2}, {-1.5, 2}, {-7, 23}, {11, -5}, {2, -5}, {8, -23}});
  // The bolt path stays where it was built after the restore, because cairo stores path points in
  // device space. The gradient and the 1.6 px stroke that follow use the plain transform and are
  // not scaled.
  cairo_restore(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, kC - 20, 0, kC + 20);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.9);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.92, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.7, 0.15);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 1.6);
  cairo_set_source_rgb(cr, 0.4, 0.2, 0.02);
  cairo_stroke(cr);
}

// Star vertices alternate every 30 degrees between radius 23 (points, even k) and 11 (notches, odd
// k). For even k, triangles k and k+1 share hues[k/2] and together cover the notch between two
// neighbouring points, the first half lighter and the second darker, so each point is split along
// its axis between two hues.
void IconPrism(cairo_t* cr) {
  // A six-pointed star cut like a prism, each facet another colour.
  const uint32_t hues[6] = {0xFF4D5E, 0xFFB23F, 0xFFF25A, 0x4FD86B, 0x4FA6FF, 0xB37CFF};
  for (int k = 0; k < 12; ++k) {
    double a0 = -M_PI / 2 + M_PI * k / 6, a1 = a0 + M_PI / 6;
    double r0 = k % 2 ? 11 : 23, r1 = k % 2 ? 23 : 11;
    Polygon(cr, {{kC, kC}, {kC + r0 * std::cos(a0), kC + r0 * std::sin(a0)}, {kC + r1 * std::cos(a1), kC + r1 * std::sin(a1)}});
    Rgba c = Hex(hues[k / 2]);
    SetSource(cr, k % 2 ? Darker(c, 0.15) : Lighter(c, 0.25));
    cairo_fill(cr);
  }
  // The outline traces the same 12-vertex star as one polygon, so the inner facet edges stay
  // unstroked.
  std::vector<std::pair<double, double>> star;
  for (int k = 0; k < 12; ++k) {
    double a = -M_PI / 2 + M_PI * k / 6, r = k % 2 ? 11 : 23;
    star.push_back({kC + r * std::cos(a), kC + r * std::sin(a)});
  }
  Polygon(cr, star);
  cairo_set_line_width(cr, 1.4);
  cairo_set_source_rgb(cr, 0.2, 0.1, 0.2);
  cairo_stroke(cr);
  cairo_arc(cr, kC, kC, 5, 0, 2 * M_PI);
  // A small white highlight, fading to 0.2 alpha over 5 px, marks the centre where all twelve
  // facets meet.
  RadialFill(cr, kC, kC, 0, 5, {1, 1, 1, 1}, {1, 1, 1, 0.2});
}

// The body sits 2 px left of and 4 px below the centre, leaving room up and to the right for the
// cap, fuse and spark. Its radial gradient is lit from a point up and to the left of the body's
// centre.
void IconBomb(cairo_t* cr) {
  cairo_arc(cr, kC - 2, kC + 4, 15, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(kC - 8, kC - 3, 1, kC - 2, kC + 4, 15);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.6, 0.64, 0.8);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.2, 0.22, 0.32);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.04, 0.04, 0.08);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, 1.3);
  cairo_set_source_rgb(cr, 0.02, 0.02, 0.05);
  cairo_stroke(cr);
  // The cap's rectangle is built turned by 0.7 rad at the body's upper right. As with the bolt,
  // the path keeps its turned shape after the restore, and GoldFill colours it in face
  // coordinates.
  cairo_save(cr);
  cairo_translate(cr, kC + 7, kC - 9);
  cairo_rotate(cr, 0.7);
  cairo_rectangle(cr, -4.5, -3, 9, 6);
  cairo_restore(cr);
  GoldFill(cr);
  cairo_move_to(cr, kC + 10, kC - 12);
  cairo_curve_to(cr, kC + 12, kC - 19, kC + 17, kC - 17, kC + 19, kC - 21);
  cairo_set_line_width(cr, 2.2);
  cairo_set_source_rgb(cr, 0.85, 0.72, 0.45);
  cairo_stroke(cr);
  // The spark's centre lies about 29 px from the face centre, so its 7 px glow reaches past the 33
  // px enamel edge; the gold ring that Face draws after the icon covers the overlap.
  cairo_arc(cr, kC + 19.5, kC - 21.5, 7, 0, 2 * M_PI);
  RadialFill(cr, kC + 19.5, kC - 21.5, 0, 7, {1, 0.95, 0.5, 1}, {1, 0.4, 0, 0});
  Twinkle(cr, kC + 19.5, kC - 21.5, 7, {1, 0.8, 0.3, 1}, 1);
  // The highlight is a circle squashed to 0.55 of its height, an ellipse 10 by 5.5 px, filled with
  // white at 0.6.
  cairo_save(cr);
  cairo_translate(cr, kC - 8, kC - 3);
  cairo_scale(cr, 1, 0.55);
  cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_fill(cr);
}

// Each arc spans pi - 0.7 rad, and the second starts half a turn after the first. That leaves two
// 0.7 rad gaps, each about 13 px of arc at radius 19, centred at the top and bottom.
void IconCircleArrows(cairo_t* cr) {
  // Two arrows chasing each other round a gem: everything is renewed.
  for (int k = 0; k < 2; ++k) {
    double a0 = -M_PI / 2 + 0.35 + k * M_PI, a1 = a0 + M_PI - 0.7;
    // cairo_arc adds a line from any current point, so the path is cleared first.
    cairo_new_path(cr);
    cairo_arc(cr, kC, kC, 19, a0, a1);
    GoldStroke(cr, 4.2);
    double hx = kC + 19 * std::cos(a1), hy = kC + 19 * std::sin(a1);
    // (-sin, cos) is the tangent toward increasing angle, clockwise on screen, so the head at each
    // arc's end points the way the arc was drawn. Its tip reaches 8 px into the 13 px gap, leaving
    // about 5 px before the next arc.
    double tx = -std::sin(a1), ty = std::cos(a1);  // direction of travel
    double nx = std::cos(a1), ny = std::sin(a1);
    // The head's base is 13 px wide across the radius, about three times the 4.2 px shaft.
    Polygon(cr, {{hx + tx * 8, hy + ty * 8}, {hx + nx * 6.5, hy + ny * 6.5}, {hx - nx * 6.5, hy - ny * 6.5}});
    GoldFill(cr);
  }
  std::vector<std::pair<double, double>> gem = {{kC, kC - 9}, {kC + 8, kC}, {kC, kC + 9}, {kC - 8, kC}};
  Polygon(cr, gem);
  Rgba c = Hex(0x4FD8FF);
  RadialFill(cr, kC - 3, kC - 3, 0.5, 11, Lighter(c, 0.6), Darker(c, 0.35));
  Polygon(cr, gem);
  cairo_set_line_width(cr, 1.2);
  cairo_set_source_rgb(cr, 0.05, 0.15, 0.25);
  cairo_stroke(cr);
}

// Paints the enamel disc, the guilloché rings and the kind's icon, then the gold rim and glass
// highlight on top. The rim and highlight come last so they cover whatever the icon puts near the
// edge.
Picture Face(int kind) {
  Picture art = Draw(kFace, kFace, [&](cairo_t* cr) {
    Rgba enamel = Hex(kKinds[kind].enamel);
    cairo_arc(cr, kC, kC, 33, 0, 2 * M_PI);
    RadialFill(cr, kC - 8, kC - 10, 2, 40, Lighter(enamel, 0.4), Darker(enamel, 0.55));
    // Guilloché rings in the enamel.
    for (double r = 8; r < 33; r += 5) {
      // The rings lie at radii 8, 13, 18, 23 and 28; the loop stops before 33, where the gold rim
      // is drawn.
      cairo_arc(cr, kC, kC, r, 0, 2 * M_PI);
      cairo_set_line_width(cr, 0.8);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
      cairo_stroke(cr);
    }
    // Kind 3, and any other value, gets the circling arrows; kKinds itself has entries only for 0
    // to 3.
    switch (kind) {
      case 0: IconLightning(cr); break;
      case 1: IconPrism(cr); break;
      case 2: IconBomb(cr); break;
      default: IconCircleArrows(cr); break;
    }
    // Inner gold ring and a glass dome.
    cairo_arc(cr, kC, kC, 33, 0, 2 * M_PI);
    cairo_set_line_width(cr, 2.5);
    SetSource(cr, style::kGold);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, kC - 6, kC - 16);
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, 17, 0, 2 * M_PI);
    cairo_restore(cr);
    RadialFill(cr, kC - 6, kC - 16, 0, 17, {1, 1, 1, 0.45}, {1, 1, 1, 0});
  });
  return art;
}

// The copy is changed pixel by pixel. A weighted grey, whose weights 0.3, 0.55 and 0.15 sum to
// one, is darkened to 62% and tinted slightly blue, and alpha is left as it was. A white pixel
// becomes about 0.59, 0.60, 0.67, and no channel ends above 0.67 of the brightest input channel.
Picture Greyed(const Picture& p) {
  Picture g = p;
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x) {
      Px& q = g.at(x, y);
      float l = (q.r * 0.3f + q.g * 0.55f + q.b * 0.15f) * 0.62f;
      q = {l * 0.95f, l * 0.97f, l * 1.08f, q.a};
    }
  return g;
}

// Painted once and saved into every kind's folder. It is a gold disc of radius 41 with a ring of
// 20 beads at radius 38.5, whose 2 px beads reach 40.5, inside the disc. Its dark hollow has
// radius 35, just wider than the face's 33 px enamel.
Picture Socket() {
  Picture art = Draw(kSocket, kSocket, [](cairo_t* cr) {
    double c = kSocket / 2.0;
    cairo_arc(cr, c, c, 41, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(c - 41, c - 41, c + 41, c + 41);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.68);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 0.9, 0.68, 0.24);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.28, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Beaded rim.
    for (int k = 0; k < 20; ++k) {
      double a = 2 * M_PI * k / 20;
      double x = c + 38.5 * std::cos(a), y = c + 38.5 * std::sin(a);
      cairo_arc(cr, x, y, 2, 0, 2 * M_PI);
      RadialFill(cr, x - 0.7, y - 0.7, 0.2, 2.3, {1, 0.98, 0.8, 1}, {0.55, 0.36, 0.06, 1});
    }
    // The dark hollow the face sits in.
    cairo_arc(cr, c, c, 35, 0, 2 * M_PI);
    // The gradient's centre is offset 2 px right and 3 px down, so the darker outer shade gathers
    // toward the upper left of the hollow.
    RadialFill(cr, c + 2, c + 3, 20, 36, {0.1, 0.06, 0.1, 1}, {0.02, 0.01, 0.02, 1});
    cairo_arc(cr, c, c, 41, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.4);
    cairo_set_source_rgb(cr, 0.2, 0.1, 0.02);
    cairo_stroke(cr);
  });
  // The shadow copy goes down first and the art over it, on a fresh picture of the same size.
  Picture p(kSocket, kSocket);
  p.Over(art.Shadow(3, 1, 3, {0, 0, 0, 1}, 0.6), 0, 0);
  p.Over(art, 0, 0);
  return p;
}

Picture Lock() {
  Picture art = Draw(kSocket, kSocket, [](cairo_t* cr) {
    double c = kSocket / 2.0;
    // Shackle.
    cairo_new_path(cr);
    // The shackle is the upper half of a circle of radius 13, centred 6 px above the middle, plus
    // two legs. The left leg is a separate subpath, so the stroke does not join the two free ends.
    cairo_arc(cr, c, c - 6, 13, M_PI, 2 * M_PI);
    cairo_line_to(cr, c + 13, c + 2);
    cairo_move_to(cr, c - 13, c + 2);
    cairo_line_to(cr, c - 13, c - 6);
    // Butt caps end the legs flat 2 px below the middle. That is 4 px inside the body drawn next,
    // whose top is 2 px above the middle, so the ends are hidden.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, 9);
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
    // The 9 px dark stroke under a 6 px steel one leaves a 1.5 px dark edge on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    cairo_pattern_t* s = cairo_pattern_create_linear(c - 16, 0, c + 16, 0);
    cairo_pattern_add_color_stop_rgb(s, 0, 0.55, 0.56, 0.6);
    cairo_pattern_add_color_stop_rgb(s, 0.35, 0.95, 0.96, 1);
    cairo_pattern_add_color_stop_rgb(s, 1, 0.4, 0.4, 0.45);
    cairo_set_source(cr, s);
    cairo_stroke(cr);
    cairo_pattern_destroy(s);
    // Body.
    RoundedRect(cr, c - 21, c - 2, 42, 32, 6);
    GoldFill(cr);
    RoundedRect(cr, c - 17.5, c + 1.5, 35, 25, 4);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.5);
    cairo_stroke(cr);
    // Keyhole.
    cairo_arc(cr, c, c + 11, 4.5, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.15, 0.07, 0.02);
    cairo_fill(cr);
    Polygon(cr, {{c - 2.6, c + 12}, {c + 2.6, c + 12}, {c + 3.6, c + 22}, {c - 3.6, c + 22}});
    cairo_fill(cr);
  });
  Picture p(kSocket, kSocket);
  p.Over(art.Shadow(2.5, 1, 2.5, {0, 0, 0, 1}, 0.75), 0, 0);
  p.Over(art, 0, 0);
  return p;
}

// The sunburst is computed for each pixel from r, its distance from the centre divided by the 88
// px radius. Beyond r = 1 it is transparent; inside there is a central glow, 16 rays and a thin
// ring, with alpha fading toward the rim.
Picture Canvas176() {
  const int s = 176;
  Picture p(s, s);
  p.Shade([&](double x, double y) -> Px {
    double dx = x - s / 2.0, dy = y - s / 2.0;
    double r = std::sqrt(dx * dx + dy * dy) / (s / 2.0);
    if (r >= 1) return {};
    double a = std::atan2(dy, dx);
    // |cos(8a)| peaks 16 times round the circle, and the 8th power narrows each peak to a thin
    // ray. Rays come in between r 0.25 and 0.5 and thin out toward the edge with (1 - r).
    double rays = std::pow(std::fabs(std::cos(a * 8)), 8) * 0.45;
    // The central glow is 0.75 at the centre and falls to about 0.28 at r = 0.5.
    double glow = 0.75 * std::exp(-r * r * 4) + rays * (1 - r) * Smooth(0.25, 0.5, r);
    // A Gaussian ring peaks at 0.55 on r = 0.62 and falls to 0.55/e, about 0.2, at 0.025 away,
    // which is about 2 px either side at this size.
    double ring = std::exp(-std::pow((r - 0.62) / 0.025, 2)) * 0.55;
    Rgba c = Mix(Hex(0xFFD66E), Hex(0xFFF6D6), Clamp01(1 - r * 1.5));
    // Everything fades out between r 0.85 and 1, so the burst ends softly inside the square.
    return Pre(c, Clamp01((glow + ring) * (1 - Smooth(0.85, 1.0, r))));
  });
  return p;
}

}  // namespace

// The shared socket, lock and canvas are drawn once, outside the loop. Each of the four folders
// then gets its ready, disabled, background, lock and canvas images, for example
// data/powerups/removeline/ready.png.
void MakePowerUps(Random&) {
  Picture socket = Socket(), lock = Lock(), canvas = Canvas176();
  for (int k = 0; k < 4; ++k) {
    std::string dir = std::string("data/powerups/") + kKinds[k].folder + "/";
    Picture face = Face(k);
    face.Save(dir + "ready.png");
    Greyed(face).Save(dir + "disabled.png");
    socket.Save(dir + "background.png");
    lock.Save(dir + "lock.png");
    canvas.Save(dir + "canvas.png");
  }
}

}  // namespace assetgen
