// The board model: creating cells and items in the lowest free slot, and
// drawing the kind of a new gem.
#include "common/item_kinds.h"
#include "level/level.h"
#include "platform/frame_clock.h"
#include "platform/timing.h"
#include "player/profile.h"

int Level::AddCell(float X, float Y, int a, int moss, int beetle, int stone, int door) {
  (void)beetle;  // beetles are switched off in this game
  for (int c = 1; c <= kBoardSlots; ++c) {
    if (board.cellInUse[c] != 0) continue;
    board.cellInUse[c] = a;
    board.cellX[c] = X;
    board.cellY[c] = Y;
    board.cellMoss[c] = moss;
    board.cellStone[c] = stone;
    board.cellDoor[c] = door;
    board.cellGlow[c] = 0;
    board.cellRemovalMark[c] = 0;
    board.cellHintArrow[c] = 0;
    board.cellBorderPiece[c] = 0;
    return c;
  }
  return kBoardSlots + 1;
}

int Level::AddItem(float X, float Y, int kind, int f) {
  for (int i = 1; i <= kItemPoolSlots; ++i) {
    if (board.itemKind[i] != kItemNone) continue;
    board.itemKind[i] = kind;
    board.itemX[i] = X;
    board.itemY[i] = Y;
    board.itemFalling[i] = f;
    board.itemBeetleColour[i] = -1;
    board.itemLandingBump[i] = 0;
    board.itemShake[i] = 0;
    board.itemInRemovalList[i] = 0;
    board.itemHintWobble[i] = 0;
    board.itemAge[i] = 0;
    board.itemExploded[i] = 0;
    return i;
  }
  return kItemPoolSlots + 1;
}

int Level::DrawGemKind(int a) {
  (void)a;
  bool allowed[kItemGemLast + 1] = {false, true, true, true, true, true};
  // One of gems 1 and 2 sits out, taking turns every 100 frames.
  if ((g_frameCount / 100) % 2 != 0)
    allowed[1] = false;
  else
    allowed[2] = false;
  // The first level never gets the bomb gem at all.
  if (player().Level == 1) {
    for (int gem = kItemGemFirst; gem <= kItemGemLast; ++gem) allowed[gem] = gem != kItemBombGem;
  }
  for (;;) {
    const int r = RandomInt(1, 30);
    if (r <= kItemGemLast && allowed[r]) return r;
  }
}
