#include "story_icon.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "interface_paint.h"
#include "story_paint.h"
#include "style.h"

namespace assetgen::story {

namespace {

// The desktop entry's id names the icon files.
constexpr const char* kAppId = "org.velmora.Velmora";
// The icon is drawn on a 32-unit square and scaled to each size.
constexpr double kUnits = 32;
// Painted at four times the size and box-filtered down, so edges stay crisp.
constexpr int kOversample = 4;
// The window icon's size.
constexpr int kWindowIconSize = 32;

// What a size can show. At 16 pixels a hairline ring, a soft glow and a glint
// star turn to mush, so the ring is bolder, the jewel gets a dark edge and the
// star goes; from 64 pixels on there is room for a second rule, a few stars in
// the night, a shadow under the jewel and, from 128, gold studs on the ring
// and a star cut on the jewel's top.
struct IconDetail {
  double ringWidth;  // the gold ring, in units
  double jewelEdge;  // a dark line around the jewel, in units; 0 for none
  bool glow;         // red light around the jewel
  double sparkle;    // the glint star's radius in units; 0 leaves it out
  bool innerRule;    // a thin gold line inside the ring
  int stars;         // small stars in the dark disc
  bool shadow;       // the jewel casts a soft shadow on the disc
  bool studs;        // four jewelled gold studs on the ring
  bool starCut;      // the jewel's flat top cut into eight lit and shaded facets
};

IconDetail DetailFor(int size) {
  if (size < 24) return {2.4, 1.2, false, 0, false, 0, false, false, false};
  if (size < 64) return {1.6, 0, true, 5.5, false, 0, false, false, false};
  if (size < 128) return {1.6, 0, true, 5.0, true, 6, true, false, false};
  return {1.6, 0, true, 4.2, true, 10, true, true, true};
}

// The dark disc the jewel sits on, lit from the top left.
void Disc(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 16, 16, 15.5, 0, 2 * M_PI);
  cairo_pattern_t* disc = cairo_pattern_create_radial(13, 11, 1, 16, 16, 16);
  cairo_pattern_add_color_stop_rgb(disc, 0, 0.3, 0.2, 0.42);
  cairo_pattern_add_color_stop_rgb(disc, 1, 0.07, 0.05, 0.14);
  cairo_set_source(cr, disc);
  cairo_fill(cr);
  cairo_pattern_destroy(disc);
}

// Small stars on the disc, away from the jewel, placed the same every time.
void NightStars(cairo_t* cr, int count) {
  Random rnd(7);
  int placed = 0;
  while (placed < count) {
    double a = rnd.Uniform(0, 2 * M_PI), d = rnd.Uniform(11.2, 13.2);
    double x = 16 + std::cos(a) * d, y = 16 + std::sin(a) * d;
    double r = rnd.Uniform(0.12, 0.22);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 0.95, 0.85, rnd.Uniform(0.5, 0.9));
    cairo_fill(cr);
    if (placed % 3 == 0) Sparkle(cr, x, y, r * 6, 0.6);
    ++placed;
  }
}

void GoldRing(cairo_t* cr, double radius, double width) {
  cairo_new_path(cr);
  cairo_arc(cr, 16, 16, radius, 0, 2 * M_PI);
  cairo_pattern_t* ring = ui::GoldPattern(0, 2, 0, 30, true);
  cairo_set_source(cr, ring);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_pattern_destroy(ring);
}

// Gold studs on the ring at the four diagonals, each holding a small jewel in
// one of the other gem colours.
void Studs(cairo_t* cr) {
  const int colours[4] = {2, 3, 4, 5};
  for (int i = 0; i < 4; ++i) {
    double a = M_PI / 4 + i * M_PI / 2;
    double x = 16 + std::cos(a) * 14.6, y = 16 + std::sin(a) * 14.6;
    ui::GoldStud(cr, x, y, 1.5);
    Jewel(cr, x, y, 1.05, style::kGem[colours[i]], 0);
  }
}

// The jewel's outline, an octagon as Jewel draws it.
void Octagon(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  for (int i = 0; i < 8; ++i) {
    double a = (i + 0.5) * 2 * M_PI / 8 - M_PI / 2;
    cairo_line_to(cr, x + std::cos(a) * r, y + std::sin(a) * r);
  }
  cairo_close_path(cr);
}

void JewelShadow(cairo_t* cr, double x, double y, double r) {
  for (int i = 0; i < 4; ++i) {
    Octagon(cr, x + 0.5, y + 0.9, r + 0.9 - i * 0.3);
    cairo_set_source_rgba(cr, 0.02, 0.0, 0.05, 0.16);
    cairo_fill(cr);
  }
}

// Triangles from the corners of the jewel's top to its middle, lit from the
// top left like the crown facets Jewel draws around them.
void StarCut(cairo_t* cr, double x, double y, double r) {
  const double table = r * 0.56, light = -2.3;
  for (int i = 0; i < 8; ++i) {
    double a0 = (i + 0.5) * 2 * M_PI / 8 - M_PI / 2, a1 = a0 + 2 * M_PI / 8;
    double lum = std::cos((a0 + a1) / 2 - light);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a0) * table, y + std::sin(a0) * table);
    cairo_line_to(cr, x + std::cos(a1) * table, y + std::sin(a1) * table);
    cairo_close_path(cr);
    if (lum > 0)
      cairo_set_source_rgba(cr, 1, 1, 1, 0.12 * lum);
    else
      cairo_set_source_rgba(cr, 0.2, 0, 0.05, -0.14 * lum);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, 0.08);
    cairo_stroke(cr);
  }
}

void PaintDrawing(cairo_t* cr, const IconDetail& detail) {
  const double x = 16, y = 16.5, r = 10.5;
  Disc(cr);
  if (detail.stars) NightStars(cr, detail.stars);
  GoldRing(cr, 14.6, detail.ringWidth);
  if (detail.innerRule) GoldRing(cr, 13.2, 0.3);
  if (detail.studs) Studs(cr);
  if (detail.glow) Glow(cr, x, y, 13, style::kGem[1], 0.5, true);
  if (detail.shadow) JewelShadow(cr, x, y, r);
  if (detail.jewelEdge > 0) {
    Octagon(cr, x, y, r + detail.jewelEdge / 2);
    cairo_set_source_rgba(cr, 0.12, 0.02, 0.06, 1);
    cairo_fill(cr);
  }
  Jewel(cr, x, y, r, style::kGem[1], 0);
  if (detail.starCut) StarCut(cr, x, y, r);
  if (detail.sparkle > 0) Sparkle(cr, 11.5, 11.5, detail.sparkle, 0.95);
}

// Box filter of a premultiplied cairo surface by `factor`, to straight RGBA.
Pixmap Shrink(cairo_surface_t* big, int size, int factor) {
  cairo_surface_flush(big);
  const uint8_t* src = cairo_image_surface_get_data(big);
  const int stride = cairo_image_surface_get_stride(big);
  const double cells = double(factor) * factor;
  Pixmap out(size, size, kRgba8888);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double sum[4] = {0, 0, 0, 0};  // B, G, R, A as cairo stores them
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          uint32_t p =
              *reinterpret_cast<const uint32_t*>(src + size_t(y * factor + dy) * stride + size_t(x * factor + dx) * 4);
          for (int ch = 0; ch < 4; ++ch) sum[ch] += double((p >> (8 * ch)) & 255);
        }
      double a = sum[3] / cells;
      uint8_t* o = out.Pixel(x, y);
      // Icons keep straight alpha: undo the premultiplication.
      for (int ch = 0; ch < 3; ++ch)
        o[2 - ch] = a > 0 ? uint8_t(std::min(255.0, sum[ch] / cells * 255.0 / a + 0.5)) : 0;
      o[3] = uint8_t(a + 0.5);
    }
  return out;
}

// ICO: header, one directory entry, then a 32-bit DIB (colour rows bottom up
// in BGRA, then the AND mask with one bit per pixel, rows padded to 4 bytes).
std::vector<uint8_t> IcoBytes(const Pixmap& icon) {
  const int S = icon.width;
  std::vector<uint8_t> out;
  auto u16 = [&](uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
  };
  auto u32 = [&](uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  const uint32_t maskRow = uint32_t((S + 31) / 32 * 4), imageBytes = 40 + S * S * 4 + maskRow * S;
  u16(0);
  u16(1);  // icon
  u16(1);  // one image
  out.push_back(uint8_t(S));
  out.push_back(uint8_t(S));
  out.push_back(0);  // no palette
  out.push_back(0);
  u16(1);   // planes
  u16(32);  // bits per pixel
  u32(imageBytes);
  u32(22);  // where the image starts
  u32(40);
  u32(S);
  u32(S * 2);  // colour and mask stacked
  u16(1);
  u16(32);
  u32(0);  // no compression
  u32(S * S * 4 + maskRow * S);
  u32(0);
  u32(0);
  u32(0);
  u32(0);
  for (int y = S - 1; y >= 0; --y)
    for (int x = 0; x < S; ++x) {
      const uint8_t* p = icon.Pixel(x, y);
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  for (int y = S - 1; y >= 0; --y)
    for (uint32_t byte = 0; byte < maskRow; ++byte) {
      uint8_t bits = 0;
      for (int b = 0; b < 8; ++b) {
        int x = int(byte) * 8 + b;
        if (x < S && icon.Pixel(x, y)[3] == 0) bits |= uint8_t(0x80 >> b);
      }
      out.push_back(bits);
    }
  return out;
}

}  // namespace

Pixmap PaintIcon(int size) {
  Canvas big(size * kOversample, size * kOversample);
  cairo_t* cr = big.cr();
  cairo_scale(cr, size * kOversample / kUnits, size * kOversample / kUnits);
  PaintDrawing(cr, DetailFor(size));
  return Shrink(big.surface(), size, kOversample);
}

std::string DesktopIconPath(int size) {
  const std::string n = std::to_string(size);
  return "icons/hicolor/" + n + "x" + n + "/apps/" + kAppId + ".png";
}

void MakeIcons(const GenContext&) {
  SaveBytes(IcoBytes(PaintIcon(kWindowIconSize)), "icon32.ico");
  for (int size : kDesktopIconSizes) SavePNG(PaintIcon(size), DesktopIconPath(size));
}

}  // namespace assetgen::story
