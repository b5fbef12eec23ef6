// The eight bitmap fonts, rendered from Debian's DejaVu and Liberation
// typefaces. Every character gets three pictures: a soft shadow, a border
// and the face with a gentle vertical gradient.
//
// Where the pictures sit relative to the pen: the face picture's top-left
// corner is the pen (the loader ignores face offsets), so its transparent top
// rows decide where the letters sit below the y a screen draws at. The border
// and shadow pictures are tight and placed by their offsets, which go
// negative where the border reaches above or left of the face picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas.h"
#include "generators.h"
#include "glyph_render.h"
#include "style.h"
#include "text/font_writer.h"

namespace assetgen {

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/";

struct FontStyle {
  const char* file = "";
  std::string typeface;
  int pixelSize = 20;
  double border = 2;   // outline radius in pixels
  int centre = 0;      // rows from the pen down to the middle of the capitals; 0: as tight as the letters allow
  int lineHeight = 0;  // 0: the typeface's own
  int tracking = 0;    // extra advance after every character
  Rgba faceTop, faceMid, faceBottom;  // gradient from cap height to baseline
  double shine = 0;                   // light rim along the upper edges of the strokes
  Rgba edge;                          // border colour
  Rgba shadow;                        // colour and opacity of the shadow
  int shadowX = 1, shadowY = 2, shadowBlur = 1;
  bool capitalsOnly = false;  // small letters drawn as capitals, so every label reads in one case
};

// Gold lettering with a dark wood outline, for titles and the victory board.
FontStyle Gold(const char* file, std::string face, int size, double border, int shadowOffset, int blur) {
  using namespace style;
  return {.file = file,
          .typeface = std::move(face),
          .pixelSize = size,
          .border = border,
          .faceTop = Lighter(kGold, 0.6),
          .faceMid = kGold,
          .faceBottom = kGoldDark,
          .shine = 0.45,
          .edge = Darker(kWoodDark, 0.25),
          .shadow = Hex(0x120A06, 0.6),
          .shadowX = shadowOffset,
          .shadowY = shadowOffset,
          .shadowBlur = blur};
}

// Dark ink with a thin parchment halo: quiet on the paper popups and still
// readable where it floats over the board.
FontStyle Ink(const char* file, std::string face, int size, int centre, int lineHeight, int tracking, const Rgba& ink) {
  return {.file = file,
          .typeface = std::move(face),
          .pixelSize = size,
          .border = 1.5,
          .centre = centre,
          .lineHeight = lineHeight,
          .tracking = tracking,
          .faceTop = Lighter(ink, 0.22),
          .faceMid = ink,
          .faceBottom = Darker(ink, 0.25),
          .edge = Hex(0xFFF4DC, 0.92),
          .shadow = Hex(0x1C1008, 0.32)};
}

// Cream letters with a dark outline for wood: buttons and the top bar.
FontStyle Cream(const char* file, std::string face, int size, int centre, int tracking, bool capitalsOnly = false) {
  using namespace style;
  return {.file = file,
          .typeface = std::move(face),
          .pixelSize = size,
          .border = 2.0,
          .centre = centre,
          .tracking = tracking,
          .faceTop = kCream,
          .faceMid = Mix(kCream, kParchment, 0.5),
          .faceBottom = kParchmentShade,
          .edge = Darker(kWoodDark, 0.35),
          .shadow = Hex(0x120A06, 0.5),
          .capitalsOnly = capitalsOnly};
}

std::vector<FontStyle> Styles() {
  using namespace style;
  return {
      Gold("data/fonts/me_titel.fmf", kLiberation + "LiberationSerif-Bold.ttf", 36, 3.0, 3, 2),
      // The buttons draw their label 26 pixels above the button's middle. Some
      // labels come upper-cased and some as the texts spell them; in capitals
      // only, a row of buttons reads alike.
      Cream("data/fonts/me_button2.fmf", kDejaVu + "DejaVuSansCondensed-Bold.ttf", 19, 25, 0, true),
      // Rows of the player menu are 0.8 lines apart with the highlight bar
      // 11 pixels above the next row, so the letters sit low in a roomy line.
      Ink("data/fonts/me_text.fmf", kDejaVu + "DejaVuSans-Bold.ttf", 18, 15, 30, 0, kInk),
      // The game adds a pixel after every character of these two.
      Ink("data/fonts/me_dialog.fmf", kDejaVu + "DejaVuSans-Bold.ttf", 19, 0, 0, -1, Darker(kPlum, 0.2)),
      Gold("data/fonts/me_dialog48.fmf", kLiberation + "LiberationSerif-Bold.ttf", 38, 3.0, 2, 1),
      Gold("data/fonts/me_win.fmf", kLiberation + "LiberationSerif-Bold.ttf", 56, 4.0, 4, 3),
      Ink("data/fonts/me_text_24.fmf", kDejaVu + "DejaVuSans-Bold.ttf", 20, 0, 0, -1, kInk),
      Cream("data/fonts/me_headbar.fmf", kDejaVu + "DejaVuSans-Bold.ttf", 18, 0, 0),
  };
}

// Latin-1 without the control codes, so names with accents can be drawn.
std::vector<unsigned> Codes() {
  std::vector<unsigned> codes;
  for (unsigned c = 32; c <= 126; ++c) codes.push_back(c);
  for (unsigned c = 160; c <= 255; ++c) codes.push_back(c);
  return codes;
}

// The capital drawn for a small letter of Latin-1; other codes stand for
// themselves. ß has no single capital and stays as it is.
unsigned Capital(unsigned code) {
  constexpr unsigned kCaseDistance = 'a' - 'A';
  constexpr unsigned kSmallYDiaeresis = 0xFF, kCapitalYDiaeresis = 0x178;
  constexpr unsigned kDivisionSign = 0xF7;
  if (code >= 'a' && code <= 'z') return code - kCaseDistance;
  if (code >= 0xE0 && code <= 0xFE && code != kDivisionSign) return code - kCaseDistance;
  if (code == kSmallYDiaeresis) return kCapitalYDiaeresis;
  return code;
}

uint8_t Byte(double v) {
  return uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

// A picture whose alpha is the coverage. Transparent pixels keep their
// colour too, so filtered drawing has no dark fringes.
template <class ColourAt, class CoverageAt>
Pixmap Paint(int w, int h, ColourAt colour, CoverageAt coverage) {
  Pixmap pix(std::max(1, w), std::max(1, h), kRgba8888);
  for (int y = 0; y < pix.height; ++y)
    for (int x = 0; x < pix.width; ++x) {
      const Rgba c = colour(x, y);
      uint8_t* p = pix.Pixel(x, y);
      p[0] = Byte(c.r), p[1] = Byte(c.g), p[2] = Byte(c.b);
      p[3] = Byte(c.a * (x < w && y < h ? coverage(x, y) : 0.0));
    }
  return pix;
}

// One colour, with the mask's coverage as alpha.
Pixmap Flat(const Mask& m, const Rgba& colour) {
  auto colourAt = [&](int, int) { return colour; };
  auto coverage = [&](int x, int y) { return double(m.At(x + m.x0, y + m.y0)); };
  return Paint(m.w, m.h, colourAt, coverage);
}

FontRecord Record(int code, const char16_t* layer, Pixmap image, int offX, int offY, int drawWidth, int drawHeight,
                  int advance) {
  FontRecord r;
  r.Code = code;
  r.Layer = layer;
  r.Image = std::move(image);
  r.DrawOffsetX = offX;
  r.DrawOffsetY = offY;
  r.DrawWidth = drawWidth;
  r.DrawHeight = drawHeight;
  r.PenAdvance = advance;
  return r;
}

void MakeFont(const FontStyle& s) {
  GlyphRenderer typeface(s.typeface, s.pixelSize);
  const std::vector<unsigned> codes = Codes();
  std::vector<GlyphMasks> glyphs;
  int maxTop = 0, minLeft = 0, maxBottom = 0;
  for (unsigned c : codes) {
    glyphs.push_back(typeface.Render(s.capitalsOnly ? Capital(c) : c, s.border));
    const GlyphMasks& g = glyphs.back();
    if (g.fill.Empty()) continue;
    maxTop = std::max(maxTop, -g.fill.y0);
    minLeft = std::min(minLeft, g.fill.x0);
    if (c < 127) maxBottom = std::max(maxBottom, g.fill.y1());  // descenders of plain letters
  }

  // The glyph origin inside the face picture: far enough right and down that
  // no face pixel falls left of or above the pen.
  const int margin = int(std::ceil(s.border));
  const int originX = std::max(margin, -minLeft);
  const double capHeight = typeface.CapHeight();
  const int tightBaseline = margin + maxTop;
  const int baseline =
      s.centre > 0 ? std::max(tightBaseline, int(std::lround(s.centre + capHeight / 2))) : tightBaseline;
  // Rows added above the letters do not space the lines further apart.
  const int lineHeight = s.lineHeight > 0 ? s.lineHeight : tightBaseline + maxBottom + margin;
  const int rimRows = std::max(1, int(std::lround(s.pixelSize / 16.0)));

  auto faceColour = [&](int y) {
    // 0 at the top of the capitals, 1 on the baseline; the same for every letter.
    const double t = std::clamp((y - baseline + capHeight) / capHeight, 0.0, 1.0);
    return t < 0.5 ? Mix(s.faceTop, s.faceMid, t * 2) : Mix(s.faceMid, s.faceBottom, t * 2 - 1);
  };

  std::vector<FontRecord> records;
  for (size_t i = 0; i < codes.size(); ++i) {
    const int code = int(codes[i]);
    const GlyphMasks& g = glyphs[i];
    if (!g.present) continue;
    const int advance = g.advance + s.tracking;
    if (g.fill.Empty()) {
      // Blanks: nothing to see, but the space carries the line height.
      const Pixmap none = Flat(Mask{}, Rgba{});
      records.push_back(Record(code, u"SHADOW", none, 0, 0, 1, 1, advance));
      records.push_back(Record(code, u"BORDER", none, 0, 0, 1, 1, advance));
      records.push_back(Record(code, u"FACE", none, 0, 0, advance, lineHeight, advance));
      continue;
    }

    const Mask& fill = g.fill;
    const Mask& outline = g.silhouette;
    const Mask shadow = Trim(Blur(outline, s.shadowBlur));
    records.push_back(Record(code, u"SHADOW", Flat(shadow, s.shadow), originX + shadow.x0 + s.shadowX,
                             baseline + shadow.y0 + s.shadowY, shadow.w, shadow.h, advance));
    records.push_back(Record(code, u"BORDER", Flat(outline, s.edge), originX + outline.x0, baseline + outline.y0,
                             outline.w, outline.h, advance));

    // The face picture reaches from the pen to the far edge of the border,
    // so its width is what the letter covers on screen.
    const int w = originX + std::max(fill.x1(), outline.x1());
    const int h = baseline + std::max(fill.y1(), outline.y1());
    auto coverage = [&](int x, int y) { return double(fill.At(x - originX, y - baseline)); };
    auto colour = [&](int x, int y) {
      Rgba c = faceColour(y);
      if (s.shine > 0) {
        const double rim = std::clamp(coverage(x, y) - coverage(x, y - rimRows), 0.0, 1.0);
        c = Mix(c, Rgba{1, 1, 1, c.a}, s.shine * rim);
      }
      return c;
    };
    records.push_back(Record(code, u"FACE", Paint(w, h, colour, coverage), 0, 0, w, h, advance));
  }

  if (!SaveFontFile(FromUtf8(OutputPath(s.file)), records)) {
    std::fprintf(stderr, "assetgen: cannot write %s\n", s.file);
    std::exit(1);
  }
}

}  // namespace

void GenerateFonts(const GenContext&) {
  for (const FontStyle& s : Styles()) MakeFont(s);
}

}  // namespace assetgen
