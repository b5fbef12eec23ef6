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

// x / 255 rounded to the nearest, for x up to 255 * 255.
inline uint32_t div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

struct Texel {
  uint32_t r, g, b, a;
};

// Where frame pixel centres fall in the picture, in texels: u across, v down.
struct Mapping {
  double originX = 0, originY = 0;  // the picture's top-left corner in the frame
  double dudx = 0, dudy = 0, dvdx = 0, dvdy = 0;
  // Which of the two edges of each axis owns the pixel centres lying exactly
  // on it. OpenGL counts rows upwards and owns the left and the top edge in
  // its terms: on screen, the left and the bottom edge.
  bool uLowEdgeInside = true, vLowEdgeInside = true;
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
  return {p[0], p[1], p[2], a};
}

// A pixel centre exactly between two texels takes the lower one, as OpenGL's
// sampler does.
Texel nearest(const Pixmap& pic, double u, double v, int maskMin) {
  const int x = std::clamp(int(std::ceil(u)) - 1, 0, pic.width - 1);
  const int y = std::clamp(int(std::ceil(v)) - 1, 0, pic.height - 1);
  return texelAt(pic, x, y, maskMin);
}

// Bilinear between the four texels around the point, edges clamped, with
// weights in 256ths as a GPU's filter has them.
Texel bilinear(const Pixmap& pic, double u, double v, int maskMin) {
  constexpr int kOne = 256;
  const double s = u - 0.5, t = v - 0.5;
  const double fs = std::floor(s), ft = std::floor(t);
  int x0 = int(fs), y0 = int(ft);
  int wx = int(std::lround((s - fs) * kOne)), wy = int(std::lround((t - ft) * kOne));
  if (wx == kOne) x0 += 1, wx = 0;
  if (wy == kOne) y0 += 1, wy = 0;
  const int xa = std::clamp(x0, 0, pic.width - 1), xb = std::clamp(x0 + 1, 0, pic.width - 1);
  const int ya = std::clamp(y0, 0, pic.height - 1), yb = std::clamp(y0 + 1, 0, pic.height - 1);
  if (wx == 0 && wy == 0) return texelAt(pic, xa, ya, maskMin);
  const Texel t00 = texelAt(pic, xa, ya, maskMin), t10 = texelAt(pic, xb, ya, maskMin);
  const Texel t01 = texelAt(pic, xa, yb, maskMin), t11 = texelAt(pic, xb, yb, maskMin);
  const uint32_t w00 = uint32_t((kOne - wx) * (kOne - wy)), w10 = uint32_t(wx * (kOne - wy));
  const uint32_t w01 = uint32_t((kOne - wx) * wy), w11 = uint32_t(wx * wy);
  auto mix = [&](uint32_t Texel::*channel) {
    return (t00.*channel * w00 + t10.*channel * w10 + t01.*channel * w01 + t11.*channel * w11 + kOne * kOne / 2) >> 16;
  };
  return {mix(&Texel::r), mix(&Texel::g), mix(&Texel::b), mix(&Texel::a)};
}

// The draw's tint on a texel.
struct Tint {
  uint32_t r, g, b, a;
  bool none;  // white at full alpha: the texel as it is

  explicit Tint(const PictureDraw& d)
      : r(d.red),
        g(d.green),
        b(d.blue),
        a(d.alpha),
        none(d.red == 255 && d.green == 255 && d.blue == 255 && d.alpha == 255) {}

  Texel apply(Texel t) const {
    if (none) return t;
    return {div255(t.r * r), div255(t.g * g), div255(t.b * b), div255(t.a * a)};
  }
};

template <PictureBlend kBlend>
inline void blendInto(uint32_t& dst, const Texel& s) {
  const uint32_t dr = dst >> 16 & 0xff, dg = dst >> 8 & 0xff, db = dst & 0xff;
  if constexpr (kBlend == PictureBlend::Solid) {
    dst = PackRgb(int(s.r), int(s.g), int(s.b));
  } else if constexpr (kBlend == PictureBlend::Shade) {
    dst = PackRgb(int(div255(dr * s.r)), int(div255(dg * s.g)), int(div255(db * s.b)));
  } else if constexpr (kBlend == PictureBlend::Light) {
    if (s.a == 0) return;
    dst = PackRgb(int(std::min(255u, dr + div255(s.r * s.a))), int(std::min(255u, dg + div255(s.g * s.a))),
                  int(std::min(255u, db + div255(s.b * s.a))));
  } else {
    if (s.a == 0) return;
    if (s.a == 255) {
      dst = PackRgb(int(s.r), int(s.g), int(s.b));
      return;
    }
    const uint32_t keep = 255 - s.a;
    dst = PackRgb(int(div255(s.r * s.a + dr * keep)), int(div255(s.g * s.a + dg * keep)),
                  int(div255(s.b * s.a + db * keep)));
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
    for (int x = area.x; x < area.Right(); ++x)
      blendInto<kBlend>(dst[x], tint.apply(texelAt(pic, x - dx, ty, draw.maskMin)));
  }
}

// Any placement: each pixel centre is mapped back into the picture.
template <PictureBlend kBlend>
void drawMapped(FrameBuffer& frame, const PictureDraw& draw, const Mapping& m, const PixelRect& area) {
  const Pixmap& pic = *draw.picture;
  const double w = pic.width, h = pic.height;
  const Tint tint(draw);
  for (int y = area.y; y < area.Bottom(); ++y) {
    uint32_t* dst = frame.pixels.data() + size_t(y) * size_t(frame.width);
    const double ry = y + 0.5 - m.originY;
    for (int x = area.x; x < area.Right(); ++x) {
      const double rx = x + 0.5 - m.originX;
      const double u = m.dudx * rx + m.dudy * ry, v = m.dvdx * rx + m.dvdy * ry;
      if (!inside(u, w, m.uLowEdgeInside) || !inside(v, h, m.vLowEdgeInside)) continue;
      const Texel t = draw.filtered ? bilinear(pic, u, v, draw.maskMin) : nearest(pic, u, v, draw.maskMin);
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
    drawMapped<kBlend>(frame, draw, m, area);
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

void DrawPicture(FrameBuffer& frame, const PictureDraw& draw, const PixelRect& limit) {
  const Pixmap* pic = draw.picture;
  if (!pic || pic->width <= 0 || pic->height <= 0 || pic->format != kRgba8888) return;
  const PixelRect area = PictureBounds(draw).Intersect(limit).Intersect(frame.Bounds());
  if (area.Empty()) return;
  Mapping m;
  if (!mapPicture(draw, m)) return;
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
