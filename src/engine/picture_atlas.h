// Small pictures packed side by side into a few shared pictures (pages): the
// glyphs of a font, the sparks and glows of the effects. Pictures drawn one
// after another from one page are drawn from one picture: on OpenGL one
// texture, and their draws go to the screen together.
#pragma once

#include <vector>

#include "platform/draw.h"

class PictureAtlas {
 public:
  // Pages are square pictures of this many pixels a side.
  static constexpr int kPageSize = 512;

  explicit PictureAtlas(int flags) : flags_(flags) {}

  // The picture copied into a page, as a part of it with the
  // picture's handle. None when the picture is larger than a page or has no
  // pixels: the caller keeps the picture as it is.
  ImagePtr Place(const ImagePtr& picture);

  size_t Pages() const { return pages_.size(); }

 private:
  int flags_;  // the image flags every page is made with
  std::vector<ImagePtr> pages_;
  // The shelf being filled on the last page: pictures go left to right along
  // it, and a new shelf starts below the tallest of them.
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};
