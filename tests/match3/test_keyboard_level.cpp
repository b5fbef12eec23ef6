// A whole level played headless with key events alone: no pointer move and
// no click reaches the game, and a swap made with the keys removes a line.
#include <gtest/gtest.h>

#include <cmath>

#include "app/globals.h"
#include "bot/board_view.h"
#include "bot/move_finder.h"
#include "match3/board_cursor.h"
#include "match3/match3_scene.h"
#include "platform/input.h"
#include "player/profile.h"
#include "support/game_harness.h"
#include "ui/popup.h"

namespace {

constexpr int kFramesToStart = 1200;  // boot, fade-in and the start sign
constexpr int kMostSteps = 60;        // arrow presses to reach any cell

int gridColumn(const Board& board, int cell) {
  return int(std::lround((board.cellX[cell] - kCellOffsetX) / kCellPitch));
}
int gridRow(const Board& board, int cell) {
  return int(std::lround((board.cellY[cell] - kCellOffsetY) / kCellPitch));
}

// The arrow that brings the cursor nearer to a cell: columns first.
int arrowTowards(const Board& board, int from, int to) {
  const int dc = gridColumn(board, to) - gridColumn(board, from), dr = gridRow(board, to) - gridRow(board, from);
  if (dc != 0) return dc > 0 ? kKeyRight : kKeyLeft;
  return dr > 0 ? kKeyDown : kKeyUp;
}

}  // namespace

TEST(KeyboardLevel, KeysAloneWalkTheCursorPickAGemAndSwapItIntoALine) {
  GameHarness game({"--level", "12", "--data-dir", VELMORA_BINARY_DIR});
  ASSERT_TRUE(game.Boot());
  for (int f = 0; f < kFramesToStart; ++f) {
    ASSERT_TRUE(game.Step());
    if (g_currentScene == kSceneMatch3 && g_match3.elapsedFrames > Match3Scene::kFramesBeforePlay + 10 &&
        popupHandler.runtime == 0)
      break;
  }
  ASSERT_EQ(g_currentScene, kSceneMatch3);
  ASSERT_GT(g_match3.elapsedFrames, Match3Scene::kFramesBeforePlay);
  const Board& board = g_match3.board;

  const std::vector<BotMove> swaps = g_findSwaps(g_readBoard(board, g_playerInPlay()));
  ASSERT_FALSE(swaps.empty()) << "a fresh board always offers a move";
  const BotMove& move = swaps.front();
  const int from = g_cellAtPoint(board, BoardView::X(move.column), BoardView::Y(move.row));
  const int to = g_cellAtPoint(board, BoardView::X(move.toColumn), BoardView::Y(move.toRow));
  ASSERT_GT(from, 0);
  ASSERT_GT(to, 0);

  game.Key(kKeyRight);  // brings the cursor up
  ASSERT_TRUE(game.Step());
  ASSERT_TRUE(g_match3.keyCursor.shown);
  for (int n = 0; n < kMostSteps && g_match3.keyCursor.cell != from; ++n) {
    game.Key(arrowTowards(board, g_match3.keyCursor.cell, from));
    ASSERT_TRUE(game.Step());
  }
  ASSERT_EQ(g_match3.keyCursor.cell, from) << "the cursor reaches every cell by arrows";

  const int steps = g_playerInPlay().removalStepCount;
  const int points = g_playerInPlay().LevelPoints;
  game.Key(kKeySpace);
  ASSERT_TRUE(game.Step());
  ASSERT_EQ(g_match3.board.pickedItem, board.cellItem[from]);
  game.Key(arrowTowards(board, from, to));
  ASSERT_TRUE(game.Step(20));
  EXPECT_GT(g_playerInPlay().removalStepCount, steps) << "the swap removed a line";
  EXPECT_GE(g_playerInPlay().LevelPoints, points + 3 * g_match3.gemPoints);
  EXPECT_EQ(g_match3.keyCursor.cell, to) << "the cursor went along with the gem";
}
