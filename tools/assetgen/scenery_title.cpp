// The front pictures: the loading screen (the castle at dawn) and the main
// menu (the valley of Velmora), both under the game's name in gold.
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "scenery_elements.h"
#include "scenery_scenes.h"

namespace assetgen::scenery {

namespace {
constexpr double kPi = 3.14159265358979323846;
const char* kTitleFont = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf";

// Draws a four-pointed star over a soft glow. The four rays are thin kites from the centre, built
// into one path and filled once. Angles step a quarter turn from the +x axis, so with cairo's
// downward y the horizontal rays reach r and the vertical ones 0.7 r. Save and restore keep the
// lightening screen operator from leaking into later drawing.
void Sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  GlowDot(cr, x, y, r * 0.8, C(0xFFF0C0), alpha * 0.6);
  for (int k = 0; k < 4; ++k) {
    double a = k * kPi / 2, len = (k % 2) ? r * 0.7 : r;
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a + 0.12) * r * 0.15, y + std::sin(a + 0.12) * r * 0.15);
    cairo_line_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
    cairo_line_to(cr, x + std::cos(a - 0.12) * r * 0.15, y + std::sin(a - 0.12) * r * 0.15);
    cairo_close_path(cr);
  }
  SetCol(cr, C(0xFFFBE8), alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

// A tapered gold swash from a to b bending through c.
void Swash(cairo_t* cr, double ax, double ay, double cx, double cy, double bx, double by, double width) {
  // Samples the quadratic Bézier at 31 points and offsets each by its unit normal times a width of
  // sin(pi t) × (0.3 + 0.7(1 - t)), which is zero at both ends. At t = 0.5 that is 0.65 × width;
  // the second factor falls with t, so the widest point comes before the middle. The tiny addend
  // keeps the division finite where the tangent vanishes.
  const int n = 30;
  std::vector<double> px, py, nx, ny;
  for (int i = 0; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    double x = u * u * ax + 2 * u * t * cx + t * t * bx, y = u * u * ay + 2 * u * t * cy + t * t * by;
    double dx = 2 * u * (cx - ax) + 2 * t * (bx - cx), dy = 2 * u * (cy - ay) + 2 * t * (by - cy);
    double l = std::sqrt(dx * dx + dy * dy) + 1e-9;
    double wdt = width * std::sin(kPi * t) * (0.3 + 0.7 * (1 - t));
    px.push_back(x);
    py.push_back(y);
    nx.push_back(-dy / l * wdt);
    ny.push_back(dx / l * wdt);
  }
  // Going out along one side and back along the other closes the ribbon; the path is left for the
  // caller to stroke or fill.
  cairo_move_to(cr, px[0], py[0]);
  for (int i = 1; i <= n; ++i) cairo_line_to(cr, px[size_t(i)] + nx[size_t(i)], py[size_t(i)] + ny[size_t(i)]);
  for (int i = n; i >= 0; --i) cairo_line_to(cr, px[size_t(i)] - nx[size_t(i)], py[size_t(i)] - ny[size_t(i)]);
  cairo_close_path(cr);
}
}  // namespace

namespace {
// The title face. Opened once and kept for the whole run: cairo keeps its
// own references to the face in its caches, and the painting threads share
// it (cairo locks the face while it uses it).
cairo_font_face_t* TitleFace() {
  // A function-local static, so the lambda runs only on the first call, and the language makes
  // that initialisation happen once even when threads race. Failing to start the library or to
  // load the font file ends the process with status 1.
  static cairo_font_face_t* face = [] {
    FT_Library ft;
    FT_Face ftFace;
    if (FT_Init_FreeType(&ft) || FT_New_Face(ft, kTitleFont, 0, &ftFace)) {
      std::fprintf(stderr, "assetgen: cannot open %s\n", kTitleFont);
      std::exit(1);
    }
    return cairo_ft_font_face_create_for_ft_face(ftFace, 0);
  }();
  return face;
}
}  // namespace

void LabelText(cairo_t* cr, const char* text, double cx, double cy, double size, const Col& fill, const Col& outline) {
  cairo_save(cr);
  cairo_set_font_face(cr, TitleFace());
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  // The bearings are the offset from the pen origin to the ink box, so this centres the glyph ink
  // itself on (cx, cy). Example: width 100, x_bearing 4 and cx 512 put the pen at 458.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Stroking before filling lets the fill cover the stroke's inner half, so only 0.07 × size of
  // outline shows outside the letters: 2.8 pixels at size 40.
  cairo_set_line_width(cr, size * 0.14);
  SetCol(cr, outline);
  cairo_stroke_preserve(cr);
  SetCol(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The name of the game in carved gold with a ruby above it.
void TitleLogo(cairo_t* cr, double cx, double cy, double size) {
  cairo_font_face_t* ff = TitleFace();
  const char* text = "Velmora";
  cairo_save(cr);
  cairo_set_font_face(cr, ff);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  const double x = cx - ext.width / 2 - ext.x_bearing, y = cy - ext.height / 2 - ext.y_bearing;
  const double top = cy - ext.height / 2, bottom = cy + ext.height / 2;
  // Rebuilds the same glyph path on any context. Every stroke or fill below consumes the path, and
  // the shadow layer has its own context, so each pass calls this first; new_path drops anything
  // left over.
  auto path = [&](cairo_t* c) {
    cairo_new_path(c);
    cairo_move_to(c, x, y);
    cairo_text_path(c, text);
  };
  // Shadow and a warm glow behind.
  {
    cairo_surface_t* layer = NewLayer();
    cairo_t* l = cairo_create(layer);
    cairo_set_font_face(l, ff);
    cairo_set_font_size(l, size);
    // The shadow is the word thickened by the dark outline's width and moved 3 right and 6 down on
    // its own layer, before Composite blends it in.
    cairo_translate(l, 3, 6);
    path(l);
    cairo_set_line_width(l, size * 0.14);
    cairo_set_line_join(l, CAIRO_LINE_JOIN_ROUND);
    SetCol(l, C(0x140800), 0.85);
    cairo_stroke_preserve(l);
    cairo_fill(l);
    cairo_destroy(l);
    Composite(cr, layer, 0.8, CAIRO_OPERATOR_OVER, 7);
    cairo_surface_destroy(layer);
  }
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  cairo_translate(cr, cx, cy);
  // Scaling y by 0.35 flattens the circle and its gradient into an ellipse 1.3 × width across and
  // about 0.46 × width tall; the restore drops both the transform and the screen operator.
  cairo_scale(cr, 1.0, 0.35);
  cairo_arc(cr, 0, 0, ext.width * 0.65, 0, 2 * kPi);
  FillWith(cr, Radial(0, 0, ext.width * 0.65, {{0, C(0xFFC060), 0.14}, {0.6, C(0xFFC060), 0.07}, {1, C(0xFFC060), 0}}));
  cairo_restore(cr);
  // Swashes under the word.
  for (int side = -1; side <= 1; side += 2) {
    Swash(cr, cx, bottom + size * 0.16, cx + side * ext.width * 0.3, bottom + size * 0.32, cx + side * ext.width * 0.56,
          bottom - size * 0.02, size * 0.05);
    cairo_set_line_width(cr, size * 0.035);
    SetCol(cr, C(0x3A2208), 0.9);
    cairo_stroke_preserve(cr);
    FillWith(cr, GoldPattern(0, bottom, 0, bottom + size * 0.3));
  }
  // Outline, gold rim, gold face.
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, size * 0.11);
  SetCol(cr, C(0x2E1A06));
  cairo_stroke(cr);
  path(cr);
  cairo_set_line_width(cr, size * 0.055);
  cairo_pattern_t* rim = GoldPattern(0, top - size * 0.1, 0, bottom + size * 0.1);
  cairo_set_source(cr, rim);
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
  path(cr);
  FillWith(cr, Linear(0, top, 0, bottom,
                      {{0, C(0xFFF6D0)}, {0.35, C(0xF6D470)}, {0.55, C(0xD89A2A)}, {0.7, C(0xF0C050)}, {1, C(0x9A6414)}}));
  // Shine across the upper half.
  cairo_save(cr);
  path(cr);
  // The clip keeps the white wash inside the letters; the rectangle covers the top 45% of the ink
  // height, and the gradient is clear by its bottom edge.
  cairo_clip(cr);
  cairo_rectangle(cr, cx - ext.width, top, ext.width * 2, ext.height * 0.45);
  FillWith(cr, Linear(0, top, 0, top + ext.height * 0.45, {{0, C(0xFFFFFF), 0.45}, {1, C(0xFFFFFF), 0.0}}));
  cairo_restore(cr);
  // The ruby above.
  const double gy = top - size * 0.2, gr = size * 0.13;
  cairo_move_to(cr, cx, gy - gr * 1.3);
  cairo_line_to(cr, cx + gr, gy);
  cairo_line_to(cr, cx, gy + gr * 1.3);
  cairo_line_to(cr, cx - gr, gy);
  cairo_close_path(cr);
  cairo_set_line_width(cr, size * 0.045);
  SetCol(cr, C(0x2E1A06));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, size * 0.025);
  cairo_pattern_t* setting = GoldPattern(cx - gr, gy - gr, cx + gr, gy + gr);
  cairo_set_source(cr, setting);
  cairo_stroke_preserve(cr);
  cairo_pattern_destroy(setting);
  FillWith(cr, Linear(cx - gr, gy - gr, cx + gr, gy + gr, {{0, C(0xFF8A9A)}, {0.45, C(0xD7263D)}, {1, C(0x5A0814)}}));
  cairo_move_to(cr, cx - gr * 0.5, gy - gr * 0.1);
  cairo_line_to(cr, cx, gy - gr * 0.9);
  cairo_line_to(cr, cx + gr * 0.15, gy - gr * 0.3);
  cairo_close_path(cr);
  SetCol(cr, C(0xFFFFFF), 0.55);
  cairo_fill(cr);
  // Drawn last so nothing covers them: one on the ruby, two at opposite corners of the word.
  Sparkle(cr, cx + gr * 0.5, gy - gr * 0.7, size * 0.22, 0.9);
  Sparkle(cr, cx + ext.width * 0.44, top + size * 0.12, size * 0.16, 0.75);
  Sparkle(cr, cx - ext.width * 0.38, bottom - size * 0.05, size * 0.12, 0.6);
  cairo_restore(cr);
}

// The loading screen: the castle against the sunrise. The bar and its
// caption sit on the dark ground at the bottom.
void PaintLoadingScene(cairo_t* cr, uint64_t seed) {
  // rnd feeds the scattered details, and s gives each layer its own noise seed, s + 1 to s + 5, so
  // the layers differ from one another but repeat for the same seed.
  Random rnd(seed * 101 + 9);
  const uint32_t s = uint32_t(seed * 1000 + 900);
  const double sunX = 512, sunY = 470;
  FillSky(cr, 0, 560, {{0, C(0x1C2658)}, {0.35, C(0x4E4684)}, {0.62, C(0xC66A84)}, {0.82, C(0xF8A872)}, {1, C(0xFFE2A8)}});
  Rays(cr, rnd, sunX, sunY, -kPi / 2, 1.3, 26, 700, C(0xFFD8A0), 0.22);
  Sun(cr, sunX, sunY, 40, C(0xFFF6D8), C(0xFFB870), 620, 0.8);
  CloudStyle cs;
  cs.y0 = 180;
  cs.y1 = 460;
  cs.scale = 70;
  cs.stretch = 5;
  cs.cover = 0.45f;
  cs.lit = C(0xFFC09A);
  cs.shade = C(0x5A3A6E);
  cs.lightX = 0;
  cs.lightY = 1;
  cs.seed = s + 1;
  Clouds(cr, cs);
  // Far mountains and the hills of the valley, dark against the light.
  MountainStyle m;
  m.base = 520;
  m.amp = 160;
  m.freq = 0.003;
  m.bottom = 600;
  m.seed = s + 2;
  m.rockDark = C(0x4A3A6A);
  m.rockLit = C(0x8A6A8A);
  m.haze = C(0xE0A090);
  m.hazeTop = 0.35f;
  m.hazeBottom = 0.65f;
  m.lightX = 1;
  Mountains(cr, m);
  Mist(cr, 470, 600, C(0xFFC8A8), 0.6, 50, s + 3);
  // The castle rock.
  auto rock = [](cairo_t* c) {
    const double pts[][2] = {{230, kH + 40}, {268, 700}, {300, 660}, {318, 628}, {352, 600}, {362, 572},
                             {384, 556}, {640, 552}, {664, 574}, {676, 604}, {712, 630}, {730, 668},
                             {770, 700}, {800, kH + 40}};
    cairo_move_to(c, pts[0][0], pts[0][1]);
    for (const auto& p : pts) cairo_line_to(c, p[0], p[1]);
    cairo_close_path(c);
  };
  Crag(cr, rnd, rock, s + 5, C(0x1E1628), C(0x8A5A78), 0.3, 230, 550, 800, kH);
  InnerRim(cr, rock, C(0xFFA070), 0.35);
  Castle(cr, 512, 566, 1.0, {C(0x3E3458), C(0x2A2240), C(0x2E2448), C(0x1E1830), C(0x1E1628), 1.0});
  // Rim of sunlight around the castle's edges.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  GlowDot(cr, sunX, sunY, 300, C(0xFF9A60), 0.25);
  cairo_restore(cr);
  Mist(cr, 560, 680, C(0xE8A0A0), 0.4, 50, s + 4);
  // Dark woods on both sides and the ground where the bar runs.
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < 18; ++i) {
      // A uniform number raised to the power 1.4 leans towards 0, so trees crowd the screen edges;
      // edge is the distance from the nearer side. At edge 0 a tree stands 384 to 582 tall, at
      // edge 330 only 120.
      double x = side ? kW - std::pow(rnd.Uniform(), 1.4) * 330 : std::pow(rnd.Uniform(), 1.4) * 330;
      double edge = side ? (kW - x) : x;
      double h = 120 + (330 - edge) * rnd.Uniform(0.8, 1.4);
      Conifer(cr, rnd, x, kH - rnd.Uniform(40, 90), h, h * 0.38, C(0x1A1428), C(0x5A3A50), side ? -1 : 1);
    }
  }
  cairo_rectangle(cr, 0, 660, kW, kH - 660);
  FillWith(cr, Linear(0, 660, 0, kH, {{0, C(0x140E1C), 0}, {0.35, C(0x140E1C), 0.85}, {1, C(0x0A0610)}}));
  Motes(cr, rnd, 30, 100, 300, 920, 660, C(0xFFD8A0), 0.8, 1.8, 0.5);
}

// The main menu: the green valley of Velmora with the castle on its hill.
// The top border covers 72 pixels, the bottom border and buttons the last 90.
void PaintMenuScene(cairo_t* cr, uint64_t seed) {
  Random rnd(seed * 101 + 10);
  const uint32_t s = uint32_t(seed * 1000 + 1000);
  const double lightX = -1;
  FillSky(cr, 0, 470, {{0, C(0x3468B4)}, {0.45, C(0x7AAADC)}, {0.8, C(0xD4E2EA)}, {1, C(0xFBEAC8)}});
  Sun(cr, 200, 200, 30, C(0xFFFBEA), C(0xFFE2A0), 480, 0.6);
  CloudStyle cs;
  cs.y0 = 60;
  cs.y1 = 380;
  cs.scale = 140;
  cs.stretch = 2.2f;
  cs.cover = 0.5f;
  cs.lit = C(0xFFFCF2);
  cs.shade = C(0x98A8CC);
  cs.lightX = -0.8f;
  cs.lightY = -0.5f;
  cs.seed = s + 1;
  Clouds(cr, cs);
  MountainStyle m;
  m.base = 420;
  m.amp = 150;
  m.freq = 0.003;
  m.bottom = 500;
  m.seed = s + 2;
  m.rockDark = C(0x6A7AA0);
  m.rockLit = C(0xB8C4DC);
  m.snowline = 320;
  m.haze = C(0xC8D8E8);
  m.hazeTop = 0.3f;
  m.hazeBottom = 0.7f;
  Mountains(cr, m);
  Mist(cr, 400, 500, C(0xF0F4F2), 0.55, 50, s + 3);
  HillStyle hill;
  hill.base = 470;
  hill.amp = 80;
  hill.freq = 0.0025;
  hill.seed = s + 4;
  hill.a = C(0x5E9A3A);
  hill.b = C(0x9CC858);
  hill.crest = C(0xF8F8B8);
  hill.crestA = 0.6;
  hill.foot = C(0x2E5A22);
  hill.footA = 0.35;
  Hill(cr, hill);
  const double cx = 600;
  auto hillY = [&](double x) { return RidgeY(x, hill.base, hill.amp, hill.freq, hill.seed); };
  {
    cairo_save(cr);
    RidgePath(cr, hill.base, hill.amp, hill.freq, hill.seed);
    cairo_clip(cr);
    const Col fields[4] = {C(0xD8D060), C(0x7AA83A), C(0xB8C858), C(0x5E8A30)};
    // Each field is a strip whose top edge stays the same depth below the ridge at both ends, so
    // it bends with the hill, and whose bottom slides 6 pixels right. The clip keeps every strip
    // below the ridge path.
    for (double x = -40; x < kW; x += rnd.Uniform(60, 120)) {
      double w = rnd.Uniform(50, 110), y0 = hillY(x) + rnd.Uniform(40, 70), y1 = y0 + rnd.Uniform(18, 36);
      cairo_move_to(cr, x, y0);
      cairo_line_to(cr, x + w, hillY(x + w) + (y0 - hillY(x)));
      cairo_line_to(cr, x + w + 6, hillY(x + w) + (y1 - hillY(x)));
      cairo_line_to(cr, x + 6, y1);
      cairo_close_path(cr);
      SetCol(cr, fields[rnd.Int(0, 3)], 0.35);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  }
  Castle(cr, cx, RidgeY(cx, hill.base, hill.amp, hill.freq, hill.seed) + 30, 0.5,
         {C(0xEEE4D0), C(0xA89A88), C(0x3E5A9A), C(0x24386A), C(0x30303E), 0});
  for (double x = -10; x < kW + 10; x += rnd.Uniform(10, 24)) {
    // Leaves no bushes in the 220 pixels round the castle, from x 490 to 710.
    if (std::fabs(x - cx) < 110) continue;
    Bush(cr, rnd, x, RidgeY(x, hill.base, hill.amp, hill.freq, hill.seed) + rnd.Uniform(24, 60), rnd.Uniform(14, 24),
         rnd.Uniform(10, 16), {C(0x3A2A1C), C(0x6A4A2A), C(0x2F5A2A), C(0x4E8A34), C(0xA0D060)}, lightX);
  }
  HillStyle valley = hill;
  valley.base = 590;
  valley.amp = 50;
  valley.freq = 0.002;
  valley.seed = s + 5;
  valley.a = C(0x4A8A2C);
  valley.b = C(0x90C448);
  Hill(cr, valley);
  for (double x = -10; x < kW + 10; x += rnd.Uniform(12, 22)) {
    // Any x between 300 and 600 jumps 200 on: 310 becomes 510, and its next step, near 527,
    // becomes about 727. That stretch, where the river runs, therefore keeps few bushes.
    if (x > 300 && x < 600) x += 200;
    double y = RidgeY(x, valley.base, valley.amp, valley.freq, valley.seed) + rnd.Uniform(6, 14);
    Bush(cr, rnd, x, y, rnd.Uniform(16, 26), rnd.Uniform(12, 18),
         {C(0x3A2A1C), C(0x6A4A2A), C(0x2F5A2A), C(0x4E8A34), C(0xA0D060)}, lightX);
  }
  // The river from the castle's hill down to the front.
  cairo_move_to(cr, 560, 560);
  cairo_curve_to(cr, 520, 600, 380, 610, 330, 660);
  cairo_curve_to(cr, 280, 700, 300, 740, 260, kH);
  cairo_line_to(cr, 420, kH);
  cairo_curve_to(cr, 420, 730, 380, 700, 430, 670);
  cairo_curve_to(cr, 500, 630, 560, 600, 575, 560);
  cairo_close_path(cr);
  FillWith(cr, Linear(0, 560, 0, kH, {{0, C(0xC8E4F0)}, {0.5, C(0x6AA8D8)}, {1, C(0x3A78B8)}}));
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
  for (int i = 0; i < 40; ++i) {
    double t = rnd.Uniform(), y = 560 + t * (kH - 560), x = 568 - t * 250 + rnd.Uniform(-20, 20) * (0.3 + t);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 6 + t * 16, y);
    cairo_set_line_width(cr, 1 + t * 1.5);
    SetCol(cr, C(0xFFFFFF), 0.4);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Cottages by the water.
  const Col roofs[3] = {C(0xC0482E), C(0xB0603A), C(0x9A3A2A)};
  for (int i = 0; i < 5; ++i) {
    double hx = 650 + i * 38 + rnd.Uniform(-8, 8);
    House(cr, rnd, hx, RidgeY(hx, valley.base, valley.amp, valley.freq, valley.seed) + 30 + i * 4, 26, 18, C(0xF1E6CF),
          roofs[i % 3], lightX, false);
  }
  Flowers(cr, rnd, 0, kW, 600, 690, 260, {C(0xF2D040), C(0xFFFFFF), C(0xE8604A), C(0xB070D8)}, 2.6);
  // Trees framing both sides.
  const TreeColours oak{C(0x3E2A1C), C(0x9A7A52), C(0x22441C), C(0x3E7A2A), C(0xB0E068)};
  LeafyTree(cr, rnd, 60, 740, 660, 360, 420, oak, lightX);
  LeafyTree(cr, rnd, 980, 740, 600, 320, 380, oak, lightX);
  Bush(cr, rnd, 200, 720, 220, 100, oak, lightX);
  Bush(cr, rnd, 830, 722, 220, 100, oak, lightX);
  Grass(cr, rnd, 0, kW, 700, 30, 260, C(0x2E6A22), C(0x9CD050));
  Motes(cr, rnd, 26, 120, 140, 900, 640, C(0xFFF4C0), 0.8, 1.8, 0.5);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOFT_LIGHT);
  cairo_rectangle(cr, 0, 0, kW, kH);
  FillWith(cr, Radial(200, 200, 1000, {{0, C(0xFFE6A0), 0.6}, {1, C(0x203050), 0.35}}));
  cairo_restore(cr);
}

}  // namespace assetgen::scenery
