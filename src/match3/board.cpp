// The board model: creating cells and items in the lowest free slot, drawing
// the kind of a new gem, and the picture of each kind.
#include "match3/board.h"

#include "app/globals.h"
#include "match3/scene_match3.h"
#include "platform/timing.h"
#include "player/spieler.h"

int mivoTSceneMatch3::_instcell(float X, float Y, int a, int moss, int beetle, int stone, int door) {
  (void)beetle;  // beetles are switched off in this game
  for (int c = 1; c <= kBoardSlots; ++c) {
    if (_CellA[c] != 0) continue;
    _CellA[c] = a;
    _CellX[c] = X;
    _CellY[c] = Y;
    _cellMoss[c] = moss;
    _cellStone[c] = stone;
    _cellDoor[c] = door;
    _cellGlow[c] = 0;
    _cellFumm[c] = 0;
    _cellri[c] = 0;
    _cellBord[c] = 0;
    return c;
  }
  return kBoardSlots + 1;
}

int mivoTSceneMatch3::_item_prepare(float X, float Y, int kind, int f) {
  for (int i = 1; i <= kItemPoolSlots; ++i) {
    if (_itemA[i] != 0) continue;
    _itemA[i] = kind;
    _itemX[i] = X;
    _itemY[i] = Y;
    _Item_f[i] = f;
    _itemKaefCol[i] = -1;
    _Item_FallDynamic[i] = 0;
    _Item_Rumble[i] = 0;
    _itemBef[i] = 0;
    _Item_Tipp[i] = 0;
    _Item_Alter[i] = 0;
    _Item_bombspreng[i] = 0;
    return i;
  }
  return kItemPoolSlots + 1;
}

int mivoTSceneMatch3::_itemauswahl(int a) {
  (void)a;
  bool allowed[6] = {false, true, true, true, true, true};
  // One of gems 1 and 2 sits out, taking turns every 100 frames.
  if ((g_frameCount / 100) % 2 != 0)
    allowed[1] = false;
  else
    allowed[2] = false;
  // The first level never gets gem 4 (the bomb gem) at all.
  if (player().Level == 1) {
    allowed[1] = allowed[2] = allowed[3] = allowed[5] = true;
    allowed[4] = false;
  }
  for (;;) {
    const int r = Rand(1, 30);
    if (r <= 5 && allowed[r]) return r;
  }
}

int g_itemImageIndexForLevel(int kind, int level) {
  if (kind == 0) kind = 3;
  // The door and the explosive mushroom have pictures of their own, apart from
  // every gem's, so neither can be mistaken for something that can be swapped.
  if (kind == mivoTSceneMatch3::_ITEM_XDOOR) return 8;
  if (kind == mivoTSceneMatch3::_ITEM_SPRENGPILZ) return 14;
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

mivoTBild* mivoTSceneMatch3::itemPicture(int kind) {
  const int entry = g_itemImageIndex(kind);
  if (entry < 0 || entry >= int(sizeof _imgItem / sizeof _imgItem[0])) return nullptr;
  return &_imgItem[entry];
}

int g_itemImageIndex(int kind) {
  const int level = (g_currentPlayer >= 0 && g_currentPlayer <= 8) ? g_players[g_currentPlayer].Level : 0;
  return g_itemImageIndexForLevel(kind, level);
}
