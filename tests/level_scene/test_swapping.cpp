// Picking, swapping, the line search and the removal step with its points.
#include "board_fixture.h"

#include "effects/messages.h"

namespace match3test {

// SwapTest only adds a helper to BoardTest; Start, Kinds, Hold, Release, Drag, Frame and the scene
// m all come from the fixture.
class SwapTest : public BoardTest {
 protected:
  // Collects the kinds of a rectangle row by row, left to right, with both corners included; for
  // (3,3,7,7) that is 25 values, where before[0] is the kind at (3,3) and before[1] the kind at
  // (4,3), which the rejected-swap test reads.
  std::vector<int> KindsOf(int c0, int r0, int c1, int r1) const {
    std::vector<int> out;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) out.push_back(KindAt(c, r));
    return out;
  }
};

// A press held over one frame only picks; pressing the neighbour to the right in the next frame
// starts a horizontal swap, so the picked gem's offset grows by +12 and the partner's shrinks by
// the same, with no vertical offset.
TEST_F(SwapTest, PressingAGemPicksItAndANeighbourStartsTheSwap) {
  Start(kSquare);
  Kinds(kNoLines);
  Hold(3, 3);
  Frame();
  EXPECT_EQ(m.board.pickedItem, ItemAt(3, 3));
  EXPECT_EQ(m.board.swapProgress, 0);
  Hold(4, 3);
  Frame();
  EXPECT_EQ(m.board.swapPartner, ItemAt(4, 3));
  EXPECT_EQ(m.board.swapPhase, 1);
  EXPECT_EQ(m.board.swapProgress, 12);  // started at 6 and moved once in the same frame
  EXPECT_FLOAT_EQ(m.board.pickedOffsetX, 12.0f);
  EXPECT_FLOAT_EQ(m.board.partnerOffsetX, -12.0f);
  EXPECT_FLOAT_EQ(m.board.pickedOffsetY, 0.0f);
}

// The two kinds are checked in every frame of the slide, so the test fails even if they are
// exchanged only for a moment; the 40-frame cap ends a slide that never settles instead of
// hanging.
TEST_F(SwapTest, ARejectedSwapSlidesBackAndNeverExchangesTheKinds) {
  Start(kSquare);
  Kinds(kNoLines);
  const std::vector<int> before = KindsOf(3, 3, 7, 7);
  const int first = ItemAt(3, 3), second = ItemAt(4, 3);
  Hold(3, 3);
  Frame();
  Hold(4, 3);
  Frame();
  Release();
  int frames = 0;
  bool wentBack = false;
  while (m.board.swapProgress != 0 && frames < 40) {
    Frame();
    ++frames;
    // Seeing swapPhase 2 in any frame is taken as the return leg of the slide.
    if (m.board.swapPhase == 2) wentBack = true;
    ASSERT_EQ(m.board.itemKind[first], before[0]) << "frame " << frames;
    ASSERT_EQ(m.board.itemKind[second], before[1]) << "frame " << frames;
  }
  EXPECT_TRUE(wentBack);
  // 36 more frames out to the meeting point, 48 back: 6 + 8 frames.
  EXPECT_EQ(frames, 14);
  EXPECT_EQ(m.board.pickedItem, 0);
  EXPECT_EQ(m.board.swapPartner, 0);
  EXPECT_FLOAT_EQ(m.board.pickedOffsetX, 0.0f);
  EXPECT_FLOAT_EQ(m.board.partnerOffsetX, 0.0f);
  EXPECT_EQ(KindsOf(3, 3, 7, 7), before);
}

TEST_F(SwapTest, ASwapThatMakesALineCompletesAndRemovesIt) {
  Start(kSquare);
  // Moving the 5 at (4,4) up to (4,3) completes 5 5 5 in row 3.
  Kinds({"", "", "  52512", "  35123", "  31231", "  12312", "  23123"});
  // A swap that completes a line must settle within ten frames, leave nothing picked and score 5
  // points for each of the three gems, the rate the line-length table below gives for three.
  Drag(4, 4, 4, 3);
  for (int i = 0; i < 10 && m.board.swapProgress != 0; ++i) Frame();
  EXPECT_EQ(m.board.swapProgress, 0);
  EXPECT_EQ(m.board.pickedItem, 0);
  // The line went; the 2 that was at (4,3) now sits at (4,4).
  EXPECT_EQ(KindAt(4, 4), 2);
  EXPECT_EQ(P().LevelPoints, 3 * 5);
}

// The slide is stopped at progress 42, just short of the meeting point, and an unrelated line of
// three is placed in row 7; the swap then completes in one frame, exchanges the kinds and scores
// only that line's 3 x 5 points.
TEST_F(SwapTest, ASwapCompletesWhenALineAppearsElsewhereAsThePartnersMeet) {
  Start(kSquare);
  Kinds(kNoLines);
  const int first = ItemAt(3, 3), second = ItemAt(4, 3);
  const int firstKind = m.board.itemKind[first], secondKind = m.board.itemKind[second];
  Drag(3, 3, 4, 3);
  while (m.board.swapProgress != 42) Frame();
  // A line far from the swap, in the bottom row, while the partners are about to meet.
  Kinds({"", "", "", "", "", "", "  555"});
  Frame();
  EXPECT_EQ(m.board.swapProgress, 0);
  EXPECT_EQ(m.board.itemKind[first], secondKind);
  EXPECT_EQ(m.board.itemKind[second], firstKind);
  EXPECT_EQ(P().LevelPoints, 15);
}

// A fresh press on a gem that is not a neighbour takes two frames: the first drops the old pick,
// and the second, still the same press, picks the new gem.
TEST_F(SwapTest, PressingAFarGemDropsThePickFirstAndPicksItInTheNextFrameOfThePress) {
  Start(kSquare);
  Kinds(kNoLines);
  Hold(3, 3);
  Frame();
  Release();
  Frame();
  ASSERT_EQ(m.board.pickedItem, ItemAt(3, 3));
  Hold(5, 3);
  Frame();
  EXPECT_EQ(m.board.pickedItem, 0);
  Hold(5, 3);
  Frame();
  EXPECT_EQ(m.board.pickedItem, ItemAt(5, 3));
}

// A press counts once, so holding over a second frame keeps the pick; only a Release followed by
// another Hold counts as a new press and drops it.
TEST_F(SwapTest, PressingThePickedGemAgainDropsIt) {
  Start(kSquare);
  Kinds(kNoLines);
  Hold(3, 3);
  Frame();
  Hold(3, 3);  // still the same press: the pick stays
  Frame();
  EXPECT_EQ(m.board.pickedItem, ItemAt(3, 3));
  Release();
  Frame();
  Hold(3, 3);  // a new press on it
  Frame();
  EXPECT_EQ(m.board.pickedItem, 0);
}

TEST_F(SwapTest, NothingCanBePickedBeforeTheLevelHasStarted) {
  Start(kSquare);
  Kinds(kNoLines);
  // At 100 elapsed frames the level is not yet in play, so the press neither picks the gem nor
  // lights its cell.
  m.elapsedFrames = 100;
  Hold(3, 3);
  Frame();
  EXPECT_EQ(m.board.pickedItem, 0);
  EXPECT_EQ(m.board.cellGlow[CellAt(3, 3)], 0);
}

TEST_F(SwapTest, ListLengthDecidesThePointsPerItem) {
  struct Case {
    int length;
    int pointsPerItem;
  };
  // Points per item depend on the line's length, and the scale is not monotone: six gems earn 5
  // each like three, so a line of 4 gives 40 and a line of 6 gives 30.
  const Case cases[] = {{3, 5}, {4, 10}, {5, 10}, {6, 5}, {7, 15}, {8, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE("line of " + std::to_string(c.length));
    // Each case starts from a fresh scene on a 10 x 3 board in columns 3-12, rows 3-5, whose
    // pattern has no line; the second Kinds call overwrites row 4 from column 3 with c.length
    // fives.
    m = Match3Scene();
    P().LevelPoints = 0;
    P().StoryPoints = 100;
    P().itemsRemoved = 0;
    Start({"", "", "  oooooooooo", "  oooooooooo", "  oooooooooo"});
    Kinds({"", "", "  1231231231", "  2312312312", "  3123123123"});
    Map line = {"", "", "", "  " + std::string(size_t(c.length), '5')};
    Kinds(line);
    Frame();
    EXPECT_EQ(P().LevelPoints, c.length * c.pointsPerItem);
    EXPECT_EQ(P().StoryPoints, 100 + c.length * c.pointsPerItem);
    EXPECT_EQ(P().itemsRemoved, c.length);
  }
}

TEST_F(SwapTest, TwoSeparateLinesOfThreeAreOneListOfSix) {
  Start({"", "", "  oooooooooo", "  oooooooooo", "  oooooooooo"});
  // Row 4 holds 555 in columns 3-5 and again in columns 9-11; together that is six items at the
  // six-gem rate, 30 points.
  Kinds({"", "", "  1231231231", "  5552315553", "  3123123123"});
  Frame();
  EXPECT_EQ(P().LevelPoints, 6 * 5);
}

// A line of gem 4 is placed in row 4 from column 3; every gem in it must be gone afterwards, and
// only the line of five leaves a bomb.
TEST_F(SwapTest, FiveBombGemsLeaveABombAndFourDoNot) {
  for (int length : {5, 4}) {
    SCOPED_TRACE(length);
    m = Match3Scene();
    P().itemsRemoved = 0;
    Start({"", "", "  oooooooooo", "  oooooooooo", "  oooooooooo"});
    Kinds({"", "", "  1231231231", "  2312312312", "  3123123123"});
    Kinds({"", "", "", "  " + std::string(size_t(length), '4')});
    Frame();
    int bombs = 0, gems = 0;
    for (int c = 3; c < 3 + length; ++c) {
      if (KindAt(c, 4) == kItemBomb) ++bombs;
      if (KindAt(c, 4) > 0 && KindAt(c, 4) != kItemBomb) ++gems;
    }
    EXPECT_EQ(bombs, length == 5 ? 1 : 0);
    EXPECT_EQ(gems, 0);
    EXPECT_EQ(P().itemsRemoved, length == 5 ? 4 : 4);
  }
}

// The third argument is the number of points added: 20 - 50 stops at 0 for the level score, while
// the story score goes on to -30. A negative x shows no message, and the call at (100, 100) shows
// one.
TEST_F(SwapTest, PointsNeverTakeTheLevelScoreBelowZeroAndNegativeXShowsNoText) {
  P().LevelPoints = 20;
  P().StoryPoints = 20;
  m.AddPoints(-1.0f, 0.0f, -50);
  EXPECT_EQ(P().LevelPoints, 0);
  EXPECT_EQ(P().StoryPoints, -30);
  EXPECT_EQ(messageHandler.activeMessages.size(), 0u);
  m.AddPoints(100.0f, 100.0f, 5);
  EXPECT_EQ(messageHandler.activeMessages.size(), 1u);
}

}  // namespace match3test
