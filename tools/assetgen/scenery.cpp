// The scenery: chapter backgrounds, loading and menu pictures, the campaign
// map and the chapter-end emblems. The pictures are independent of each
// other, so they are painted side by side on the machine's cores; every one
// draws its randomness from its own seed, so the result never depends on
// the order.
#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "canvas.h"
#include "generators.h"
#include "scenery_roadmap.h"
#include "scenery_scenes.h"
#include "scenery_victory.h"

namespace assetgen {

namespace {

using namespace scenery;

void Chapter(const GenContext& ctx, int chapter) {
  Picture p = PaintChapter(chapter, ctx.seed * 17 + uint64_t(chapter));
  {
    Canvas c(kVictoryW, kVictoryH);
    PaintVictory(c.cr(), chapter, p, ctx.seed);
    SavePNG(c, "data/victory/vic" + std::to_string(chapter) + ".png");
  }
  FinishScreen(p, ctx.seed + uint64_t(chapter), 1.0f, 0.35f);
  SaveJPEG(ToRGBPixmap(p), "data/bg/bg" + std::to_string(chapter) + ".jpg");
}

void Front(const GenContext& ctx, bool menu) {
  Picture p = menu ? PaintMenu(ctx.seed * 17 + 21) : PaintLoading(ctx.seed * 17 + 20);
  FinishScreen(p, ctx.seed + (menu ? 21 : 20), 0, 0.3f);
  SaveJPEG(ToRGBPixmap(p), menu ? "data/bg/menubg.jpg" : "data/bg/loadbg.jpg");
}

void Roadmap(const GenContext& ctx) {
  Canvas c(kW, kH);
  PaintRoadmap(c.cr(), ctx.seed);
  Picture p = FromSurface(c.surface());
  Vignette(p, 0.3f);
  SavePNG(ToRGBPixmap(p), "data/roadmap/roadmap.png");
}

}  // namespace

void GenerateScenery(const GenContext& ctx) {
  std::vector<std::function<void()>> jobs;
  // The map first: it takes longest.
  jobs.push_back([&] { Roadmap(ctx); });
  for (int chapter = 1; chapter <= 8; ++chapter) jobs.push_back([&, chapter] { Chapter(ctx, chapter); });
  jobs.push_back([&] { Front(ctx, false); });
  jobs.push_back([&] { Front(ctx, true); });
  std::atomic<size_t> next{0};
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
  };
  const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < cores; ++t) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
}

}  // namespace assetgen
