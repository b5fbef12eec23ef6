/*
 * Holds the per-pixel painting toolkit: colour arithmetic, seeded value noise and its octave sums,
 * a low-resolution float grid (Field) and an opaque float picture (Picture), conversions between
 * them and cairo image surfaces or RGB pixmaps, box blurs, a quadrant filter, brush dabs, grain,
 * vignette and board calming, and small cairo pattern helpers. The usual path is to draw shapes
 * with cairo, copy the target into a Picture with FromSurface, run per-pixel passes on it and
 * write it back with ToSurface. Functions that touch raw surface bytes flush before reading and
 * mark the surface dirty after writing, so cairo's view and the bytes agree. Noise depends only on
 * its coordinates and seed, so the same seed repaints the same picture.
 */
#include "scenery_paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen::scenery {

// Unpacks 0xRRGGBB into three 0..1 channels and ignores any bits above the low 24; for example
// 0xFF8000 gives (1, 128/255, 0).
Col C(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f}; }
// The weight t is not clamped, so values outside 0..1 extrapolate past a or b; t = 0 returns a and
// t = 1 returns b.
Col Lerp(const Col& a, const Col& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Col Scale(const Col& c, float k) { return {c.r * k, c.g * k, c.b * k}; }
// The weights add up to 1, so grey (v, v, v) has luma v and white has luma 1.
float Luma(const Col& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
void SetCol(cairo_t* cr, const Col& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

float Clamp01(float x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
// Smoothstep: 0 for x at or below a, 1 at or above b, and 3t^2 - 2t^3 in between, with zero slope
// at both ends; for example Smooth(0, 10, 5) is 0.5 and Smooth(0, 10, 2.5) is about 0.156.
float Smooth(float a, float b, float x) {
  float t = Clamp01((x - a) / (b - a));
  return t * t * (3 - 2 * t);
}

// Noise ------------------------------------------------------------------------

namespace {
// Mixes the cell coordinates and seed in unsigned 32-bit arithmetic, where overflow wraps by
// definition; negative coordinates are taken modulo 2^32, so every integer cell has a value.
inline uint32_t Hash(int x, int y, uint32_t s) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + s * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// Keeps the low 24 bits, which a float holds exactly, and divides by their maximum, giving a value
// in the closed range 0..1.
inline float Lattice(int x, int y, uint32_t s) { return float(Hash(x, y, s) & 0xFFFFFF) / float(0xFFFFFF); }
}  // namespace

// Value noise: the four lattice values around (x, y) blended with smoothed weights, so the result
// stays within 0..1 and is continuous everywhere.
float Noise(float x, float y, uint32_t seed) {
  int ix = int(x), iy = int(y);
  // int() truncates toward zero, so for negative x it lands one cell too high; for x = -0.3, ix
  // becomes 0, then -0.3 < 0 subtracts 1 to give -1 and tx = 0.7.
  ix -= x < float(ix);
  iy -= y < float(iy);
  float tx = x - float(ix), ty = y - float(iy);
  // Quintic fade 6t^5 - 15t^4 + 10t^3 has zero first and second derivatives at 0 and 1, so no
  // creases appear along cell edges.
  tx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
  ty = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
  float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

// Sums octaves with weights 1, gain, gain^2 and so on, then divides by the weight total so the
// result stays within 0..1; with three octaves and gain 0.5 the weights are 1, 0.5 and 0.25 and
// the divisor is 1.75. Needs octaves of at least 1 for a nonzero divisor.
float Fbm(float x, float y, uint32_t seed, int octaves, float gain) {
  // Each octave is turned by about 37 degrees and shifted.
  const float cs = 0.7986f, sn = 0.6018f;
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave gets its own seed offset, so octaves are not scaled copies of the same lattice.
    sum += amp * Noise(x, y, seed + uint32_t(o) * 7919u);
    norm += amp;
    amp *= gain;
    // Rotates, scales by a little over 2 and shifts the sample point, so each octave has about
    // twice the frequency and its lattice points do not line up with the previous octave's.
    float nx = (x * cs - y * sn) * 2.03f + 17.3f, ny = (x * sn + y * cs) * 2.03f + 5.1f;
    x = nx;
    y = ny;
  }
  return sum / norm;
}

// Folds each octave around 0.5 with 1 - |2v - 1| and squares it, so crests form where the noise
// crosses the middle: v = 0.5 gives 1, v = 0.25 gives 0.25, v = 0 gives 0. The gain is fixed at
// 0.5 and the sum is normalised as in Fbm.
float Ridged(float x, float y, uint32_t seed, int octaves) {
  const float cs = 0.7986f, sn = 0.6018f;
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    float n = 1.0f - std::fabs(Noise(x, y, seed + uint32_t(o) * 7919u) * 2 - 1);
    sum += amp * n * n;
    norm += amp;
    amp *= 0.5f;
    float nx = (x * cs - y * sn) * 2.03f + 17.3f, ny = (x * sn + y * cs) * 2.03f + 5.1f;
    x = nx;
    y = ny;
  }
  return sum / norm;
}

// All samples start at zero; the size is multiplied in size_t so large grids cannot overflow int.
Field::Field(int w, int h, float cell) : w_(w), h_(h), cell_(cell), v_(size_t(w) * size_t(h), 0.0f) {}

// Converts picture coordinates to grid units by dividing by cell, clamps them into the grid and
// interpolates bilinearly; with cell 4 and px 10, x is 2.5, halfway between samples 2 and 3. The
// grid needs at least two samples each way.
float Field::Sample(float px, float py) const {
  float x = std::clamp(px / cell_, 0.0f, float(w_ - 1)), y = std::clamp(py / cell_, 0.0f, float(h_ - 1));
  // Capping the cell index at size minus 2 keeps ix + 1 in range; at the last sample ix is size
  // minus 2 and tx is 1, which returns the last sample exactly.
  int ix = std::min(int(x), w_ - 2), iy = std::min(int(y), h_ - 2);
  float tx = x - float(ix), ty = y - float(iy);
  const float* r0 = &v_[size_t(iy) * size_t(w_) + size_t(ix)];
  // The next grid row starts w_ floats further on.
  const float* r1 = r0 + w_;
  float top = r0[0] + (r0[1] - r0[0]) * tx, bottom = r1[0] + (r1[1] - r1[0]) * tx;
  return top + (bottom - top) * ty;
}

// Sample (x, y) lies at picture position (x * cell, y * cell), the same mapping Sample inverts, so
// a filled grid reproduces f at its sample points.
void Field::Fill(const std::function<float(float, float)>& f) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) At(x, y) = f(float(x) * cell_, float(y) * cell_);
}

// Pictures ---------------------------------------------------------------------

Picture::Picture(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * size_t(h_)) {}

// Same clamped bilinear read as Field::Sample, in pixel units; needs a picture at least 2 x 2.
Col Picture::Sample(float x, float y) const {
  x = std::clamp(x, 0.0f, float(w - 1));
  y = std::clamp(y, 0.0f, float(h - 1));
  int ix = std::min(int(x), w - 2), iy = std::min(int(y), h - 2);
  float tx = x - float(ix), ty = y - float(iy);
  Col top = Lerp(At(ix, iy), At(ix + 1, iy), tx), bottom = Lerp(At(ix, iy + 1), At(ix + 1, iy + 1), tx);
  return Lerp(top, bottom, ty);
}

Picture FromSurface(cairo_surface_t* s) {
  // Flushing makes pending cairo drawing land in memory before the raw bytes are read.
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    // Rows start stride bytes apart, which may be more than width times 4.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < w; ++x) {
      uint32_t v = row[x];
      p.At(x, y) = {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f};
    }
  }
  return p;
}

namespace {
// Clamps then rounds to nearest: 0.5 becomes 127.5 + 0.5, giving 128; values above 1 or below 0
// saturate to 255 or 0.
inline uint32_t Byte(float v) { return uint32_t(Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

// Writes p.w by p.h pixels into the surface, so the surface must be at least that large; alpha is
// set to 255, so every pixel is opaque and premultiplication has no effect.
void ToSurface(const Picture& p, cairo_surface_t* s) {
  cairo_surface_flush(s);
  int stride = cairo_image_surface_get_stride(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < p.h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < p.w; ++x) {
      const Col& c = p.At(x, y);
      row[x] = 0xFF000000u | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
    }
  }
  // Tells cairo the bytes changed behind its back, so it drops anything cached from the old
  // contents.
  cairo_surface_mark_dirty(s);
}

// Each pixel is written as three bytes, red, green, blue, at the address Pixel returns, using the
// same rounding as ToSurface.
Pixmap ToRGBPixmap(const Picture& p) {
  Pixmap out(p.w, p.h, kRgb888);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      const Col& c = p.At(x, y);
      uint8_t* d = out.Pixel(x, y);
      d[0] = uint8_t(Byte(c.r));
      d[1] = uint8_t(Byte(c.g));
      d[2] = uint8_t(Byte(c.b));
    }
  return out;
}

// Blur -----------------------------------------------------------------------

void BlurSurface(cairo_surface_t* s, int radius, int passes) {
  // A radius of zero or less leaves the surface untouched.
  if (radius <= 0) return;
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  // n is the window width; inv is 65536 / n rounded, so (sum * inv + 32768) >> 16 is a rounded sum
  // / n. With radius 2, n = 5 and inv = 13107; a full window 5 * 255 = 1275 gives 16711425, plus
  // 32768, shifted by 16, which is 255.
  const int n = 2 * radius + 1;
  // Dividing by n as a multiply and shift.
  const uint32_t inv = (65536u + uint32_t(n) / 2) / uint32_t(n);
  // line holds one padded row of width + 2 * radius + 1 pixels, four ints each; sums holds one
  // running column total for each byte of a row.
  std::vector<int> line(size_t(std::max(w, h) + n + 1) * 4), sums(size_t(w) * 4);
  // The vertical pass writes into a separate buffer because it still needs unblurred rows above
  // and below the one it is writing.
  std::vector<uint8_t> out(size_t(stride) * size_t(h));
  // Each pass is a horizontal then a vertical box blur; repeating passes brings the result close
  // to a gaussian.
  for (int k = 0; k < passes; ++k) {
    for (int y = 0; y < h; ++y) {
      uint8_t* row = data + size_t(y) * size_t(stride);
      // Copies the row into line, shifted by radius, with the edge pixels repeated radius times
      // past each end; the one extra slot at the end is read by the last slide step.
      for (int i = -radius; i < w + radius + 1; ++i) {
        const uint8_t* src = row + size_t(std::clamp(i, 0, w - 1)) * 4;
        for (int c = 0; c < 4; ++c) line[size_t(i + radius) * 4 + size_t(c)] = src[c];
      }
      // The first window covers pixels -radius..radius around x = 0, which are the first n entries
      // of line.
      int sum[4] = {0, 0, 0, 0};
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c) sum[c] += line[size_t(i) * 4 + size_t(c)];
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
          // Writing in place is fine because the window reads only the copy in line. All four
          // bytes, alpha included, are averaged alike, and min caps any rounding overshoot at 255.
          row[size_t(x) * 4 + size_t(c)] = uint8_t(std::min(255u, (uint32_t(sum[c]) * inv + 32768u) >> 16));
          // Slides the window one pixel: the entry at x + n (pixel x + radius + 1) enters and the
          // entry at x (pixel x - radius) leaves.
          sum[c] += line[size_t(x + n) * 4 + size_t(c)] - line[size_t(x) * 4 + size_t(c)];
        }
    }
    // The vertical window for row 0 counts the top row radius + 1 times, standing in for the rows
    // above the edge.
    for (int i = 0; i < w * 4; ++i) sums[size_t(i)] = data[i] * (radius + 1);
    for (int r = 1; r <= radius; ++r) {
      // Rows 1..radius are added, each clamped to the last row when the picture is shorter than
      // the radius.
      const uint8_t* row = data + size_t(std::min(r, h - 1)) * size_t(stride);
      for (int i = 0; i < w * 4; ++i) sums[size_t(i)] += row[i];
    }
    // Row y + radius + 1 enters and row y - radius leaves, both clamped to the picture, which
    // matches repeating the top and bottom rows; reads come from the horizontally blurred data and
    // writes go to out.
    for (int y = 0; y < h; ++y) {
      uint8_t* dst = out.data() + size_t(y) * size_t(stride);
      const uint8_t* in = data + size_t(std::min(y + radius + 1, h - 1)) * size_t(stride);
      const uint8_t* old = data + size_t(std::max(y - radius, 0)) * size_t(stride);
      for (int i = 0; i < w * 4; ++i) {
        dst[i] = uint8_t(std::min(255u, (uint32_t(sums[size_t(i)]) * inv + 32768u) >> 16));
        // The bytes are promoted to int, so the difference may be negative and the totals stay
        // exact.
        sums[size_t(i)] += in[i] - old[i];
      }
    }
    // Copies stride * h bytes back, row padding included, so the next pass and cairo see the
    // result.
    std::copy(out.begin(), out.end(), data);
  }
  cairo_surface_mark_dirty(s);
}

// Float version of BlurSurface with the same edge handling and pass structure, but no rounding or
// 255 cap.
void BlurPicture(Picture& p, int radius, int passes) {
  if (radius <= 0) return;
  const int w = p.w, h = p.h;
  const float div = 1.0f / float(2 * radius + 1);
  // Sized for the longer side plus the 2 * radius + 1 padding slots, so it covers a padded row of
  // width + 2 * radius + 1 entries.
  std::vector<Col> line(size_t(std::max(w, h)) + size_t(2 * radius) + 2);
  std::vector<Col> sums(static_cast<size_t>(w));
  std::vector<Col> out(p.px.size());
  for (int k = 0; k < passes; ++k) {
    // Rows: a running sum over a padded copy of the row.
    for (int y = 0; y < h; ++y) {
      Col* row = &p.px[size_t(y) * size_t(w)];
      // Pads the row by repeating its edge pixels radius times on each side.
      for (int i = -radius; i < w + radius + 1; ++i) line[size_t(i + radius)] = row[std::clamp(i, 0, w - 1)];
      Col sum{};
      for (int i = 0; i < 2 * radius + 1; ++i) sum = sum + line[size_t(i)];
      for (int x = 0; x < w; ++x) {
        // In-place write is fine because the window reads only the copy in line.
        row[x] = sum * div;
        const Col& in = line[size_t(x + 2 * radius + 1)];
        const Col& outc = line[size_t(x)];
        sum = {sum.r + in.r - outc.r, sum.g + in.g - outc.g, sum.b + in.b - outc.b};
      }
    }
    // Columns: running sums of whole rows, so memory is read in order.
    for (int x = 0; x < w; ++x) sums[size_t(x)] = p.px[size_t(x)] * float(radius + 1);
    // Adds rows 1..radius, clamped to the last row, on top of row 0 counted radius + 1 times.
    for (int i = 1; i <= radius; ++i) {
      const Col* row = &p.px[size_t(std::min(i, h - 1)) * size_t(w)];
      for (int x = 0; x < w; ++x) sums[size_t(x)] = sums[size_t(x)] + row[x];
    }
    // Writes into out so the running sums still read unblurred rows of p.
    for (int y = 0; y < h; ++y) {
      Col* dst = &out[size_t(y) * size_t(w)];
      const Col* in = &p.px[size_t(std::min(y + radius + 1, h - 1)) * size_t(w)];
      const Col* old = &p.px[size_t(std::max(y - radius, 0)) * size_t(w)];
      for (int x = 0; x < w; ++x) {
        Col& s = sums[size_t(x)];
        dst[x] = s * div;
        s = {s.r + in[x].r - old[x].r, s.g + in[x].g - old[x].g, s.b + in[x].b - old[x].b};
      }
    }
    // Swapping hands the result to p without copying; the old buffer becomes out for the next pass
    // and is fully overwritten there.
    p.px.swap(out);
  }
}

// Filters --------------------------------------------------------------------

namespace {
// Mean of the (r+1) x (r+1) square whose top-left corner is each pixel,
// with the picture's edge repeated beyond it.
void AnchoredBox(std::vector<float>& v, int w, int h, int r) {
  // The 1 / (r + 1) factor is applied once per direction, so the two passes together divide by (r
  // + 1)^2, the square's pixel count.
  const float inv = 1.0f / float(r + 1);
  std::vector<float> tmp(v.size());
  for (int y = 0; y < h; ++y) {
    const float* in = &v[size_t(y) * size_t(w)];
    float* out = &tmp[size_t(y) * size_t(w)];
    float sum = 0;
    // The first window covers columns 0..r, clamped so columns past the right edge repeat the last
    // one.
    for (int i = 0; i <= r; ++i) sum += in[std::min(i, w - 1)];
    for (int x = 0; x < w; ++x) {
      out[x] = sum * inv;
      // Slides right: column x + r + 1 (clamped) enters and column x leaves; for width 4 and r =
      // 2, x = 0 holds columns 0..2, and at x = 1 column 3 enters and column 0 leaves.
      sum += in[std::min(x + r + 1, w - 1)] - in[x];
    }
  }
  // Vertical totals start over rows 0..r of the horizontal result, clamped to the last row.
  std::vector<float> sums(static_cast<size_t>(w), 0.0f);
  for (int i = 0; i <= r; ++i) {
    const float* in = &tmp[size_t(std::min(i, h - 1)) * size_t(w)];
    for (int x = 0; x < w; ++x) sums[size_t(x)] += in[x];
  }
  // Overwriting v is fine because this pass reads only tmp.
  for (int y = 0; y < h; ++y) {
    float* out = &v[size_t(y) * size_t(w)];
    const float* add = &tmp[size_t(std::min(y + r + 1, h - 1)) * size_t(w)];
    const float* sub = &tmp[size_t(y) * size_t(w)];
    for (int x = 0; x < w; ++x) {
      out[x] = sums[size_t(x)] * inv;
      sums[size_t(x)] += add[x] - sub[x];
    }
  }
}
}  // namespace

// Each pixel looks at the four (r + 1) x (r + 1) squares that have it as a corner and takes the
// mean colour of the one with the lowest luma variance. Box means of r, g, b, luma and luma
// squared are computed once, so each square's mean and variance become single lookups at its
// top-left corner.
void Kuwahara(Picture& p, int r) {
  const int w = p.w, h = p.h;
  const size_t n = p.px.size();
  std::vector<float> cr(n), cg(n), cb(n), lm(n), lq(n);
  for (size_t i = 0; i < n; ++i) {
    const Col& c = p.px[i];
    float l = Luma(c);
    cr[i] = c.r;
    cg[i] = c.g;
    cb[i] = c.b;
    lm[i] = l;
    lq[i] = l * l;
  }
  // Each of the five channels is box-filtered in place.
  for (std::vector<float>* v : {&cr, &cg, &cb, &lm, &lq}) AnchoredBox(*v, w, h, r);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float best = 1e30f;
      size_t pick = 0;
      for (int q = 0; q < 4; ++q) {
        // Bit 0 of q picks the square to the right (top-left at x) or to the left (top-left at x -
        // r), bit 1 likewise below or above; clamping at 0 shifts squares inward at the top and
        // left edges, so near edges some squares coincide.
        int ax = std::max((q & 1) ? x : x - r, 0), ay = std::max((q & 2) ? y : y - r, 0);
        size_t i = size_t(ay) * size_t(w) + size_t(ax);
        // Variance as mean of squares minus square of mean; float rounding can make it slightly
        // negative on flat areas.
        float var = lq[i] - lm[i] * lm[i];
        // Strict comparison keeps the earlier quadrant on ties, so up-left wins over the others on
        // flat areas.
        if (var < best) {
          best = var;
          pick = i;
        }
      }
      // Writing into p is fine because the choice reads only the precomputed arrays.
      p.px[size_t(y) * size_t(w) + size_t(x)] = {cr[pick], cg[pick], cb[pick]};
    }
}

void BrushDabs(Picture& p, uint64_t seed, int count, float length, float width,
               const std::function<float(float, float)>& density) {
  // Dabs read colours and edges from this copy, so strokes do not pick up earlier strokes.
  const Picture src = p;
  // Stroke direction follows the edges of a softened copy; where the picture
  // is flat a slow noise field decides.
  const float cell = 6;
  // Six-pixel cells plus two extra samples, so the grid reaches past the picture's right and
  // bottom edges; 1024 / 6 gives 170, plus 2 is 172 samples.
  Field lum(int(float(p.w) / cell) + 2, int(float(p.h) / cell) + 2, cell);
  lum.Fill([&](float x, float y) {
    Col s{};
    // Averages a 3 x 3 set of taps four pixels apart, offsets -1, 0, 1 taken from k % 3 and k / 3,
    // softening the luma before taking gradients.
    for (int k = 0; k < 9; ++k) s = s + src.Sample(x + float(k % 3 - 1) * 4, y + float(k / 3 - 1) * 4);
    return Luma(s) / 9.0f;
  });
  Random rnd(seed);
  // The flow-noise seed is derived from the dab seed and truncated to 32 bits.
  const uint32_t ns = uint32_t(seed * 31 + 7);
  for (int i = 0; i < count; ++i) {
    float cx = float(rnd.Uniform(0, p.w)), cy = float(rnd.Uniform(0, p.h));
    float d = density(cx, cy);
    // Keeps the dab with probability d, so d of 1 or more always paints and 0 or less never does;
    // the position draws above are used even for skipped dabs, which keeps later dabs in the same
    // sequence.
    if (float(rnd.Uniform()) >= d) continue;
    // Central differences one cell apart give the luma gradient at the dab centre.
    float gx = lum.Sample(cx + cell, cy) - lum.Sample(cx - cell, cy);
    float gy = lum.Sample(cx, cy + cell) - lum.Sample(cx, cy - cell);
    float mag = std::sqrt(gx * gx + gy * gy);
    float flow = Fbm(cx * 0.004f, cy * 0.004f, ns, 2) * 6.2832f * 1.5f;
    // Adding 90 degrees turns the stroke along the edge rather than across it; where the gradient
    // is weaker than 0.01 the stroke follows the flow noise, whose 0..1 range maps to 0..3 pi.
    float ang = mag > 0.01f ? std::atan2(gy, gx) + 1.5708f : flow;
    ang += float(rnd.Uniform(-0.25, 0.25));
    float len = length * float(rnd.Uniform(0.6, 1.3)), wid = width * float(rnd.Uniform(0.7, 1.3));
    Col c = src.Sample(cx, cy);
    float jit = float(rnd.Uniform(-0.05, 0.05));
    c = {c.r * (1 + jit + float(rnd.Uniform(-0.02, 0.02))), c.g * (1 + jit + float(rnd.Uniform(-0.02, 0.02))),
         c.b * (1 + jit + float(rnd.Uniform(-0.02, 0.02)))};
    // Opacity rises with density and caps at 0.7 once d reaches 2/3.
    float alpha = 0.7f * std::min(1.0f, d * 1.5f);
    float ca = std::cos(ang), sa = std::sin(ang);
    float a = len * 0.5f, b = wid * 0.5f;
    // The scan box extends the half length plus two pixels each way and is clipped to the picture.
    int r = int(a + 2);
    float bristle = float(rnd.Uniform(0, 1));
    int x0 = std::max(0, int(cx) - r), x1 = std::min(p.w - 1, int(cx) + r);
    int y0 = std::max(0, int(cy) - r), y1 = std::min(p.h - 1, int(cy) + r);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float dx = float(x) - cx, dy = float(y) - cy;
        // Rotates the pixel offset into the stroke's frame: u runs along the stroke, v across it.
        float u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
        // e below 1 means inside the ellipse with half axes a along and b across.
        float e = (u * u) / (a * a) + (v * v) / (b * b);
        if (e >= 1) continue;
        // Full coverage for e up to 0.45, fading smoothly to zero at the ellipse's rim.
        float cov = 1 - Smooth(0.45f, 1.0f, e);
        // Bristle marks across the stroke: a cheap triangle wave.
        float ph = v * 0.414f + bristle;
        ph -= std::floor(ph);
        // |2 ph - 1| is a triangle wave from 0 to 1, so coverage is scaled between 0.8 and 1.2: ph
        // = 0.5 gives 0.8, ph = 0 gives 1.2; the period across the stroke is about 2.4 pixels.
        cov *= 0.8f + 0.4f * std::fabs(ph * 2 - 1);
        float t = alpha * cov;
        Col& o = p.At(x, y);
        // Blends toward the dab colour by alpha times coverage on the live picture, so overlapping
        // dabs build up.
        o = Lerp(o, c, t);
      }
  }
}

// Multiplies each pixel by 1 + strength * (...), where the column and row terms each lie in
// -0.5..0.5 and the per-pixel grain in -0.5..0.5, so the factor stays within 1 +- 0.85 * strength;
// values above 1 are only clamped when converted to bytes.
void CanvasGrain(Picture& p, uint32_t seed, float strength) {
  // Threads of the weave: every column and row a little thicker or thinner.
  std::vector<float> col(size_t(p.w)), row(size_t(p.h));
  // Sampling at half the column index makes neighbouring columns vary smoothly over two-pixel
  // lattice spans; rows use seed + 1 so they vary independently of columns.
  for (int x = 0; x < p.w; ++x) col[size_t(x)] = Noise(float(x) * 0.5f, 0.5f, seed) - 0.5f;
  for (int y = 0; y < p.h; ++y) row[size_t(y)] = Noise(0.5f, float(y) * 0.5f, seed + 1) - 0.5f;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      // Lattice gives an unsmoothed value per pixel, so this grain has no correlation between
      // neighbours.
      float grain = Lattice(x, y, seed + 2) - 0.5f;
      float k = 1 + strength * ((col[size_t(x)] + row[size_t(y)]) * 0.6f + grain * 0.5f);
      Col& c = p.At(x, y);
      c = c * k;
    }
}

// Distance is measured on an ellipse scaled to 0.62 of the picture's size; pixels within 0.55 keep
// their colour and those past 1.45 are darkened by the full strength. At a corner of a 1024 x 768
// picture d is about 1.14, Smooth gives about 0.73, and the factor is 1 - 0.73 * strength.
void Vignette(Picture& p, float strength, float cx, float cy) {
  const float rx = float(p.w) * 0.62f, ry = float(p.h) * 0.62f;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      float dx = (float(x) - cx) / rx, dy = (float(y) - cy) / ry;
      float d = std::sqrt(dx * dx + dy * dy);
      float k = 1 - strength * Smooth(0.55f, 1.45f, d);
      Col& c = p.At(x, y);
      c = c * k;
    }
}

// Distance under a power-4 norm gives a rounded-square shape centred at (512, 345) with half axes
// 470 and 300; mask is 1 up to r = 0.72 and 0 from 1.12. At the centre it is 1; at (982, 345), r =
// 1 and the mask is about 0.22.
float BoardMask(float x, float y) {
  // The board's cells reach from (56, 52) to (968, 628); the mask is full
  // well inside and fades out across its border.
  float nx = (x - 512.0f) / 470.0f, ny = (y - 345.0f) / 300.0f;
  float r = std::pow(std::pow(std::fabs(nx), 4.0f) + std::pow(std::fabs(ny), 4.0f), 0.25f);
  return 1 - Smooth(0.72f, 1.12f, r);
}

// Blends toward a blurred copy, a greyer version and a darker tone, each weighted by mask times
// dim where relevant.
void CalmBoard(Picture& p, float dim) {
  Picture soft = p;
  // Three passes of radius 4 give the soft copy; it is made from the whole picture before any
  // pixel changes.
  BlurPicture(soft, 4, 3);
  // The mask is computed on a quarter-resolution grid and sampled bilinearly per pixel, which
  // avoids two pow calls per pixel.
  Field mask(p.w / 4 + 2, p.h / 4 + 2, 4);
  mask.Fill(BoardMask);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      float m = mask.Sample(float(x), float(y));
      // Pixels outside the board keep their colour and skip the work.
      if (m <= 0.001f) continue;
      // At full mask 80% of the colour comes from the blurred copy; the blur itself does not
      // depend on dim.
      Col c = Lerp(p.At(x, y), soft.At(x, y), 0.8f * m);
      float l = Luma(c);
      // Desaturates toward luma by up to 18% at full mask and dim.
      c = Lerp(c, {l, l, l}, 0.18f * m * dim);
      // Pull toward a darker middle tone: less contrast, less light.
      c = Lerp(c, Scale(Lerp(c, {l, l, l}, 0.5f), 0.78f), 0.45f * m * dim);
      // A final brightness cut of up to 22% at full mask and dim.
      c = c * (1 - 0.22f * m * dim);
      p.At(x, y) = c;
    }
}

// Cairo helpers ----------------------------------------------------------------

cairo_surface_t* NewLayer(int w, int h) { return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h); }

// The blur is done in place, so the layer stays blurred afterwards; save and restore keep the
// operator and source from reaching later drawing.
void Composite(cairo_t* cr, cairo_surface_t* layer, double alpha, cairo_operator_t op, int blur) {
  if (blur > 0) BlurSurface(layer, blur);
  cairo_save(cr);
  cairo_set_operator(cr, op);
  cairo_set_source_surface(cr, layer, 0, 0);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

namespace {
// Adds the stops in the order given, each with its own alpha.
void AddStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
  for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(p, s.at, s.c.r, s.c.g, s.c.b, s.a);
}
}  // namespace

// Returns a new pattern the caller owns; FillWith destroys it after use.
cairo_pattern_t* Linear(double x0, double y0, double x1, double y1, std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  AddStops(p, stops);
  return p;
}

// Gradient runs from the centre point (radius 0) out to radius r.
cairo_pattern_t* Radial(double cx, double cy, double r, std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStops(p, stops);
  return p;
}

// Takes ownership of p: it is destroyed after the fill, while cairo keeps its own reference for as
// long as it remains the source. With preserve the path stays for a following stroke.
void FillWith(cairo_t* cr, cairo_pattern_t* p, bool preserve) {
  cairo_set_source(cr, p);
  if (preserve)
    cairo_fill_preserve(cr);
  else
    cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void GlowDot(cairo_t* cr, double x, double y, double r, const Col& c, double alpha) {
  // Full alpha at the centre, 55% at a quarter radius and 0 at the rim; the disc path has the same
  // radius as the gradient, so the glow fades out before the edge.
  cairo_pattern_t* p = Radial(x, y, r, {{0, c, alpha}, {0.25, c, alpha * 0.55}, {1, c, 0}});
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  FillWith(cr, p);
}

cairo_pattern_t* NoisePattern(const Col& a, const Col& b, float scale, uint32_t seed, float stretchX, float contrast,
                              int w, int h) {
  // Broad textures are soft anyway: a quarter of the resolution will do.
  const int div = scale >= 40 ? 4 : 2;
  // Coarse grid of one sample per div pixels, plus one, so the scaled image reaches the last pixel
  // row and column; div is 4 when scale is 40 or more, else 2.
  int hw = w / div + 1, hh = h / div + 1;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, hw, hh);
  int stride = cairo_image_surface_get_stride(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < hh; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < hw; ++x) {
      // Samples at full-resolution positions x * div, so the noise matches what a full-size grid
      // would give; dividing x by stretchX widens features horizontally.
      float n = Fbm(float(x * div) / (scale * stretchX), float(y * div) / scale, seed, 5);
      // Stretches values around 0.5 by 2.2 * contrast and clamps; with contrast 1, n = 0.6 becomes
      // 0.72.
      n = Clamp01(0.5f + (n - 0.5f) * 2.2f * contrast);
      Col c = Lerp(a, b, n);
      row[x] = 0xFF000000u | (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
    }
  }
  cairo_surface_mark_dirty(s);
  cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
  // The pattern holds its own reference, so the surface lives on until the pattern is destroyed.
  cairo_surface_destroy(s);
  cairo_matrix_t m;
  // The pattern matrix maps user space to pattern space; scaling by 1 / div makes user pixel x
  // read pattern pixel x / div, enlarging the small image back to full size.
  cairo_matrix_init_scale(&m, 1.0 / div, 1.0 / div);
  cairo_pattern_set_matrix(p, &m);
  cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
  // PAD repeats edge pixels beyond the image, so areas past it get the nearest colour instead of
  // transparency.
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  return p;
}

double RidgeY(double x, double base, double amp, double freq, uint32_t seed, bool ridged) {
  // A one-dimensional slice at fixed y = 0.37; larger noise lifts the crest (smaller y).
  float n = ridged ? Ridged(float(x * freq), 0.37f, seed, 5) : Fbm(float(x * freq), 0.37f, seed, 5);
  return base - amp * double(n);
}

void RidgePath(cairo_t* cr, double base, double amp, double freq, uint32_t seed, double bottom, bool ridged,
               double x0, double x1) {
  // Starts at the bottom-left, samples the crest every 3 pixels, then drops to the bottom and
  // closes, so filling the path fills everything below the crest.
  cairo_move_to(cr, x0, bottom);
  // The bound x1 + 2.9 makes the last sample reach x1 even when the 3-pixel steps do not land on
  // it.
  for (double x = x0; x <= x1 + 2.9; x += 3) cairo_line_to(cr, x, RidgeY(x, base, amp, freq, seed, ridged));
  cairo_line_to(cr, x1 + 3, bottom);
  cairo_close_path(cr);
}

// Alternating light and dark stops along the direction give the banded look of polished metal.
cairo_pattern_t* GoldPattern(double x0, double y0, double x1, double y1) {
  return Linear(x0, y0, x1, y1,
                {{0.00, C(0xFFF4C8)},
                 {0.22, C(0xF5D46E)},
                 {0.45, C(0xD9A83A)},
                 {0.58, C(0xB5832A)},
                 {0.72, C(0xE6BB52)},
                 {0.86, C(0xB07E24)},
                 {1.00, C(0x7A5514)}});
}

}  // namespace assetgen::scenery
