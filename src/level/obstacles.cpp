// Moss, stones, doors, bombs and explosive mushrooms. Moss covers cells and
// must all be cleared; stones and doors block their column until a line next
// to them or a blast breaks them; an opened door leaves a bomb or a mushroom;
// a bomb blows up everything within about two cells.
#include <cmath>

#include "common/item_kinds.h"
#include "level/level.h"
#include "platform/timing.h"
#include "player/profile.h"

namespace {

// The blast reaches the cells whose centres are nearer than this: a 5 x 5
// block without its corners.
constexpr int kBlastReach = 110;

}  // namespace

void Level::clearMoss(int c, float x, float y, bool underItem) {
  mossSoundX = x;
  player().mossCleared += 1;
  LevelEvent cleared{LevelEventKind::kMossCleared, x, y};
  cleared.flag = underItem;
  Report(cleared);
  board.cellMoss[c] = 0;
}

bool Level::ClearMossUnderItem(int i) {
  const int c = board.itemCell[i];
  if (c <= 0 || c > kBoardSlots || board.cellMoss[c] != 1) return false;
  clearMoss(c, board.itemX[i], board.itemY[i], true);
  return true;
}

void Level::ClearMossOfCell(int c) {
  if (c <= 0 || c > kBoardSlots || board.cellMoss[c] != 1) return;
  clearMoss(c, board.cellX[c], board.cellY[c], false);
}

void Level::BreakObstacle(int i) {
  const int c = board.itemCell[i];
  board.doorOpened = 0;
  if (c <= 0 || c > kBoardSlots) return;
  const int kind = board.itemKind[i];
  if (board.cellStone[c] == 1) {
    stoneSoundX = board.itemX[i];
    board.cellStone[c] = 0;
    board.cellDoor[c] = 0;
    report(LevelEventKind::kStoneBreaks, board.itemX[i], board.itemY[i]);
    for (int n = 0; n < board.itemRefillCount[i]; ++n) AddItem(board.itemX[i], -20.0f, DrawGemKind(0), 0);
    itemShrinks(board.itemX[i], board.itemY[i], kind);
    AddPoints(board.itemX[i] - 5.0f, board.itemY[i] - 7.0f, obstaclePoints);
    board.cellItem[c] = 0;
    board.itemCell[i] = 0;
    board.itemKind[i] = kItemNone;
    player().itemsRemoved += 1;
  }
  if (board.cellDoor[c] == 1) {
    board.doorOpened = 1;
    board.cellDoor[c] = 0;
    board.cellStone[c] = 0;
    report(LevelEventKind::kDoorOpens, board.itemX[i], board.itemY[i]);
    for (int n = 0; n < board.itemRefillCount[i] - 1; ++n) AddItem(board.itemX[i], -20.0f, DrawGemKind(0), 0);
    itemShrinks(board.itemX[i], board.itemY[i], kind);
    AddPoints(board.itemX[i] - 5.0f, board.itemY[i] - 7.0f, obstaclePoints);
    // What the door hid: a bomb or an explosive mushroom, even odds.
    const bool bomb = RandomInt(1, 2) == 1 || player().Level - 1 > 80;
    board.itemKind[i] = bomb ? kItemBomb : kItemMushroom;
    player().itemsRemoved += 1;
  }
}

void Level::takeItemOffBoard(int k, int points, bool shrink) {
  PlayerProfile& p = player();
  const int kind = board.itemKind[k];
  // Its replacement starts above the column at once.
  AddItem(board.itemX[k], -20.0f, DrawGemKind(0), 0);
  // It flies to the goal bar to be counted, or rises and fades when its kind's target is met.
  LevelEvent collected{LevelEventKind::kItemCollected, board.itemX[k], board.itemY[k]};
  collected.itemKind = kind;
  collected.flag = p.ItemsLeftToDestroy(p.Level, kind) < 1;
  Report(collected);
  p.itemsRemoved += 1;
  AddPoints(board.itemX[k] - 5.0f, board.itemY[k] - 7.0f, points);
  if (shrink) itemShrinks(board.itemX[k], board.itemY[k], kind);
  board.cellItem[board.itemCell[k]] = 0;
  board.itemCell[k] = 0;
  board.itemKind[k] = kItemNone;
}

void Level::ExplodeBomb(int i, int source) {
  (void)source;
  if (i <= 0 || i > kBoardSlots || board.itemKind[i] != kItemBomb) return;
  board.rescueBombGiven = 0;
  board.itemExploded[i] = 1;
  report(LevelEventKind::kBombExplodes, board.itemX[i], board.itemY[i]);

  for (int k = 1; k <= board.lastItemSlot; ++k) {
    const int kind = board.itemKind[k];
    if (board.itemExploded[k] != 0 || !isBoardItem(kind) || kind == kItemBeetle || k == i ||
        board.itemInRemovalList[k] != 0)
      continue;
    if (!(board.itemX[k] > 30.0f && board.itemY[k] > 60.0f)) continue;
    const double dx = double(board.itemX[k]) - double(board.itemX[i]),
                 dy = double(board.itemY[k]) - double(board.itemY[i]);
    const int d = int(std::sqrt(dx * dx + dy * dy));
    const bool obstacle = isObstacle(kind);
    if (!obstacle) {
      int rumble = int(30.0 - 0.05 * d);
      if (rumble < 0) rumble = 0;
      if (rumble > 30) rumble = 30;
      board.itemShake[k] = rumble;
    }
    if (d >= kBlastReach) continue;
    ClearMossUnderItem(k);
    ExplodeBomb(k, i);  // a bomb in reach goes off first, with its own blast
    if (obstacle) {
      BreakObstacle(k);
      continue;
    }
    if (board.itemKind[k] > 0) takeItemOffBoard(k, gemPoints, true);
  }
}
