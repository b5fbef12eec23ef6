/*
 * Finds cells for the keyboard cursor and the pointer by scanning all 260 cell slots and skipping
 * those not in use. Grid columns and rows are recovered from the cells' screen coordinates, so the
 * functions work on any board shape. Ties go by slot order: a later slot replaces the current
 * choice only when it is strictly better.
 */
#include "level/board_cursor.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "level/grid.h"

namespace {

constexpr int kCellSlots = 260;

// Also guards the index, so slot 0 and out-of-range values count as not in use.
bool inUse(const Board& board, int c) {
  return c >= 1 && c <= kCellSlots && board.cellInUse[c] > 0;
}

// Grid column and row of a cell; cells lie exactly on the grid.
int columnOf(const Board& board, int c) {
  // For example, cellX = kCellOffsetX + 3 * kCellPitch gives column 3; the rounding absorbs small
  // float error.
  return int(std::lround((board.cellX[c] - kCellOffsetX) / kCellPitch));
}
int rowOf(const Board& board, int c) {
  return int(std::lround((board.cellY[c] - kCellOffsetY) / kCellPitch));
}

}  // namespace

int g_boardCentreCell(const Board& board) {
  // With no cell in use, no distance is ever computed, and 0 is returned.
  float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
  float top = left, bottom = right;
  for (int c = 1; c <= kCellSlots; ++c) {
    if (!inUse(board, c)) continue;
    left = std::fmin(left, board.cellX[c]);
    right = std::fmax(right, board.cellX[c]);
    top = std::fmin(top, board.cellY[c]);
    bottom = std::fmax(bottom, board.cellY[c]);
  }
  // The middle of the bounding box, not the mean of the cells: cells spanning x 100 to 300 give mx
  // 200, however many lie on one side.
  const float mx = (left + right) / 2, my = (top + bottom) / 2;
  int best = 0;
  float bestDistance = std::numeric_limits<float>::max();
  for (int c = 1; c <= kCellSlots; ++c) {
    if (!inUse(board, c)) continue;
    const float dx = board.cellX[c] - mx, dy = board.cellY[c] - my;
    const float d = dx * dx + dy * dy;
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

int g_cellOneStepFrom(const Board& board, int cell, CursorStep step) {
  // A cursor on no cell (0 or a slot not in use) stays where it is.
  if (!inUse(board, cell)) return cell;
  const bool horizontal = step == CursorStep::Left || step == CursorStep::Right;
  const int sign = (step == CursorStep::Right || step == CursorStep::Down) ? 1 : -1;
  const int column = columnOf(board, cell), row = rowOf(board, cell);
  // Each candidate is measured along the step (must be ahead) and across it;
  // the same line wins, then the nearest line ahead, then the one least aside.
  int best = cell;
  int bestAhead = 0, bestAside = 0;
  for (int c = 1; c <= kCellSlots; ++c) {
    if (!inUse(board, c) || c == cell) continue;
    const int dc = columnOf(board, c) - column, dr = rowOf(board, c) - row;
    // For Up, sign is -1 and the step is vertical, so a cell two rows above has dr -2 and gives
    // ahead 2.
    const int ahead = sign * (horizontal ? dc : dr);
    const int aside = std::abs(horizontal ? dr : dc);
    if (ahead <= 0) continue;
    bool better = true;
    // The first candidate ahead is always taken. A later one must beat it: a cell on the same line
    // beats any cell off it, then fewer lines ahead wins, then less offset to the side; an exact
    // tie keeps the lower slot.
    if (best != cell) {
      const bool sameLine = aside == 0, bestSameLine = bestAside == 0;
      if (sameLine != bestSameLine)
        better = sameLine;
      else
        better = ahead < bestAhead || (ahead == bestAhead && aside < bestAside);
    }
    if (better) {
      best = c;
      bestAhead = ahead;
      bestAside = aside;
    }
  }
  return best;
}

int g_cellAtPoint(const Board& board, float x, float y) {
  const float half = kCellPitch / 2.0f;
  for (int c = 1; c <= kCellSlots; ++c)
    if (inUse(board, c) && std::fabs(x - board.cellX[c]) < half && std::fabs(y - board.cellY[c]) < half) return c;
  return 0;
}

int g_neighbourCell(const Board& board, int cell, int dx, int dy) {
  if (!inUse(board, cell)) return 0;
  const float x = board.cellX[cell] + float(dx * kCellPitch), y = board.cellY[cell] + float(dy * kCellPitch);
  for (int c = 1; c <= kCellSlots; ++c)
    if (inUse(board, c) && board.cellX[c] == x && board.cellY[c] == y) return c;
  return 0;
}
