/*
 * Tests the pixmap loader, writer and converters. Pictures come from three sources: the code under
 * test's own PNG writer, PNG layouts built directly with libpng, and JPEGs made with libjpeg. Each
 * is loaded from memory streams or files and compared, exactly for PNG and within a difference of
 * 6 for JPEG. Many checks also require the stream position to end exactly at the picture's last
 * byte, so pictures stored back to back can be read in order. Damaged, truncated and oversized
 * inputs must be refused without printing anything, while the mask and convert tests check alpha
 * and colour spreading; file tests work in a per-test temporary folder made in SetUp and removed
 * in TearDown.
 */
#include "platform/pixmap.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// Fixture makers

PixmapPtr MakePixmap(int w, int h, int format, const std::function<uint8_t(int x, int y, int c)>& value) {
  // The value function is called once per byte of each pixel, so c runs 0 to 2 for RGB and 0 to 3
  // for RGBA; Pattern(1, 0, 0), for example, gives 37 * 7 % 256 = 3.
  auto p = std::make_shared<Pixmap>(w, h, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < p->BytesPerPixel(); ++c) p->Pixel(x, y)[c] = value(x, y, c);
  return p;
}

// Values that differ in every channel and cover 0 and 255.
uint8_t Pattern(int x, int y, int c) { return static_cast<uint8_t>((x * 37 + y * 91 + c * 53) * 7 % 256); }

std::vector<uint8_t> PngBytes(const Pixmap& pixmap) {
  StreamPtr s = OpenMemoryStream({});
  // A writer failure is recorded as a non-fatal test failure, and whatever bytes the stream holds
  // are still returned.
  EXPECT_TRUE(WritePixmapPNG(pixmap, *s));
  return MemoryStreamBytes(*s);
}

PixmapPtr LoadFromBytes(const std::vector<uint8_t>& bytes) {
  // LoadPixmap's null result on refusal is passed straight through, which the truncation and
  // corruption tests rely on.
  StreamPtr s = OpenMemoryStream(bytes);
  return LoadPixmap(*s);
}

// Pixel bytes without row padding, for comparing pictures.
std::vector<uint8_t> Packed(const Pixmap& p) {
  std::vector<uint8_t> out;
  for (int y = 0; y < p.height; ++y) {
    const uint8_t* row = p.Pixel(0, y);
    // Only width times bytes-per-pixel bytes are taken from each row and the rest of the pitch is
    // skipped, so a 3-wide RGB row with pitch 14 yields 9 bytes, and padded and tight pixmaps with
    // the same pixels compare equal.
    out.insert(out.end(), row, row + p.width * p.BytesPerPixel());
  }
  return out;
}

// PNG layouts our writer never makes (grey, palette, tRNS, 16-bit, interlaced),
// written with libpng directly.
struct RawPng {
  // The defaults describe a 1x1 8-bit RGB picture without tRNS; each case overrides only what it
  // tests.
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  int width = 1;
  int height = 1;
  std::vector<std::vector<uint8_t>> rows;  // already packed as the PNG stores them
  std::vector<png_color> palette;
  std::vector<uint8_t> paletteAlpha;  // tRNS for palette pictures
  bool colourKey = false;             // tRNS for grey/RGB pictures
  // Only the fields matching colorType are used: gray for grey pictures, red, green and blue for
  // RGB.
  png_color_16 key{};
  bool interlaced = false;
};

// libpng write callback: the io pointer is the output vector registered in WriteRawPngInto, so
// every piece libpng emits is appended in order.
void AppendBytes(png_structp png, png_bytep data, size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + n);
}
// Output goes straight into a vector, so a flush has nothing to do.
void NoFlush(png_structp) {}
// libpng must not get control back from an error handler, so this jumps to the setjmp in
// WriteRawPngInto instead.
void JumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool WriteRawPngInto(const RawPng& raw, std::vector<png_bytep>& rows, std::vector<uint8_t>& out,
                     png_structp png, png_infop info) {
  // After a libpng error the handler lands here with a nonzero value and the function reports
  // false.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, raw.width, raw.height, raw.bitDepth, raw.colorType,
               raw.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // PLTE is set only for palette cases; a tRNS alpha list covers palette entries in order, and
  // entries past its end stay opaque.
  if (!raw.palette.empty()) png_set_PLTE(png, info, raw.palette.data(), static_cast<int>(raw.palette.size()));
  if (!raw.paletteAlpha.empty()) {
    png_set_tRNS(png, info, raw.paletteAlpha.data(), static_cast<int>(raw.paletteAlpha.size()), nullptr);
  }
  // Colour-key tRNS: pixels equal to key become fully transparent once expanded, as the grey and
  // RGB tRNS cases expect.
  if (raw.colourKey) png_set_tRNS(png, info, nullptr, 0, &raw.key);
  png_write_info(png, info);
  // rows holds one pointer per row, each already packed at bitDepth; for interlaced output libpng
  // builds the Adam7 passes from these full rows.
  png_write_image(png, rows.data());
  png_write_end(png, info);
  return true;
}

std::vector<uint8_t> WriteRawPng(const RawPng& raw) {
  std::vector<uint8_t> out;
  std::vector<png_bytep> rows;
  // libpng takes non-const row pointers even though writing only reads them, hence the const_cast.
  for (const auto& row : raw.rows) rows.push_back(const_cast<uint8_t*>(row.data()));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, nullptr);
  png_infop info = png_create_info_struct(png);
  // A failed write can leave a partial file in out; clearing it makes failure show as an empty
  // vector, which callers assert against.
  if (!WriteRawPngInto(raw, rows, out, png, info)) out.clear();
  // Both structs are destroyed whether the write succeeded or not.
  png_destroy_write_struct(&png, &info);
  return out;
}

// At quality 100 without chroma subsampling, so flat 8x8 blocks decode exactly.
std::vector<uint8_t> JpegBytes(const std::vector<uint8_t>& samples, int w, int h, int components,
                               J_COLOR_SPACE space) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  // With the standard error manager a fatal encoding error ends the process rather than returning
  // here.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // jpeg_mem_dest allocates and grows buffer itself; size holds the final length only after
  // jpeg_finish_compress, and the buffer is released with free below.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = w;
  info.image_height = h;
  info.input_components = components;
  info.in_color_space = space;
  // jpeg_set_defaults picks the stored colour space from in_color_space, so it has to come after
  // that field is set.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  // Sampling factors of 1 for every component turn off the default chroma subsampling, so colour
  // is kept per pixel.
  for (int i = 0; i < info.num_components; ++i) {
    info.comp_info[i].h_samp_factor = 1;
    info.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Rows are taken from the tight samples buffer: row y starts at y * w * components, e.g. row 2
    // of a 16-wide RGB picture starts at byte 96.
    JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + static_cast<size_t>(info.next_scanline) * w * components);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  // The bytes are copied out after finish has fixed size and before the library buffer is freed.
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

std::vector<uint8_t> JpegBytes(const Pixmap& rgb) {
  // Packed strips any row padding, so libjpeg gets tight rows of three samples a pixel.
  return JpegBytes(Packed(rgb), rgb.width, rgb.height, 3, JCS_RGB);
}

// Largest difference between two RGB pictures of the same size.
int MaxDifference(const Pixmap& a, const Pixmap& b) {
  // Only the first three channels are compared, and b is read at every position of a, so b must be
  // at least as large.
  int worst = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.Pixel(x, y)[c] - b.Pixel(x, y)[c]));
  return worst;
}

// Runs `body` and returns whatever it printed to stdout and stderr.
std::string Printed(const std::function<void()>& body) {
  // Both streams are captured before the body runs, so any warning or error text printed by libpng
  // or libjpeg while decoding makes the result non-empty.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  body();
  return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
}

// ---------------------------------------------------------------------------

// Read for drawing, the picture comes with alpha, made while decoding: the
// colours of `loaded` (read as stored) with alpha 255 where it had none.
void ExpectSameReadForDrawing(const std::vector<uint8_t>& bytes, const Pixmap& loaded) {
  StreamPtr again = OpenMemoryStream(bytes);
  // Decodes the same bytes again, asking for the RGBA layout; this path must also stop at the
  // picture's end and agree byte for byte with converting the plain load afterwards.
  PixmapPtr rgba = LoadPixmap(*again, PixelLayout::kRgba);
  ASSERT_TRUE(rgba);
  EXPECT_EQ(again->Pos(), static_cast<int64_t>(bytes.size()));
  EXPECT_EQ(rgba->format, kRgba8888);
  EXPECT_EQ(Packed(*rgba), Packed(*ConvertToRGBA(loaded)));
}

TEST(PixmapNew, RowsAreTightAndZeroed) {
  for (int format : {kRgb888, kRgba8888}) {
    SCOPED_TRACE(format);
    Pixmap p(5, 3, format);
    // The format value doubles as bytes per pixel here, so a 5-wide row is exactly 5 pixels long,
    // with no padding.
    EXPECT_EQ(p.pitch, 5 * format);
    EXPECT_EQ(p.pixels.size(), static_cast<size_t>(p.pitch) * 3);
    EXPECT_EQ(p.capacity, p.pixels.size());
    // Every byte starts at zero, which in RGBA is transparent black.
    EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), 0), static_cast<long>(p.pixels.size()));
  }
}

TEST(PixmapPng, RoundTripIsExact) {
  struct Case {
    const char* name;
    int width, height, format;
    int padding;  // extra bytes at the end of every row
  };
  const Case cases[] = {
      {"rgb", 5, 3, kRgb888, 0},
      {"rgba", 7, 4, kRgba8888, 0},
      {"single pixel", 1, 1, kRgba8888, 0},
      {"rgb rows with padding", 3, 4, kRgb888, 5},
      {"rgba rows with padding", 2, 3, kRgba8888, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixmapPtr original = MakePixmap(c.width, c.height, c.format, Pattern);
    if (c.padding) {
      // Same picture with padded rows; the padding must not end up in the file.
      Pixmap padded = *original;
      // The padded copy keeps the picture but widens each row, fills the whole buffer with 0xEE
      // and copies the real pixels back in, so leaked padding would show up as 0xEE bytes after
      // loading.
      padded.pitch += c.padding;
      padded.pixels.assign(static_cast<size_t>(padded.pitch) * c.height, 0xEE);
      for (int y = 0; y < c.height; ++y)
        std::memcpy(padded.Pixel(0, y), original->Pixel(0, y), c.width * original->BytesPerPixel());
      *original = padded;
    }
    const std::vector<uint8_t> bytes = PngBytes(*original);
    StreamPtr s = OpenMemoryStream(bytes);
    PixmapPtr loaded = LoadPixmap(*s);
    ASSERT_TRUE(loaded);
    // The load must stop exactly at the PNG's last byte, neither short of it nor past it.
    EXPECT_EQ(s->Pos(), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(loaded->format, c.format);
    EXPECT_EQ(loaded->width, c.width);
    EXPECT_EQ(loaded->height, c.height);
    // Loaded rows are tight even when the written pixmap had padded rows.
    EXPECT_EQ(loaded->pitch, c.width * c.format);
    EXPECT_EQ(Packed(*loaded), Packed(*original));
    ExpectSameReadForDrawing(bytes, *loaded);
  }
}

TEST(PixmapPng, GreyPaletteAndTransparencyExpand) {
  const std::vector<png_color> rgbPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  std::vector<uint8_t> gradientRows;  // for the interlaced case, 9x9 RGB
  RawPng interlaced;
  interlaced.width = interlaced.height = 9;
  interlaced.interlaced = true;
  // Each row goes into the RawPng as its own vector and onto one flat vector, which is what Packed
  // returns for a tight 9x9 RGB load.
  for (int y = 0; y < 9; ++y) {
    std::vector<uint8_t> row;
    for (int x = 0; x < 9; ++x)
      for (int c = 0; c < 3; ++c) row.push_back(Pattern(x, y, c));
    gradientRows.insert(gradientRows.end(), row.begin(), row.end());
    interlaced.rows.push_back(row);
  }

  struct Case {
    const char* name;
    RawPng png;
    int format;
    std::vector<uint8_t> pixels;
  };
  std::vector<Case> cases;
  {
    RawPng p;
    p.colorType = PNG_COLOR_TYPE_GRAY;
    p.width = 3;
    p.rows = {{10, 128, 250}};
    // Grey expands to RGB by repeating the sample in all three channels.
    cases.push_back({"grey 8-bit", p, kRgb888, {10, 10, 10, 128, 128, 128, 250, 250, 250}});
  }
  {
    RawPng p;
    p.colorType = PNG_COLOR_TYPE_GRAY;
    p.bitDepth = 16;
    p.width = 2;
    p.rows = {{0x12, 0x34, 0xAB, 0xCD}};
    // PNG stores 16-bit samples big-endian, and only the first byte survives: 0x1234 becomes 0x12
    // and 0xABCD becomes 0xAB.
    cases.push_back({"grey 16-bit keeps the high byte", p, kRgb888, {0x12, 0x12, 0x12, 0xAB, 0xAB, 0xAB}});
  }
  {
    RawPng p;
    p.colorType = PNG_COLOR_TYPE_GRAY;
    p.bitDepth = 1;
    p.width = 3;
    p.rows = {{0xA0}};  // 1, 0, 1
    // 1-bit grey is stretched to full range: 1 becomes 255 and 0 stays 0.
    cases.push_back({"grey 1-bit", p, kRgb888, {255, 255, 255, 0, 0, 0, 255, 255, 255}});
  }
  {
    RawPng p;
    p.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    p.width = 2;
    p.rows = {{50, 0, 200, 255}};
    // Grey with alpha becomes RGBA with the grey repeated and the alpha carried over.
    cases.push_back({"grey with alpha", p, kRgba8888, {50, 50, 50, 0, 200, 200, 200, 255}});
  }
  {
    RawPng p;
    p.colorType = PNG_COLOR_TYPE_GRAY;
    p.width = 2;
    p.rows = {{10, 20}};
    p.colourKey = true;
    p.key.gray = 10;
    // The key grey 10 makes the first pixel transparent and leaves the second opaque, so the
    // result gains an alpha channel.
    cases.push_back({"grey with tRNS", p, kRgba8888, {10, 10, 10, 0, 20, 20, 20, 255}});
  }
  {
    RawPng p;
    p.colorType = PNG_COLOR_TYPE_PALETTE;
    p.width = 3;
    p.palette = rgbPalette;
    p.rows = {{2, 0, 1}};
    // Indices 2, 0 and 1 pick blue, red and green from the palette.
    cases.push_back({"palette 8-bit", p, kRgb888, {0, 0, 255, 255, 0, 0, 0, 255, 0}});
  }
  {
    RawPng p;
    p.colorType = PNG_COLOR_TYPE_PALETTE;
    p.bitDepth = 4;
    p.width = 3;
    p.palette = rgbPalette;
    p.rows = {{0x12, 0x00}};  // 1, 2, 0
    // Two 4-bit indices a byte, high nibble first: 0x12 gives 1 then 2, the next byte's high
    // nibble gives 0, and its low nibble is unused.
    cases.push_back({"palette 4-bit", p, kRgb888, {0, 255, 0, 0, 0, 255, 255, 0, 0}});
  }
  {
    RawPng p;
    p.colorType = PNG_COLOR_TYPE_PALETTE;
    p.width = 3;
    p.palette = rgbPalette;
    p.paletteAlpha = {0, 128};  // the third entry stays opaque
    p.rows = {{0, 1, 2}};
    // Red gets alpha 0, green 128, and blue, which has no tRNS entry, 255.
    cases.push_back({"palette with tRNS", p, kRgba8888, {255, 0, 0, 0, 0, 255, 0, 128, 0, 0, 255, 255}});
  }
  {
    RawPng p;
    p.width = 2;
    p.rows = {{0, 255, 0, 1, 2, 3}};
    p.colourKey = true;
    p.key.red = 0;
    p.key.green = 255;
    p.key.blue = 0;
    // Only the pixel equal to the key, pure green, becomes transparent; 1, 2, 3 stays opaque.
    cases.push_back({"rgb with tRNS", p, kRgba8888, {0, 255, 0, 0, 1, 2, 3, 255}});
  }
  {
    RawPng p;
    p.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    p.bitDepth = 16;
    p.rows = {{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88}};
    // A single 16-bit RGBA pixel keeps the first byte of each channel: 0x11, 0x33, 0x55, 0x77.
    cases.push_back({"rgba 16-bit", p, kRgba8888, {0x11, 0x33, 0x55, 0x77}});
  }
  cases.push_back({"interlaced rgb", interlaced, kRgb888, gradientRows});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = WriteRawPng(c.png);
    // WriteRawPng returns empty bytes when libpng reported an error, so this catches a bad case
    // definition before decoding.
    ASSERT_FALSE(bytes.empty());
    StreamPtr s = OpenMemoryStream(bytes);
    PixmapPtr loaded = LoadPixmap(*s);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(s->Pos(), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(loaded->format, c.format);
    EXPECT_EQ(loaded->width, c.png.width);
    EXPECT_EQ(loaded->height, c.png.height);
    EXPECT_EQ(Packed(*loaded), c.pixels);
  }
}

TEST(PixmapPng, RefusesPixmapsWithoutAPictureAndWritesNothing) {
  Pixmap empty;
  Pixmap shortRows(4, 4, kRgb888);
  // One byte short of height times pitch, so the last row is incomplete.
  shortRows.pixels.resize(shortRows.pixels.size() - 1);
  Pixmap unknownFormat(2, 2, kRgba8888);
  // A format value matching neither kRgb888 nor kRgba8888.
  unknownFormat.format = 2;
  for (const Pixmap* p : {&empty, &shortRows, &unknownFormat}) {
    StreamPtr s = OpenMemoryStream({});
    EXPECT_FALSE(WritePixmapPNG(*p, *s));
    // A refusal must leave the stream empty, without even a partial signature.
    EXPECT_EQ(s->Size(), 0);
  }
}

TEST(PixmapJpeg, DecodesColourGreyAndCmykToRgb) {
  const int w = 16, h = 8;
  struct Case {
    const char* name;
    int components;
    J_COLOR_SPACE space;
    std::function<void(uint8_t* sample, int x, int y)> sample;
    std::function<void(uint8_t* rgb, int x, int y)> expected;
  };
  // Smooth ramps, which JPEG keeps close.
  const Case cases[] = {
      {"rgb", 3, JCS_RGB,
       [](uint8_t* s, int x, int y) { s[0] = 40 + x * 8, s[1] = 200 - y * 10, s[2] = 100; },
       [](uint8_t* e, int x, int y) { e[0] = 40 + x * 8, e[1] = 200 - y * 10, e[2] = 100; }},
      {"grey", 1, JCS_GRAYSCALE, [](uint8_t* s, int x, int y) { s[0] = 30 + x * 10 + y; },
       [](uint8_t* e, int x, int y) { e[0] = e[1] = e[2] = 30 + x * 10 + y; }},
      // Adobe CMYK as Photoshop stores it: inverted, 255 = no ink. Full magenta
      // and yellow over a cyan ramp, no black: red fading towards black.
      {"cmyk", 4, JCS_CMYK, [](uint8_t* s, int x, int) { s[0] = 255 - x * 8, s[1] = 0, s[2] = 0, s[3] = 255; },
       [](uint8_t* e, int x, int) { e[0] = 255 - x * 8, e[1] = 0, e[2] = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // samples holds tight rows of components bytes each; expected is RGB in every case, because
    // every case must decode to kRgb888.
    std::vector<uint8_t> samples(static_cast<size_t>(w) * h * c.components);
    Pixmap expected(w, h, kRgb888);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Pixel (x, y) starts at (y * w + x) * components, e.g. (3, 1) in CMYK starts at (16 + 3)
        // * 4 = 76.
        c.sample(&samples[(static_cast<size_t>(y) * w + x) * c.components], x, y);
        c.expected(expected.Pixel(x, y), x, y);
      }
    const std::vector<uint8_t> bytes = JpegBytes(samples, w, h, c.components, c.space);
    StreamPtr s = OpenMemoryStream(bytes);
    PixmapPtr loaded = LoadPixmap(*s);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(s->Pos(), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(loaded->format, kRgb888);
    ASSERT_EQ(loaded->width, w);
    ASSERT_EQ(loaded->height, h);
    // 6 leaves room for JPEG rounding and colour conversion on these smooth ramps.
    EXPECT_LE(MaxDifference(*loaded, expected), 6);
    ExpectSameReadForDrawing(bytes, *loaded);
  }
}

// Bitmap fonts keep their pages back to back in one file with numbers between
// them; every load must stop exactly at the end of its picture.
TEST(PixmapStream, EachLoadStopsRightAfterItsPicture) {
  PixmapPtr rgb = MakePixmap(5, 3, kRgb888, Pattern);
  PixmapPtr rgba = MakePixmap(4, 6, kRgba8888, Pattern);
  PixmapPtr photo = MakePixmap(13, 7, kRgb888, [](int x, int y, int c) {
    return static_cast<uint8_t>(c == 0 ? 20 + x * 15 : c == 1 ? 60 + y * 20 : 128);
  });

  StreamPtr s = OpenMemoryStream({});
  // The numbers act as markers: reading them back in order shows each load left the position
  // exactly where the next item begins.
  WriteInt(*s, 111);
  ASSERT_TRUE(WritePixmapPNG(*rgb, *s));
  WriteInt(*s, 222);
  const std::vector<uint8_t> jpeg = JpegBytes(*photo);
  // The JPEG bytes are written raw, because the code under test writes only PNG.
  s->Write(jpeg.data(), jpeg.size());
  WriteInt(*s, 333);
  ASSERT_TRUE(WritePixmapPNG(*rgba, *s));
  WriteInt(*s, 444);
  // More than the JPEG reader buffers at once follows, so it reads past the end.
  const std::vector<uint8_t> tail(20000, 0x5A);
  s->Write(tail.data(), tail.size());
  // Reading starts again from the beginning of the same stream.
  ASSERT_TRUE(s->Seek(0));

  EXPECT_EQ(ReadInt(*s), 111);
  PixmapPtr first = LoadPixmap(*s);
  ASSERT_TRUE(first);
  EXPECT_EQ(Packed(*first), Packed(*rgb));
  EXPECT_EQ(ReadInt(*s), 222);
  const int64_t jpegStart = s->Pos();
  PixmapPtr second = LoadPixmap(*s);
  ASSERT_TRUE(second);
  // The decoder is given far more than the JPEG to read, yet the position must land right after
  // the JPEG's last byte.
  EXPECT_EQ(s->Pos(), jpegStart + static_cast<int64_t>(jpeg.size()));
  EXPECT_EQ(second->width, 13);
  EXPECT_EQ(second->height, 7);
  EXPECT_LE(MaxDifference(*second, *photo), 6);
  EXPECT_EQ(ReadInt(*s), 333);
  PixmapPtr third = LoadPixmap(*s);
  ASSERT_TRUE(third);
  EXPECT_EQ(Packed(*third), Packed(*rgba));
  EXPECT_EQ(ReadInt(*s), 444);
  // No read along the way failed, the marker reads included.
  EXPECT_FALSE(s->failed);
}

struct BrokenInput {
  const char* name;
  std::vector<uint8_t> bytes;
};

std::vector<BrokenInput> SamplePictures() {
  PixmapPtr photo = MakePixmap(24, 16, kRgb888, Pattern);
  // One PNG with alpha and one JPEG large enough to span several 8x8 blocks.
  return {{"png", PngBytes(*MakePixmap(6, 5, kRgba8888, Pattern))}, {"jpeg", JpegBytes(*photo)}};
}

TEST(PixmapStream, TruncatedPicturesFailQuietly) {
  for (const BrokenInput& picture : SamplePictures()) {
    SCOPED_TRACE(picture.name);
    const std::string printed = Printed([&] {
      for (size_t length = 0; length < picture.bytes.size(); ++length) {
        const std::vector<uint8_t> cut(picture.bytes.begin(), picture.bytes.begin() + length);
        // Every prefix from empty up to one byte short must be refused, so a picture missing only
        // its final bytes counts as broken.
        EXPECT_FALSE(LoadFromBytes(cut)) << "cut to " << length << " bytes";
      }
    });
    // Refusals must print nothing, whether through libpng, libjpeg or the loader.
    EXPECT_EQ(printed, "");
  }
}

TEST(PixmapStream, CorruptedPicturesFailQuietly) {
  for (const BrokenInput& picture : SamplePictures()) {
    SCOPED_TRACE(picture.name);
    // A PNG signature starts with 0x89 and a JPEG with 0xFF, so the first byte tells the two
    // samples apart.
    const bool png = picture.bytes[0] == 0x89;
    const std::string printed = Printed([&] {
      for (size_t at = 0; at < picture.bytes.size(); ++at) {
        // Each byte in turn gets its lowest bit, its highest bit or all of its bits flipped.
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
          std::vector<uint8_t> bad = picture.bytes;
          bad[at] ^= flip;
          PixmapPtr loaded = LoadFromBytes(bad);
          // Every byte of a PNG is covered by the signature or a CRC. A JPEG
          // has no checksums: damaged scan data still decodes, so only the
          // start marker is sure to be refused.
          if (png || at < 3) {
            EXPECT_FALSE(loaded) << "byte " << at << " ^ " << int(flip);
          }
        }
      }
    });
    EXPECT_EQ(printed, "");
  }
  // An empty input and a short GIF header are refused as well.
  EXPECT_FALSE(LoadFromBytes({}));
  EXPECT_FALSE(LoadFromBytes({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}));
}

// A memory stream that remembers the largest read asked of it.
class ReadWatchingStream : public Stream {
 public:
  explicit ReadWatchingStream(std::vector<uint8_t> bytes) : inner_(OpenMemoryStream(std::move(bytes))) {}
  size_t Read(void* buffer, size_t n) override {
    // The size asked for is recorded, not the size returned, so a single huge request is caught
    // even when little data is left.
    largestRead = std::max(largestRead, n);
    return inner_->Read(buffer, n);
  }
  // Every other call is passed unchanged to the wrapped memory stream.
  size_t Write(const void* buffer, size_t n) override { return inner_->Write(buffer, n); }
  bool AtEnd() override { return inner_->AtEnd(); }
  int64_t Pos() override { return inner_->Pos(); }
  bool Seek(int64_t pos) override { return inner_->Seek(pos); }
  int64_t Size() override { return inner_->Size(); }
  // Largest n passed to Read since construction.
  size_t largestRead = 0;

 private:
  StreamPtr inner_;
};

// A PNG with one more chunk before IEND whose length field claims `claimed`
// bytes, followed by only a few.
std::vector<uint8_t> PngWithClaimedChunk(const char* type, uint32_t claimed) {
  std::vector<uint8_t> png = PngBytes(*MakePixmap(4, 4, kRgba8888, Pattern));
  // The writer's PNG ends with IEND, a 12-byte chunk of length, type and CRC with no data, so the
  // new chunk goes just before it.
  const size_t iend = png.size() - 12;
  // The length field is big-endian, as PNG stores it.
  std::vector<uint8_t> chunk = {uint8_t(claimed >> 24), uint8_t(claimed >> 16), uint8_t(claimed >> 8),
                                uint8_t(claimed)};
  chunk.insert(chunk.end(), type, type + 4);
  // Only nine data bytes follow, with no CRC, far fewer than the length claims.
  chunk.insert(chunk.end(), {'d', 'a', 't', 'e', 0, '2', '0', '2', '6'});
  png.insert(png.begin() + std::ptrdiff_t(iend), chunk.begin(), chunk.end());
  return png;
}

TEST(PixmapPng, AChunkClaimingGigabytesIsRefusedBeforeItIsAllocatedOrRead) {
  // 8 MiB, the largest single read the test accepts.
  constexpr size_t kLargestSensibleRead = size_t(8) << 20;
  for (const char* type : {"tEXt", "zTXt", "iTXt"}) {
    SCOPED_TRACE(type);
    // The claimed length is far past that limit, so reading or allocating the whole chunk at once
    // would show up as an oversized read.
    ReadWatchingStream stream(PngWithClaimedChunk(type, 0x74455874u));
    EXPECT_FALSE(LoadPixmap(stream));
    EXPECT_LE(stream.largestRead, kLargestSensibleRead);
  }
}

TEST(PixmapMask, MaskedPixelsTakeTheirUnmaskedNeighboursColour) {
  const uint8_t M[3] = {255, 0, 255};  // mask colour
  struct Px {
    uint8_t r, g, b;
  };
  struct Case {
    const char* name;
    int width, height;
    std::vector<Px> in;
    std::vector<uint8_t> out;  // RGBA
  };
  const Px m{M[0], M[1], M[2]};
  const Case cases[] = {
      // (30 + 60 + 92) / 3 = 60.67: truncated, not rounded.
      {"corner averages three neighbours, truncated", 2, 2,
       {m, {10, 20, 30}, {40, 50, 60}, {70, 80, 92}},
       {40, 50, 60, 0, 10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 92, 255}},
      // The middle pixel must not count its masked neighbour; the right one has
      // only a masked neighbour and must not pick up the middle's new colour.
      {"masked neighbours neither count nor pass colour on", 3, 1,
       {{9, 9, 9}, m, m},
       {9, 9, 9, 255, 9, 9, 9, 0, 0, 0, 0, 0}},
      {"only the exact colour is masked", 3, 1,
       {{255, 0, 254}, {254, 0, 255}, {255, 1, 255}},
       {255, 0, 254, 255, 254, 0, 255, 255, 255, 1, 255, 255}},
      {"all masked", 2, 1, {m, m}, {0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pixmap in(c.width, c.height, kRgb888);
    // Each Px is three bytes of packed RGB, matching a tight kRgb888 buffer, so the list is copied
    // straight in; each case gives width * height entries.
    std::memcpy(in.pixels.data(), c.in.data(), in.pixels.size());
    const std::vector<uint8_t> before = in.pixels;
    // Masked pixels get alpha 0 and the truncated average of their unmasked 8 neighbours, or black
    // when they have none: the corner case gives red (10 + 40 + 70) / 3 = 40.
    PixmapPtr out = MaskPixmap(in, M[0], M[1], M[2]);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->format, kRgba8888);
    EXPECT_EQ(out->pitch, c.width * 4);
    EXPECT_EQ(out->pixels, c.out);
    // MaskPixmap must leave its input unchanged.
    EXPECT_EQ(in.pixels, before);
  }
}

TEST(PixmapMask, BlackAreaOfAJpegTurnsTransparentAndTakesTheRedBeside) {
  // Black on the left, red on the right, the edge on a block boundary so both
  // halves decode to flat colour.
  PixmapPtr picture =
      MakePixmap(16, 16, kRgb888, [](int x, int, int c) { return static_cast<uint8_t>(x >= 8 && c == 0 ? 255 : 0); });
  // Only pixels that decode to exactly 0, 0, 0 are masked, which the block-aligned edge and
  // quality 100 make hold for the whole left half.
  PixmapPtr loaded = LoadFromBytes(JpegBytes(*picture));
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->format, kRgb888);
  PixmapPtr masked = MaskPixmap(*loaded, 0, 0, 0);
  ASSERT_TRUE(masked);
  ASSERT_EQ(masked->format, kRgba8888);
  for (int y = 0; y < 16; ++y) {
    SCOPED_TRACE(y);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(masked->Pixel(x, y)[3], 0) << "x " << x;
    for (int x = 8; x < 16; ++x) EXPECT_EQ(masked->Pixel(x, y)[3], 255) << "x " << x;
    const uint8_t* edge = masked->Pixel(7, y);  // black, next to red
    // The unmasked neighbours of column 7 all lie in red column 8, so it takes a near-red colour.
    EXPECT_GE(edge[0], 240);
    EXPECT_LE(edge[1], 15);
    EXPECT_LE(edge[2], 15);
    const uint8_t* inner = masked->Pixel(3, y);  // black all around
    // Column 3 has only masked neighbours, so it stays black.
    EXPECT_EQ(inner[0] + inner[1] + inner[2], 0);
    const uint8_t* red = masked->Pixel(12, y);
    EXPECT_GE(red[0], 240);
    EXPECT_LE(red[1] + red[2], 30);
  }
}

TEST(PixmapMask, PictureWithAlphaIsCopiedAsItIs) {
  PixmapPtr original = MakePixmap(3, 2, kRgba8888, [](int x, int, int c) {
    return static_cast<uint8_t>(x == 0 ? (c == 3 ? 255 : 0) : 100 + c + x);  // column 0 opaque black
  });
  PixmapPtr loaded = LoadFromBytes(PngBytes(*original));
  ASSERT_TRUE(loaded);
  // With black as the mask colour, a picture that already has alpha, opaque black column included,
  // comes back unchanged.
  PixmapPtr masked = MaskPixmap(*loaded, 0, 0, 0);
  ASSERT_TRUE(masked);
  EXPECT_EQ(masked->format, kRgba8888);
  EXPECT_EQ(Packed(*masked), Packed(*original));
}

TEST(PixmapConvert, AddsOpaqueAlphaToRgbAndCopiesRgba) {
  PixmapPtr rgb = MakePixmap(3, 2, kRgb888, Pattern);
  PixmapPtr converted = ConvertToRGBA(*rgb);
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->format, kRgba8888);
  // 3 pixels of 4 bytes each, no padding.
  EXPECT_EQ(converted->pitch, 12);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const uint8_t* p = converted->Pixel(x, y);
      EXPECT_EQ(std::vector<uint8_t>(p, p + 4),
                (std::vector<uint8_t>{rgb->Pixel(x, y)[0], rgb->Pixel(x, y)[1], rgb->Pixel(x, y)[2], 255}));
    }

  PixmapPtr rgba = MakePixmap(3, 2, kRgba8888, Pattern);
  PixmapPtr copied = ConvertToRGBA(*rgba);
  ASSERT_TRUE(copied);
  // An RGBA input comes back byte for byte equal.
  EXPECT_EQ(copied->pixels, rgba->pixels);
}

class PixmapFile : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep concurrent runs and separate tests apart, and leftovers
    // from an earlier run are removed first.
    folder_ = fs::temp_directory_path() /
              ("velmora_pixmap_" + std::to_string(::getpid()) + "_" + test->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps TearDown from throwing if removal fails.
    fs::remove_all(folder_, ec);
  }
  // Paths go through FromUtf8 into the String type that the file functions take.
  String PathOf(const std::string& name) const { return FromUtf8((folder_ / name).string()); }

  fs::path folder_;
};

TEST_F(PixmapFile, SavedPngLoadsBackExactly) {
  PixmapPtr original = MakePixmap(9, 4, kRgba8888, Pattern);
  ASSERT_TRUE(SavePixmapPNG(*original, PathOf("shot.png")));
  // No shot.png.tmp may be left beside the saved file.
  EXPECT_FALSE(fs::exists(folder_ / "shot.png.tmp"));
  PixmapPtr loaded = LoadPixmap(PathOf("shot.png"));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->format, kRgba8888);
  EXPECT_EQ(Packed(*loaded), Packed(*original));
}

TEST_F(PixmapFile, LoadsJpegFiles) {
  PixmapPtr photo = MakePixmap(10, 6, kRgb888, [](int x, int y, int c) {
    return static_cast<uint8_t>(c == 0 ? 30 + x * 10 : c == 1 ? 90 + y * 10 : 200);
  });
  const std::vector<uint8_t> bytes = JpegBytes(*photo);
  {
    // Written with stdio rather than the stream API, so the loader reads a plain file from disk.
    std::FILE* f = std::fopen((folder_ / "photo.jpg").c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  PixmapPtr loaded = LoadPixmap(PathOf("photo.jpg"));
  ASSERT_TRUE(loaded);
  EXPECT_LE(MaxDifference(*loaded, *photo), 6);
}

TEST_F(PixmapFile, FailuresReportFalseAndKeepTheOldFile) {
  EXPECT_FALSE(LoadPixmap(PathOf("missing.png")));
  PixmapPtr good = MakePixmap(2, 2, kRgb888, Pattern);
  // Saving into a folder that does not exist fails.
  EXPECT_FALSE(SavePixmapPNG(*good, PathOf("no such folder/shot.png")));

  ASSERT_TRUE(SavePixmapPNG(*good, PathOf("shot.png")));
  // Saving an empty pixmap over an existing file fails; the earlier picture must survive, with no
  // temporary file left over.
  EXPECT_FALSE(SavePixmapPNG(Pixmap(), PathOf("shot.png")));
  PixmapPtr still = LoadPixmap(PathOf("shot.png"));
  ASSERT_TRUE(still);
  EXPECT_EQ(Packed(*still), Packed(*good));
  EXPECT_FALSE(fs::exists(folder_ / "shot.png.tmp"));
}

}  // namespace
