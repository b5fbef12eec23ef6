// The board model: the cell and item pools hand out their lowest free slot,
// new gems are drawn from the kinds allowed at the moment, and each kind is
// drawn with the picture of the current level.
#include <set>

#include "board_fixture.h"
#include "effects/board_pictures.h"

namespace match3test {

// Runs on BoardTest's fixture, so each test starts from g_resetGame with g_players[1] in play at
// level 12 unless P().Level is changed.
class BoardModelTest : public BoardTest {};

TEST_F(BoardModelTest, ItemPoolTakesLowestFreeSlotUpTo150) {
  // Only slots 7 and 30 of the first 150 are left free, so the two AddItem calls below must take
  // them in that order, lowest first.
  for (int i = 1; i <= 150; ++i) m.board.itemKind[i] = 1;
  m.board.itemKind[7] = 0;
  m.board.itemKind[30] = 0;
  // Leftovers of the slot's previous item.
  m.board.itemBeetleColour[7] = 2;
  m.board.itemLandingBump[7] = -1;
  m.board.itemShake[7] = 20;
  m.board.itemInRemovalList[7] = 1;
  m.board.itemHintWobble[7] = 40;
  m.board.itemAge[7] = 20;
  m.board.itemExploded[7] = 1;
  m.board.itemCell[7] = 5;
  m.board.itemRefillCount[7] = 3;

  // The fourth argument ends up in itemFalling; the leftovers planted above on slot 7 must all
  // read as fresh after reuse.
  EXPECT_EQ(m.AddItem(80.0f, -20.0f, 4, 1), 7);
  EXPECT_EQ(m.board.itemKind[7], 4);
  EXPECT_EQ(m.board.itemX[7], 80.0f);
  EXPECT_EQ(m.board.itemY[7], -20.0f);
  EXPECT_EQ(m.board.itemFalling[7], 1);
  EXPECT_EQ(m.board.itemBeetleColour[7], -1);
  EXPECT_EQ(m.board.itemLandingBump[7], 0);
  EXPECT_EQ(m.board.itemShake[7], 0);
  EXPECT_EQ(m.board.itemInRemovalList[7], 0);
  EXPECT_EQ(m.board.itemHintWobble[7], 0);
  EXPECT_EQ(m.board.itemAge[7], 0);
  EXPECT_EQ(m.board.itemExploded[7], 0);
  // The cell mapping and the obstacle's drop count are not the pool's business.
  EXPECT_EQ(m.board.itemCell[7], 5);
  EXPECT_EQ(m.board.itemRefillCount[7], 3);

  EXPECT_EQ(m.AddItem(128.0f, -20.0f, kItemBrake, 0), 30);
  // All 150 in use: nothing is created, although slots above 150 are free.
  EXPECT_EQ(m.AddItem(176.0f, -20.0f, 2, 0), 151);
  for (int i = 151; i <= 260; ++i) EXPECT_EQ(m.board.itemKind[i], 0) << "slot " << i;
  for (int i = 1; i <= 150; ++i) EXPECT_NE(m.board.itemKind[i], 2) << "slot " << i;
}

TEST_F(BoardModelTest, CellPoolTakesLowestFreeSlotUpTo260) {
  for (int c = 1; c <= 260; ++c) m.board.cellInUse[c] = 1;
  m.board.cellInUse[4] = 0;
  m.board.cellGlow[4] = 9;
  m.board.cellRemovalMark[4] = 3;
  m.board.cellHintArrow[4] = 2;
  m.board.cellBorderPiece[4] = 17;
  // Slot 4 is the only free one; the glow, removal mark, hint arrow and border piece planted on it
  // must all come back zero.
  EXPECT_EQ(m.AddCell(80.0f, 76.0f, 1, 1, 1, 0, 1), 4);
  EXPECT_EQ(m.board.cellInUse[4], 1);
  EXPECT_EQ(m.board.cellX[4], 80.0f);
  EXPECT_EQ(m.board.cellY[4], 76.0f);
  EXPECT_EQ(m.board.cellMoss[4], 1);
  EXPECT_EQ(m.board.cellStone[4], 0);
  EXPECT_EQ(m.board.cellDoor[4], 1);
  EXPECT_EQ(m.board.cellGlow[4] + m.board.cellRemovalMark[4] + m.board.cellHintArrow[4] + m.board.cellBorderPiece[4],
            0);

  const float before = m.board.cellX[1];
  // With every slot in use, AddCell answers 261 and leaves existing cells untouched, as slot 1's
  // unchanged x shows.
  EXPECT_EQ(m.AddCell(128.0f, 76.0f, 1, 0, 0, 0, 0), 261);
  EXPECT_EQ(m.board.cellX[1], before);
}

// One draw setting: the player's level, the value put in g_frameCount, and the gem kinds
// DrawGemKind may return then.
struct GemDrawCase {
  int level;
  int frame;
  std::set<int> allowed;
};

TEST_F(BoardModelTest, NewGemKindsComeFromAllowedSetEvenly) {
  // At level 12, gem 1 or gem 2 is allowed depending on the 100-frame window: frame 250 (window 2)
  // draws 1, frames 100 and 1150 (windows 1 and 11) draw 2.
  const GemDrawCase cases[] = {
      {12, 0, {1, 3, 4, 5}},   {12, 99, {1, 3, 4, 5}},  {12, 100, {2, 3, 4, 5}},
      {12, 250, {1, 3, 4, 5}}, {12, 1150, {2, 3, 4, 5}}, {1, 0, {1, 2, 3, 5}},
      {1, 150, {1, 2, 3, 5}},  {11, 150, {2, 3, 4, 5}},
  };
  for (const GemDrawCase& tc : cases) {
    SCOPED_TRACE("level " + std::to_string(tc.level) + ", frame " + std::to_string(tc.frame));
    P().Level = tc.level;
    g_frameCount = tc.frame;
    // Indexed by kind, so 31 entries hold kinds 1 to 30, the range asserted for each draw.
    int count[31] = {};
    const int draws = 4000;
    for (int n = 0; n < draws; ++n) {
      const int kind = m.DrawGemKind(0);
      ASSERT_GE(kind, 1);
      ASSERT_LE(kind, 30);
      ++count[kind];
    }
    for (int kind = 1; kind <= 30; ++kind) {
      if (tc.allowed.count(kind)) {
        // Each of the four kinds about a quarter of the time.
        EXPECT_GT(count[kind], draws / 4 - 150) << "kind " << kind;
        EXPECT_LT(count[kind], draws / 4 + 150) << "kind " << kind;
      } else {
        EXPECT_EQ(count[kind], 0) << "kind " << kind;
      }
    }
  }
}

TEST_F(BoardModelTest, GemsOneAndTwoNeverShareA100FrameWindow) {
  for (int level : {12, 23}) {
    P().Level = level;
    bool seen1 = false, seen2 = false;
    for (g_frameCount = 0; g_frameCount < 1000; ++g_frameCount) {
      // The seen flags restart at each multiple of 100, so the assertion covers one window of 1000
      // draws at a time.
      if (g_frameCount % 100 == 0) seen1 = seen2 = false;
      for (int n = 0; n < 10; ++n) {
        const int kind = m.DrawGemKind(0);
        seen1 |= kind == 1;
        seen2 |= kind == 2;
      }
      ASSERT_FALSE(seen1 && seen2) << "level " << level << ", frame " << g_frameCount;
    }
  }
}

TEST_F(BoardModelTest, ItemPictureFollowsLastDigitOfLevel) {
  // Pictures of gems 1, 2, 3 and 5 by the last digit of the level.
  const int expected[10][4] = {
      {1, 2, 3, 5},    {1, 2, 3, 5},    {1, 2, 3, 5},     {11, 2, 3, 5},   {11, 12, 3, 5},
      {11, 12, 13, 5}, {11, 12, 13, 15}, {1, 12, 13, 15}, {1, 2, 13, 15},  {1, 2, 3, 15},
  };
  // The same row must hold for levels 3, 13 and 73, so only the last digit counts.
  for (int tens : {0, 10, 70}) {
    for (int d = 0; d <= 9; ++d) {
      const int level = tens + d;
      SCOPED_TRACE("level " + std::to_string(level));
      P().Level = level;
      EXPECT_EQ(g_itemImageIndex(1), expected[d][0]);
      EXPECT_EQ(g_itemImageIndex(2), expected[d][1]);
      EXPECT_EQ(g_itemImageIndex(3), expected[d][2]);
      EXPECT_EQ(g_itemImageIndex(5), expected[d][3]);
      // Kind 0 is drawn with gem 3's picture.
      EXPECT_EQ(g_itemImageIndex(0), expected[d][2]);
      EXPECT_EQ(g_itemImageIndex(4), 4);
      EXPECT_EQ(g_itemImageIndex(kItemDoor), 8);
      EXPECT_EQ(g_itemImageIndex(kItemMushroom), 14);
      EXPECT_EQ(g_itemImageIndex(kItemStone), 7);
      EXPECT_EQ(g_itemImageIndex(kItemBomb), 10);
      // Passing the level explicitly must give the same picture as reading it from the player in
      // play.
      EXPECT_EQ(g_itemImageIndexForLevel(2, level), expected[d][1]);
    }
  }
}

}  // namespace match3test
