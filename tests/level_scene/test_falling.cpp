// Falling and refill, the item-cell mapping, the clean first board and the
// board-wide replacement wave.
#include <cmath>

#include "board_fixture.h"

namespace match3test {

// Adds helpers that scan item slots 1 to 260 directly and never read slot 0, so a slot number of 0
// stands for no item throughout these tests.
class FallTest : public BoardTest {
 protected:
  // Takes the gem off a grid place as a removal would, and returns its slot.
  int Remove(int column, int row) {
    const int i = ItemAt(column, row);
    EXPECT_GT(i, 0) << "no item at column " << column << ", row " << row;
    // Kind 0 is what every scan here skips as an empty slot; the guard keeps a missing item from
    // writing to slot 0.
    if (i) m.board.itemKind[i] = 0;
    return i;
  }
  // No two things in the column (brakes included) closer than one cell.
  void ExpectNoOverlap(int column) const {
    // Each pair a < b is checked once, 33,670 pairs for 260 slots, so a failure names both slots.
    for (int a = 1; a <= 260; ++a)
      for (int b = a + 1; b <= 260; ++b) {
        if (m.board.itemKind[a] <= 0 || m.board.itemKind[b] <= 0) continue;
        // Only items whose x is exactly the column centre are compared, so an item off that line
        // is not checked.
        if (m.board.itemX[a] != ColX(column) || m.board.itemX[b] != ColX(column)) continue;
        EXPECT_GE(std::fabs(m.board.itemY[a] - m.board.itemY[b]), float(kCellPitch))
            << "slots " << a << " and " << b << " at runtime " << m.elapsedFrames;
      }
  }
  // Lines of three of one kind anywhere on the board, as (column, row) of the middle.
  int LinesOfThree() const {
    // Counts middles, not lines: a row of four has two middles and counts twice, a row of five
    // three times, and a gem that is the middle both across and down counts twice.
    int lines = 0;
    for (int i = 1; i <= 260; ++i) {
      const int k = m.board.itemKind[i];
      if (!isBoardItem(k) || k == kItemStone || k == kItemDoor) continue;
      const float pitch = kCellPitch;
      // Neighbours must sit exactly one pitch away with equal floats, so only items at grid
      // positions can form a line here.
      for (const auto& [dx, dy] : {std::pair{pitch, 0.0f}, std::pair{0.0f, pitch}}) {
        bool before = false, after = false;
        for (int j = 1; j <= 260; ++j) {
          if (m.board.itemKind[j] != k) continue;
          before |= m.board.itemX[j] == m.board.itemX[i] - dx && m.board.itemY[j] == m.board.itemY[i] - dy;
          after |= m.board.itemX[j] == m.board.itemX[i] + dx && m.board.itemY[j] == m.board.itemY[i] + dy;
        }
        if (before && after) ++lines;
      }
    }
    return lines;
  }
  // Sums live effects over an inclusive id range, for counting a family of effects in one call.
  int Effects(int firstId, int lastId) const {
    int n = 0;
    for (int id = firstId; id <= lastId; ++id) n += LiveEffects(id);
    return n;
  }
};

TEST_F(FallTest, NothingFallsDuringFirstFiftyFrames) {
  ASSERT_EQ(Load({"", "", "  ooo", "  ooo", "  ooo", "  ooo"}), 1);
  Remove(4, 6);
  // Slot 0 is copied too, so the indices line up with the board's arrays.
  float y[261];
  std::copy(std::begin(m.board.itemY), std::end(m.board.itemY), std::begin(y));
  for (int frame = 1; frame <= 50; ++frame) {
    Frame();
    for (int i = 1; i <= 260; ++i) {
      if (m.board.itemKind[i] <= 0) continue;
      ASSERT_EQ(m.board.itemY[i], y[i]) << "slot " << i << " in frame " << frame;
      ASSERT_EQ(m.board.itemFalling[i], 0) << "slot " << i << " in frame " << frame;
    }
  }
  const int above = ItemAt(4, 5);
  ASSERT_GT(above, 0);
  // Fifty frames pass with no fall at all; the first step in frame 51 is a full 12 pixels.
  Frame();  // frame 51
  EXPECT_EQ(m.board.itemY[above], RowY(5) + 12.0f);
  EXPECT_EQ(m.board.itemFalling[above], 1);
}

TEST_F(FallTest, ItemFallsTwelvePixelsPerFrameAndStopsOnCell) {
  ASSERT_EQ(Load(ColumnMap(4, "..oo")), 1);
  Remove(4, 4);
  const int i = ItemAt(4, 3);
  const int target = CellAt(4, 4);
  ASSERT_GT(i, 0);
  // Puts the level past the fifty still frames of the test above, so falling starts in the first
  // Frame().
  m.elapsedFrames = 50;
  for (int frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    Frame();
    EXPECT_EQ(m.board.itemY[i], RowY(3) + 12.0f * float(frame));
    EXPECT_EQ(m.board.itemLandingBump[i], -1);
    // Still falling, even when exactly on the centre: no cell.
    EXPECT_EQ(m.board.itemFalling[i], 1);
    EXPECT_EQ(m.board.itemCell[i], 0);
    EXPECT_EQ(m.board.cellItem[target], 0);
  }
  // In the fifth frame the item snaps onto the row 4 centre, gets its cell and a landing bump of
  // 6, where -1 marked it as falling.
  Frame();
  EXPECT_EQ(m.board.itemY[i], RowY(4));
  EXPECT_EQ(m.board.itemX[i], ColX(4));
  EXPECT_EQ(m.board.itemFalling[i], 0);
  EXPECT_EQ(m.board.itemLandingBump[i], 6);
  EXPECT_EQ(m.board.itemCell[i], target);
  EXPECT_EQ(m.board.cellItem[target], i);
  // The bump does not move the item's y.
  Frames(3);
  EXPECT_EQ(m.board.itemY[i], RowY(4));
}

TEST_F(FallTest, StackWithoutSupportClosesUpKeepingOrder) {
  ASSERT_EQ(Load(ColumnMap(4, "..ooooo")), 1);
  int kinds[8] = {};
  // Rows 3 to 6 are saved before the bottom gem at row 7 is removed, so after closing up row r
  // should hold the old kind of row r - 1.
  for (int row = 3; row <= 6; ++row) kinds[row] = KindAt(4, row);
  const int bottom = ItemAt(4, 6);
  Remove(4, 7);
  m.elapsedFrames = 50;
  Frame();
  // After one frame the bottom gem has moved 12 pixels; the overlap check then runs every frame
  // while the stack closes up.
  EXPECT_EQ(m.board.itemY[bottom], RowY(6) + 12.0f);
  for (int frame = 0; frame < 20; ++frame) {
    Frame();
    ExpectNoOverlap(4);
  }
  EXPECT_EQ(ItemAt(4, 3), 0);
  for (int row = 4; row <= 7; ++row) {
    EXPECT_EQ(KindAt(4, row), kinds[row - 1]) << "row " << row;
    const int i = ItemAt(4, row);
    EXPECT_EQ(m.board.itemFalling[i], 0);
    EXPECT_EQ(m.board.itemCell[i], CellAt(4, row));
  }
}

TEST_F(FallTest, EveryItemAtRestMapsToItsCellBothWays) {
  ASSERT_EQ(Load({"", "", "  ooo", "  o.o", "  ooo", "   s"}), 1);
  // Past the still frames, so one Frame() lets anything loose settle before the maps are read.
  m.elapsedFrames = 60;
  Frame();
  int mapped = 0;
  for (int c = 1; c <= 260; ++c) {
    if (m.board.cellInUse[c] <= 0) continue;
    const int i = m.board.cellItem[c];
    if (i == 0) continue;
    ++mapped;
    EXPECT_EQ(m.board.itemCell[i], c);
    EXPECT_EQ(m.board.itemX[i], m.board.cellX[c]);
    EXPECT_EQ(m.board.itemY[i], m.board.cellY[c]);
  }
  // The stone's cell has its stone item; no brake ever maps.
  EXPECT_EQ(mapped, ItemCount());
  for (int i = 1; i <= 260; ++i)
    if (m.board.itemKind[i] == kItemBrake) {
      EXPECT_EQ(m.board.itemCell[i], 0);
    }
}

TEST_F(FallTest, ReplacementForFullColumnRestsAboveItWithoutCell) {
  ASSERT_EQ(Load({"", "", "  ooo", "  ooo", "  ooo"}), 1);
  m.elapsedFrames = 50;
  const int top = KindAt(4, 3);
  // Picks 3 or 5, whichever differs from the top gem, so the replacement never shares a kind with
  // the gem it rests on.
  const int kind = top == 5 ? 3 : 5;
  const int i = m.AddItem(ColX(4), -20.0f, kind, 0);
  ASSERT_GT(i, 0);
  ASSERT_LE(i, kItemPoolSlots);
  // Twelve frames are enough for the item to come down from y = -20 and stop one pitch above the
  // full column.
  Frames(12);
  EXPECT_EQ(m.board.itemX[i], ColX(4));
  EXPECT_EQ(m.board.itemY[i], RowY(3) - kCellPitch);
  EXPECT_EQ(m.board.itemFalling[i], 0);
  EXPECT_EQ(m.board.itemCell[i], 0);
  EXPECT_EQ(KindAt(4, 3), top);
  // The nine loaded gems plus the replacement, which counts even though it holds no cell.
  EXPECT_EQ(ItemCount(), 10);
}

TEST_F(FallTest, LowerRunClosesUpFromItselfAndReplacementLandsOnUpperRun) {
  // The '.' at row 5 is a hole: the upper run of rows 3 and 4 does not fall into it, and the
  // replacement stops on that run rather than reaching the lower run.
  ASSERT_EQ(Load(ColumnMap(4, "..oo.ooo")), 1);
  const int upper3 = ItemAt(4, 3), upper4 = ItemAt(4, 4);
  const int lower6 = ItemAt(4, 6), lower7 = ItemAt(4, 7);
  Remove(4, 8);
  m.elapsedFrames = 50;
  const int replacement = m.AddItem(ColX(4), -20.0f, 1, 0);
  Frames(20);
  EXPECT_EQ(ItemAt(4, 6), 0);
  // Row 6 keeps its cell but no item, since the lower run moved down one row into the removed
  // gem's place.
  EXPECT_GT(CellAt(4, 6), 0);
  EXPECT_EQ(ItemAt(4, 7), lower6);
  EXPECT_EQ(ItemAt(4, 8), lower7);
  EXPECT_EQ(ItemAt(4, 3), upper3);
  EXPECT_EQ(ItemAt(4, 4), upper4);
  EXPECT_EQ(m.board.itemY[replacement], RowY(3) - kCellPitch);
  EXPECT_EQ(m.board.itemFalling[replacement], 0);
}

TEST_F(FallTest, CleanBoardNeedsOnePassAndKeepsKinds) {
  ASSERT_EQ(Load({"", "", "  oooo", "  oooo", "  oooo", "  oooo"}), 1);
  // The kinds alternate so that no three equal kinds touch across or down, so one pass finds
  // nothing and changes nothing.
  Kinds({"", "", "  1234", "  3412", "  1234", "  3412"});
  int kinds[261];
  std::copy(std::begin(m.board.itemKind), std::end(m.board.itemKind), std::begin(kinds));
  m.CleanFirstBoard();
  EXPECT_EQ(m.board.cleanPasses, 1);
  for (int i = 1; i <= 260; ++i) EXPECT_EQ(m.board.itemKind[i], kinds[i]) << "slot " << i;
}

TEST_F(FallTest, CleaningRedrawsOnlyTheMiddleOfALine) {
  ASSERT_EQ(Load({"", "", "  ooooo", "  ooooo", "  ooooo"}), 1);
  Kinds({"", "", "  13131", "  34443", "  13531"});
  ASSERT_EQ(LinesOfThree(), 1);
  // Only row 4 has a line: its three 4s sit at columns 4 to 6, so the middle one is at column 5.
  const int middle = ItemAt(5, 4);
  int kinds[261];
  std::copy(std::begin(m.board.itemKind), std::end(m.board.itemKind), std::begin(kinds));
  m.CleanFirstBoard();
  // At least one pass that redraws and one that finds the board clean.
  EXPECT_GE(m.board.cleanPasses, 2);
  EXPECT_NE(m.board.itemKind[middle], 4);
  for (int i = 1; i <= 260; ++i)
    if (i != middle) {
      EXPECT_EQ(m.board.itemKind[i], kinds[i]) << "slot " << i;
    }
  EXPECT_EQ(LinesOfThree(), 0);
}

TEST_F(FallTest, CleaningLeavesNoLineOnAUniformBoard) {
  // Three seeds give different redraws; each must still end with no line.
  for (int seed : {1, 7, 99}) {
    SCOPED_TRACE(seed);
    SeedRandom(seed);
    ASSERT_EQ(Load({"", " oooooooo", " oooooooo", " oooooooo", " oooooooo", " oooooooo", " oooooooo", " oooooos"}), 1);
    Kinds({"", " 22222222", " 22222222", " 22222222", " 22222222", " 22222222", " 22222222", " 222222"});
    ASSERT_GT(LinesOfThree(), 0);
    m.CleanFirstBoard();
    EXPECT_GE(m.board.cleanPasses, 2);
    EXPECT_EQ(LinesOfThree(), 0);
    // The stone in the bottom corner keeps its kind through the cleaning.
    EXPECT_EQ(KindAt(8, 8), kItemStone);
    EXPECT_FALSE(Logged("makeno3groups"));
  }
}

TEST_F(FallTest, FirstBoardOfLevelHasNoLinesAfterFrameFive) {
  ASSERT_EQ(Load({"", " oooooooo", " oooooooo", " oooooooo", " oooooooo", " oooooooo"}), 1);
  // Only rows 2 to 4 get kind 1; row 5 keeps its loaded kinds, and the cleaning must be done
  // within the first five frames of the level.
  Kinds({"", " 11111111", " 11111111", " 11111111"});
  Frames(5);
  EXPECT_EQ(LinesOfThree(), 0);
}

TEST_F(FallTest, ReplacementWaveGrowsFifteenPixelsPerFrameFor40Frames) {
  ASSERT_EQ(Load({"", "", "", "", "", "        ooooo", "        ooooo", "        ooooo"}), 1);
  m.elapsedFrames = 60;
  m.board.waveRadius = 1;
  for (int n = 0; n < 40; ++n) {
    // Before frame n the radius is 1 + 15n: 1, 16, 31 and so on up to 586 before the fortieth
    // frame.
    ASSERT_EQ(m.board.waveRadius, 1 + 15 * n) << "frame " << n;
    Frame();
  }
  // The fortieth frame resets the radius to 0 instead of growing it to 601, and 0 stays 0 in later
  // frames.
  EXPECT_EQ(m.board.waveRadius, 0);
  Frame();
  EXPECT_EQ(m.board.waveRadius, 0);
  EXPECT_EQ(ItemCount(), 15);
}

TEST_F(FallTest, ReplacementWaveRedrawsGemsOnlyAndMarksThemWithGlow) {
  // Around the screen centre (512, 384): columns 9 to 13, rows 6 to 10.
  ASSERT_EQ(Load({"", "", "", "", "", "        ooooo", "        ooooo", "        ooooo", "        ooooo",
                  "        soood"}),
            1);
  Kinds({"", "", "", "", "", "        22222", "        2B222", "        222P2", "        22222", "         222"});
  g_frameCount = 0;  // gem 2 cannot be drawn now
  m.board.lastItemSlot = 259;
  int hits[261] = {};
  int frames = 0;
  m.board.waveRadius = 1;
  // The frame cap keeps a wave that never ends from hanging the test.
  while (m.board.waveRadius != 0 && frames < 100) {
    const int radius = m.board.waveRadius;
    ++frames;
    int expected = 0;
    for (int i = 1; i <= 260; ++i) {
      const int k = m.board.itemKind[i];
      if (!isBoardItem(k) || k == kItemStone || k == kItemDoor || k == kItemBeetle || k == kItemBomb ||
          k == kItemMushroom)
        continue;
      // Distance from the screen centre, truncated to whole pixels.
      const int d = int(std::sqrt((384.0 - m.board.itemY[i]) * (384.0 - m.board.itemY[i]) +
                                  (512.0 - m.board.itemX[i]) * (512.0 - m.board.itemX[i])));
      // A gem is under the ring when the radius lies strictly between d - 50 and d; for d = 100
      // that is radii 61, 76 and 91, three frames.
      if (d - 50 < radius && radius < d) ++expected, ++hits[i];
    }
    const auto glows = [&] { return Effects(kEffectGlowPulseFirst + 1, kEffectGlowPulseFirst + 9); };
    const auto sparks = [&] { return Effects(kEffectFallingSparkFirst + 1, kEffectFallingSparkFirst + 9); };
    const int glowsBefore = glows(), sparksBefore = sparks();
    // Each gem under the ring is expected to add exactly one glow and one spark this frame.
    m.UpdateReplacementWave();
    EXPECT_EQ(glows() - glowsBefore, expected) << "radius " << radius;
    EXPECT_EQ(sparks() - sparksBefore, expected) << "radius " << radius;
  }
  EXPECT_EQ(frames, 40);
  EXPECT_EQ(KindAt(9, 10), kItemStone);
  EXPECT_EQ(KindAt(13, 10), kItemDoor);
  EXPECT_EQ(KindAt(10, 7), kItemBomb);
  EXPECT_EQ(KindAt(12, 8), kItemMushroom);
  int gems = 0;
  for (int i = 1; i <= 260; ++i) {
    const int k = m.board.itemKind[i];
    if (!isGem(k)) continue;
    ++gems;
    EXPECT_GT(hits[i], 0) << "slot " << i << " never under the ring";
    EXPECT_NE(k, 2) << "slot " << i << " kept its old kind";
  }
  // 23 gems are loaded; less the B and P, which end as bomb and mushroom above, that leaves 21.
  EXPECT_EQ(gems, 21);
}

}  // namespace match3test
