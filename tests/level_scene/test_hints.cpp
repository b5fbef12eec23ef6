// The move search every 150 frames, the hint for an idle player and the
// rescue bomb for a board whose moves the search cannot see.
#include "board_fixture.h"

namespace match3test {

namespace {

// No line, and one move: the 3 at (5,7) and the 2 above it swap to make a row of 2s.
const Map kOneMove = {"", "", "  12312", "  23123", "  31231", "  12212", "  22322"};

// Two columns of three: swapping the bottom pair makes 5 5 5 in the left
// column, a line above the moved gem that the search's patterns do not cover;
// no other swap makes a line.
const Map kHiddenMoveBoard = {"", "", "  oo", "  oo", "  oo"};
const Map kHiddenMoveKinds = {"", "", "  52", "  53", "  15"};


}  // namespace

class HintTest : public BoardTest {
 protected:
  int Bombs() const {
    int n = 0;
    for (int i = 1; i <= 260; ++i)
      if (m.board.itemKind[i] == kItemBomb) ++n;
    return n;
  }
  // Runs idle frames up to and including the given level frame.
  void RunTo(int runtime) {
    while (m.elapsedFrames < runtime) Frame();
  }
};

TEST_F(HintTest, AnIdlePlayerIsShownAMoveAtTheFirstSearchFrameAfter400IdleFrames) {
  Start(kSquare);
  Kinds(kOneMove);
  m.board.idleFrames = 0;
  RunTo(600);
  for (int i = 1; i <= 260; ++i) ASSERT_EQ(m.board.itemHintWobble[i], 0);
  Frame();  // level frame 601: 401 idle frames
  ASSERT_GT(m.board.hintItem, 0);
  EXPECT_EQ(m.board.itemHintWobble[m.board.hintItem], 1);
  EXPECT_EQ(m.board.itemHintWobble[m.board.hintPartner], 1);
  EXPECT_EQ(m.board.idleFrames, 0);
  // The arrow on the gem to move points at its partner.
  const int arrow = m.board.cellHintArrow[m.board.itemCell[m.board.hintItem]];
  const float dx = m.board.itemX[m.board.hintPartner] - m.board.itemX[m.board.hintItem];
  const float dy = m.board.itemY[m.board.hintPartner] - m.board.itemY[m.board.hintItem];
  const int expected = dx > 0 ? 1 : dx < 0 ? 2 : dy > 0 ? 3 : 4;
  EXPECT_EQ(arrow, expected);
  // Swapping the two really makes a line.
  std::swap(m.board.itemKind[m.board.hintItem], m.board.itemKind[m.board.hintPartner]);
  EXPECT_TRUE(m.FindLines());
}

TEST_F(HintTest, PressingAnItemPostponesTheHint) {
  Start(kSquare);
  Kinds(kOneMove);
  RunTo(590);
  Hold(3, 3);
  Frame();
  Release();
  RunTo(601);
  for (int i = 1; i <= 260; ++i) EXPECT_EQ(m.board.itemHintWobble[i], 0);
}

TEST_F(HintTest, TheFirstSearchFrameOfALevelFindsAMoveButShowsNothing) {
  ASSERT_EQ(Load(kSquare), 1);
  Kinds(kOneMove);
  Frame();  // level frame 1
  EXPECT_GT(m.board.hintItem, 0);
  for (int i = 1; i <= 260; ++i) EXPECT_EQ(m.board.itemHintWobble[i], 0);
  EXPECT_EQ(Bombs(), 0);
}

TEST_F(HintTest, ABoardWhoseOnlyMoveTheSearchMissesGetsOneRescueBomb) {
  Start(kHiddenMoveBoard);
  Kinds(kHiddenMoveKinds);
  RunTo(300);
  EXPECT_EQ(Bombs(), 0);
  Frame();  // level frame 301, 101 idle frames
  EXPECT_EQ(m.board.hintItem, 0);
  EXPECT_EQ(Bombs(), 1);
  EXPECT_EQ(m.board.rescueBombGiven, 1);
  EXPECT_EQ(LiveEffects(kEffectBombFormedGlow), 1);
  // Given once: later search frames without a move give nothing more.
  RunTo(751);
  EXPECT_EQ(Bombs(), 1);
}

TEST_F(HintTest, TheReplacementWaveHoldsTheHintBackButNotTheSearch) {
  Start(kSquare);
  Kinds(kOneMove);
  RunTo(600);
  m.board.waveRadius = 1;
  Frame();
  EXPECT_GT(m.board.hintItem, 0);
  for (int i = 1; i <= 260; ++i) EXPECT_EQ(m.board.itemHintWobble[i], 0);
}

TEST_F(HintTest, TheRescueSearchEndsOnABoardWithoutAnyGem) {
  Start({"", "", "  ooo"});
  Kinds({"", "", "  BBB"});
  // Bombs do not match in the search and cannot become bombs again.
  m.board.rescueBombGiven = 0;
  m.board.idleFrames = 200;
  m.elapsedFrames = 300;
  Frame();
  EXPECT_EQ(m.board.rescueBombGiven, 0);
}

}  // namespace match3test
