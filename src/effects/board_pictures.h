// The board's pictures, loaded once by the loading screen and kept for the
// whole run: bars, cells, moss, marks, the column strips and border pieces of
// the level picture, the item pictures and the hint arrows. The level's scene
// draws the board with them, and so do the effects, the power-ups and the
// help pages.
#pragma once

#include "engine/picture.h"

struct Board;

struct BoardPictures {
  Picture imgLevelBottomBar, imgBombGlow, imgCellLight, imgMoss, imgCellMask, imgRemovalMark, imgLevelTopBar,
      imgMenuButton, imgMenuButtonHover, imgStartSign;
  Picture imgColumnStrips[15];
  Picture imgBorderPieces[31];
  Picture imgItems[30];
  Picture imgHintArrows[7];
  Picture imgKeyboardCursor;
  Picture imgMedalSmall[4];  // the time medals beside the clock, by medal (1 gold to 3 bronze)
};

extern BoardPictures g_boardPictures;

// Loads them all; the gems and the cell marks go onto one atlas page.
void g_loadBoardPictures();
// Lets them go, as at program start.
void g_unloadBoardPictures();

// The entry of the item pictures for an item kind in the current player's
// level: gems 1, 2, 3 and 5 change their look from level to level within a
// chapter; the mushroom and the door have pictures of their own.
int g_itemImageIndex(int kind);
// The same for a given level (the roadmap's preview draws other levels).
int g_itemImageIndexForLevel(int kind, int level);
// The picture of an item kind in the current level; none for a kind
// without a picture entry.
Picture* g_itemPicture(int kind);

// Whether the pointer touches item i of the board: the cell mask on the item
// and the pointer's probe overlap in a pixel.
bool g_pointerOverItem(const Board& board, int i);
