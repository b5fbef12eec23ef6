// The painted scenes: one per chapter, the loading screen and the main menu.
#pragma once

#include <cstdint>

#include "scenery_paint.h"

namespace assetgen::scenery {

// The eight chapters in campaign order: meadow village, deep forest, lake at
// dusk, misty mountains, crystal ruins, moonlit woods, snowy approach, the
// castle hall. Returns the finished painting before the board is calmed.
Picture PaintChapter(int chapter, uint64_t seed);
Picture PaintLoading(uint64_t seed);
Picture PaintMenu(uint64_t seed);

// Turns a cairo rendering into a painting: oil-paint filter and brush
// strokes, heavier at the edges than in the board area.
Picture Painterly(cairo_surface_t* s, uint64_t seed, float strokes = 1.0f);
// The last touches shared by all full-screen pictures.
void FinishScreen(Picture& p, uint64_t seed, float boardDim, float vignette);

// The pieces of the individual scenes (scenery_outdoor.cpp, scenery_indoor.cpp).
void PaintMeadow(cairo_t* cr, uint64_t seed);
void PaintForest(cairo_t* cr, uint64_t seed);
void PaintLake(cairo_t* cr, uint64_t seed);
void PaintMountains(cairo_t* cr, uint64_t seed);
void PaintCaves(cairo_t* cr, uint64_t seed);
void PaintNightWoods(cairo_t* cr, uint64_t seed);
void PaintSnow(cairo_t* cr, uint64_t seed);
void PaintHall(cairo_t* cr, uint64_t seed);
void PaintLoadingScene(cairo_t* cr, uint64_t seed);
// A line of text in the title face, centred on (cx, cy), with an outline.
void LabelText(cairo_t* cr, const char* text, double cx, double cy, double size, const Col& fill, const Col& outline);
// The game's name in gold, centred on (cx, cy); drawn after the paint filter.
void TitleLogo(cairo_t* cr, double cx, double cy, double size);
void PaintMenuScene(cairo_t* cr, uint64_t seed);

}  // namespace assetgen::scenery
