// The state of the board being played: the cells and the items that lie in
// them with their parallel arrays, the removal list and the swap. The match-3
// scene owns one; the rules, the power-ups, the effects, the bot and the tests
// read and change it by reference.
//
// The board is two pools of numbered slots, not a grid: cells (the fixed
// places, slots 1 to 260) and items (the things that lie in cells, fall, match
// and vanish; slots 1 to 150 are filled, loops run to lastItemSlot). Slot 0 is
// never used, creation takes the lowest free slot, and loops run in ascending
// slot order, which decides every tie.
#pragma once

#include "level/grid.h"

// Room for the cell codes of a level file: slots 1 to 501, more than a file holds.
constexpr int kFileCellCodeSlots = 501;

struct Board {
  // Column statistics, by grid column 1 to kColumnSlots.
  int columnCellCount[kColumnSlots + 1] = {};
  float columnX[kColumnSlots + 1] = {};
  float columnTopY[kColumnSlots + 1] = {};
  // Cells.
  float cellX[261] = {}, cellY[261] = {};
  int cellInUse[261] = {};        // 1 = in use
  int cellMoss[261] = {};         // 1 = covered with moss
  int cellStone[261] = {};        // 1 = holds a stone
  int cellDoor[261] = {};         // 1 = holds a door
  int cellBorderPiece[261] = {};  // border piece 0 to 24
  // Items.
  float itemX[261] = {}, itemY[261] = {};
  int itemKind[261] = {};           // kind; 0 = free slot
  int itemCell[261] = {};           // cell the item rests in this frame, 0 = none
  int itemBeetleColour[261] = {};   // -1 for every created item; only -1 and 0 are drawn
  int itemInRemovalList[261] = {};  // 1 = in the removal list being processed
  // Per-cell state.
  int cellGlow[261] = {};         // frames of light overlay left
  int cellRemovalMark[261] = {};  // removal mark, 1 to 5 while it fades in
  int cellHintArrow[261] = {};    // hint arrow: 1 right, 2 left, 3 down, 4 up
  int cellItem[261] = {};         // item resting in the cell this frame, 0 = none
  // Per-item state.
  int itemHintWobble[261] = {};   // hint wobble counter
  int itemFalling[261] = {};      // 1 = falling or not yet found at rest
  int itemAge[261] = {};          // age, up to 20 (fade-in)
  int itemLandingBump[261] = {};  // -1 falling, 6..0 landing bump
  int itemShake[261] = {};        // shaking frames left after a blast
  int itemRefillCount[261] = {};  // stone/door: items to drop in when destroyed
  int itemExploded[261] = {};     // 1 = this bomb has exploded
  int lastItemSlot = 0;           // bound of every item loop; 259 from the first frame on
  // The removal list.
  int removalCount = 0;
  int removalList[261] = {};
  int removalReady = 0;  // 1 = a removal list is ready in this frame
  int firstRemoval = 0, removalKind = 0, lastRemoval = 0;
  int mossCount = 0;             // moss cells, recounted every frame
  int atRest = 0;                // board at rest (always 1 after the first slide)
  int waveRadius = 0;            // radius of the replacement wave, 0 = none
  int mushroomBlastRunning = 0;  // always 0 in this game
  int cleanPasses = 0;           // passes of the last clean-first-board run
  int doorOpened = 0;            // 1 when the last BreakObstacle opened a door
  int fileCellCodes[kFileCellCodeSlots + 1] = {};  // cell codes of the level file (stored value + 1)
  // Move search and hints.
  int hintItem = 0, hintPartner = 0;
  int idleFrames = 0;       // idle frames
  int rescueBombGiven = 0;  // 1 = the rescue bomb has been given
  // Swap state.
  int pickedItem = 0, swapPartner = 0;
  int swapProgress = 0, swapPhase = 0;
  float pickedOffsetX = 0.0f, pickedOffsetY = 0.0f, partnerOffsetX = 0.0f, partnerOffsetY = 0.0f;
  int pickedZoom = 0, partnerZoom = 0;
};
