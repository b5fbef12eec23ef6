// Gravity, the item-cell mapping of the frame, the clean first board and the
// board-wide replacement wave. Items fall pixel by pixel until something lies
// directly under them; whoever removes an item drops its replacement into the
// column from above the board, so there is no refill pass.
#include <cmath>
#include <vector>

#include "common/item_kinds.h"
#include "level/grid.h"
#include "level/level.h"
#include "platform/log.h"

namespace {

// A falling item moves at most this many pixels a frame.
constexpr int kFallStepsPerFrame = 12;
// The clean first board redraws middle gems until no line is left; this many
// passes without success would mean a board that cannot be cleaned.
constexpr int kMaxCleanPasses = 10000;

bool fallingKind(int kind) { return isBoardItem(kind) && !isObstacle(kind); }

}  // namespace

void Level::UpdateFalling(int framesPlayed) {
  for (int s = 1; s <= kBoardSlots; ++s) {
    board.cellItem[s] = 0;
    board.itemCell[s] = 0;
  }
  for (int i = 1; i <= kBoardSlots; ++i)
    if (fallingKind(board.itemKind[i]) && board.mushroomBlastRunning == 0 && framesPlayed > kFramesBeforeFalling)
      board.itemFalling[i] = 1;

  if (framesPlayed > kFramesBeforeFalling) {
    // An item only ever meets items of its own column; X never changes while
    // things fall, so the columns are collected once per frame.
    std::vector<std::vector<int>> columns;
    std::vector<float> columnX;
    int columnOf[261] = {};
    for (int k = 1; k <= kBoardSlots; ++k) {
      if (board.itemKind[k] <= 0) continue;
      size_t c = 0;
      while (c < columnX.size() && columnX[c] != board.itemX[k]) ++c;
      if (c == columnX.size()) {
        columnX.push_back(board.itemX[k]);
        columns.emplace_back();
      }
      columns[c].push_back(k);
      columnOf[k] = int(c);
    }
    for (int i = 1; i <= board.lastItemSlot && i <= kBoardSlots; ++i) {
      if (!fallingKind(board.itemKind[i])) continue;
      const std::vector<int>& column = columns[size_t(columnOf[i])];
      for (int step = 0; step < kFallStepsPerFrame; ++step) {
        bool blocked = false;
        for (int k : column) {
          if (k == i || board.itemKind[k] <= 0) continue;
          if (board.itemY[i] < board.itemY[k] && board.itemY[k] <= board.itemY[i] + kCellPitch) {
            blocked = true;
            board.itemFalling[i] = 0;
            if (board.itemLandingBump[i] == -1) board.itemLandingBump[i] = 6;
          }
        }
        if (blocked) break;
        board.itemY[i] += 1.0f;
        board.itemLandingBump[i] = -1;
      }
    }
  }

  for (int i = 1; i <= kBoardSlots; ++i) {
    if (!isBoardItem(board.itemKind[i]) || board.itemFalling[i] != 0) continue;
    for (int c = 1; c <= kBoardSlots; ++c) {
      if (board.cellInUse[c] > 0 && board.cellX[c] == board.itemX[i] && board.cellY[c] == board.itemY[i]) {
        board.itemCell[i] = c;
        board.cellItem[c] = i;
      }
    }
  }
  board.atRest = 1;
}

void Level::CleanFirstBoard() {
  board.cleanPasses = 0;
  const auto kindAt = [&](int kind, float x, float y) {
    for (int s = 1; s <= board.lastItemSlot; ++s)
      if (board.itemKind[s] == kind && board.itemX[s] == x && board.itemY[s] == y) return true;
    return false;
  };
  bool changed = true;
  while (changed) {
    changed = false;
    for (int pass = 0; pass < 2; ++pass) {
      const float dx = pass == 0 ? 0.0f : float(kCellPitch), dy = pass == 0 ? float(kCellPitch) : 0.0f;
      for (int i = 1; i <= board.lastItemSlot; ++i) {
        if (!formsLines(board.itemKind[i])) continue;
        if (kindAt(board.itemKind[i], board.itemX[i] + dx, board.itemY[i] + dy) &&
            kindAt(board.itemKind[i], board.itemX[i] - dx, board.itemY[i] - dy)) {
          board.itemKind[i] = DrawGemKind(0);
          changed = true;
        }
      }
    }
    board.cleanPasses += 1;
    if (changed && board.cleanPasses >= kMaxCleanPasses) {
      g_log(u"makeno3groups: board still has lines after " + IntToText(board.cleanPasses) + u" passes");
      break;
    }
  }
}

void Level::UpdateReplacementWave() {
  if (board.waveRadius <= 0) return;
  if (board.waveRadius < 30) report(LevelEventKind::kWaveShuffles, 512.0f, 0.0f);
  for (int i = 1; i <= board.lastItemSlot; ++i) {
    const int k = board.itemKind[i];
    if (!isReplaceable(k)) continue;
    const double dy = 384.0 - double(board.itemY[i]), dx = 512.0 - double(board.itemX[i]);
    const int d = int(std::sqrt(dy * dy + dx * dx));
    if (d - 50 < board.waveRadius && board.waveRadius < d) {
      board.itemKind[i] = DrawGemKind(0);
      report(LevelEventKind::kGemRedrawnByWave, board.itemX[i], board.itemY[i]);
    }
  }
  board.waveRadius += 15;
  if (board.waveRadius > 600) board.waveRadius = 0;
}
