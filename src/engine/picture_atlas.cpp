#include "engine/picture_atlas.h"

#include <algorithm>
#include <cstring>

namespace {

// Clear pixels kept around every picture: a filtered draw that reads past a
// picture's edge on OpenGL finds nothing of its neighbours there.
constexpr int kGap = 1;

}  // namespace

ImagePtr PictureAtlas::Place(const ImagePtr& picture) {
  if (!picture || picture->atlas || picture->pixmaps.empty() || !picture->pixmaps[0]) return nullptr;
  const Pixmap& pixels = *picture->pixmaps[0];
  const int w = pixels.width, h = pixels.height;
  if (w <= 0 || h <= 0 || pixels.format != kRgba8888 || w + 2 * kGap > kPageSize || h + 2 * kGap > kPageSize)
    return nullptr;
  if (!pages_.empty() && shelfX_ + w + 2 * kGap > kPageSize) {  // the shelf is full: the next one
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  if (pages_.empty() || shelfY_ + h + 2 * kGap > kPageSize) {  // the page is full: a new one
    ImagePtr page = CreateImage(kPageSize, kPageSize, 1, flags_);
    if (!page) return nullptr;
    pages_.push_back(std::move(page));
    shelfX_ = shelfY_ = shelfHeight_ = 0;
  }
  const ImagePtr& page = pages_.back();
  const int x = shelfX_ + kGap, y = shelfY_ + kGap;
  Pixmap* to = LockImage(page);
  if (!to) return nullptr;
  for (int row = 0; row < h; ++row) std::memcpy(to->Pixel(x, y + row), pixels.Pixel(0, row), size_t(w) * 4);
  UnlockImage(page);
  shelfX_ = x + w;
  shelfHeight_ = std::max(shelfHeight_, h + 2 * kGap);
  ImagePtr part = CreateImageRegion(page, x, y, w, h);
  if (part) SetImageHandle(part, picture->handleX, picture->handleY);
  return part;
}
