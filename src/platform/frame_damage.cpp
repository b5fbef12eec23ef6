/*
 * Finds the screen rectangles a new frame changes. Calls that are equal at the start and end of
 * both draw lists are trimmed, and the bounds of the calls left between them are collected.
 * MergeAreas then joins touching rectangles and, past kMostChangedAreas, folds them into one box.
 */
#include "platform/frame_damage.h"

namespace {

// Uses <= on every side, so rectangles that merely meet at an edge or corner count as touching and
// get joined, not only overlapping ones.
bool touch(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

}  // namespace

std::vector<PixelRect> ChangedAreas(const DrawListView& before, const DrawListView& now,
                                    const std::function<bool(size_t, size_t)>& same) {
  const size_t n = before.count, m = now.count;
  size_t prefix = 0;
  while (prefix < n && prefix < m && same(prefix, prefix)) ++prefix;
  size_t suffix = 0;
  while (suffix < n - prefix && suffix < m - prefix && same(n - 1 - suffix, m - 1 - suffix)) ++suffix;
  const size_t oldMiddle = n - prefix - suffix, newMiddle = m - prefix - suffix;
  std::vector<PixelRect> areas;
  if (oldMiddle == newMiddle) {
    // As many calls as before (a gem moved, a number changed): call by call.
    for (size_t i = prefix; i < prefix + oldMiddle; ++i)
      if (!same(i, i)) {
        areas.push_back(before.bounds(i));
        areas.push_back(now.bounds(i));
      }
  } else {
    // Counts differ, so calls cannot be paired and every middle call damages its whole box; 5
    // calls before and 6 now, with prefix 2 and suffix 3, damage only new call 2.
    for (size_t i = prefix; i < prefix + oldMiddle; ++i) areas.push_back(before.bounds(i));
    for (size_t i = prefix; i < prefix + newMiddle; ++i) areas.push_back(now.bounds(i));
  }
  return MergeAreas(std::move(areas));
}

std::vector<PixelRect> MergeAreas(std::vector<PixelRect> areas) {
  std::vector<PixelRect> merged;
  for (const PixelRect& area : areas) {
    if (area.Empty()) continue;
    PixelRect grown = area;
    // Joining two may make the result touch one kept earlier: look again.
    for (bool joined = true; joined;) {
      joined = false;
      for (size_t k = 0; k < merged.size(); ++k)
        if (touch(merged[k], grown)) {
          grown = grown.Union(merged[k]);
          merged.erase(merged.begin() + std::ptrdiff_t(k));
          joined = true;
          break;
        }
    }
    merged.push_back(grown);
  }
  if (merged.size() > kMostChangedAreas) {
    PixelRect all;
    for (const PixelRect& r : merged) all = all.Union(r);
    merged = {all};
  }
  return merged;
}
