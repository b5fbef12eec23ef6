// Quick clicks on a level's board, headless through the whole game: a click
// whose press and release both come between two frames (a tap on a touchpad,
// a click faster than a frame) picks the gem under the pointer, and on its
// neighbour swaps the two, as a press held over a frame does.
#include <gtest/gtest.h>

#include <vector>

#include "app/globals.h"
#include "bot/board_view.h"
#include "bot/move_finder.h"
#include "level/board_cursor.h"
#include "scenes/match3_scene.h"
#include "platform/input.h"
#include "player/profile.h"
#include "legal_swap.h"
#include "support/game_harness.h"
#include "ui/popup.h"

namespace {

constexpr int kFramesToStart = 1200;  // boot, fade-in and the start sign
constexpr int kFramesForASwap = 20;

struct QuickClick {
  const char* name;
  std::vector<InputEvent::Kind> events;  // all between two frames
};

class QuickClicks : public ::testing::TestWithParam<QuickClick> {};

TEST_P(QuickClicks, PickAGemAndSwapItWithItsNeighbour) {
  GameHarness game({"--level", "12", "--data-dir", VELMORA_BINARY_DIR});
  ASSERT_TRUE(game.Boot());
  for (int f = 0; f < kFramesToStart; ++f) {
    ASSERT_TRUE(game.Step());
    if (g_currentScene == kSceneMatch3 && g_match3.elapsedFrames > Match3Scene::kFramesBeforePlay + 10 &&
        popupHandler.runtime == 0 && g_match3.CanPickNow())
      break;
  }
  ASSERT_TRUE(g_match3.CanPickNow()) << "the level is in play";
  const Board& board = g_match3.board;
  const LegalSwap swap = FirstLegalSwap(board);
  const BotMove& move = swap.move;
  const int from = swap.from, to = swap.to;
  ASSERT_GT(from, 0);
  ASSERT_GT(to, 0);
  const int gem = board.cellItem[from], partner = board.cellItem[to];

  const auto clickAt = [&](int column, int row) {
    game.Move(int(BoardView::X(column)), int(BoardView::Y(row)));
    for (InputEvent::Kind kind : GetParam().events) InjectEvent(InputEvent::Of(kind, 1));
    ASSERT_TRUE(game.Step());
  };
  clickAt(move.column, move.row);
  EXPECT_EQ(board.pickedItem, gem) << "the quick click picked the gem";
  ASSERT_TRUE(game.Step(3));
  EXPECT_EQ(board.pickedItem, gem) << "the pick stays once the button is up";

  const int steps = g_playerInPlay().removalStepCount;
  clickAt(move.toColumn, move.toRow);
  EXPECT_EQ(board.swapPartner, partner) << "the quick click on the neighbour swapped";
  ASSERT_TRUE(game.Step(kFramesForASwap));
  EXPECT_GT(g_playerInPlay().removalStepCount, steps) << "the swap removed a line";
}

INSTANTIATE_TEST_SUITE_P(Clicks, QuickClicks,
                         ::testing::Values(QuickClick{"PressAndReleaseBetweenFrames",
                                                      {InputEvent::Down, InputEvent::Up}},
                                           QuickClick{"ClickEvent", {InputEvent::Click}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
