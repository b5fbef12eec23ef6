/*
 * Builds a BoardView from the game's item and cell slots. Cells are placed first, then items, each
 * by turning its pixel position into lattice indices. Anything in motion, or not exactly on a
 * lattice point, leaves the view unsettled, and the goals are read from the player last.
 */
#include "bot/board_view.h"

#include <cmath>

#include "level/grid.h"
#include "common/item_kinds.h"
#include "scenes/match3_scene.h"
#include "player/profile.h"
#include "powerups/powerup.h"

namespace {

// The lattice index of a pixel coordinate, or no index when it lies between
// places (an item on its way down).
bool latticeIndex(float v, float offset, int& index) {
  // With a pitch of 48, v = offset + 96 gives f = 2.0 and index 2; v = offset + 106 gives f ≈ 2.21
  // and is rejected.
  const float f = (v - offset) / float(kCellPitch);
  const float r = std::round(f);
  if (std::fabs(f - r) > 1e-4f) return false;
  index = int(r);
  return true;
}

}  // namespace

const BoardPlace& BoardView::at(int column, int row) const {
  // Reads off the lattice all return this one empty place.
  static const BoardPlace outside{};
  if (!inside(column, row)) return outside;
  return places_[size_t(column * kRows + (row - kFirstRow))];
}

BoardPlace& BoardView::at(int column, int row) {
  // Writes off the lattice land here and are wiped by the next such call, so they are lost.
  static BoardPlace scratch{};
  if (!inside(column, row)) {
    scratch = BoardPlace{};
    return scratch;
  }
  return places_[size_t(column * kRows + (row - kFirstRow))];
}

BoardView g_readBoard(const Board& board, const PlayerProfile& player) {
  BoardView view;
  for (int c = 1; c <= kBoardSlots; ++c) {
    if (board.cellInUse[c] <= 0) continue;
    int col = 0, row = 0;
    if (!latticeIndex(board.cellX[c], kCellOffsetX, col) || !latticeIndex(board.cellY[c], kCellOffsetY, row))
      continue;
    BoardPlace& p = view.at(col, row);
    p.cell = true;
    p.moss = board.cellMoss[c] == 1;
    p.stone = board.cellStone[c] == 1;
    p.door = board.cellDoor[c] == 1;
    if (p.moss) view.mossLeft += 1;
  }

  bool moving =
      board.swapProgress != 0 || board.removalReady != 0 || board.waveRadius != 0 || g_powerUpWorking != 0;
  for (int i = 1; i < kBoardSlots; ++i) {
    const int kind = board.itemKind[i];
    if (!isBoardItem(kind)) continue;
    const bool fixed = isObstacle(kind);
    // Only falling non-obstacles are skipped; an obstacle is placed even while its falling flag is
    // set.
    if (!fixed && board.itemFalling[i] != 0) {
      moving = true;
      continue;
    }
    int col = 0, row = 0;
    if (!latticeIndex(board.itemX[i], kCellOffsetX, col) || !latticeIndex(board.itemY[i], kCellOffsetY, row)) {
      moving = true;
      continue;
    }
    BoardPlace& p = view.at(col, row);
    p.kind = kind;
    p.slot = i;
    p.onCell = board.itemCell[i] > 0;
    // A refill count of 3 gives 2 cells held empty; a count of 0 or 1 gives 0.
    if (fixed) p.blockedBelow = board.itemRefillCount[i] > 0 ? board.itemRefillCount[i] - 1 : 0;
  }
  view.settled = !moving;

  for (int k = 1; k <= kTargetItemKinds; ++k) view.goalsLeft[size_t(k)] = player.ItemsLeftToDestroy(player.Level, k);
  return view;
}
