// The chapter-end emblems shown over the faded board.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "scenery_paint.h"

namespace assetgen::scenery {

// Centred on the screen at (512, 384), they stay clear of the top bar.
constexpr int kVictoryW = 600, kVictoryH = 560;

// Paints chapter `chapter`'s emblem round `painting`, that chapter's picture.
void PaintVictory(cairo_t* cr, int chapter, const Picture& painting, uint64_t seed);

}  // namespace assetgen::scenery
