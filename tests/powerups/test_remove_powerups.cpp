// Remove Line and Remove same Items: aiming at the board, the order and the
// frames in which the targets go, what is taken and scored, a second click
// during a run, and a new level in between.
//
// Board kTwoRows: no line of three can ever form on it, so every item that
// leaves the board is taken by the power-up.
#include "common/item_kinds.h"
#include "powerup_fixture.h"

namespace poweruptest {

namespace {

// What Departures reports for an item that never left its place.
constexpr int kNotTaken = -1;

}  // namespace

class TargetedPowerUpTest : public PowerUpTest {
 protected:
  // The items of a row, columns 3 to 9, holes left out.
  std::vector<int> RowItems(int row) const {
    std::vector<int> slots;
    for (int c = 3; c <= 9; ++c)
      if (int i = ItemAt(c, row)) slots.push_back(i);
    return slots;
  }
  // Ticks until the power-up stops working; the tick on which it stopped.
  int RunToTheEnd(const PowerUp& powerUpEntry, Departures& departures, int firstTick, int lastTick = 80) {
    for (int t = firstTick; t <= lastTick; ++t) {
      Tick();
      departures.Check(t);
      if (powerUpEntry.isRunning == 0) return t;
    }
    return -1;
  }
  bool CellGlows(int column, int row, int glow) const { return m.board.cellGlow[CellAt(column, row)] == glow; }
  int GlowingCells() const {
    int n = 0;
    for (int c = 1; c <= 260; ++c) n += m.board.cellGlow[c] != 0;
    return n;
  }
};

TEST_F(TargetedPowerUpTest, ClickingTheChosenButtonAgainCancelsTheChoiceForNothing) {
  Start(kTwoRows);
  for (PowerUp* powerUpEntry :
       {static_cast<PowerUp*>(&g_removeLinePowerUp), static_cast<PowerUp*>(&g_removeSameItemPowerUp)}) {
    SCOPED_TRACE(ToUtf8(powerUpEntry->displayName));
    Give(*powerUpEntry);
    P().StoryPoints = 50000;
    ClickButton(*powerUpEntry);
    ASSERT_EQ(powerUpEntry->isSelected, 1);
    EXPECT_TRUE(Played(GameSounds::kSoundPowerUpSelect));
    ClickButton(*powerUpEntry);
    EXPECT_EQ(powerUpEntry->isSelected, 0);
    EXPECT_TRUE(Played(GameSounds::kSoundPowerUpDeselect));
    EXPECT_EQ(g_input.leftClicks, 0);
    EXPECT_EQ(P().StoryPoints, 50000);
    EXPECT_EQ(powerUpEntry->isFirstTime, 1) << "the free use is still to come";
    ClickItem(4, 4);
    EXPECT_EQ(powerUpEntry->isRunning, 0) << "no longer aiming";
  }
}

class RemoveLineTest : public TargetedPowerUpTest {
 protected:
  void SetUp() override {
    TargetedPowerUpTest::SetUp();
    Start(kTwoRows);
    Give(g_removeLinePowerUp);
    ClickButton(g_removeLinePowerUp);
    ASSERT_EQ(g_removeLinePowerUp.isSelected, 1);
  }
  RemoveLinePowerUp& removeLine = g_removeLinePowerUp;
};

TEST_F(RemoveLineTest, AimingHighlightsTheWholeRowButNotTheBrakeBelowTheBoard) {
  PointAt(4, 4);
  ClearGlow();
  Step();
  for (int c = 3; c <= 9; ++c) {
    EXPECT_TRUE(CellGlows(c, 4, 9)) << "row 4, column " << c;
    if (CellAt(c, 3)) {
      EXPECT_TRUE(CellGlows(c, 3, 0)) << "row 3, column " << c;
    }
  }

  // Just below column 4 lies only its brake.
  const int brake = ItemAt(4, 5);
  ASSERT_GT(brake, 0);
  ASSERT_EQ(m.board.itemKind[brake], kItemBrake);
  const int points = P().StoryPoints;
  PointAt(4, 5);
  ClearGlow();
  g_input.leftClicks = 1;
  Step();
  EXPECT_EQ(GlowingCells(), 0);
  EXPECT_EQ(removeLine.isRunning, 0);
  EXPECT_EQ(removeLine.isSelected, 1) << "still waiting for a target";
  EXPECT_TRUE(removeLine.pendingTargets.empty());
  EXPECT_EQ(g_input.leftClicks, 1) << "the click is left for others";
  EXPECT_EQ(P().StoryPoints, points);
}

TEST_F(RemoveLineTest, SweepsTheRowLeftToRightFromTheEighthWorkFrameEverySecondFrame) {
  const std::vector<int> row = RowItems(4);
  ASSERT_EQ(row.size(), 7u);
  Departures departures(m, row);
  ClickItem(6, 4);
  EXPECT_EQ(removeLine.isRunning, 1);
  EXPECT_TRUE(Played(GameSounds::kSoundRemoveLineStart));
  EXPECT_EQ(g_input.leftClicks, 0);
  EXPECT_EQ(g_powerUpWorking, 1) << "raised in the frame of the click";
  Tick();
  departures.Check(1);
  EXPECT_EQ(g_powerUpWorking, 0) << "not raised while the sweep goes on";
  const int ended = RunToTheEnd(removeLine, departures, 2);

  // Columns 3 to 9; the stones in columns 5 and 8 stay.
  const int expected[] = {8, 10, kNotTaken, 14, 16, kNotTaken, 20};
  for (size_t k = 0; k < row.size(); ++k) EXPECT_EQ(departures.GoneAt(row[k]), expected[k]) << "column " << k + 3;
  EXPECT_EQ(ended, 21) << "the work frame after the last target";
  EXPECT_EQ(removeLine.isSelected, 0);
  EXPECT_TRUE(removeLine.pendingTargets.empty());
}

TEST_F(RemoveLineTest, StonesStayUnscoredWhileADoorIsTakenScoredAndReplaced) {
  Kinds({"", "", "", "  12.1..3"});
  const int stones[] = {ItemAt(5, 4), ItemAt(8, 4)};
  for (int s : stones) ASSERT_EQ(m.board.itemKind[s], kItemStone);
  ASSERT_EQ(KindAt(7, 4), kItemDoor);
  const int items = ItemCount();

  ClickItem(4, 4);
  Ticks(80);
  ASSERT_EQ(removeLine.isRunning, 0);
  EXPECT_EQ(ItemAt(5, 4), stones[0]);
  EXPECT_EQ(ItemAt(8, 4), stones[1]);
  EXPECT_EQ(KindAt(5, 4), kItemStone);
  EXPECT_EQ(KindAt(8, 4), kItemStone);
  const int newcomer = KindAt(7, 4);
  EXPECT_GE(newcomer, 1);
  EXPECT_LE(newcomer, 5) << "a gem took the door's place";
  // Four gems and the door, 5 points each.
  EXPECT_EQ(P().LevelPoints, 25);
  EXPECT_EQ(P().itemsRemoved, 5);
  EXPECT_EQ(ItemCount(), items) << "every taken item was replaced";
  const int goal[] = {0, 2, 1, 1, 0, 0};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(P().itemsDestroyed[k], goal[k]) << "kind " << k;
}

TEST_F(RemoveLineTest, ATargetAlreadyGoneWhenItsTurnComesIsPassedOver) {
  const std::vector<int> row = RowItems(3);  // their turns: 8, 10, 12, 14, 16
  ASSERT_EQ(row.size(), 5u);
  const int last = row.back();
  const int items = ItemCount();
  ClickItem(4, 3);
  Ticks(15);
  ASSERT_EQ(m.board.itemKind[last], KindAt(9, 3)) << "the last one is still waiting";
  // Something else takes it off the board before its turn.
  m.board.cellItem[m.board.itemCell[last]] = 0;
  m.board.itemCell[last] = 0;
  m.board.itemKind[last] = 0;
  Ticks(40);
  ASSERT_EQ(removeLine.isRunning, 0);
  EXPECT_EQ(P().LevelPoints, 20) << "nothing scored for it";
  EXPECT_EQ(P().itemsRemoved, 4);
  EXPECT_EQ(ItemCount(), items - 1) << "and nothing dropped in for it";
  EXPECT_EQ(ItemAt(9, 3), 0);
}

TEST_F(RemoveLineTest, SecondClickDuringTheSweepStillTakesEveryTargetAndEnds) {
  const std::vector<int> row3 = RowItems(3), row4 = RowItems(4);
  ASSERT_EQ(row3.size(), 5u);
  std::vector<int> all = row3;
  all.insert(all.end(), row4.begin(), row4.end());
  Departures departures(m, all);
  P().StoryPoints = 10000;

  ClickItem(4, 3);
  EXPECT_EQ(P().StoryPoints, 10000) << "first use after buying";
  for (int t = 1; t <= 8; ++t) {
    Tick();
    departures.Check(t);
  }
  ASSERT_EQ(departures.GoneAt(row3[0]), 8);

  const int before = P().StoryPoints;
  ClickItem(6, 4);  // tick 9
  departures.Check(9);
  EXPECT_EQ(P().StoryPoints, before - 4500);
  EXPECT_TRUE(Played(GameSounds::kSoundRemoveLineStart));
  const int ended = RunToTheEnd(removeLine, departures, 10);

  // Both rows in one sweep from the left, items level with each other in the
  // order they were taken, from the 8th frame after the second click on.
  const int expected3[] = {8, 19, 25, 29, 35};                    // columns 3, 4, 6, 7, 9
  const int expected4[] = {17, 21, kNotTaken, 27, 31, kNotTaken, 37};  // columns 3 to 9
  for (size_t k = 0; k < row3.size(); ++k) EXPECT_EQ(departures.GoneAt(row3[k]), expected3[k]) << "row 3 #" << k;
  for (size_t k = 0; k < row4.size(); ++k) EXPECT_EQ(departures.GoneAt(row4[k]), expected4[k]) << "row 4 #" << k;
  EXPECT_EQ(ended, 38);
  EXPECT_TRUE(removeLine.pendingTargets.empty());
  EXPECT_EQ(P().LevelPoints, 50);
}

TEST_F(RemoveLineTest, NewLevelDropsTheTargetsLeftOver) {
  ClickItem(4, 4);
  Ticks(3);
  ASSERT_EQ(P().LevelPoints, 0);
  removeLine.Prepare();
  EXPECT_TRUE(removeLine.pendingTargets.empty());
  EXPECT_EQ(removeLine.isRunning, 0);
  EXPECT_EQ(removeLine.elapsedFrames, 0);

  // The selection outlives the level change: the next click on the board aims.
  ASSERT_EQ(removeLine.isSelected, 1);
  const std::vector<int> row4 = RowItems(4);
  Departures departures(m, row4);
  ClickItem(4, 3);
  ASSERT_EQ(removeLine.isRunning, 1);
  EXPECT_GT(RunToTheEnd(removeLine, departures, 1), 0);
  for (int s : row4) EXPECT_EQ(departures.GoneAt(s), kNotTaken);
  EXPECT_EQ(P().LevelPoints, 25) << "only the five items of row 3";
}

class RemoveSameItemTest : public TargetedPowerUpTest {
 protected:
  void SetUp() override {
    TargetedPowerUpTest::SetUp();
    Start(kTwoRows);
    // Kind 1 at row 3 column 3 and row 4 columns 4 and 9; kind 2 at row 3
    // column 4 and row 4 column 6; a bomb and a mushroom are set by tests.
    Kinds({"", "", "  12.34.5", "  31.2..1"});
    Give(g_removeSameItemPowerUp);
    ClickButton(g_removeSameItemPowerUp);
    ASSERT_EQ(g_removeSameItemPowerUp.isSelected, 1);
  }
  RemoveSameItemPowerUp& rs = g_removeSameItemPowerUp;
};

TEST_F(RemoveSameItemTest, AimsOnlyAtGems) {
  Kinds({"", "", "   B.P"});
  for (Picture& picture : g_boardPictures.imgItems) picture.filePath = u"item";
  struct {
    const char* name;
    int column, row;
    bool aims;
  } const cases[] = {
      {"bomb", 4, 3, false}, {"mushroom", 6, 3, false}, {"stone", 5, 4, false},
      {"door", 7, 4, false}, {"gem", 3, 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointAt(c.column, c.row);
    ClearGlow();
    log_.clear();
    g_input.leftClicks = 1;
    Step();
    EXPECT_EQ(rs.isRunning, c.aims ? 1 : 0);
    EXPECT_EQ(rs.pendingTargets.empty(), !c.aims);
    EXPECT_EQ(g_input.leftClicks, c.aims ? 0 : 1);
    EXPECT_EQ(DrawnPictures("item").size(), c.aims ? 1u : 0u) << "the enlarged item under the pointer";
    if (!c.aims) {
      EXPECT_EQ(GlowingCells(), 0);
    }
  }
  // Every kind-1 cell lights up, nothing else.
  for (int c = 1; c <= 260; ++c) {
    if (m.board.cellInUse[c] > 0) {
      EXPECT_EQ(m.board.cellGlow[c], m.board.itemKind[m.board.cellItem[c]] == 1 ? 5 : 0) << "cell " << c;
    }
  }
}

TEST_F(RemoveSameItemTest, TakesTheGemsInBoardOrderFromTheSecondWorkFrameEverySecondFrame) {
  const std::vector<int> ones = SlotsOfKind(1);
  ASSERT_EQ(ones.size(), 3u);
  // Board order here is not left to right: the gem of row 3 lies furthest left.
  ASSERT_EQ(m.board.itemX[ones[2]], ColX(3));
  ASSERT_EQ(m.board.itemY[ones[2]], RowY(3));
  Departures departures(m, ones);

  ClickItem(4, 4);
  EXPECT_EQ(rs.isRunning, 1);
  EXPECT_TRUE(Played(GameSounds::kSoundRemoveSameItemsStart));
  EXPECT_EQ(g_input.leftClicks, 0);
  int ended = -1;
  for (int t = 1; t <= 10 && ended < 0; ++t) {
    Tick();
    departures.Check(t);
    if (rs.isRunning == 0)
      ended = t;
    else
      EXPECT_EQ(g_powerUpWorking, 1) << "raised in every work frame, tick " << t;
  }
  EXPECT_EQ(departures.GoneAt(ones[0]), 1);
  EXPECT_EQ(departures.GoneAt(ones[1]), 3);
  EXPECT_EQ(departures.GoneAt(ones[2]), 5);
  EXPECT_EQ(ended, 6);
  EXPECT_EQ(rs.isSelected, 0);
  EXPECT_EQ(P().LevelPoints, 15);
  EXPECT_EQ(P().itemsDestroyed[1], 3);
}

TEST_F(RemoveSameItemTest, SecondClickDuringTheRunStillTakesEveryTargetAndEnds) {
  P().StoryPoints = 10000;
  ClickItem(4, 4);  // the three gems of kind 1
  EXPECT_EQ(P().StoryPoints, 10000) << "first use after buying";
  Tick();

  // A click on a gem of kind 2, two frames into the run.
  PointAt(6, 4);
  g_input.leftClicks = 1;
  Frame();
  const int twos = int(SlotsOfKind(2).size());
  ASSERT_GE(twos, 2);
  const int before = P().StoryPoints;
  Step();
  EXPECT_EQ(P().StoryPoints, before - 7500);
  EXPECT_TRUE(Played(GameSounds::kSoundRemoveSameItemsStart));

  // The new targets follow every second frame from the next one on.
  Departures none(m, {});
  const int ended = RunToTheEnd(rs, none, 3);
  EXPECT_EQ(ended, 2 + 2 * twos);
  EXPECT_TRUE(rs.pendingTargets.empty());
  EXPECT_EQ(P().LevelPoints, 5 * (3 + twos));
  Tick();
  EXPECT_EQ(g_powerUpWorking, 0);
}

TEST_F(RemoveSameItemTest, NewLevelDropsTheTargetsLeftOver) {
  ClickItem(4, 4);
  ASSERT_EQ(rs.isRunning, 1);
  rs.Prepare();
  EXPECT_TRUE(rs.pendingTargets.empty());
  EXPECT_EQ(rs.isRunning, 0);
  EXPECT_EQ(rs.elapsedFrames, 0);

  ASSERT_EQ(rs.isSelected, 1);
  const std::vector<int> ones = SlotsOfKind(1);
  ASSERT_EQ(ones.size(), 3u);
  Departures departures(m, ones);
  ClickItem(6, 4);  // kind 2: two gems
  ASSERT_EQ(rs.isRunning, 1);
  EXPECT_GT(RunToTheEnd(rs, departures, 1), 0);
  for (int s : ones) EXPECT_EQ(departures.GoneAt(s), kNotTaken);
  EXPECT_EQ(P().LevelPoints, 10);
}

}  // namespace poweruptest
