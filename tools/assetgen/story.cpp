// The story pages, the branding pages and the window icon.
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "canvas.h"
#include "generators.h"
#include "story_branding.h"
#include "story_icon.h"
#include "story_paint.h"
#include "story_scenes.h"
#include "story_text.h"

namespace assetgen {

namespace {

void MakePage(const GenContext& ctx, const story::StoryPage& page) {
  using namespace story;
  uint64_t seed = ctx.seed * 7919 + uint64_t(page.number) * 104729;
  Canvas canvas(1024, 768);
  PaintScene(canvas, page.number, seed);
  PageLook look = LookOf(page.number);
  // The card ends above the bottom border (from y 678 on) and its buttons.
  const double cardW = 440;
  Box room{look.cardLeft ? 34.0 : 1024 - 34 - cardW, 28, cardW, 640};
  DrawStoryCard(canvas.cr(), canvas.width(), canvas.height(), room, page, kPageCount, look.accent, seed + 1);
  Grain(canvas, seed + 2, 0.035);
  SaveJPEG(canvas.ToRGB(), "data/story/story" + std::to_string(page.number) + ".jpg", 92);
}

}  // namespace

void GenerateStory(const GenContext& ctx) {
  using namespace story;
  std::vector<StoryPage> pages = LoadStory(ctx.contentDir, kPageCount);
  // Open the typefaces before the pages are painted side by side: the face
  // cache is filled once, then only read.
  for (auto face : {faces::Serif, faces::SerifItalic, faces::SerifBold, faces::SerifBoldItalic, faces::Display})
    face();
  // Each page has its own seed, so painting them in parallel changes nothing.
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < pages.size(); i = next++) MakePage(ctx, pages[i]);
  };
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
  MakeBranding(ctx);
  MakeIcons(ctx);
}

}  // namespace assetgen
