// The board model: creating cells and items in the lowest free slot, drawing
// the kind of a new gem, and the picture of each kind.
#include "match3/board.h"

#include "platform/frame_clock.h"
#include "player/current_player.h"
#include "common/item_kinds.h"
#include "match3/match3_scene.h"
#include "platform/timing.h"
#include "player/profile.h"

int Match3Scene::AddCell(float X, float Y, int a, int moss, int beetle, int stone, int door) {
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

int Match3Scene::AddItem(float X, float Y, int kind, int f) {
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

int Match3Scene::DrawGemKind(int a) {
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

int g_itemImageIndexForLevel(int kind, int level) {
  if (kind == kItemNone) kind = 3;
  // The door and the explosive mushroom have pictures of their own, apart from
  // every gem's, so neither can be mistaken for something that can be swapped.
  if (kind == kItemDoor) return 8;
  if (kind == kItemMushroom) return 14;
  // Which of gems 1, 2, 3 and 5 take their second look, by the last digit of the level.
  static const bool kAlternate[10][4] = {
      {false, false, false, false}, {false, false, false, false}, {false, false, false, false},
      {true, false, false, false},  {true, true, false, false},   {true, true, true, false},
      {true, true, true, true},     {false, true, true, true},    {false, false, true, true},
      {false, false, false, true},
  };
  int d = level % 10;
  if (d < 0) d += 10;
  switch (kind) {
    case 1: return kAlternate[d][0] ? 11 : 1;
    case 2: return kAlternate[d][1] ? 12 : 2;
    case 3: return kAlternate[d][2] ? 13 : 3;
    case 5: return kAlternate[d][3] ? 15 : 5;
    default: return kind;
  }
}

Picture* Match3Scene::ItemPicture(int kind) {
  const int entry = g_itemImageIndex(kind);
  if (entry < 0 || entry >= int(sizeof imgItems / sizeof imgItems[0])) return nullptr;
  return &imgItems[entry];
}

int g_itemImageIndex(int kind) {
  const int level = (g_currentPlayer >= 0 && g_currentPlayer <= 8) ? g_players[g_currentPlayer].Level : 0;
  return g_itemImageIndexForLevel(kind, level);
}
