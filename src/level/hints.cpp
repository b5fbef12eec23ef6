// Every 150 frames the board looks for one swap that makes a line. An idle
// player is shown it; when none is found the board helps once by turning a
// random gem into a bomb.
#include <utility>

#include "common/item_kinds.h"
#include "level/grid.h"
#include "level/level.h"
#include "platform/timing.h"

namespace {

// Only gems can be picked and swapped. Counting a swap with a mushroom or a
// door would show a hint nobody can play and, on a board with no real move
// left, hold back the rescue bomb for good.
bool searchable(int kind) { return isGem(kind); }

}  // namespace

void Level::SearchMoveAndHint(bool searchDue) {
  board.hintItem = 0;
  const bool searchFrame = board.atRest == 1 && winSequenceFrame == 0 && searchDue;
  int found = 0;
  if (searchFrame) {
    const int last = board.lastItemSlot < kBoardSlots ? board.lastItemSlot : kBoardSlots;
    int kinds[261] = {};
    for (int s = 1; s <= last; ++s) kinds[s] = board.itemKind[s];
    for (int d = 1; d <= 4 && board.hintItem == 0; ++d) {
      for (int i = 1; i <= last && board.hintItem == 0; ++i) {
        if (!searchable(board.itemKind[i])) continue;
        int j = 0;
        for (int s = 1; s <= last && j == 0; ++s) {
          if (!searchable(kinds[s])) continue;
          const bool left = board.itemX[i] == board.itemX[s] + kCellPitch && board.itemY[i] == board.itemY[s];
          const bool right = board.itemX[i] == board.itemX[s] - kCellPitch && board.itemY[i] == board.itemY[s];
          const bool above = board.itemY[i] == board.itemY[s] + kCellPitch && board.itemX[i] == board.itemX[s];
          const bool below = board.itemY[i] == board.itemY[s] - kCellPitch && board.itemX[i] == board.itemX[s];
          if ((d == 1 && left) || (d == 2 && right) || (d == 3 && above) || (d == 4 && below)) j = s;
        }
        if (j == 0) continue;
        std::swap(kinds[i], kinds[j]);
        const int K = kinds[i];
        const auto kindAt = [&](float x, float y) {
          for (int s = 1; s <= last; ++s)
            if (kinds[s] == K && board.itemX[s] == x && board.itemY[s] == y) return true;
          return false;
        };
        const float X = board.itemX[i], Y = board.itemY[i];
        const float pitch = kCellPitch;
        const bool vertical = kindAt(X, Y + pitch) && (kindAt(X, Y - pitch) || kindAt(X, Y + 2 * pitch));
        const bool horizontal = !vertical && kindAt(X + pitch, Y) && (kindAt(X - pitch, Y) || kindAt(X + 2 * pitch, Y));
        std::swap(kinds[i], kinds[j]);  // the copy is the real board again for the next try
        if (vertical || horizontal) {
          board.hintItem = j;
          board.hintPartner = i;
          found = d;
        }
      }
    }
  }

  board.idleFrames += 1;

  if (searchFrame && board.hintItem > 0 && board.idleFrames > 400 && board.waveRadius == 0) {
    board.idleFrames = 0;
    board.itemHintWobble[board.hintItem] = 1;
    board.itemHintWobble[board.hintPartner] = 1;
    if (board.itemCell[board.hintItem] > 0) board.cellHintArrow[board.itemCell[board.hintItem]] = found;
    report(LevelEventKind::kHintShown, board.itemX[board.hintItem], 0.0f);
  }

  if (searchFrame && board.rescueBombGiven == 0 && board.hintItem == 0 && board.idleFrames > 100) {
    // A bounded number of draws, so a board with no gem left ends the search.
    const int last = board.lastItemSlot < kBoardSlots ? board.lastItemSlot : kBoardSlots;
    int chosen = 0;
    for (int draw = 1; draw <= 261 && last >= 1; ++draw) {
      const int s = RandomInt(1, last);
      const int k = board.itemKind[s];
      if (isReplaceable(k)) {
        if (draw < 260) chosen = s;
        break;
      }
    }
    if (chosen > 0) {
      board.itemKind[chosen] = kItemBomb;
      board.rescueBombGiven = 1;
      report(LevelEventKind::kRescueBombGiven, board.itemX[chosen], board.itemY[chosen]);
    }
  }
}
