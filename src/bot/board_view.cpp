#include "bot/board_view.h"

#include <cmath>

#include "match3/scene_match3.h"
#include "player/spieler.h"
#include "powerups/powerup.h"

namespace {

// The lattice index of a pixel coordinate, or no index when it lies between
// places (an item on its way down).
bool latticeIndex(float v, float offset, int& index) {
  const float f = (v - offset) / 48.0f;
  const float r = std::round(f);
  if (std::fabs(f - r) > 1e-4f) return false;
  index = int(r);
  return true;
}

}  // namespace

const BoardPlace& BoardView::at(int column, int row) const {
  static const BoardPlace outside{};
  if (!inside(column, row)) return outside;
  return places_[size_t(column * kRows + (row - kFirstRow))];
}

BoardPlace& BoardView::at(int column, int row) {
  static BoardPlace scratch{};
  if (!inside(column, row)) {
    scratch = BoardPlace{};
    return scratch;
  }
  return places_[size_t(column * kRows + (row - kFirstRow))];
}

BoardView g_readBoard() {
  const mivoTSceneMatch3& m = g_sceneMatch3;
  BoardView view;
  for (int c = 1; c <= kBoardSlots; ++c) {
    if (m._CellA[c] <= 0) continue;
    int col = 0, row = 0;
    if (!latticeIndex(m._CellX[c], -16.0f, col) || !latticeIndex(m._CellY[c], -20.0f, row)) continue;
    BoardPlace& p = view.at(col, row);
    p.cell = true;
    p.moss = m._cellMoss[c] == 1;
    p.stone = m._cellStone[c] == 1;
    p.door = m._cellDoor[c] == 1;
    if (p.moss) view.mossLeft += 1;
  }

  bool moving = m._gt3_swap != 0 || m._abwahl != 0 || m._swapping != 0 || g_powerUpWorking != 0;
  for (int i = 1; i < kBoardSlots; ++i) {
    const int kind = m._itemA[i];
    if (kind <= 0 || kind >= mivoTSceneMatch3::_ITEM_BRAKE) continue;
    const bool fixed = kind == mivoTSceneMatch3::_ITEM_XSTEIN || kind == mivoTSceneMatch3::_ITEM_XDOOR;
    if (!fixed && m._Item_f[i] != 0) {
      moving = true;
      continue;
    }
    int col = 0, row = 0;
    if (!latticeIndex(m._itemX[i], -16.0f, col) || !latticeIndex(m._itemY[i], -20.0f, row)) {
      moving = true;
      continue;
    }
    BoardPlace& p = view.at(col, row);
    p.kind = kind;
    p.slot = i;
    p.onCell = m._itemCell[i] > 0;
    if (fixed) p.blockedBelow = m._Item_New[i] > 0 ? m._Item_New[i] - 1 : 0;
  }
  view.settled = !moving;

  TSpieler& player = g_playerInPlay();
  for (int k = 1; k <= kTargetItemKinds; ++k) view.goalsLeft[size_t(k)] = player.getItemsLeftToDestroy(player.Level, k);
  return view;
}
