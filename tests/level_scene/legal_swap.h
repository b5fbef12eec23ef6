// The first legal swap the bot sees on a level's board, with the cells of the
// gem and of its partner, for tests that play it by mouse or by keys.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "bot/board_view.h"
#include "bot/move_finder.h"
#include "effects/board_pictures.h"
#include "level/board_cursor.h"
#include "player/profile.h"

struct LegalSwap {
  BotMove move;
  int from = 0, to = 0;  // the cells; 0 when none was found
};

inline LegalSwap FirstLegalSwap(const Board& board) {
  LegalSwap swap;
  const std::vector<BotMove> swaps = g_findSwaps(g_readBoard(board, g_playerInPlay()));
  EXPECT_FALSE(swaps.empty()) << "a fresh board always offers a move";
  if (swaps.empty()) return swap;
  swap.move = swaps.front();
  swap.from = g_cellAtPoint(board, BoardView::X(swap.move.column), BoardView::Y(swap.move.row));
  swap.to = g_cellAtPoint(board, BoardView::X(swap.move.toColumn), BoardView::Y(swap.move.toRow));
  return swap;
}
