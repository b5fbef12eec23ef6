// Loading the board's pictures, the picture of each item kind, and whether
// the pointer touches an item.
#include "effects/board_pictures.h"

#include <iterator>

#include "common/item_kinds.h"
#include "engine/common_pictures.h"
#include "engine/mouse_pointer.h"
#include "engine/picture_atlas.h"
#include "level/board_state.h"
#include "platform/draw.h"
#include "player/current_player.h"
#include "player/profile.h"

BoardPictures g_boardPictures;

void g_loadBoardPictures() {
  BoardPictures& b = g_boardPictures;
  b.imgLevelBottomBar.LoadFromDisk(u"data/match3/m3uilongbar.png", 1, -1);
  b.imgLevelBottomBar.SetPosition(512, 758);
  b.imgBombGlow.LoadFromDisk(u"data/effects/logoglow.png", 1, -1);
  b.imgCellLight.LoadFromDisk(u"data/match3/cell.png", 1, -1);
  b.imgMoss.LoadFromDisk(u"data/match3/moss.png", 1, -1);
  b.imgCellMask.LoadFromDisk(u"data/match3/cellmask.png", 1, -1);
  b.imgRemovalMark.LoadFromDisk(u"data/match3/cellmark.png", 1, -1);
  b.imgKeyboardCursor.LoadFromDisk(u"data/match3/keycursor.png", 1, -1);
  b.imgLevelTopBar.LoadFromDisk(u"data/match3/m3uiup.png", 1, -1);
  b.imgMenuButton.LoadFromDisk(u"data/match3/menu.png", 1, -1);
  b.imgMenuButtonHover.LoadFromDisk(u"data/match3/menuhover.png", 1, -1);
  b.imgStartSign.LoadFromDisk(u"data/texts/gameon.png", 1, -1);
  for (int n = 1; n <= 11; ++n)
    b.imgColumnStrips[n].LoadFromDisk(u"data/match3/cellrow" + IntToText(n) + u".png", 0, -1);
  for (int n = 1; n <= 24; ++n)
    b.imgBorderPieces[n].LoadFromDisk(u"data/match3/border" + IntToText(n) + u".png", 0, -1);
  for (int n = 1; n <= 15; ++n) b.imgItems[n].LoadFromDisk(u"data/match3/item1-" + IntToText(n) + u".png", 1, -1);
  for (int n = 1; n <= 4; ++n) b.imgHintArrows[n].LoadFromDisk(u"data/match3/arrow" + IntToText(n) + u".png", 1, -1);
  for (int n = 1; n <= 3; ++n) b.imgMedalSmall[n].LoadFromDisk(u"data/ui/medalsmall" + IntToText(n) + u".png", 1, -1);
  // The gems and the small pictures drawn over every cell share one page, so
  // a board is drawn from a few pictures. The cell mask is tested for
  // collisions and the level picture's pieces are read pixel by pixel: they
  // stay pictures of their own.
  PictureAtlas atlas(-1);
  for (int n = 1; n <= 15; ++n) b.imgItems[n].MoveInto(atlas);
  for (int n = 1; n <= 4; ++n) b.imgHintArrows[n].MoveInto(atlas);
  for (Picture* one : {&b.imgMoss, &b.imgCellLight, &b.imgRemovalMark, &b.imgBombGlow}) one->MoveInto(atlas);
  for (int n = 1; n <= 3; ++n) b.imgMedalSmall[n].MoveInto(atlas);
}

void g_unloadBoardPictures() {
  BoardPictures& b = g_boardPictures;
  for (Picture* one : {&b.imgLevelBottomBar, &b.imgBombGlow, &b.imgCellLight, &b.imgMoss, &b.imgCellMask,
                       &b.imgRemovalMark, &b.imgLevelTopBar, &b.imgMenuButton, &b.imgMenuButtonHover, &b.imgStartSign,
                       &b.imgKeyboardCursor})
    one->Unload();
  for (Picture& one : b.imgColumnStrips) one.Unload();
  for (Picture& one : b.imgBorderPieces) one.Unload();
  for (Picture& one : b.imgItems) one.Unload();
  for (Picture& one : b.imgHintArrows) one.Unload();
  for (Picture& one : b.imgMedalSmall) one.Unload();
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

Picture* g_itemPicture(int kind) {
  Picture(&items)[30] = g_boardPictures.imgItems;
  const int entry = g_itemImageIndex(kind);
  if (entry < 0 || entry >= int(std::size(items))) return nullptr;
  return &items[entry];
}

int g_itemImageIndex(int kind) {
  const int level = (g_currentPlayer >= 0 && g_currentPlayer <= 8) ? g_players[g_currentPlayer].Level : 0;
  return g_itemImageIndexForLevel(kind, level);
}

bool g_pointerOverItem(const Board& board, int i) {
  const Picture& mask = g_boardPictures.imgCellMask;
  if (!mask.data || !g_imgItemProbe.data) return false;
  return ImagesCollide(mask.data, int(board.itemX[i]), int(board.itemY[i]), 0, g_imgItemProbe.data,
                       int(mousePointer.posX), int(mousePointer.posY), 0) != 0;
}
