/*
 * Builds the full-screen pictures in two stages: a scene routine draws shapes onto a fresh cairo
 * canvas, then Painterly turns that surface into a filtered, brush-stroked Picture. The loading
 * and menu pictures then pass through WithTitle, which draws the logo over the finished painting
 * so the filter never touches it. FinishScreen adds board calming, vignette and grain last.
 */
#include "scenery_scenes.h"

#include <cmath>

#include "canvas.h"

namespace assetgen::scenery {

Picture Painterly(cairo_surface_t* s, uint64_t seed, float strokes) {
  Picture p = FromSurface(s);
  Kuwahara(p, 3);
  // Strokes everywhere, fewer where the board will soften the picture anyway.
  BrushDabs(p, seed * 7 + 1, int(26000 * strokes), 11, 3.6f,
            [](float x, float y) { return 1.0f - 0.6f * BoardMask(x, y); });
  BrushDabs(p, seed * 7 + 2, int(16000 * strokes), 6, 2.2f,
            [](float x, float y) { return 0.9f - 0.7f * BoardMask(x, y); });
  return p;
}

void FinishScreen(Picture& p, uint64_t seed, float boardDim, float vignette) {
  if (boardDim > 0) CalmBoard(p, boardDim);
  Vignette(p, vignette);
  CanvasGrain(p, uint32_t(seed * 13 + 5), 0.05f);
}

Picture PaintChapter(int chapter, uint64_t seed) {
  Canvas c(kW, kH);
  cairo_t* cr = c.cr();
  using Painter = void (*)(cairo_t*, uint64_t);
  static const Painter kPainters[8] = {PaintMeadow, PaintForest, PaintLake, PaintMountains,
                                       PaintCaves, PaintNightWoods, PaintSnow, PaintHall};
  // The mask keeps the index in 0..7: chapter 1 picks the meadow, chapter 9 wraps back to it and
  // chapter 0 gives the hall.
  kPainters[(chapter - 1) & 7](cr, seed);
  return Painterly(c.surface(), seed);
}

namespace {
Picture WithTitle(const Picture& p, double cy, double size) {
  Canvas c(kW, kH);
  ToSurface(p, c.surface());
  TitleLogo(c.cr(), 512, cy, size);
  return FromSurface(c.surface());
}
}  // namespace

Picture PaintLoading(uint64_t seed) {
  Canvas c(kW, kH);
  PaintLoadingScene(c.cr(), seed);
  return WithTitle(Painterly(c.surface(), seed), 140, 120);
}

Picture PaintMenu(uint64_t seed) {
  Canvas c(kW, kH);
  PaintMenuScene(c.cr(), seed);
  return WithTitle(Painterly(c.surface(), seed), 172, 104);
}

}  // namespace assetgen::scenery
