// The makers of the board's pictures, one per file, called by GenerateBoard.
#pragma once

#include "canvas.h"

namespace assetgen {

void MakeBoardTiles(Random& rnd);   // cells, strips, frame, moss, marks, arrows
void MakeItems(Random& rnd);        // data/match3/item1-1 .. item1-15
void MakeBoardBars(Random& rnd);    // top bar, bottom bar, menu button
void MakeEffects(Random& rnd);      // data/effects
void MakePowerUps(Random& rnd);     // data/powerups

}  // namespace assetgen
