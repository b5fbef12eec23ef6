/*
 * Paints the two splash pictures shown at start and writes the list that tells the game how to
 * show them. TitlePage and CreditsPage each start from Backdrop and then lay their own artwork
 * over it. Each draws from its own Random seeded off ctx.seed, so the same seed repaints the same
 * pictures. Each page saves under its entry in kSplashes, and MakeBranding writes splashconfig.txt
 * from that same table after both pictures exist, so the table alone decides the file names, their
 * order and how long each is shown.
 */
#include "story_branding.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <vector>

#include "canvas.h"
#include "interface_paint.h"
#include "story_paint.h"
#include "story_text.h"
#include "style.h"

namespace assetgen::story {

namespace {

// Canvas size of both pages; Backdrop, Vignette and the ui:: helpers are handed these as the size
// of the picture.
constexpr int W = 1024, H = 768;

// The splash pages: picture file and display time in frames (40 a second).
struct Splash {
  const char* file;
  int frames;
};
// Entry 0 is saved by TitlePage and entry 1 by CreditsPage, and the config lists them in this
// order. 120 frames at 40 a second shows each page for three seconds.
const Splash kSplashes[] = {{"velmora.jpg", 120}, {"madewith.jpg", 120}};

// What the game is built on, as the credits page lists it.
struct Credit {
  const char* name;
  const char* role;
};
// Row spacing on the credits card is the free height divided by the number of entries, so a longer
// list packs the rows tighter instead of running off the card.
const Credit kCredits[] = {
    {"SDL2", "window, drawing, sound and input"},
    {"libpng and zlib", "PNG pictures"},
    {"libjpeg-turbo", "JPEG pictures"},
    {"libogg and libvorbis", "Ogg Vorbis sound"},
    {"cairo", "painting the pictures"},
    {"FreeType", "setting the letters"},
    {"DejaVu and Liberation", "typefaces"},
    {"FluidSynth", "making the music"},
    {"FluidR3 GM soundfont", "the instruments"},
};

// Gems 1 to 5 of style::kGem, with index 0 left out. Callers index it with i % 5, so any number of
// items cycles through the five colours.
const Rgba kFive[5] = {style::kGem[1], style::kGem[2], style::kGem[3], style::kGem[4], style::kGem[5]};

// Night-blue backdrop with jewel-coloured lights drifting in it.
void Backdrop(Canvas& c, Random& rnd) {
  cairo_t* cr = c.cr();
  // The bright inner circle sits above the centre, at 42% of the height. The outer radius of 700
  // reaches past the page corners, which are 640 px from the centre, so the whole page lies inside
  // the gradient.
  cairo_pattern_t* p = cairo_pattern_create_radial(W / 2.0, H * 0.42, 40, W / 2.0, H / 2.0, 700);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.24, 0.16, 0.36);
  cairo_pattern_add_color_stop_rgb(p, 0.5, 0.1, 0.08, 0.2);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.03, 0.02, 0.07);
  cairo_rectangle(cr, 0, 0, W, H);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // Draws come from rnd in a fixed order: the stars, then 26 glows, then a seed for Mottle.
  // Changing any count shifts every later draw and so changes the rest of the page.
  Stars(cr, rnd, 220, 0, 0, W, H, 0.6);
  for (int i = 0; i < 26; ++i) {
    double x = rnd.Uniform(0, W), y = rnd.Uniform(0, H), r = rnd.Uniform(20, 70);
    // Additive glows brighten where they overlap; an alpha of 0.05 to 0.14 keeps them faint.
    Glow(cr, x, y, r, kFive[i % 5], rnd.Uniform(0.05, 0.14), true);
  }
  Mottle(c, rnd.Next(), 0.05);
}

// Letters as a path, spaced out, centred on cx with the baseline at y.
void LetterPath(cairo_t* cr, const std::string& text, double cx, double y, double tracking) {
  // Each character is measured on its own, so the advances ignore kerning between pairs, and
  // tracking then adds a fixed gap. For "VELMORA" at tracking 10, the six gaps add 60 units to the
  // width that is centred on cx.
  double total = 0;
  std::vector<double> adv;
  for (char ch : text) {
    std::string one(1, ch);
    adv.push_back(TextWidth(cr, one));
    total += adv.back();
  }
  total += tracking * double(text.size() - 1);
  double x = cx - total / 2;
  cairo_new_path(cr);
  // Each letter gets its own move_to at its running x, so cairo_text_path lays out one glyph at a
  // time. All of them end up in the single path the caller fills or strokes.
  for (size_t i = 0; i < text.size(); ++i) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, std::string(1, text[i]).c_str());
    x += adv[i] + tracking;
  }
}

// Gold lettering with a dark outline, a bevel of light along the top and a shadow.
void GoldLettering(Canvas& c, const std::string& text, double cx, double y, double size, double tracking) {
  cairo_t* cr = c.cr();
  UseFont(cr, faces::Display(), size);
  // The callback sets the font on whatever context it is given, so the glow, shadow and bevel
  // helpers can rebuild the same letters on their own contexts.
  ui::PathFn path = [&](cairo_t* k) {
    UseFont(k, faces::Display(), size);
    LetterPath(k, text, cx, y, tracking);
  };
  // Layers go from the back: warm glow, soft shadow, dark outline with the gold fill, and the
  // bevel last so its light sits on the gold.
  ui::Glow(cr, W, H, path, 18, 0.5, Hex(0xFFB040));
  ui::SoftShadow(cr, W, H, path, 4, 7, 6, 0.85, Hex(0x0A0410));
  cairo_save(cr);
  path(cr);
  // The outline scales with the letters: 124 px letters get an 8.68 px stroke. Cairo strokes
  // straddle the path, so the gold fill covers the inner half of the stroke.
  cairo_set_line_width(cr, size * 0.07);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetSource(cr, Hex(0x3A1E08));
  cairo_stroke_preserve(cr);
  // The gradient runs from 0.75 of the size above the baseline to just below it. At size 124 and
  // baseline 470, that is y 377 to 476.2.
  cairo_pattern_t* gold = cairo_pattern_create_linear(0, y - size * 0.75, 0, y + size * 0.05);
  // The dip between 0.52 and 0.56 gives a sharp dark band across the middle of the letters, the
  // horizon line of polished metal.
  const std::pair<double, uint32_t> stops[] = {{0.0, 0xFFF6D0}, {0.3, 0xF8D870}, {0.52, 0xD9A23A},
                                               {0.56, 0xA8741E}, {0.75, 0xE8B850}, {1.0, 0x8A5A14}};
  for (const auto& [at, rgb] : stops) {
    Rgba k = Hex(rgb);
    cairo_pattern_add_color_stop_rgb(gold, at, k.r, k.g, k.b);
  }
  cairo_set_source(cr, gold);
  cairo_fill(cr);
  cairo_pattern_destroy(gold);
  cairo_restore(cr);
  ui::Bevel(cr, W, H, path, 2.2, 0.7, 0.45);
}

// Five jewels on a gold arc, the middle one largest, with light behind it.
void JewelCrown(cairo_t* cr, Random& rnd, double cx, double cy) {
  Rays(cr, rnd, cx, cy, 420, 0, 2 * M_PI, 36, Hex(0xFFE0A0), 0.16);
  Glow(cr, cx, cy, 220, Hex(0xFFD080), 0.35, true);
  // The arc that holds them.
  cairo_save(cr);
  cairo_new_path(cr);
  // The arc is the top of a 190 px circle centred 150 px below cy, running from 1.22π to 1.78π. It
  // bows upward and crests at cy − 40.
  cairo_arc(cr, cx, cy + 150, 190, M_PI * 1.22, M_PI * 1.78);
  cairo_set_line_width(cr, 9);
  SetSource(cr, Hex(0x3A1E08));
  cairo_stroke_preserve(cr);
  cairo_pattern_t* g = ui::GoldPattern(cx, cy - 60, cx, cy + 10, true);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  const int order[5] = {1, 3, 0, 4, 2};  // emerald, topaz, ruby (middle), amethyst, sapphire
  for (int i = 0; i < 5; ++i) {
    // Angles step by 0.14π from 1.22π, giving 1.22π, 1.36π, 1.50π, 1.64π and 1.78π. The outer
    // jewels sit on the ends of the arc and the third sits at its crest.
    double a = M_PI * (1.22 + 0.14 * i);
    double x = cx + std::cos(a) * 190, y = cy + 150 + std::sin(a) * 190;
    // The radii are 22, 27, 40, 27 and 22 from left to right.
    double r = i == 2 ? 40 : (i == 1 || i == 3) ? 27 : 22;
    // The stud is drawn first, slightly lower and 12% wider than the jewel, so it shows as a gold
    // setting around it.
    ui::GoldStud(cr, x, y + r * 0.15, r * 1.12);
    Jewel(cr, x, y, r, kFive[order[i]], 0.9);
  }
  Sparkle(cr, cx - 16, cy - 16, 34, 0.95);
}

void TitlePage(const GenContext& ctx) {
  Canvas c(W, H);
  // The drawing uses seed ctx.seed·31 + 5 and the grain uses +6, which keeps the two random
  // streams apart; the credits page uses 37 in the same way.
  Random rnd(ctx.seed * 31 + 5);
  Backdrop(c, rnd);
  cairo_t* cr = c.cr();
  JewelCrown(cr, rnd, W / 2.0, 250);
  GoldLettering(c, "VELMORA", W / 2.0, 470, 124, 10);
  // A thin rule with a jewel, and the line under the name.
  cairo_save(cr);
  // Side −1 and +1 draw the left and right halves, each from 24 px off centre out to 250 px. This
  // leaves a gap for the jewel set at y 518.
  for (int side = -1; side <= 1; side += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, W / 2.0 + side * 24, 518);
    cairo_line_to(cr, W / 2.0 + side * 250, 518);
    // The gradient runs along x from the centre out to the tip, fading from 0.9 to clear, so each
    // half thins away at its outer end.
    cairo_pattern_t* g = cairo_pattern_create_linear(W / 2.0, 0, W / 2.0 + side * 250, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.95, 0.8, 0.4, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 0.8, 0.4, 0.0);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
  }
  cairo_restore(cr);
  Jewel(cr, W / 2.0, 518, 9, style::kGem[3], 0.6);
  UseFont(cr, faces::SerifItalic(), 34);
  // A dark copy offset by (1, 2) goes down first as a drop shadow under the cream text.
  DrawText(cr, "A fairy tale of jewels", W / 2.0 + 1, 572 + 2, 0, {0, 0, 0, 0.6});
  DrawText(cr, "A fairy tale of jewels", W / 2.0, 572, 0, style::kCream);
  Vignette(cr, W, H, 0.6, Hex(0x020108));
  Grain(c, ctx.seed * 31 + 6, 0.03);
  SaveJPEG(c.ToRGB(), std::string("data/branding/") + kSplashes[0].file, 93);
}

void CreditsPage(const GenContext& ctx) {
  Canvas c(W, H);
  Random rnd(ctx.seed * 37 + 5);
  Backdrop(c, rnd);
  cairo_t* cr = c.cr();
  // A parchment card in a gold frame.
  const double cw = 640, ch = 620, cx = (W - cw) / 2, cy = (H - ch) / 2;
  // The card is 640x620, centred on the page at (192, 74). The lambdas capture these by value so
  // the helpers can replay the rounded rectangle later.
  ui::PathFn card = [=](cairo_t* k) { RoundedRect(k, cx, cy, cw, ch, 14); };
  ui::SoftShadow(cr, W, H, card, 6, 10, 14, 0.7);
  // The parchment surface belongs to this function and is destroyed as soon as it has filled the
  // card.
  cairo_surface_t* tex = ui::MakeParchment(int(cw), int(ch), ctx.seed * 37 + 6, style::kParchment,
                                           style::kParchmentShade, 0.9);
  ui::FillTexture(cr, card, tex, cx, cy);
  cairo_surface_destroy(tex);
  // The outer gold border is 4 wide and the inner rule, inset by 14 px, is 1.4 wide. Both take the
  // card's full box for their gradient.
  ui::StrokeGold(cr, card, 4, cx, cy, cx + cw, cy + ch, false);
  ui::PathFn inner = [=](cairo_t* k) { RoundedRect(k, cx + 14, cy + 14, cw - 28, ch - 28, 8); };
  ui::StrokeGold(cr, inner, 1.4, cx, cy, cx + cw, cy + ch, true);
  for (int i = 0; i < 4; ++i) {
    // i % 2 picks the right side and i / 2 picks the bottom row. The four studs land top-left,
    // top-right, bottom-left and bottom-right, on the corners of the inner rule.
    double x = i % 2 ? cx + cw - 14 : cx + 14, y = i / 2 ? cy + ch - 14 : cy + 14;
    ui::GoldStud(cr, x, y, 8);
    Jewel(cr, x, y, 6, kFive[i], 0);
  }

  UseFont(cr, faces::SerifBoldItalic(), 54);
  // A light copy offset down-right goes first, so the dark heading seems pressed into the paper.
  DrawText(cr, "Made with", W / 2.0 + 1.5, cy + 92 + 2, 0, {1, 0.97, 0.88, 0.7});
  DrawText(cr, "Made with", W / 2.0, cy + 92, 0, Mix(Darker(style::kGem[1], 0.35), style::kInk, 0.4));
  // Rule under the heading.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, W / 2.0 - 150, cy + 118);
  cairo_line_to(cr, W / 2.0 + 150, cy + 118);
  cairo_pattern_t* g = ui::GoldPattern(0, cy + 116, 0, cy + 120, true);
  cairo_set_source(cr, g);
  cairo_set_line_width(cr, 1.6);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  Jewel(cr, W / 2.0, cy + 118, 7, style::kGem[1], 0);

  // The list: a jewel, the name, and what it does for the game.
  const int n = int(sizeof(kCredits) / sizeof(kCredits[0]));
  // Rows start 170 px into the card and share its height less 170 at the top and 76 at the bottom,
  // which is 374 / 9 ≈ 41.6 px each. The last baseline falls near y 577, clear of the thank-you
  // line at y 652.
  const double top = cy + 170, step = (ch - 170 - 76) / n;
  for (int i = 0; i < n; ++i) {
    double y = top + i * step;
    Jewel(cr, cx + 70, y - 8, 8, kFive[i % 5], 0);
    UseFont(cr, faces::SerifBold(), 27);
    // The name starts just right of its jewel and the role is set against a point 58 px in from
    // the card's right edge, so the two columns line up on opposite sides.
    DrawText(cr, kCredits[i].name, cx + 92, y, -1, style::kInk);
    UseFont(cr, faces::SerifItalic(), 22);
    DrawText(cr, kCredits[i].role, cx + cw - 58, y, 1, Mix(style::kInk, style::kParchmentShade, 0.3));
  }
  UseFont(cr, faces::SerifItalic(), 20);
  DrawText(cr, "Thank you to everyone who makes them.", W / 2.0, cy + ch - 42, 0,
           Mix(style::kInk, style::kParchmentShade, 0.2));
  Vignette(cr, W, H, 0.5, Hex(0x020108));
  Grain(c, ctx.seed * 37 + 7, 0.03);
  SaveJPEG(c.ToRGB(), std::string("data/branding/") + kSplashes[1].file, 93);
}

}  // namespace

// Both pictures are painted and saved before the config that names them is written.
void MakeBranding(const GenContext& ctx) {
  TitlePage(ctx);
  CreditsPage(ctx);
  // One page after another, each skippable; the last page gets no closing
  // ";---", or the reader would count an empty page after it.
  std::string config;
  const int count = int(sizeof(kSplashes) / sizeof(kSplashes[0]));
  for (int i = 0; i < count; ++i) {
    // The separator goes before every entry but the first, so it only ever sits between two pages.
    if (i) config += ";---\r\n";
    // Lines end in CRLF. Each page names its file, its time in frames and that it may be skipped.
    config += std::string("file=") + kSplashes[i].file + "\r\n";
    config += "time=" + std::to_string(kSplashes[i].frames) + "\r\n";
    config += "skip=true\r\n";
  }
  SaveText(config, "data/branding/splashconfig.txt");
}

}  // namespace assetgen::story
