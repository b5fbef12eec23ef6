/*
 * Supplies the shared output layer of the asset generator: cairo canvases and their conversion to
 * straight-alpha RGBA or opaque RGB pixmaps, colour arithmetic, a rounded-rectangle path, and the
 * writers for PNG, JPEG, text and raw bytes under a configurable output root. JPEG and byte files
 * are written to a temporary name and renamed into place. Any write error prints a message and
 * ends the process with status 1. A splitmix64 generator gives repeatable random numbers from its
 * state.
 */
#include "canvas.h"

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace assetgen {

namespace {
// Root folder for every output path; SetOutputRoot changes it, so it should be set before saving.
std::string g_root = ".";

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "assetgen: %s\n", what.c_str());
  std::exit(1);
}
}  // namespace

// Best antialiasing applies to every drawing made through this context.
Canvas::Canvas(int width, int height) : width_(width), height_(height) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

// The context is destroyed before the surface it draws on.
Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Pixmap Canvas::ToPixmap() const {
  cairo_surface_flush(surface_);
  Pixmap pix(width_, height_, kRgba8888);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < width_; ++x) {
      // Cairo keeps premultiplied native-endian ARGB.
      uint32_t p = row[x];
      int a = int(p >> 24), r = int((p >> 16) & 255), g = int((p >> 8) & 255), b = int(p & 255);
      uint8_t* o = pix.Pixel(x, y);
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Rounded unpremultiply: r = 64 at a = 128 gives (16320 + 64) / 128 = 128. The min caps
      // values where colour exceeds alpha.
      o[0] = uint8_t(std::min(255, (r * 255 + a / 2) / a));
      o[1] = uint8_t(std::min(255, (g * 255 + a / 2) / a));
      o[2] = uint8_t(std::min(255, (b * 255 + a / 2) / a));
      o[3] = uint8_t(a);
    }
  }
  return pix;
}

// Multiplying straight colour by alpha and truncating composites over black, e.g. 200 at alpha 128
// gives 100.
Pixmap Canvas::ToRGB() const {
  Pixmap rgba = ToPixmap();
  Pixmap rgb(width_, height_, kRgb888);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const uint8_t* s = rgba.Pixel(x, y);
      uint8_t* d = rgb.Pixel(x, y);
      // Composite over black: the background pictures are opaque anyway.
      for (int c = 0; c < 3; ++c) d[c] = uint8_t(s[c] * s[3] / 255);
    }
  return rgb;
}

// Channels come from the 0xRRGGBB bytes, e.g. 0xFF8000 gives red 1, green about 0.5 and blue 0.
Rgba Hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha};
}
Rgba Mix(const Rgba& a, const Rgba& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Lighter and Darker mix towards white or black while keeping the colour's own alpha.
Rgba Lighter(const Rgba& c, double amount) { return Mix(c, {1, 1, 1, c.a}, amount); }
Rgba Darker(const Rgba& c, double amount) { return Mix(c, {0, 0, 0, c.a}, amount); }
void SetSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is capped at half the shorter side so opposite corners never overlap. The new
  // sub-path keeps the first arc from joining an earlier path, and the arcs run from the top right
  // corner round to the top left.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void SetOutputRoot(const std::string& folder) { g_root = folder; }

// The error code swallows failures to create folders; a folder that cannot be made shows up later
// as a failed write.
std::string OutputPath(const std::string& relativePath) {
  std::filesystem::path p = std::filesystem::path(g_root) / relativePath;
  std::error_code ec;
  std::filesystem::create_directories(p.parent_path(), ec);
  return p.string();
}

void SavePNG(const Pixmap& pixmap, const std::string& relativePath) {
  std::string path = OutputPath(relativePath);
  if (!SavePixmapPNG(pixmap, FromUtf8(path))) fail("cannot write " + path);
}

void SavePNG(const Canvas& canvas, const std::string& relativePath) { SavePNG(canvas.ToPixmap(), relativePath); }

void SaveJPEG(const Pixmap& rgb, const std::string& relativePath, int quality) {
  if (rgb.format != kRgb888) fail("JPEG needs an RGB picture: " + relativePath);
  std::string path = OutputPath(relativePath);
  std::string tmp = path + ".tmp";
  // Writing to a temporary file and renaming it means the target only ever appears once the data
  // is complete.
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) fail("cannot write " + path);
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = JDIMENSION(rgb.width);
  c.image_height = JDIMENSION(rgb.height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    // Rows are taken pitch bytes apart in the pixmap and handed to libjpeg one at a time.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.pixels.data() + size_t(c.next_scanline) * rgb.pitch);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(f);
  std::filesystem::rename(tmp, path);
}

void SaveText(const std::string& bytes, const std::string& relativePath) {
  SaveBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), relativePath);
}

void SaveBytes(const std::vector<uint8_t>& bytes, const std::string& relativePath) {
  std::string path = OutputPath(relativePath);
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) fail("cannot write " + path);
  }
  std::filesystem::rename(tmp, path);
}

uint64_t Random::Next() {
  // splitmix64: small, fast and the same everywhere.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// The top 53 bits over 2^53 give a fraction in [0, 1), so the result lies in [lo, hi).
double Random::Uniform(double lo, double hi) { return lo + (hi - lo) * double(Next() >> 11) / double(1ull << 53); }
// The range includes hi: Int(1, 6) returns 1 plus Next modulo 6.
int Random::Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }

}  // namespace assetgen
