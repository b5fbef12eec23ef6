// The bot's reading of the board and its choice of move, on small boards set
// up by the match-3 rules themselves, and checked against what those rules
// then do with the swaps.
#include <functional>
#include <set>
#include <tuple>

#include "bot/board_view.h"
#include "bot/move_finder.h"
#include "level_scene/board_fixture.h"

namespace {

using match3test::Map;

class MoveFinderTest : public match3test::BoardTest {
 protected:
  static BoardView ReadBoard() { return g_readBoard(g_match3.board, g_playerInPlay()); }
  // Lets the board settle so that every item rests in its cell.
  void Settle() {
    for (int i = 0; i < 60 && !ReadBoard().settled; ++i) Frame();
    ASSERT_TRUE(ReadBoard().settled);
  }

  using Swap = std::tuple<int, int, int, int>;
  static std::set<Swap> SwapsOf(const std::vector<BotMove>& moves) {
    std::set<Swap> out;
    for (const BotMove& m : moves) out.insert({m.column, m.row, m.toColumn, m.toRow});
    return out;
  }

  // Plays the swap the way the game takes it from the mouse and reports
  // whether the game kept it: a kept swap removes its line at once.
  bool GameAccepts(int c1, int r1, int c2, int r2) {
    const int removedBefore = P().itemsRemoved;
    Drag(c1, r1, c2, r2);
    for (int i = 0; i < 30 && m.board.swapProgress != 0; ++i) Frame();
    return P().itemsRemoved > removedBefore;
  }
};

// Three gems of one kind in a column over a gap: the swap that completes
// the column from below makes its line above the moved gem, a pattern the
// game's hint search does not look for.
TEST_F(MoveFinderTest, FindsTheSwapTheHintSearchMisses) {
  Start({"", ".ooo", ".ooo", ".ooo"});
  Kinds({"", ".123", ".132", ".214"});
  Settle();

  const std::vector<BotMove> swaps = g_findSwaps(ReadBoard());
  EXPECT_EQ(SwapsOf(swaps), (std::set<Swap>{{2, 4, 3, 4}}));

  m.elapsedFrames = 301;  // a search frame
  m.board.idleFrames = 0;
  m.SearchMoveAndHint();
  EXPECT_EQ(m.board.hintItem, 0) << "the hint search found it after all";

  // And the game takes the move: the column of three goes.
  EXPECT_TRUE(GameAccepts(3, 4, 2, 4));
}

TEST_F(MoveFinderTest, ADeadBoardOffersNothing) {
  Start({"", ".ooo", ".ooo", ".ooo"});
  Kinds({"", ".121", ".343", ".121"});
  Settle();
  const BoardView board = ReadBoard();
  EXPECT_TRUE(g_findSwaps(board).empty());
  EXPECT_TRUE(g_findBombs(board).empty());
  EXPECT_FALSE(g_chooseMove(board).has_value());
}

// A board whose only "move" would swap a gem with an explosive mushroom has
// no move a player can make: the game must give its rescue bomb, and the bot
// must click it.
TEST_F(MoveFinderTest, AMushroomMoveIsNoMoveAndTheRescueBombComes) {
  Start({"", ".ooo", ".ooo", ".ooo"});
  Kinds({"", ".131", ".3P3", ".414"});
  Settle();
  EXPECT_TRUE(g_findSwaps(ReadBoard()).empty());

  m.board.rescueBombGiven = 0;
  m.board.idleFrames = 200;
  m.elapsedFrames = 300;  // the next frame searches
  Frame();
  EXPECT_EQ(m.board.rescueBombGiven, 1) << "the mushroom hid the board's lack of moves";
  Settle();
  const std::optional<BotMove> best = g_chooseMove(ReadBoard());
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->kind, BotMove::Bomb);
}

// Every swap the finder reports, the game keeps; every other neighbouring
// pair it swaps back. Checked pair by pair on a board of five kinds.
TEST_F(MoveFinderTest, AgreesWithTheGameOnEveryPair) {
  const Map map = {"", ".oooo", ".oooo", ".oooo", ".oooo"};
  const Map kinds = {"", ".1231", ".2312", ".1124", ".3242"};
  Start(map);
  Kinds(kinds);
  Settle();
  const std::set<Swap> legal = SwapsOf(g_findSwaps(ReadBoard()));
  EXPECT_FALSE(legal.empty());

  int pairs = 0;
  for (int c = 2; c <= 5; ++c)
    for (int r = 2; r <= 5; ++r)
      for (const auto& [c2, r2] : {std::pair{c + 1, r}, std::pair{c, r + 1}}) {
        if (c2 > 5 || r2 > 5) continue;
        Start(map);
        Kinds(kinds);
        Settle();
        if (KindAt(c, r) == KindAt(c2, r2)) continue;
        ++pairs;
        EXPECT_EQ(GameAccepts(c, r, c2, r2), legal.count({c, r, c2, r2}) == 1)
            << "swap (" << c << "," << r << ") with (" << c2 << "," << r2 << ")";
      }
  EXPECT_GT(pairs, 15);
}

// Two boards' worth of the same choice: two swaps, each making a line of
// three. Without anything else the lower one wins; moss under the upper
// line, a stone next to it or a goal for its kind make the upper one better.
TEST_F(MoveFinderTest, PrefersMossStonesAndWantedGems) {
  struct Case {
    const char* name;
    Map map;
    std::function<void(PlayerProfile&)> goals;
    int expectedRow;
  };
  const auto none = [](PlayerProfile&) {};
  const Case cases[] = {
      {"nothing special", {"", ".oooo", "", "", ".oooo"}, none, 5},
      {"moss", {"", ".mooo", "", "", ".oooo"}, none, 2},
      {"stone", {"", ".oooo", "..s", "", ".oooo"}, none, 2},
      {"wanted gems", {"", ".oooo", "", "", ".oooo"}, [](PlayerProfile& p) { p.itemTargets[12][1] = 10; }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int k = 1; k <= 5; ++k) P().itemTargets[12][k] = 0;
    P().itemsDestroyed[1] = 0;
    c.goals(P());
    Start(c.map);
    Kinds({"", ".1121", "", "", ".3343"});
    Settle();
    const std::optional<BotMove> best = g_chooseMove(ReadBoard());
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->row, c.expectedRow);
    EXPECT_EQ(std::make_pair(best->column, best->toColumn), std::make_pair(4, 5));
  }
}

// A bomb whose blast reaches moss is worth more than a plain line.
TEST_F(MoveFinderTest, ClicksABombThatClearsMoss) {
  Start({"", ".mmm", ".ooo", ".ooo"});
  Kinds({"", ".121", ".3B1", ".112"});
  Settle();
  const std::optional<BotMove> best = g_chooseMove(ReadBoard());
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->kind, BotMove::Bomb);
  EXPECT_EQ(std::make_pair(best->column, best->row), std::make_pair(3, 3));
}

}  // namespace
