// Which parts of the screen a new frame changes, from the draw calls of the
// frame before and of the new one. Only those parts are drawn and shown again.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/compositor.h"

// Beyond this many separate parts, one rectangle around them all is cheaper.
constexpr size_t kMostChangedAreas = 16;

struct DrawListView {
  size_t count = 0;
  std::function<PixelRect(size_t)> bounds;  // the pixels call i may change
};

// The areas where the two lists may draw differently. Calls equal in both
// lists, in the same order before and after the changed run, change nothing
// themselves; a changed call damages what it covered before and what it
// covers now. `same(i, j)` compares call i of the old list with call j of
// the new.
std::vector<PixelRect> ChangedAreas(const DrawListView& before, const DrawListView& now,
                                    const std::function<bool(size_t, size_t)>& same);

// Overlapping or touching rectangles joined, empty ones dropped; more than
// kMostChangedAreas become their bounding box.
std::vector<PixelRect> MergeAreas(std::vector<PixelRect> areas);
