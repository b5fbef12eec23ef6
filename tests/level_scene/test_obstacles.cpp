// Moss, stones, doors, bombs and their blasts.
#include "board_fixture.h"

namespace match3test {

namespace {

// Seven by seven cells in columns 3 to 9, rows 3 to 9.
const Map kBig = {"", "", "  ooooooo", "  ooooooo", "  ooooooo", "  ooooooo", "  ooooooo", "  ooooooo", "  ooooooo"};
const Map kBigNoLines = {"",          "",          "  1231231", "  2312312", "  3123123",
                         "  1231231", "  2312312", "  3123123", "  1231231"};

}  // namespace

class ObstacleTest : public BoardTest {
 protected:
  // Presses on a place with no gem picked.
  void Click(int column, int row) {
    Hold(column, row);
    Frame();
    Release();
  }
};

TEST_F(ObstacleTest, AClickedBombClearsTheTwentyCellsAroundItButNotTheCorners) {
  Start(kBig);
  Kinds(kBigNoLines);
  Kinds({"", "", "", "", "", "     B"});  // the bomb at (6,6), the middle
  const int cornerItems[] = {ItemAt(4, 4), ItemAt(8, 4), ItemAt(4, 8), ItemAt(8, 8)};
  Click(6, 6);
  for (int r = 4; r <= 8; ++r)
    for (int c = 4; c <= 8; ++c) {
      const bool corner = (r == 4 || r == 8) && (c == 4 || c == 8);
      SCOPED_TRACE("column " + std::to_string(c) + ", row " + std::to_string(r));
      if (corner)
        EXPECT_GT(ItemAt(c, r), 0);
      else
        EXPECT_EQ(ItemAt(c, r), 0);
    }
  for (int slot : cornerItems) EXPECT_GT(m.board.itemShake[slot], 0);
  // 20 gems by the blast and the bomb by the removal step, 5 points each.
  EXPECT_EQ(P().itemsRemoved, 21);
  EXPECT_EQ(P().LevelPoints, 21 * 5);
  EXPECT_EQ(LiveEffects(kEffectBlastFlare), 1);
  // 21 replacements wait above the board.
  int above = 0;
  for (int i = 1; i <= 260; ++i)
    if (isBoardItem(m.board.itemKind[i]) && m.board.itemY[i] < 60.0f) ++above;
  EXPECT_EQ(above, 21);
}

TEST_F(ObstacleTest, ABombInReachGoesOffInsideTheFirstBlast) {
  Start(kBig);
  Kinds(kBigNoLines);
  Kinds({"", "", "", "", "", "     BB"});
  m.board.rescueBombGiven = 1;
  Click(6, 6);
  EXPECT_EQ(LiveEffects(kEffectBlastFlare), 2);
  EXPECT_EQ(m.board.rescueBombGiven, 0);
  // Together the two blasts reach from column 4 to column 9 in row 6.
  for (int c = 4; c <= 9; ++c) EXPECT_EQ(ItemAt(c, 6), 0) << c;
  EXPECT_GT(ItemAt(3, 6), 0);
}

TEST_F(ObstacleTest, ThreeBombsInALineEachExplodeOnceAsTheirEntryComesUp) {
  Start(kBig);
  Kinds(kBigNoLines);
  Kinds({"", "", "", "", "", "    BBB"});
  Frame();
  EXPECT_EQ(LiveEffects(kEffectBlastFlare), 3);
  for (int c = 5; c <= 7; ++c) EXPECT_NE(KindAt(c, 6), kItemBomb);
  // No bomb of the line was caught in another's blast: none of them shrank away.
  EXPECT_EQ(LiveEffects(kEffectShrinkingItemFirst + kItemBomb), 0);
}

TEST_F(ObstacleTest, ClickingABombWithAFarGemPickedDropsThePickAndSetsItOff) {
  Start(kBig);
  Kinds(kBigNoLines);
  Kinds({"", "", "", "", "", "        B"});
  Hold(3, 3);
  Frame();
  Release();
  Frame();
  ASSERT_EQ(m.board.pickedItem, ItemAt(3, 3));
  Click(9, 6);
  EXPECT_EQ(m.board.pickedItem, 0);
  EXPECT_EQ(LiveEffects(kEffectBlastFlare), 1);
}

TEST_F(ObstacleTest, AGemPickedAndThenANeighbouringBombSetsTheBombOff) {
  Start(kBig);
  Kinds(kBigNoLines);
  Kinds({"", "", "", "", "", "      B"});
  Hold(6, 6);
  Frame();
  Hold(7, 6);  // moving the held pointer onto the bomb beside it
  Frame();
  Release();
  EXPECT_EQ(m.board.swapProgress, 0);
  EXPECT_EQ(LiveEffects(kEffectBlastFlare), 1);
}

TEST_F(ObstacleTest, ABlastSparesItemsAboveTheBoardAndItemsOfTheRemovalList) {
  Start(kBig);
  Kinds(kBigNoLines);
  Kinds({"", "", "", "", "", "      B"});
  const int bomb = ItemAt(7, 6);
  const int listed = ItemAt(6, 6);
  const int above = m.AddItem(ColX(7), -20.0f, 2, 0);
  const int listedKind = m.board.itemKind[listed];
  m.board.itemInRemovalList[listed] = 1;
  m.ExplodeBomb(bomb, 0);
  EXPECT_EQ(m.board.itemKind[listed], listedKind);
  EXPECT_EQ(m.board.itemKind[above], 2);
  EXPECT_EQ(ItemAt(8, 6), 0);
}

TEST_F(ObstacleTest, BombCheckOnAGemDoesNothing) {
  Start(kBig);
  Kinds(kBigNoLines);
  m.board.rescueBombGiven = 1;
  const int before = ItemCount();
  m.ExplodeBomb(ItemAt(6, 6), 0);
  EXPECT_EQ(m.board.rescueBombGiven, 1);
  EXPECT_EQ(ItemCount(), before);
  EXPECT_EQ(LiveEffects(kEffectBlastFlare), 0);
}

TEST_F(ObstacleTest, AStoneWithTwoRemovedNeighboursBreaksOnce) {
  // The stone at (5,4) keeps (5,5) empty.
  Start({"", "", "  ooooo", "  oosoo", "  ooooo"});
  Kinds({"", "", "  15252", "  25 53", "  15 53"});
  ASSERT_EQ(KindAt(5, 4), kItemStone);
  ASSERT_EQ(ItemAt(5, 5), 0);
  ASSERT_EQ(m.board.itemRefillCount[ItemAt(5, 4)], 2);
  Frame();
  EXPECT_EQ(KindAt(5, 4), 0);
  EXPECT_EQ(LiveEffects(kEffectStoneGlow), 1);
  EXPECT_EQ(P().LevelPoints, 6 * 5 + 25);
  EXPECT_EQ(m.board.cellStone[CellAt(5, 4)], 0);
  // Six replacements for the lines and two for the stone.
  int above = 0;
  for (int i = 1; i <= 260; ++i)
    if (isBoardItem(m.board.itemKind[i]) && m.board.itemY[i] < 60.0f) ++above;
  EXPECT_EQ(above, 8);
  // Everything falls into place again: the stone's column fills up.
  Frames(40);
  for (int r = 3; r <= 5; ++r) EXPECT_GT(KindAt(5, r), 0) << r;
}

TEST_F(ObstacleTest, AnOpenedDoorLeavesABombOrMushroomThatFallsWithTheReplacements) {
  for (int seed : {1, 2, 3, 4}) {
    SCOPED_TRACE(seed);
    m = Match3Scene();
    g_boardPictures.imgCellMask.LoadFromDisk(u"data/match3/cellmask.png", 1, -1);
    SeedRandom(seed);
    Start({"", "", "  ooooo", "  oodoo", "  ooooo", "  ooooo"});
    Kinds({"", "", "  15212", "  35 23", "  15 13", "  32 31"});
    ASSERT_EQ(KindAt(5, 4), kItemDoor);
    ASSERT_EQ(m.board.itemRefillCount[ItemAt(5, 4)], 3);
    const int door = ItemAt(5, 4);
    Frame();
    const int left = m.board.itemKind[door];
    ASSERT_TRUE(left == kItemBomb || left == kItemMushroom) << left;
    EXPECT_EQ(m.board.cellDoor[CellAt(5, 4)], 0);
    Frames(40);
    EXPECT_EQ(ItemAt(5, 6), door) << "the door's bomb or mushroom lands at the bottom of its run";
    EXPECT_GT(ItemAt(5, 5), 0);
    EXPECT_GT(ItemAt(5, 4), 0);
  }
}

// The bomb stands two cells from the door, so only its blast reaches the door.
TEST_F(ObstacleTest, ADoorOpenedInABlastDoesNotExplodeInThatBlast) {
  Start({"", "", "  ooooo", "  oodoo", "  ooooo"});
  Kinds({"", "", "  12312", "  B2 12", "  31 31"});
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int door = ItemAt(5, 4);
    ASSERT_EQ(m.board.itemKind[door], kItemDoor);
    Click(3, 4);
    if (m.board.itemKind[door] == kItemBomb) {
      EXPECT_EQ(m.board.itemExploded[door], 0);
      EXPECT_EQ(LiveEffects(kEffectBlastFlare), 1);
      return;
    }
    // A mushroom this time: set the board up again and try once more.
    g_resetEffects();
    Start({"", "", "  ooooo", "  oodoo", "  ooooo"});
    Kinds({"", "", "  12312", "  B2 12", "  31 31"});
  }
  FAIL() << "the door never left a bomb";
}

TEST_F(ObstacleTest, MossGoesWithTheItemOnItButNotUnderAFallingOne) {
  Start({"", "", "  ooo", "  ooo", "  mmm"});
  Kinds({"", "", "  123", "  231", "  555"});
  const int falling = ItemAt(3, 3);
  m.board.itemY[falling] += 10.0f;  // between two cells: no cell this frame
  m.UpdateFalling();
  EXPECT_EQ(m.board.itemCell[falling], 0);
  EXPECT_FALSE(m.ClearMossUnderItem(falling));
  EXPECT_EQ(P().mossCleared, 0);
  m.board.itemY[falling] -= 10.0f;
  Frame();
  for (int c = 3; c <= 5; ++c) EXPECT_EQ(m.board.cellMoss[CellAt(c, 5)], 0) << c;
  EXPECT_EQ(P().mossCleared, 3);
  EXPECT_EQ(LiveEffects(kEffectClearingGlow), 3);
  EXPECT_GT(m.mossSoundX, 0.0f);
  EXPECT_EQ(m.board.mossCount, 0);
}

TEST_F(ObstacleTest, MossOfACellGoesThroughThePowerUpPath) {
  Start({"", "", "  mo"});
  const int c = CellAt(3, 3);
  m.ClearMossOfCell(c);
  EXPECT_EQ(m.board.cellMoss[c], 0);
  EXPECT_EQ(P().mossCleared, 1);
  EXPECT_FLOAT_EQ(m.mossSoundX, ColX(3));
  m.ClearMossOfCell(c);  // nothing left to clear
  EXPECT_EQ(P().mossCleared, 1);
}

}  // namespace match3test
