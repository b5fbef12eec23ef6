// Falling and refill, the item-cell mapping, the clean first board and the
// board-wide replacement wave.
#include <cmath>

#include "board_fixture.h"

namespace m3test {

// Fixture whose helpers read and write the board's parallel slot arrays directly: slot i, from 1
// to 260, has kind _itemA[i], position _itemX[i] and _itemY[i], and a flag _Item_f[i] that the
// tests expect to be 1 while falling and 0 at rest. A kind of 0 or less marks a free slot.
class FallTest : public BoardTest {
 protected:
  // Takes the gem off a grid place as a removal would, and returns its slot.
  int Remove(int column, int row) {
    // ItemAt gives 0 for an empty place. Only the kind is cleared below, so the slot keeps its old
    // position and counts as free through its kind alone.
    const int i = ItemAt(column, row);
    EXPECT_GT(i, 0) << "no item at column " << column << ", row " << row;
    // The guard keeps a failed lookup from writing slot 0, which none of the 1..260 loops read.
    if (i) m._itemA[i] = 0;
    return i;
  }
  // No two things in the column (brakes included) closer than one cell.
  void ExpectNoOverlap(int column) const {
    // Each pair of live slots is checked once, since b starts after a. 48 pixels is the step
    // between rows and columns in these tests, so a gap under 48 means two things share part of a
    // cell.
    for (int a = 1; a <= 260; ++a)
      for (int b = a + 1; b <= 260; ++b) {
        if (m._itemA[a] <= 0 || m._itemA[b] <= 0) continue;
        // Column membership is exact float equality with the column centre, so only things that
        // stay on the centre line are checked.
        if (m._itemX[a] != ColX(column) || m._itemX[b] != ColX(column)) continue;
        EXPECT_GE(std::fabs(m._itemY[a] - m._itemY[b]), 48.0f)
            << "slots " << a << " and " << b << " at runtime " << m._runtime;
      }
  }
  // Lines of three of one kind anywhere on the board, as (column, row) of the middle.
  int LinesOfThree() const {
    // Counts middles, not whole lines. Each live item that has a same-kind neighbour exactly 48
    // pixels before and after it adds one, and horizontal and vertical are checked separately. A
    // run of five in a row therefore counts 3, and a plus shape of five counts 2.
    int lines = 0;
    for (int i = 1; i <= 260; ++i) {
      const int k = m._itemA[i];
      // Kinds outside 1..998, and kinds 7 and 18, never take part in a line here.
      if (k < 1 || k > 998 || k == 7 || k == 18) continue;
      for (const auto& [dx, dy] : {std::pair{48.0f, 0.0f}, std::pair{0.0f, 48.0f}}) {
        bool before = false, after = false;
        for (int j = 1; j <= 260; ++j) {
          if (m._itemA[j] != k) continue;
          // Exact float comparison, so only items sitting on grid positions pair up; an item
          // between cells matches nothing.
          before |= m._itemX[j] == m._itemX[i] - dx && m._itemY[j] == m._itemY[i] - dy;
          after |= m._itemX[j] == m._itemX[i] + dx && m._itemY[j] == m._itemY[i] + dy;
        }
        if (before && after) ++lines;
      }
    }
    return lines;
  }
  // Sums LiveEffects over the inclusive id range, so comparing the sum before and after a call
  // shows how many effects that call added.
  int Effects(int firstId, int lastId) const {
    int n = 0;
    for (int id = firstId; id <= lastId; ++id) n += LiveEffects(id);
    return n;
  }
};

// Removes the bottom gem of column 4 on a board of rows 3 to 6 and columns 3 to 5. No fall may
// start while _runtime is at most 50: for frames 1 to 50, every live slot keeps its snapshot y and
// a zero fall flag.
TEST_F(FallTest, NothingFallsDuringFirstFiftyFrames) {
  ASSERT_EQ(Load({"", "", "  ooo", "  ooo", "  ooo", "  ooo"}), 1);
  Remove(4, 6);
  // Size 261 matches the slot arrays, so y[i] lines up with slot i for i from 1 to 260.
  float y[261];
  std::copy(std::begin(m._itemY), std::end(m._itemY), std::begin(y));
  for (int frame = 1; frame <= 50; ++frame) {
    Frame();
    for (int i = 1; i <= 260; ++i) {
      if (m._itemA[i] <= 0) continue;
      ASSERT_EQ(m._itemY[i], y[i]) << "slot " << i << " in frame " << frame;
      ASSERT_EQ(m._Item_f[i], 0) << "slot " << i << " in frame " << frame;
    }
  }
  const int above = ItemAt(4, 5);
  ASSERT_GT(above, 0);
  Frame();  // frame 51
  // The first falling frame moves the gem above the gap by one 12-pixel step.
  EXPECT_EQ(m._itemY[above], RowY(5) + 12.0f);
  EXPECT_EQ(m._Item_f[above], 1);
}

TEST_F(FallTest, ItemFallsTwelvePixelsPerFrameAndStopsOnCell) {
  ASSERT_EQ(Load(ColumnMap(4, "..oo")), 1);
  Remove(4, 4);
  const int i = ItemAt(4, 3);
  const int target = CellAt(4, 4);
  ASSERT_GT(i, 0);
  // Setting _runtime to 50 skips the start delay checked above, so the first Frame already moves
  // the gem.
  m._runtime = 50;
  for (int frame = 1; frame <= 4; ++frame) {
    SCOPED_TRACE(frame);
    Frame();
    // After frame f the gem is 12*f pixels below row 3. At frame 4 that is 48, exactly row 4's
    // centre, yet it has not landed.
    EXPECT_EQ(m._itemY[i], RowY(3) + 12.0f * float(frame));
    EXPECT_EQ(m._Item_FallDynamic[i], -1);
    // Still falling, even when exactly on the centre: no cell.
    EXPECT_EQ(m._Item_f[i], 1);
    EXPECT_EQ(m._itemCell[i], 0);
    EXPECT_EQ(m._cellitem[target], 0);
  }
  // Landing comes on the frame after reaching the centre. y stays at row 4, the flag clears,
  // _Item_FallDynamic goes from -1 to 6, and the item and its cell now point at each other.
  Frame();
  EXPECT_EQ(m._itemY[i], RowY(4));
  EXPECT_EQ(m._itemX[i], ColX(4));
  EXPECT_EQ(m._Item_f[i], 0);
  EXPECT_EQ(m._Item_FallDynamic[i], 6);
  EXPECT_EQ(m._itemCell[i], target);
  EXPECT_EQ(m._cellitem[target], i);
  // Further frames leave a landed gem where it is.
  Frames(3);
  EXPECT_EQ(m._itemY[i], RowY(4));
}

TEST_F(FallTest, StackWithoutSupportClosesUpKeepingOrder) {
  ASSERT_EQ(Load(ColumnMap(4, "..ooooo")), 1);
  // kinds[3..6] hold the column from top to bottom before the gem at row 7 is taken out.
  int kinds[8] = {};
  for (int row = 3; row <= 6; ++row) kinds[row] = KindAt(4, row);
  const int bottom = ItemAt(4, 6);
  Remove(4, 7);
  m._runtime = 50;
  Frame();
  // After one frame only a 12-pixel step has happened; the 20 frames that follow are checked for
  // overlap on every frame.
  EXPECT_EQ(m._itemY[bottom], RowY(6) + 12.0f);
  for (int frame = 0; frame < 20; ++frame) {
    Frame();
    ExpectNoOverlap(4);
  }
  EXPECT_EQ(ItemAt(4, 3), 0);
  for (int row = 4; row <= 7; ++row) {
    // Every gem moved down exactly one row, so row r now holds the kind that was at row r-1, and
    // row 3 is empty.
    EXPECT_EQ(KindAt(4, row), kinds[row - 1]) << "row " << row;
    const int i = ItemAt(4, row);
    EXPECT_EQ(m._Item_f[i], 0);
    EXPECT_EQ(m._itemCell[i], CellAt(4, row));
  }
}

TEST_F(FallTest, EveryItemAtRestMapsToItsCellBothWays) {
  // Column 4 has an empty place at row 4 and an 's' at row 6.
  ASSERT_EQ(Load({"", "", "  ooo", "  o.o", "  ooo", "   s"}), 1);
  m._runtime = 60;
  Frame();
  int mapped = 0;
  for (int c = 1; c <= 260; ++c) {
    // Slots that are not cells are skipped, and a cell with no item maps to 0 and is not counted.
    if (m._CellA[c] <= 0) continue;
    const int i = m._cellitem[c];
    if (i == 0) continue;
    ++mapped;
    EXPECT_EQ(m._itemCell[i], c);
    EXPECT_EQ(m._itemX[i], m._CellX[c]);
    EXPECT_EQ(m._itemY[i], m._CellY[c]);
  }
  // The stone's cell has its stone item; no brake ever maps.
  EXPECT_EQ(mapped, ItemCount());
  // Slots of kind 999 must keep _itemCell at 0.
  for (int i = 1; i <= 260; ++i)
    if (m._itemA[i] == 999) {
      EXPECT_EQ(m._itemCell[i], 0);
    }
}

TEST_F(FallTest, ReplacementForFullColumnRestsAboveItWithoutCell) {
  ASSERT_EQ(Load({"", "", "  ooo", "  ooo", "  ooo"}), 1);
  m._runtime = 50;
  const int top = KindAt(4, 3);
  // Picks 3 when the top gem is 5 and 5 otherwise, so the new gem never matches the gem it lands
  // on.
  const int kind = top == 5 ? 3 : 5;
  // Spawned 20 pixels above the top in column 4; the return value is its slot.
  const int i = m._item_prepare(ColX(4), -20.0f, kind, 0);
  ASSERT_GT(i, 0);
  ASSERT_LE(i, 150);
  Frames(12);
  EXPECT_EQ(m._itemX[i], ColX(4));
  // With the column full, it stops one step above row 3 and stays without a cell. The count of 10
  // is the 9 board gems plus this one.
  EXPECT_EQ(m._itemY[i], RowY(3) - 48.0f);
  EXPECT_EQ(m._Item_f[i], 0);
  EXPECT_EQ(m._itemCell[i], 0);
  EXPECT_EQ(KindAt(4, 3), top);
  EXPECT_EQ(ItemCount(), 10);
}

TEST_F(FallTest, LowerRunClosesUpFromItselfAndReplacementLandsOnUpperRun) {
  // Column 4 has runs at rows 3 to 4 and 6 to 8; taking row 8 leaves the lower run unsupported.
  ASSERT_EQ(Load(ColumnMap(4, "..oo.ooo")), 1);
  const int upper3 = ItemAt(4, 3), upper4 = ItemAt(4, 4);
  const int lower6 = ItemAt(4, 6), lower7 = ItemAt(4, 7);
  Remove(4, 8);
  m._runtime = 50;
  const int replacement = m._item_prepare(ColX(4), -20.0f, 1, 0);
  Frames(20);
  // The lower run moves down one row on its own, which empties row 6 but keeps its cell. The upper
  // run stays put, and the new gem rests on row 3 rather than dropping into row 6.
  EXPECT_EQ(ItemAt(4, 6), 0);
  EXPECT_GT(CellAt(4, 6), 0);
  EXPECT_EQ(ItemAt(4, 7), lower6);
  EXPECT_EQ(ItemAt(4, 8), lower7);
  EXPECT_EQ(ItemAt(4, 3), upper3);
  EXPECT_EQ(ItemAt(4, 4), upper4);
  EXPECT_EQ(m._itemY[replacement], RowY(3) - 48.0f);
  EXPECT_EQ(m._Item_f[replacement], 0);
}

TEST_F(FallTest, CleanBoardNeedsOnePassAndKeepsKinds) {
  ASSERT_EQ(Load({"", "", "  oooo", "  oooo", "  oooo", "  oooo"}), 1);
  // The 1234/3412 pattern has no three alike in any row or column, so one pass finds nothing and
  // no kind changes.
  Kinds({"", "", "  1234", "  3412", "  1234", "  3412"});
  int kinds[261];
  std::copy(std::begin(m._itemA), std::end(m._itemA), std::begin(kinds));
  m._makeno3groups();
  EXPECT_EQ(m._makeno3d, 1);
  for (int i = 1; i <= 260; ++i) EXPECT_EQ(m._itemA[i], kinds[i]) << "slot " << i;
}

TEST_F(FallTest, CleaningRedrawsOnlyTheMiddleOfALine) {
  ASSERT_EQ(Load({"", "", "  ooooo", "  ooooo", "  ooooo"}), 1);
  // The only line is 444 in row 4, columns 4 to 6. Only its middle, at column 5, may be redrawn,
  // to anything but 4, and at least a second pass must follow.
  Kinds({"", "", "  13131", "  34443", "  13531"});
  ASSERT_EQ(LinesOfThree(), 1);
  const int middle = ItemAt(5, 4);
  int kinds[261];
  std::copy(std::begin(m._itemA), std::end(m._itemA), std::begin(kinds));
  m._makeno3groups();
  EXPECT_GE(m._makeno3d, 2);
  EXPECT_NE(m._itemA[middle], 4);
  for (int i = 1; i <= 260; ++i)
    if (i != middle) {
      EXPECT_EQ(m._itemA[i], kinds[i]) << "slot " << i;
    }
  EXPECT_EQ(LinesOfThree(), 0);
}

TEST_F(FallTest, CleaningLeavesNoLineOnAUniformBoard) {
  for (int seed : {1, 7, 99}) {
    SCOPED_TRACE(seed);
    SeedRnd(seed);
    // Every gem is kind 2, so there are lines everywhere. For each seed, cleaning must leave none,
    // and the 's' at column 8, row 8 must keep kind 7.
    ASSERT_EQ(Load({"", " oooooooo", " oooooooo", " oooooooo", " oooooooo", " oooooooo", " oooooooo", " oooooos"}), 1);
    Kinds({"", " 22222222", " 22222222", " 22222222", " 22222222", " 22222222", " 22222222", " 222222"});
    ASSERT_GT(LinesOfThree(), 0);
    m._makeno3groups();
    EXPECT_GE(m._makeno3d, 2);
    EXPECT_EQ(LinesOfThree(), 0);
    EXPECT_EQ(KindAt(8, 8), 7);
    EXPECT_FALSE(Logged("makeno3groups"));
  }
}

TEST_F(FallTest, FirstBoardOfLevelHasNoLinesAfterFrameFive) {
  ASSERT_EQ(Load({"", " oooooooo", " oooooooo", " oooooooo", " oooooooo", " oooooooo"}), 1);
  // Only the first three rows get kind 1. After five frames the start of the level has already
  // cleaned the board.
  Kinds({"", " 11111111", " 11111111", " 11111111"});
  Frames(5);
  EXPECT_EQ(LinesOfThree(), 0);
}

TEST_F(FallTest, ReplacementWaveGrowsFifteenPixelsPerFrameFor40Frames) {
  ASSERT_EQ(Load({"", "", "", "", "", "        ooooo", "        ooooo", "        ooooo"}), 1);
  m._runtime = 60;
  m._swapping = 1;
  for (int n = 0; n < 40; ++n) {
    // _swapping acts as the wave radius and reads 1 + 15n before frame n. The last value is 586
    // after frame 39; after that it resets to 0 and stays there. The 15 gems are neither added nor
    // removed.
    ASSERT_EQ(m._swapping, 1 + 15 * n) << "frame " << n;
    Frame();
  }
  EXPECT_EQ(m._swapping, 0);
  Frame();
  EXPECT_EQ(m._swapping, 0);
  EXPECT_EQ(ItemCount(), 15);
}

TEST_F(FallTest, ReplacementWaveRedrawsGemsOnlyAndMarksThemWithGlow) {
  // Around the screen centre (512, 384): columns 9 to 13, rows 6 to 10.
  ASSERT_EQ(Load({"", "", "", "", "", "        ooooo", "        ooooo", "        ooooo", "        ooooo",
                  "        soood"}),
            1);
  // B at column 10, row 7 and P at column 12, row 8 become kinds 10 and 12. Together with the 's'
  // and 'd' on row 10, that leaves 21 gems of the 25 places.
  Kinds({"", "", "", "", "", "        22222", "        2B222", "        222P2", "        22222", "         222"});
  g_frameCount = 0;  // gem 2 cannot be drawn now
  m._item_Max = 259;
  int hits[261] = {};
  int frames = 0;
  m._swapping = 1;
  // One pass per wave step; the cap of 100 stops a wave that never ends.
  while (m._swapping != 0 && frames < 100) {
    const int radius = m._swapping;
    ++frames;
    int expected = 0;
    for (int i = 1; i <= 260; ++i) {
      const int k = m._itemA[i];
      // Kinds the wave must not redraw.
      if (k < 1 || k > 998 || k == 7 || k == 18 || k == 6 || k == 10 || k == 12) continue;
      const int d = int(std::sqrt((384.0 - m._itemY[i]) * (384.0 - m._itemY[i]) +
                                  (512.0 - m._itemX[i]) * (512.0 - m._itemX[i])));
      // An item is under the ring while d - 50 < radius < d. For d = 100 that is radii 61, 76 and
      // 91, so three frames.
      if (d - 50 < radius && radius < d) ++expected, ++hits[i];
    }
    // Each gem under the ring must add exactly one effect in each id range.
    const int glowsBefore = Effects(1301, 1309), sparksBefore = Effects(101, 109);
    m._gt1_gt2_gt3_swapping();
    EXPECT_EQ(Effects(1301, 1309) - glowsBefore, expected) << "radius " << radius;
    EXPECT_EQ(Effects(101, 109) - sparksBefore, expected) << "radius " << radius;
  }
  EXPECT_EQ(frames, 40);
  EXPECT_EQ(KindAt(9, 10), 7);
  EXPECT_EQ(KindAt(13, 10), 18);
  EXPECT_EQ(KindAt(10, 7), 10);
  EXPECT_EQ(KindAt(12, 8), 12);
  int gems = 0;
  for (int i = 1; i <= 260; ++i) {
    const int k = m._itemA[i];
    if (k < 1 || k > 5) continue;
    ++gems;
    // Every gem was reached at least once, and none kept kind 2, which cannot be drawn while
    // g_frameCount is 0.
    EXPECT_GT(hits[i], 0) << "slot " << i << " never under the ring";
    EXPECT_NE(k, 2) << "slot " << i << " kept its old kind";
  }
  EXPECT_EQ(gems, 21);
}

}  // namespace m3test
