// The seventeen story illustrations, each painted across the whole page.
#pragma once

#include "canvas.h"

namespace assetgen::story {

constexpr int kPageCount = 17;

struct PageLook {
  bool cardLeft;  // the text card's side; the scene keeps its subject on the other side
  Rgba accent;    // colour of the initial and the ornaments
};

PageLook LookOf(int page);
// Paints the picture of page 1..17 without the card.
void PaintScene(Canvas& canvas, int page, uint64_t seed);

}  // namespace assetgen::story
