#include "platform/compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

PixelRect PixelRect::Intersect(const PixelRect& other) const {
  const int left = std::max(x, other.x), top = std::max(y, other.y);
  const int right = std::min(Right(), other.Right()), bottom = std::min(Bottom(), other.Bottom());
  return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

PixelRect PixelRect::Union(const PixelRect& other) const {
  if (Empty()) return other;
  if (other.Empty()) return *this;
  const int left = std::min(x, other.x), top = std::min(y, other.y);
  const int right = std::max(Right(), other.Right()), bottom = std::max(Bottom(), other.Bottom());
  return {left, top, right - left, bottom - top};
}

void FrameBuffer::Resize(int w, int h) {
  width = std::max(0, w);
  height = std::max(0, h);
  pixels.assign(size_t(width) * size_t(height), 0);
}

namespace {

// Red, green, blue and alpha side by side, one 32-bit lane each, so that
// the compiler works the four channels of a pixel at once.
using Texel = uint32_t __attribute__((vector_size(16)));
constexpr int kRed = 0, kGreen = 1, kBlue = 2, kAlpha = 3;

// x / 255 rounded to the nearest, for x up to 255 * 255, in every lane.
inline Texel div255(Texel x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

#if defined(__SSE2__)
// A frame pixel, 0x00RRGGBB, lies in memory as blue, green, red, nothing.
inline Texel unpackRgb(uint32_t rgb) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i bgr = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(rgb)), zero), zero);
  return Texel(_mm_shuffle_epi32(bgr, _MM_SHUFFLE(3, 0, 1, 2)));
}
// Lanes past 255 come out as 255 (they are never above 32767).
inline uint32_t packRgb(Texel t) {
  __m128i bgra = _mm_shuffle_epi32(__m128i(t), _MM_SHUFFLE(3, 0, 1, 2));
  bgra = _mm_packs_epi32(bgra, bgra);
  bgra = _mm_packus_epi16(bgra, bgra);
  return uint32_t(_mm_cvtsi128_si32(bgra)) & 0xffffffu;
}
#else
inline Texel unpackRgb(uint32_t rgb) {
  return Texel{rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff, 0};
}
inline uint32_t packRgb(Texel t) {
  const Texel over = Texel(t > 255u);  // all ones in a lane past white
  t = (t & ~over) | (over & 255u);
  return t[kRed] << 16 | t[kGreen] << 8 | t[kBlue];
}
#endif

// Where frame pixel centres fall in the picture, in texels: u across, v down.
struct Mapping {
  double originX = 0, originY = 0;  // the picture's top-left corner in the frame
  double dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
  // Which of the two edges of each axis owns the pixel centres lying exactly
  // on it. OpenGL counts rows upwards and owns the left and the top edge in
  // its terms: on screen, the left and the bottom edge.
  bool uLowEdgeInside = true, vLowEdgeInside = true;
  PixelRect box;  // the draw's bounds (PictureBounds), where rows are solved
};

// The texels a draw samples: its picture, or the part of it the draw names.
struct Texels {
  const uint8_t* first = nullptr;  // texel (0, 0)
  int width = 0, height = 0, pitch = 0;
};

// The part must lie inside the picture (DrawPicture checks).
Texels texelsOf(const PictureDraw& draw) {
  const Pixmap& pic = *draw.picture;
  const PixelRect part = draw.source.Empty() ? PixelRect{0, 0, pic.width, pic.height} : draw.source;
  return {pic.pixels.data() + size_t(part.y) * size_t(pic.pitch) + size_t(part.x) * 4, part.width, part.height,
          pic.pitch};
}

// False when the parallelogram has no area (a scale of 0).
bool mapPicture(const PictureDraw& draw, const Texels& texels, Mapping& m) {
  const double w = texels.width, h = texels.height;
  const auto& c = draw.corners;
  const double ax = (c[1][0] - c[0][0]) / w, ay = (c[1][1] - c[0][1]) / w;  // a texel to the right
  const double bx = (c[3][0] - c[0][0]) / h, by = (c[3][1] - c[0][1]) / h;  // a texel down
  const double det = ax * by - ay * bx;
  if (!std::isfinite(det) || std::fabs(det) < 1e-9) return false;
  m.originX = c[0][0];
  m.originY = c[0][1];
  m.dudx = by / det;
  m.dudy = -bx / det;
  m.dvdx = -ay / det;
  m.dvdy = ax / det;
  // An edge is the left one when the picture lies to its right, the bottom
  // one when the picture lies above it.
  m.uLowEdgeInside = m.dudx > 0 || (m.dudx == 0 && m.dudy < 0);
  m.vLowEdgeInside = m.dvdx > 0 || (m.dvdx == 0 && m.dvdy < 0);
  return true;
}

inline bool inside(double t, double size, bool lowEdgeInside) {
  return lowEdgeInside ? (t >= 0 && t < size) : (t > 0 && t <= size);
}

// The texel's four bytes as they lie in memory, with a masked picture's alpha made all or nothing.
inline uint32_t texelWord(const Texels& pic, int x, int y, int maskMin) {
  const uint8_t* p = pic.first + size_t(y) * size_t(pic.pitch) + size_t(x) * 4;
  uint32_t word;
  std::memcpy(&word, p, sizeof word);
  if (maskMin > 0) {
    auto* bytes = reinterpret_cast<uint8_t*>(&word);
    bytes[3] = bytes[3] >= maskMin ? 255 : 0;
  }
  return word;
}

inline uint32_t alphaOf(uint32_t word) {
  return reinterpret_cast<const uint8_t*>(&word)[3];
}

inline Texel widen(uint32_t word) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  return Texel(_mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(word)), zero), zero));
#else
  const auto* p = reinterpret_cast<const uint8_t*>(&word);
  return Texel{p[0], p[1], p[2], p[3]};
#endif
}

// The texel's colour, with a masked picture's alpha made all or nothing.
inline Texel texelAt(const Texels& pic, int x, int y, int maskMin) {
  return widen(texelWord(pic, x, y, maskMin));
}

// Texel coordinates along a row are stepped in fixed point: 32 bits of
// fraction keep a step as exact as the doubles it comes from over any row.
constexpr int kFractionBits = 32;
constexpr int64_t kFixedOne = int64_t(1) << kFractionBits;

inline int64_t toFixed(double t) {
  return std::llround(t * double(kFixedOne));
}

// A pixel centre exactly between two texels takes the lower one, as OpenGL's
// sampler does.
inline Texel nearest(const Texels& pic, int64_t u, int64_t v, int maskMin) {
  const int x = int(std::clamp<int64_t>(((u + kFixedOne - 1) >> kFractionBits) - 1, 0, pic.width - 1));
  const int y = int(std::clamp<int64_t>(((v + kFixedOne - 1) >> kFractionBits) - 1, 0, pic.height - 1));
  return texelAt(pic, x, y, maskMin);
}

// The texel below a sample point, the one after it (edges clamped) and the
// weight of that next one in 256ths, rounded to the nearest as a GPU's
// filter has them.
struct Tap {
  int low = 0, high = 0, weight = 0;
};

inline Tap filterTap(int64_t t, int size) {
  constexpr int kWeightShift = kFractionBits - 8;
  const int64_t s = t - kFixedOne / 2;
  int64_t first = s >> kFractionBits;
  int weight = int(((s & (kFixedOne - 1)) + (int64_t(1) << (kWeightShift - 1))) >> kWeightShift);
  if (weight == 256) first += 1, weight = 0;
  return {int(std::clamp<int64_t>(first, 0, size - 1)), int(std::clamp<int64_t>(first + 1, 0, size - 1)), weight};
}

#if defined(__SSE2__)
// Bilinear inside the picture, unmasked: texels (x, y) and (x + 1, y) are
// read as one pair, mixed across by one multiply-add per channel, then the
// two rows down. The same sum as mixing the four texels with their four
// weights, term for term.
template <bool kSkipClear>
inline Texel bilinearInside(const Texels& pic, int x, int y, int wx, int wy) {
  const uint8_t* top = pic.first + size_t(y) * size_t(pic.pitch) + size_t(x) * 4;
  uint64_t upper, lower;
  std::memcpy(&upper, top, sizeof upper);
  std::memcpy(&lower, top + pic.pitch, sizeof lower);
  constexpr uint64_t kAlphas = 0xff000000ff000000u;
  if (kSkipClear && ((upper | lower) & kAlphas) == 0) return Texel{};
  const __m128i zero = _mm_setzero_si128();
  // r0 r1 g0 g1 b0 b1 a0 a1, 16 bits each
  auto pair = [&](uint64_t texels) {
    const __m128i wide = _mm_unpacklo_epi8(_mm_cvtsi64_si128(int64_t(texels)), zero);
    return _mm_unpacklo_epi16(wide, _mm_unpackhi_epi64(wide, wide));
  };
  const __m128i across = _mm_set1_epi32(int(uint32_t(wx) << 16 | uint32_t(256 - wx)));
  const Texel upperRow = Texel(_mm_madd_epi16(pair(upper), across));
  const Texel lowerRow = Texel(_mm_madd_epi16(pair(lower), across));
  return (upperRow * uint32_t(256 - wy) + lowerRow * uint32_t(wy) + 256u * 256u / 2) >> 16;
}
#endif

// Bilinear between the four texels around the point, edges clamped.
// `skipClear`: four clear texels give a clear result without the mixing.
template <bool kSkipClear>
inline Texel bilinear(const Texels& pic, const Tap& across, const Tap& down, int maskMin) {
  constexpr uint32_t kOne = 256;
  const int xa = across.low, xb = across.high, wx = across.weight;
  const int ya = down.low, yb = down.high, wy = down.weight;
#if defined(__SSE2__)
  if (maskMin == 0 && xb == xa + 1 && yb == ya + 1) return bilinearInside<kSkipClear>(pic, xa, ya, wx, wy);
#endif
  if (wx == 0 && wy == 0) return texelAt(pic, xa, ya, maskMin);
  const Texel t00 = texelAt(pic, xa, ya, maskMin), t10 = texelAt(pic, xb, ya, maskMin);
  const Texel t01 = texelAt(pic, xa, yb, maskMin), t11 = texelAt(pic, xb, yb, maskMin);
  if (kSkipClear && (t00[kAlpha] | t10[kAlpha] | t01[kAlpha] | t11[kAlpha]) == 0) return Texel{};
  const uint32_t w00 = (kOne - uint32_t(wx)) * (kOne - uint32_t(wy)), w10 = uint32_t(wx) * (kOne - uint32_t(wy));
  const uint32_t w01 = (kOne - uint32_t(wx)) * uint32_t(wy), w11 = uint32_t(wx) * uint32_t(wy);
  return (t00 * w00 + t10 * w10 + t01 * w01 + t11 * w11 + kOne * kOne / 2) >> 16;
}

// The draw's tint on a texel.
struct Tint {
  Texel factor;
  bool none;  // white at full alpha: the texel as it is

  explicit Tint(const PictureDraw& d)
      : factor(Texel{d.red, d.green, d.blue, d.alpha}),
        none(d.red == 255 && d.green == 255 && d.blue == 255 && d.alpha == 255) {}

  Texel apply(Texel t) const { return none ? t : div255(t * factor); }
};

// What a draw does with each texel: one of the blends, or Keep: store it,
// tinted, for the draws like it that follow (ResampledPictures).
enum class Write { Alpha, Light, Shade, Solid, Keep };

// Whether a clear texel leaves the frame as it is, whatever the tint: then
// its pixel need not be worked at all.
constexpr bool clearChangesNothing(Write blend) {
  return blend == Write::Alpha || blend == Write::Light || blend == Write::Keep;
}

// Four lanes of at most 255 back to four bytes, in memory order.
inline uint32_t packRgba(Texel t) {
#if defined(__SSE2__)
  __m128i rgba = _mm_packs_epi32(__m128i(t), __m128i(t));
  rgba = _mm_packus_epi16(rgba, rgba);
  return uint32_t(_mm_cvtsi128_si32(rgba));
#else
  const uint8_t bytes[4] = {uint8_t(t[kRed]), uint8_t(t[kGreen]), uint8_t(t[kBlue]), uint8_t(t[kAlpha])};
  uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
#endif
}

template <Write kBlend>
inline void blendInto(uint32_t& dst, Texel s) {
  if constexpr (kBlend == Write::Keep) {
    dst = packRgba(s);
  } else if constexpr (kBlend == Write::Solid) {
    dst = packRgb(s);
  } else if constexpr (kBlend == Write::Shade) {
    dst = packRgb(div255(unpackRgb(dst) * s));
  } else if constexpr (kBlend == Write::Light) {
    const uint32_t a = s[kAlpha];
    if (a == 0) return;
    dst = packRgb(unpackRgb(dst) + div255(s * a));  // past white stays white
  } else {
    const uint32_t a = s[kAlpha];
    if (a == 0) return;
    if (a == 255) {
      dst = packRgb(s);
      return;
    }
    dst = packRgb(div255(s * a + unpackRgb(dst) * (255 - a)));
  }
}

// A picture drawn at its own size, unturned, on whole pixels: texel (x, y)
// lands on frame pixel (x + dx, y + dy), whatever the filter.
template <Write kBlend>
void drawAligned(FrameBuffer& frame, const PictureDraw& draw, int dx, int dy, const PixelRect& area) {
  const Texels pic = texelsOf(draw);
  const Tint tint(draw);
  for (int y = area.y; y < area.Bottom(); ++y) {
    uint32_t* dst = frame.pixels.data() + size_t(y) * size_t(frame.width);
    const int ty = y - dy;
    for (int x = area.x; x < area.Right(); ++x) {
      const uint32_t word = texelWord(pic, x - dx, ty, draw.maskMin);
      if (clearChangesNothing(kBlend) && alphaOf(word) == 0) continue;
      blendInto<kBlend>(dst[x], tint.apply(widen(word)));
    }
  }
}

// The pixels of row `y` whose centres lie inside the picture along one of
// its axes, t(x) = dtdx * (x + 0.5 - originX) + rowPart: [first, last).
// Solved in doubles, then settled by the same test that decides a single
// pixel, so the row holds exactly the pixels that test accepts.
void spanInside(double dtdx, double rowPart, double originX, double size, bool lowEdgeInside, int left, int right,
                int& first, int& last) {
  auto at = [&](int x) { return dtdx * (x + 0.5 - originX) + rowPart; };
  auto in = [&](int x) { return inside(at(x), size, lowEdgeInside); };
  if (dtdx == 0) {
    if (!in(left))
      first = last = left;
    else
      first = left, last = right;
    return;
  }
  // Where t crosses 0 and size, as pixel numbers.
  const double a = (0 - rowPart) / dtdx + originX - 0.5, b = (size - rowPart) / dtdx + originX - 0.5;
  const double lo = std::min(a, b), hi = std::max(a, b);
  if (!(hi >= left - 1) || !(lo <= right + 1)) {
    first = last = left;
    return;
  }
  int x0 = std::clamp(int(std::floor(lo)), left, right), x1 = std::clamp(int(std::ceil(hi)) + 1, left, right);
  // Rounding may put the ends a pixel off either way.
  while (x0 < x1 && !in(x0)) ++x0;
  while (x0 > left && in(x0 - 1)) --x0;
  while (x1 > x0 && !in(x1 - 1)) --x1;
  while (x1 < right && x1 > x0 && in(x1)) ++x1;
  first = x0, last = std::max(x0, x1);
}

// The horizontal taps of a row's pixels from `start` to `end`, the first
// sampling at `startU`, stepped as drawMapped steps them.
struct ColumnTaps {
  int start = 0, end = 0;
  int64_t startU = 0;
  std::vector<Tap> taps;

  void Fill(int first, int last, int64_t u, int64_t step, int size) {
    start = first, end = last, startU = u;
    taps.resize(size_t(std::max(0, last - first)));
    for (Tap& tap : taps) tap = filterTap(u, size), u += step;
  }
};

ColumnTaps& scratchColumns() {
  thread_local ColumnTaps columns;
  return columns;
}

// Any placement: each pixel centre is mapped back into the picture. Along a
// row the texel position steps by a constant, so only the row's ends are
// solved exactly and the pixels between are stepped in fixed point, from the
// row's first pixel inside the picture: the same pixel gets the same texel
// whatever part of the frame is being drawn.
template <Write kBlend, bool kFiltered>
void drawMapped(FrameBuffer& frame, const PictureDraw& draw, const Mapping& m, const PixelRect& area) {
  const Texels pic = texelsOf(draw);
  const double w = pic.width, h = pic.height;
  const Tint tint(draw);
  const PixelRect& box = m.box;
  const int64_t stepU = toFixed(m.dudx), stepV = toFixed(m.dvdx);
  // A picture scaled but not turned: u depends on the column alone, v on
  // the row alone.
  const bool scaledOnly = m.dudy == 0 && m.dvdx == 0;
  ColumnTaps& columns = scratchColumns();
  columns.start = columns.end = 0;
  for (int y = area.y; y < area.Bottom(); ++y) {
    const double ry = y + 0.5 - m.originY;
    const double rowU = m.dudy * ry, rowV = m.dvdy * ry;
    int uFirst, uLast, vFirst, vLast;
    spanInside(m.dudx, rowU, m.originX, w, m.uLowEdgeInside, box.x, box.Right(), uFirst, uLast);
    spanInside(m.dvdx, rowV, m.originX, h, m.vLowEdgeInside, box.x, box.Right(), vFirst, vLast);
    const int start = std::max(uFirst, vFirst), end = std::min(uLast, vLast);
    const int from = std::max(start, area.x), to = std::min(end, area.Right());
    if (from >= to) continue;
    const double rx = start + 0.5 - m.originX;
    const int64_t startU = toFixed(m.dudx * rx + rowU);
    int64_t u = startU + int64_t(from - start) * stepU;
    int64_t v = toFixed(m.dvdx * rx + rowV) + int64_t(from - start) * stepV;
    uint32_t* dst = frame.pixels.data() + size_t(y) * size_t(frame.width);
    if (kFiltered && scaledOnly) {
      // Every row samples the same columns and a single texel row.
      if (start != columns.start || end != columns.end || startU != columns.startU)
        columns.Fill(start, end, startU, stepU, pic.width);
      const Tap down = filterTap(v, pic.height);
      const Tap* across = columns.taps.data() - start;
      for (int x = from; x < to; ++x) {
        const Texel t = bilinear<clearChangesNothing(kBlend)>(pic, across[x], down, draw.maskMin);
        if (clearChangesNothing(kBlend) && t[kAlpha] == 0) continue;
        blendInto<kBlend>(dst[x], tint.apply(t));
      }
      continue;
    }
    for (int x = from; x < to; ++x, u += stepU, v += stepV) {
      const Texel t = kFiltered ? bilinear<clearChangesNothing(kBlend)>(pic, filterTap(u, pic.width),
                                                                        filterTap(v, pic.height), draw.maskMin)
                                : nearest(pic, u, v, draw.maskMin);
      if (clearChangesNothing(kBlend) && t[kAlpha] == 0) continue;
      blendInto<kBlend>(dst[x], tint.apply(t));
    }
  }
}

// At its own size, unturned, on whole pixels.
bool isAligned(const Mapping& m) {
  const bool unturned = m.dudx == 1 && m.dvdy == 1 && m.dudy == 0 && m.dvdx == 0;
  return unturned && m.originX == std::floor(m.originX) && m.originY == std::floor(m.originY);
}

template <Write kBlend>
void drawWith(FrameBuffer& frame, const PictureDraw& draw, const Mapping& m, const PixelRect& area) {
  if (isAligned(m)) {
    drawAligned<kBlend>(frame, draw, int(m.originX), int(m.originY), area);
  } else if (draw.filtered) {
    drawMapped<kBlend, true>(frame, draw, m, area);
  } else {
    drawMapped<kBlend, false>(frame, draw, m, area);
  }
}

// Samples the whole draw into the entry's texels, which cover `whole`,
// untinted: draws alike but for their tint or fading share them. The mapping
// moved by whole pixels gives every pixel the texel it gets in place.
void keepSampled(ResampledPictures::Entry& kept, const PictureDraw& tinted, const Mapping& m, const PixelRect& whole) {
  PictureDraw draw = tinted;
  draw.red = draw.green = draw.blue = draw.alpha = 255;
  FrameBuffer texels;
  texels.width = whole.width, texels.height = whole.height;
  texels.pixels.swap(kept.texels);
  Mapping moved = m;
  moved.originX -= whole.x, moved.originY -= whole.y;
  moved.box = texels.Bounds();
  if (draw.filtered) {
    drawMapped<Write::Keep, true>(texels, draw, moved, texels.Bounds());
  } else {
    drawMapped<Write::Keep, false>(texels, draw, moved, texels.Bounds());
  }
  texels.pixels.swap(kept.texels);
  kept.sampled = true;
}

// Blends kept texels, which cover `whole`, into the frame within `area`,
// tinted as the draw itself would tint them.
template <Write kBlend>
void drawKept(FrameBuffer& frame, const ResampledPictures::Entry& kept, const PixelRect& whole, const PixelRect& area,
              const Tint& tint) {
  for (int y = area.y; y < area.Bottom(); ++y) {
    uint32_t* dst = frame.pixels.data() + size_t(y) * size_t(frame.width);
    const uint32_t* src = kept.texels.data() + size_t(y - whole.y) * size_t(whole.width) - whole.x;
    for (int x = area.x; x < area.Right(); ++x) {
      if (alphaOf(src[x]) == 0) continue;
      blendInto<kBlend>(dst[x], tint.apply(widen(src[x])));
    }
  }
}

// The box around the corners, uncut by the clip; empty when far off.
PixelRect cornerBounds(const PictureDraw& draw) {
  float left = draw.corners[0][0], right = left, top = draw.corners[0][1], bottom = top;
  for (const auto& corner : draw.corners) {
    left = std::min(left, corner[0]);
    right = std::max(right, corner[0]);
    top = std::min(top, corner[1]);
    bottom = std::max(bottom, corner[1]);
  }
  // Far outside any frame (a picture flung off screen): nothing to draw.
  constexpr float kFar = 1 << 24;
  if (!(left > -kFar && right < kFar && top > -kFar && bottom < kFar)) return {};
  const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
  return {x0, y0, int(std::ceil(right)) - x0, int(std::ceil(bottom)) - y0};
}

}  // namespace

PixelRect PictureBounds(const PictureDraw& draw) {
  return cornerBounds(draw).Intersect(draw.clip);
}

namespace {

// Kept texels cover the whole draw, clip or not, so a draw its clip cuts
// (a flare at the board's edge) shares them too; one mostly hidden is cheaper
// drawn alone than sampled whole.
bool mostlyShown(const PixelRect& shown, const PixelRect& whole) {
  return 2 * int64_t(shown.width) * shown.height >= int64_t(whole.width) * whole.height;
}

// A frame keeps at most this many draws' texels, and this many texels in all.
// Draws smaller than a 64-pixel square are quick to sample again.
constexpr size_t kResampledDraws = 64;
constexpr size_t kSmallestResampled = 64 * 64;
constexpr size_t kResampledTexels = size_t(1) << 20;  // 4 MiB

}  // namespace

void ResampledPictures::Clear() {
  used_ = 0;
  texelsKept_ = 0;
  // Gives back what a frame of many large draws took.
  size_t held = 0;
  for (Entry& e : entries_) {
    held += e.texels.capacity();
    if (held > kResampledTexels) std::vector<uint32_t>().swap(e.texels);
  }
}

ResampledPictures::Entry* ResampledPictures::Find(const PictureDraw& draw, const PixelRect& whole) {
  const size_t size = size_t(whole.width) * size_t(whole.height);
  if (size < kSmallestResampled) return nullptr;
  const double cornerX = std::floor(double(draw.corners[0][0])), cornerY = std::floor(double(draw.corners[0][1]));
  double corners[4][2];
  for (int k = 0; k < 4; ++k) {
    corners[k][0] = double(draw.corners[k][0]) - cornerX;
    corners[k][1] = double(draw.corners[k][1]) - cornerY;
  }
  auto same = [&](const Entry& e) {
    return e.picture == draw.picture && e.source == draw.source &&
           std::memcmp(e.corners, corners, sizeof corners) == 0 && e.maskMin == draw.maskMin &&
           e.filtered == draw.filtered && e.width == whole.width && e.height == whole.height;
  };
  for (size_t i = 0; i < used_; ++i) {
    Entry& e = entries_[i];
    if (!same(e)) continue;
    if (!e.sampled && e.texels.empty()) {  // seen before: keep it if there is room
      if (size > kResampledTexels - texelsKept_) return nullptr;
      texelsKept_ += size;
      e.texels.assign(size, 0);
    }
    return &e;
  }
  // The first of its kind is drawn as usual.
  if (used_ == kResampledDraws) return nullptr;
  if (used_ == entries_.size()) entries_.emplace_back();
  Entry& e = entries_[used_++];
  e.picture = draw.picture;
  e.source = draw.source;
  std::memcpy(e.corners, corners, sizeof corners);
  e.maskMin = draw.maskMin;
  e.filtered = draw.filtered;
  e.width = whole.width, e.height = whole.height;
  e.sampled = false;
  e.texels.clear();
  return nullptr;
}

void FillFrame(FrameBuffer& frame, uint32_t rgb, const PixelRect& limit) {
  const PixelRect area = limit.Intersect(frame.Bounds());
  for (int y = area.y; y < area.Bottom(); ++y) {
    uint32_t* row = frame.pixels.data() + size_t(y) * size_t(frame.width);
    std::fill(row + area.x, row + area.Right(), rgb);
  }
}

// Most of a frame's time is spent in here, pixel by pixel. On x86-64 a copy
// is also built for the processors of the last decade (AVX2), which work the
// four channels of a pixel in one instruction where older ones need several;
// the loader picks the copy that suits the processor. Both give the same
// pixels: the build keeps multiply-adds unfused in this file.
// GCC only: clang 14 leaves the clones' dispatcher unresolved when linking
// from a static library.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VELMORA_PIXEL_LOOP __attribute__((flatten, target_clones("arch=x86-64-v3", "default")))
#else
#define VELMORA_PIXEL_LOOP __attribute__((flatten))
#endif

namespace {

// Corners are placed to 1/256 of a pixel, as a GPU's rasteriser places them.
// Then a draw moved by whole pixels maps every pixel exactly as before,
// whatever float rounding its placement went through, and draws alike can
// share their sampling.
constexpr double kCornerSteps = 256;

void snapCorners(PictureDraw& draw) {
  for (auto& corner : draw.corners)
    for (float& c : corner) c = float(std::floor(double(c) * kCornerSteps + 0.5) / kCornerSteps);
}

}  // namespace

VELMORA_PIXEL_LOOP
void DrawPicture(FrameBuffer& frame, const PictureDraw& placed, const PixelRect& limit, ResampledPictures* resampled) {
  PictureDraw draw = placed;
  snapCorners(draw);
  const Pixmap* pic = draw.picture;
  if (!pic || pic->width <= 0 || pic->height <= 0 || pic->format != kRgba8888) return;
  const PixelRect all{0, 0, pic->width, pic->height};
  if (!draw.source.Empty() && !(draw.source.Intersect(all) == draw.source)) return;  // a part beyond the picture
  const bool blendsByAlpha = draw.blend == PictureBlend::Alpha || draw.blend == PictureBlend::Light;
  if (blendsByAlpha && draw.alpha == 0) return;  // fully faded out: changes nothing
  const PixelRect whole = cornerBounds(draw), box = whole.Intersect(draw.clip);
  const PixelRect area = box.Intersect(limit).Intersect(frame.Bounds());
  if (area.Empty()) return;
  Mapping m;
  if (!mapPicture(draw, texelsOf(draw), m)) return;
  m.box = box;
  if (resampled && blendsByAlpha && mostlyShown(box, whole) && !isAligned(m)) {
    if (ResampledPictures::Entry* kept = resampled->Find(draw, whole)) {
      if (!kept->sampled) keepSampled(*kept, draw, m, whole);
      if (draw.blend == PictureBlend::Alpha) {
        drawKept<Write::Alpha>(frame, *kept, whole, area, Tint(draw));
      } else {
        drawKept<Write::Light>(frame, *kept, whole, area, Tint(draw));
      }
      return;
    }
  }
  switch (draw.blend) {
    case PictureBlend::Alpha:
      drawWith<Write::Alpha>(frame, draw, m, area);
      break;
    case PictureBlend::Light:
      drawWith<Write::Light>(frame, draw, m, area);
      break;
    case PictureBlend::Shade:
      drawWith<Write::Shade>(frame, draw, m, area);
      break;
    case PictureBlend::Solid:
      drawWith<Write::Solid>(frame, draw, m, area);
      break;
  }
}
