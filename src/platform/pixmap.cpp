#include "platform/pixmap.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE without including stdio
#include <cstring>

// In this order: jpeglib.h needs stdio before it, jerror.h needs jpeglib.h.
// clang-format off
#include <png.h>
#include <jpeglib.h>
#include <jerror.h>
#include <zlib.h>
// clang-format on

Pixmap::Pixmap(int w, int h, int fmt) : width(w > 0 ? w : 0), height(h > 0 ? h : 0), format(fmt) {
  pitch = width * BytesPerPixel();
  pixels.assign(static_cast<size_t>(pitch) * height, 0);
  capacity = pixels.size();
}

namespace {

// A broken header can claim any size; refuse before allocating for it.
constexpr uint64_t kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t(1) << 26;

// The ancillary chunks the game has no use for (text, time, colour profile
// and the like). libpng allocates a known chunk's claimed length before it
// reads it, so a damaged length could ask for gigabytes; skipped as unknown,
// a chunk is read past in small pieces instead. Only PLTE and tRNS matter for
// the pixels, and gamma is never applied.
constexpr png_byte kSkippedPngChunks[] =
    "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
constexpr int kSkippedPngChunkCount = int(sizeof kSkippedPngChunks / 5);

bool SizeAllowed(uint64_t w, uint64_t h) {
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// ---------------------------------------------------------------------------
// PNG

constexpr uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

// libpng falls back to printing and aborting when the handler returns, so
// jump straight back to the setjmp of the caller.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep data, size_t n) {
  auto* stream = static_cast<Stream*>(png_get_io_ptr(png));
  if (stream->Read(data, n) != n) png_error(png, "picture cut short");
}

void PngWrite(png_structp png, png_bytep data, size_t n) {
  auto* stream = static_cast<Stream*>(png_get_io_ptr(png));
  if (stream->Write(data, n) != n) png_error(png, "write failed");
}

void PngFlush(png_structp) {}

// Everything a decode touches lives here, outside the frame libpng jumps back
// into, so nothing in that frame has a destructor or a clobbered value.
struct PngDecode {
  Stream* stream = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  PixmapPtr pixmap;
  std::vector<png_bytep> rows;
  PixelLayout layout = PixelLayout::kAsStored;
};

bool DecodePng(PngDecode& d) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_set_read_fn(d.png, d.stream, PngRead);
  png_set_keep_unknown_chunks(d.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(d.png, PNG_HANDLE_CHUNK_NEVER, kSkippedPngChunks, kSkippedPngChunkCount);
  png_read_info(d.png, d.info);
  const png_uint_32 w = png_get_image_width(d.png, d.info);
  const png_uint_32 h = png_get_image_height(d.png, d.info);
  if (!SizeAllowed(w, h)) return false;

  // Palette, grey and small depths become 8-bit RGB; tRNS becomes alpha.
  png_set_expand(d.png);
  png_set_strip_16(d.png);
  png_set_gray_to_rgb(d.png);
  if (d.layout == PixelLayout::kRgba) png_set_filler(d.png, 0xff, PNG_FILLER_AFTER);  // only where alpha is missing
  png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);

  const int channels = png_get_channels(d.png, d.info);
  if (channels != 3 && channels != 4) return false;
  d.pixmap = std::make_shared<Pixmap>(static_cast<int>(w), static_cast<int>(h), channels == 4 ? kRgba8888 : kRgb888);
  if (png_get_rowbytes(d.png, d.info) != static_cast<size_t>(d.pixmap->pitch)) return false;
  d.rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) d.rows[y] = d.pixmap->Pixel(0, static_cast<int>(y));
  png_read_image(d.png, d.rows.data());
  // Reads the chunks after the image up to IEND's CRC and not a byte more, so
  // the stream stops right at the end of this picture.
  png_read_end(d.png, d.info);
  return true;
}

PixmapPtr LoadPng(Stream& stream, PixelLayout layout) {
  PngDecode d;
  d.stream = &stream;
  d.layout = layout;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!d.png) return nullptr;
  d.info = png_create_info_struct(d.png);
  const bool ok = d.info && DecodePng(d);
  png_destroy_read_struct(&d.png, &d.info, nullptr);
  return ok ? d.pixmap : nullptr;
}

// Copying a PNG undecoded (ReadPngBytes).

// Far past any picture of the game; with the check against the bytes the
// stream holds, a damaged length never allocates more than this.
constexpr uint64_t kMaxPngBytes = uint64_t(1) << 28;
// A chunk's length field is 31 bits at most.
constexpr uint32_t kMaxChunkLength = 0x7FFFFFFFu;
constexpr size_t kChunkHeaderBytes = 8;  // length, type
constexpr size_t kChunkCrcBytes = 4;
constexpr uint32_t kHeaderChunkLength = 13;

uint32_t BigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

bool ChunkTypeIs(const uint8_t* type, const char (&name)[5]) {
  return std::memcmp(type, name, 4) == 0;
}

bool ChunkTypeValid(const uint8_t* type) {
  for (int i = 0; i < 4; ++i)
    if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z'))) return false;
  return true;
}

// The IHDR fields libpng would refuse: size, depth for the colour type,
// compression, filter and interlace methods.
bool HeaderValid(const uint8_t* data) {
  const uint32_t width = BigEndian32(data), height = BigEndian32(data + 4);
  const int depth = data[8], colour = data[9];
  if (!SizeAllowed(width, height)) return false;
  bool depthValid = false;
  switch (colour) {
    case PNG_COLOR_TYPE_GRAY:
      depthValid = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
      break;
    case PNG_COLOR_TYPE_PALETTE:
      depthValid = depth == 1 || depth == 2 || depth == 4 || depth == 8;
      break;
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
      depthValid = depth == 8 || depth == 16;
      break;
    default:
      break;
  }
  const int compression = data[10], filter = data[11], interlace = data[12];
  return depthValid && compression == PNG_COMPRESSION_TYPE_BASE && filter == PNG_FILTER_TYPE_BASE &&
         (interlace == PNG_INTERLACE_NONE || interlace == PNG_INTERLACE_ADAM7);
}

// Appends the chunks after the signature to bytes, which may grow to limit.
bool CopyPngChunks(Stream& stream, std::vector<uint8_t>& bytes, uint64_t limit) {
  bool headerSeen = false, paletteSeen = false, needsPalette = false, dataSeen = false;
  for (;;) {
    const size_t start = bytes.size();
    bytes.resize(start + kChunkHeaderBytes);
    if (stream.Read(bytes.data() + start, kChunkHeaderBytes) != kChunkHeaderBytes) return false;
    const uint32_t length = BigEndian32(bytes.data() + start);
    if (length > kMaxChunkLength || bytes.size() + length + kChunkCrcBytes > limit) return false;
    bytes.resize(start + kChunkHeaderBytes + length + kChunkCrcBytes);
    uint8_t* chunk = bytes.data() + start;
    if (stream.Read(chunk + kChunkHeaderBytes, length + kChunkCrcBytes) != length + kChunkCrcBytes) return false;

    const uint8_t* type = chunk + 4;
    const uint8_t* data = chunk + kChunkHeaderBytes;
    if (!ChunkTypeValid(type)) return false;
    const uLong crc = crc32(crc32(0L, type, 4), data, length);
    if (crc != BigEndian32(data + length)) return false;

    // IHDR comes first and once; the image data needs its palette before it.
    const bool isHeader = ChunkTypeIs(type, "IHDR");
    if (isHeader != !headerSeen) return false;
    if (isHeader) {
      if (length != kHeaderChunkLength || !HeaderValid(data)) return false;
      headerSeen = true;
      needsPalette = data[9] == PNG_COLOR_TYPE_PALETTE;
    } else if (ChunkTypeIs(type, "PLTE")) {
      paletteSeen = true;
    } else if (ChunkTypeIs(type, "IDAT")) {
      if (needsPalette && !paletteSeen) return false;
      dataSeen = true;
    } else if (ChunkTypeIs(type, "IEND")) {
      return dataSeen;
    }
  }
}

struct PngEncode {
  Stream* stream = nullptr;
  const Pixmap* pixmap = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::vector<png_bytep> rows;
};

bool EncodePng(PngEncode& e) {
  if (setjmp(png_jmpbuf(e.png))) return false;
  png_set_write_fn(e.png, e.stream, PngWrite, PngFlush);
  png_set_IHDR(e.png, e.info, static_cast<png_uint_32>(e.pixmap->width),
               static_cast<png_uint_32>(e.pixmap->height), 8,
               e.pixmap->HasAlpha() ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(e.png, e.info);
  png_write_image(e.png, e.rows.data());
  png_write_end(e.png, e.info);
  return true;
}

// Checked up front so a bad pixmap writes nothing at all.
bool Writable(const Pixmap& p) {
  if (p.format != kRgb888 && p.format != kRgba8888) return false;
  if (p.width <= 0 || p.height <= 0) return false;
  const size_t row = static_cast<size_t>(p.width) * p.BytesPerPixel();
  if (p.pitch < 0 || static_cast<size_t>(p.pitch) < row) return false;
  return p.pixels.size() >= static_cast<size_t>(p.pitch) * (p.height - 1) + row;
}

// ---------------------------------------------------------------------------
// JPEG

struct JpegErrors {
  jpeg_error_mgr pub;
  jmp_buf jump;
};

// The library's own error_exit calls exit(); ours returns to the decoder.
void JpegErrorExit(j_common_ptr info) { longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }
void JpegEmitMessage(j_common_ptr, int) {}
void JpegOutputMessage(j_common_ptr) {}

constexpr size_t kJpegChunk = 4096;

struct JpegSource {
  jpeg_source_mgr pub;
  Stream* stream;
  JOCTET buffer[kJpegChunk];
};

void JpegInitSource(j_decompress_ptr) {}
void JpegTermSource(j_decompress_ptr) {}

boolean JpegFillInput(j_decompress_ptr info) {
  auto* src = reinterpret_cast<JpegSource*>(info->src);
  const size_t got = src->stream->Read(src->buffer, kJpegChunk);
  // The usual trick of faking an end marker would turn a cut-off file into a
  // half-grey picture; a cut-off file is a failed load.
  if (got == 0) ERREXIT(info, JERR_INPUT_EOF);
  src->pub.next_input_byte = src->buffer;
  src->pub.bytes_in_buffer = got;
  return TRUE;
}

void JpegSkipInput(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  auto* src = reinterpret_cast<JpegSource*>(info->src);
  size_t n = static_cast<size_t>(count);
  while (n > src->pub.bytes_in_buffer) {
    n -= src->pub.bytes_in_buffer;
    JpegFillInput(info);
  }
  src->pub.next_input_byte += n;
  src->pub.bytes_in_buffer -= n;
}

struct JpegDecode {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  JpegSource source{};
  PixmapPtr pixmap;
  std::vector<JSAMPLE> row;
  std::vector<uint8_t> rgbRow;  // a grey or CMYK row as RGB, on its way to RGBA
  PixelLayout layout = PixelLayout::kAsStored;
};

void CmykToRgb(const JSAMPLE* in, uint8_t* out, int width, bool inverted) {
  for (int x = 0; x < width; ++x, in += 4, out += 3) {
    // Adobe's files store the inks inverted (255 = no ink).
    const int k = inverted ? in[3] : 255 - in[3];
    for (int c = 0; c < 3; ++c) {
      const int v = inverted ? in[c] : 255 - in[c];
      out[c] = static_cast<uint8_t>((v * k + 127) / 255);
    }
  }
}

bool DecodeJpeg(JpegDecode& d) {
  if (setjmp(d.errors.jump)) return false;
  jpeg_create_decompress(&d.info);
  d.info.src = &d.source.pub;
  jpeg_read_header(&d.info, TRUE);
  if (!SizeAllowed(d.info.image_width, d.info.image_height)) return false;

  // libjpeg converts YCbCr to RGB itself; grey and CMYK we convert below.
  int components = 3;
  switch (d.info.jpeg_color_space) {
    case JCS_GRAYSCALE:
      d.info.out_color_space = JCS_GRAYSCALE;
      components = 1;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      d.info.out_color_space = JCS_CMYK;
      components = 4;
      break;
    default:
      d.info.out_color_space = JCS_RGB;
      break;
  }
  jpeg_start_decompress(&d.info);
  if (d.info.output_components != components) return false;
  if (!SizeAllowed(d.info.output_width, d.info.output_height)) return false;

  const int w = static_cast<int>(d.info.output_width);
  const bool rgba = d.layout == PixelLayout::kRgba;
  d.pixmap = std::make_shared<Pixmap>(w, static_cast<int>(d.info.output_height), rgba ? kRgba8888 : kRgb888);
  d.row.resize(static_cast<size_t>(w) * components);
  if (rgba && components != 3) d.rgbRow.resize(static_cast<size_t>(w) * 3);
  const bool inverted = d.info.saw_Adobe_marker;
  while (d.info.output_scanline < d.info.output_height) {
    uint8_t* out = d.pixmap->Pixel(0, static_cast<int>(d.info.output_scanline));
    JSAMPROW row = d.row.data();
    if (jpeg_read_scanlines(&d.info, &row, 1) != 1) return false;
    // The row as RGB: straight into the picture when that is its form.
    uint8_t* rgb = components == 3 ? d.row.data() : rgba ? d.rgbRow.data() : out;
    if (components == 1) {
      for (int x = 0; x < w; ++x) rgb[x * 3] = rgb[x * 3 + 1] = rgb[x * 3 + 2] = d.row[x];
    } else if (components == 4) {
      CmykToRgb(d.row.data(), rgb, w, inverted);
    }
    if (rgba) {
      for (int x = 0; x < w; ++x, out += 4, rgb += 3) out[0] = rgb[0], out[1] = rgb[1], out[2] = rgb[2], out[3] = 255;
    } else if (rgb != out) {
      std::memcpy(out, rgb, static_cast<size_t>(w) * 3);
    }
  }
  // Reads on through the EOI marker.
  jpeg_finish_decompress(&d.info);
  return true;
}

PixmapPtr LoadJpeg(Stream& stream, PixelLayout layout) {
  JpegDecode d;
  d.layout = layout;
  d.info.err = jpeg_std_error(&d.errors.pub);
  d.errors.pub.error_exit = JpegErrorExit;
  d.errors.pub.emit_message = JpegEmitMessage;
  d.errors.pub.output_message = JpegOutputMessage;
  d.source.pub.init_source = JpegInitSource;
  d.source.pub.fill_input_buffer = JpegFillInput;
  d.source.pub.skip_input_data = JpegSkipInput;
  d.source.pub.resync_to_restart = jpeg_resync_to_restart;
  d.source.pub.term_source = JpegTermSource;
  d.source.stream = &stream;

  const bool ok = DecodeJpeg(d);
  const int64_t unread = static_cast<int64_t>(d.source.pub.bytes_in_buffer);
  jpeg_destroy_decompress(&d.info);
  if (!ok) return nullptr;
  // The source reads whole chunks; give back what lies past the EOI marker,
  // where the next thing in the stream starts.
  if (unread > 0 && !stream.Seek(stream.Pos() - unread)) return nullptr;
  return d.pixmap;
}

}  // namespace

PixmapPtr LoadPixmap(const String& path, PixelLayout layout) {
  StreamPtr stream = ReadFile(path);
  if (!stream) return nullptr;
  return LoadPixmap(*stream, layout);
}

PixmapPtr LoadPixmap(Stream& stream, PixelLayout layout) {
  const int64_t start = stream.Pos();
  uint8_t signature[8] = {};
  const size_t got = stream.Read(signature, sizeof signature);
  if (!stream.Seek(start)) return nullptr;
  if (got == sizeof signature && std::memcmp(signature, kPngSignature, sizeof signature) == 0) {
    return LoadPng(stream, layout);
  }
  if (got >= 3 && signature[0] == 0xFF && signature[1] == 0xD8 && signature[2] == 0xFF) {
    return LoadJpeg(stream, layout);
  }
  return nullptr;
}

PngCopy ReadPngBytes(Stream& stream, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // Asked once: a file stream's position costs a system call.
  const int64_t start = stream.Pos(), size = stream.Size();
  const uint64_t limit = size < 0 ? kMaxPngBytes : std::min<uint64_t>(kMaxPngBytes, std::max<int64_t>(size - start, 0));
  bytes.resize(sizeof kPngSignature);
  const size_t got = stream.Read(bytes.data(), sizeof kPngSignature);
  if (got != sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0) {
    bytes.clear();
    return stream.Seek(start) ? PngCopy::kNotPng : PngCopy::kDamaged;
  }
  if (CopyPngChunks(stream, bytes, limit)) {
    bytes.shrink_to_fit();  // kept until decoded; growing left up to twice the room
    return PngCopy::kCopied;
  }
  bytes.clear();
  return PngCopy::kDamaged;
}

PixmapPtr MaskPixmap(const Pixmap& pixmap, int red, int green, int blue) {
  if (pixmap.HasAlpha()) return std::make_shared<Pixmap>(pixmap);
  const int w = pixmap.width;
  const int h = pixmap.height;
  auto out = std::make_shared<Pixmap>(w, h, kRgba8888);

  std::vector<uint8_t> masked(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = pixmap.Pixel(x, y);
      masked[static_cast<size_t>(y) * w + x] = p[0] == red && p[1] == green && p[2] == blue;
    }
  }

  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* q = out->Pixel(x, y);
      if (!masked[static_cast<size_t>(y) * w + x]) {
        std::memcpy(q, pixmap.Pixel(x, y), 3);
        q[3] = 255;
        continue;
      }
      // A transparent pixel still shows at the edge once the picture is
      // filtered; give it the colour around it instead of the mask colour.
      // Sums come from the source, so visiting order never matters.
      int sum[3] = {0, 0, 0};
      int count = 0;
      for (int ny = y - 1; ny <= y + 1; ++ny) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          if (masked[static_cast<size_t>(ny) * w + nx]) continue;  // includes the pixel itself
          const uint8_t* n = pixmap.Pixel(nx, ny);
          for (int c = 0; c < 3; ++c) sum[c] += n[c];
          ++count;
        }
      }
      for (int c = 0; c < 3; ++c) q[c] = static_cast<uint8_t>(count ? sum[c] / count : 0);
      q[3] = 0;
    }
  }
  return out;
}

PixmapPtr ConvertToRGBA(const Pixmap& pixmap) {
  if (pixmap.HasAlpha()) return std::make_shared<Pixmap>(pixmap);
  auto out = std::make_shared<Pixmap>(pixmap.width, pixmap.height, kRgba8888);
  for (int y = 0; y < pixmap.height; ++y) {
    for (int x = 0; x < pixmap.width; ++x) {
      uint8_t* q = out->Pixel(x, y);
      std::memcpy(q, pixmap.Pixel(x, y), 3);
      q[3] = 255;
    }
  }
  return out;
}

bool SavePixmapPNG(const Pixmap& pixmap, const String& path) {
  StreamPtr stream = WriteFile(path);
  if (!stream) return false;
  // Dropped without CloseFile, the half-written file goes and the old one stays.
  if (!WritePixmapPNG(pixmap, *stream)) return false;
  return CloseFile(stream) == 1;
}

bool WritePixmapPNG(const Pixmap& pixmap, Stream& stream) {
  if (!Writable(pixmap)) return false;
  PngEncode e;
  e.stream = &stream;
  e.pixmap = &pixmap;
  // libpng copies each row before working on it; the pixels are only read.
  e.rows.resize(static_cast<size_t>(pixmap.height));
  for (int y = 0; y < pixmap.height; ++y) e.rows[y] = const_cast<uint8_t*>(pixmap.Pixel(0, y));
  e.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!e.png) return false;
  e.info = png_create_info_struct(e.png);
  const bool ok = e.info && EncodePng(e);
  png_destroy_write_struct(&e.png, &e.info);
  return ok;
}
