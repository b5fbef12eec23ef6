#include "platform/compositor.h"

#include <algorithm>
#include <cmath>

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

inline Texel unpackRgb(uint32_t rgb) {
  return Texel{rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff, 0};
}
inline uint32_t packRgb(Texel t) {
  return t[kRed] << 16 | t[kGreen] << 8 | t[kBlue];
}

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

// False when the parallelogram has no area (a scale of 0).
bool mapPicture(const PictureDraw& draw, Mapping& m) {
  const double w = draw.picture->width, h = draw.picture->height;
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

// The texel's colour, with a masked picture's alpha made all or nothing.
inline Texel texelAt(const Pixmap& pic, int x, int y, int maskMin) {
  const uint8_t* p = pic.pixels.data() + size_t(y) * size_t(pic.pitch) + size_t(x) * 4;
  uint32_t a = p[3];
  if (maskMin > 0) a = a >= uint32_t(maskMin) ? 255 : 0;
  return Texel{p[0], p[1], p[2], a};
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
inline Texel nearest(const Pixmap& pic, int64_t u, int64_t v, int maskMin) {
  const int x = int(std::clamp<int64_t>(((u + kFixedOne - 1) >> kFractionBits) - 1, 0, pic.width - 1));
  const int y = int(std::clamp<int64_t>(((v + kFixedOne - 1) >> kFractionBits) - 1, 0, pic.height - 1));
  return texelAt(pic, x, y, maskMin);
}

// The texel below a sample point and the weight of the next one in 256ths,
// rounded to the nearest as a GPU's filter has them.
inline void filterTap(int64_t t, int size, int& low, int& high, int& weight) {
  constexpr int kWeightShift = kFractionBits - 8;
  const int64_t s = t - kFixedOne / 2;
  int64_t first = s >> kFractionBits;
  weight = int(((s & (kFixedOne - 1)) + (int64_t(1) << (kWeightShift - 1))) >> kWeightShift);
  if (weight == 256) first += 1, weight = 0;
  low = int(std::clamp<int64_t>(first, 0, size - 1));
  high = int(std::clamp<int64_t>(first + 1, 0, size - 1));
}

// Bilinear between the four texels around the point, edges clamped.
// `skipClear`: four clear texels give a clear result without the mixing.
template <bool kSkipClear>
inline Texel bilinear(const Pixmap& pic, int64_t u, int64_t v, int maskMin) {
  constexpr uint32_t kOne = 256;
  int xa, xb, wx, ya, yb, wy;
  filterTap(u, pic.width, xa, xb, wx);
  filterTap(v, pic.height, ya, yb, wy);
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

// Whether a clear texel leaves the frame as it is, whatever the tint: then
// its pixel need not be worked at all.
constexpr bool clearChangesNothing(PictureBlend blend) {
  return blend == PictureBlend::Alpha || blend == PictureBlend::Light;
}

template <PictureBlend kBlend>
inline void blendInto(uint32_t& dst, Texel s) {
  if constexpr (kBlend == PictureBlend::Solid) {
    dst = packRgb(s);
  } else if constexpr (kBlend == PictureBlend::Shade) {
    dst = packRgb(div255(unpackRgb(dst) * s));
  } else if constexpr (kBlend == PictureBlend::Light) {
    const uint32_t a = s[kAlpha];
    if (a == 0) return;
    const Texel sum = unpackRgb(dst) + div255(s * a);
    const Texel over = Texel(sum > 255u);  // all ones in a lane past white
    dst = packRgb((sum & ~over) | (over & 255u));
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
template <PictureBlend kBlend>
void drawAligned(FrameBuffer& frame, const PictureDraw& draw, int dx, int dy, const PixelRect& area) {
  const Pixmap& pic = *draw.picture;
  const Tint tint(draw);
  for (int y = area.y; y < area.Bottom(); ++y) {
    uint32_t* dst = frame.pixels.data() + size_t(y) * size_t(frame.width);
    const int ty = y - dy;
    for (int x = area.x; x < area.Right(); ++x) {
      const Texel t = texelAt(pic, x - dx, ty, draw.maskMin);
      if (clearChangesNothing(kBlend) && t[kAlpha] == 0) continue;
      blendInto<kBlend>(dst[x], tint.apply(t));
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

// Any placement: each pixel centre is mapped back into the picture. Along a
// row the texel position steps by a constant, so only the row's ends are
// solved exactly and the pixels between are stepped in fixed point, from the
// row's first pixel inside the picture: the same pixel gets the same texel
// whatever part of the frame is being drawn.
template <PictureBlend kBlend, bool kFiltered>
void drawMapped(FrameBuffer& frame, const PictureDraw& draw, const Mapping& m, const PixelRect& area) {
  const Pixmap& pic = *draw.picture;
  const double w = pic.width, h = pic.height;
  const Tint tint(draw);
  const PixelRect& box = m.box;
  const int64_t stepU = toFixed(m.dudx), stepV = toFixed(m.dvdx);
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
    int64_t u = toFixed(m.dudx * rx + rowU) + int64_t(from - start) * stepU;
    int64_t v = toFixed(m.dvdx * rx + rowV) + int64_t(from - start) * stepV;
    uint32_t* dst = frame.pixels.data() + size_t(y) * size_t(frame.width);
    for (int x = from; x < to; ++x, u += stepU, v += stepV) {
      const Texel t =
          kFiltered ? bilinear<clearChangesNothing(kBlend)>(pic, u, v, draw.maskMin) : nearest(pic, u, v, draw.maskMin);
      if (clearChangesNothing(kBlend) && t[kAlpha] == 0) continue;
      blendInto<kBlend>(dst[x], tint.apply(t));
    }
  }
}

template <PictureBlend kBlend>
void drawWith(FrameBuffer& frame, const PictureDraw& draw, const Mapping& m, const PixelRect& area) {
  const bool unturned = m.dudx == 1 && m.dvdy == 1 && m.dudy == 0 && m.dvdx == 0;
  if (unturned && m.originX == std::floor(m.originX) && m.originY == std::floor(m.originY)) {
    drawAligned<kBlend>(frame, draw, int(m.originX), int(m.originY), area);
  } else {
    if (draw.filtered) {
      drawMapped<kBlend, true>(frame, draw, m, area);
    } else {
      drawMapped<kBlend, false>(frame, draw, m, area);
    }
  }
}

}  // namespace

PixelRect PictureBounds(const PictureDraw& draw) {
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
  const PixelRect box{x0, y0, int(std::ceil(right)) - x0, int(std::ceil(bottom)) - y0};
  return box.Intersect(draw.clip);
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

VELMORA_PIXEL_LOOP
void DrawPicture(FrameBuffer& frame, const PictureDraw& draw, const PixelRect& limit) {
  const Pixmap* pic = draw.picture;
  if (!pic || pic->width <= 0 || pic->height <= 0 || pic->format != kRgba8888) return;
  const PixelRect box = PictureBounds(draw);
  const PixelRect area = box.Intersect(limit).Intersect(frame.Bounds());
  if (area.Empty()) return;
  Mapping m;
  if (!mapPicture(draw, m)) return;
  m.box = box;
  switch (draw.blend) {
    case PictureBlend::Alpha:
      drawWith<PictureBlend::Alpha>(frame, draw, m, area);
      break;
    case PictureBlend::Light:
      drawWith<PictureBlend::Light>(frame, draw, m, area);
      break;
    case PictureBlend::Shade:
      drawWith<PictureBlend::Shade>(frame, draw, m, area);
      break;
    case PictureBlend::Solid:
      drawWith<PictureBlend::Solid>(frame, draw, m, area);
      break;
  }
}
