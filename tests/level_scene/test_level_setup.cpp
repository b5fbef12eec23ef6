// Level set-up: how a level file becomes cells, column statistics, brakes,
// border pieces, first gems, stones and doors; resuming a parked level; and
// what a missing or short level file does.
#include <algorithm>
#include <climits>

#include "board_fixture.h"

namespace match3test {
namespace {

// Grid index (0-based, as written to the level file) of a grid place.
size_t Entry(int column, int row) { return size_t(row - 1) * 20 + size_t(column - 1); }

}  // namespace

// Fixture helpers that count what SetUpLevel put on the board and load hand-written raw level
// files; all scans run over slots 1 to 260, with slot 0 unused.
class SetupTest : public BoardTest {
 protected:
  // Counts the slots whose cellInUse is positive; items, brakes and obstacles play no part in it.
  int CellCount() const {
    int n = 0;
    for (int c = 1; c <= 260; ++c)
      if (m.board.cellInUse[c] > 0) ++n;
    return n;
  }
  // Every occupied item slot, brakes included.
  int UsedItemSlots() const {
    int n = 0;
    for (int i = 1; i <= 260; ++i)
      if (m.board.itemKind[i] != 0) ++n;
    return n;
  }
  // Gathers the y of every brake whose x equals the column's x, sorted so a test can compare
  // against an ordered list whatever slots the brakes landed in.
  std::vector<int> BrakesIn(int column) const {
    std::vector<int> ys;
    for (int i = 1; i <= 260; ++i)
      if (m.board.itemKind[i] == kItemBrake && m.board.itemX[i] == ColX(column)) ys.push_back(int(m.board.itemY[i]));
    std::sort(ys.begin(), ys.end());
    return ys;
  }
  // Writes the raw values as the level's file, forgets the folder cache so the lookup sees the new
  // file, points the profile at the level and returns SetUpLevel's result, which is 1 on success
  // in these tests.
  int LoadValues(const std::vector<int32_t>& values, int level = 12) {
    WriteLevelFile(root_ / LevelPath(level), values);
    ForgetFolderCache();
    P().Level = level;
    return m.SetUpLevel();
  }
};

// Row 2 "oo" and row 3 "o.o" each lose their column-1 cell, leaving only (2,2) and (3,3); the
// stone and moss of row 1 and the door and moss of column 1 leave no trace, so moss stays at 0 and
// there are just the two gems.
TEST_F(SetupTest, FirstRowAndFirstColumnNeverHoldCells) {
  // Row 1 is full of cells and a stone, column 1 has cells in every row.
  ASSERT_EQ(Load({"oooosoooooooooooooom", "oo", "o.o", "d", "m"}), 1);
  EXPECT_EQ(CellCount(), 2);
  EXPECT_GT(CellAt(2, 2), 0);
  EXPECT_GT(CellAt(3, 3), 0);
  EXPECT_EQ(m.board.columnCellCount[1], 0);
  EXPECT_EQ(m.board.columnTopY[1], float(kNoColumnTop));
  EXPECT_EQ(m.board.mossCount, 0);
  EXPECT_EQ(ItemCount(), 2);
  for (int i = 1; i <= 260; ++i) {
    EXPECT_NE(m.board.itemKind[i], kItemStone) << "a stone item from row 1 in slot " << i;
    EXPECT_NE(m.board.itemKind[i], kItemDoor) << "a door item from column 1 in slot " << i;
  }
}

// One stored code and what the cell at (4,4) should become; itemKind 0 accepts any gem from 1 to
// 5.
struct CellCodeCase {
  int32_t stored;
  bool cell;
  int moss, stone, door;
  int itemKind;  // 0: any gem 1..5
};

// Negative codes and codes from 98 up give no cell; 0 to 97 give one, with 3 moss, 4 a stone and 5
// a door, and the rest plain.
TEST_F(SetupTest, StoredValuesMapToCellKinds) {
  const CellCodeCase cases[] = {
      {INT32_MIN, false, 0, 0, 0, 0}, {-5, false, 0, 0, 0, 0},        {-1, false, 0, 0, 0, 0},
      {0, true, 0, 0, 0, 0},          {1, true, 0, 0, 0, 0},          {2, true, 0, 0, 0, 0},  // beetle code: plain
      {3, true, 1, 0, 0, 0},          {4, true, 0, 1, 0, kItemStone}, {5, true, 0, 0, 1, kItemDoor},
      {6, true, 0, 0, 0, 0},          {97, true, 0, 0, 0, 0},         {98, false, 0, 0, 0, 0},
      {1000, false, 0, 0, 0, 0},      {INT32_MAX, false, 0, 0, 0, 0},  // + 1 wraps negative
  };
  for (const CellCodeCase& tc : cases) {
    SCOPED_TRACE("stored value " + std::to_string(tc.stored));
    // Every other entry is a hole, so (4,4) is the only place a cell can appear; when it does not,
    // not even a brake may be placed.
    std::vector<int32_t> values(kLevelFileValues, kStoredHole);
    values[Entry(4, 4)] = tc.stored;
    ASSERT_EQ(LoadValues(values), 1);
    const int cell = CellAt(4, 4);
    EXPECT_EQ(cell > 0, tc.cell);
    EXPECT_EQ(CellCount(), tc.cell ? 1 : 0);
    if (!tc.cell) {
      EXPECT_EQ(UsedItemSlots(), 0);
      continue;
    }
    EXPECT_EQ(m.board.cellMoss[cell], tc.moss);
    EXPECT_EQ(m.board.cellStone[cell], tc.stone);
    EXPECT_EQ(m.board.cellDoor[cell], tc.door);
    EXPECT_EQ(m.board.mossCount, tc.moss);
    const int kind = KindAt(4, 4);
    if (tc.itemKind) {
      EXPECT_EQ(kind, tc.itemKind);
    } else {
      EXPECT_GE(kind, 1);
      EXPECT_LE(kind, 5);
    }
    // The lone cell is a one-cell run, so its column gets one brake, a row below it.
    EXPECT_EQ(BrakesIn(4), std::vector<int>{int(RowY(5))});
  }
}

// Columns 2 + level % 10 give 7, 4 and 5, so loading another level's file would put the cell in
// the wrong column.
TEST_F(SetupTest, LevelNumberPicksFileWithThreeDigitName) {
  for (int level : {5, 42, 123}) {
    SCOPED_TRACE(level);
    // Only the file of this level exists, with a cell whose column tells the levels apart.
    fs::remove_all(root_ / "data/levels");
    std::vector<int32_t> values(kLevelFileValues, kStoredHole);
    values[Entry(2 + level % 10, 3)] = StoredValue(kCellCodePlain);
    WriteLevelFile(root_ / LevelPath(level), values);
    ForgetFolderCache();
    P().Level = level;
    ASSERT_EQ(m.SetUpLevel(), 1);
    EXPECT_EQ(CellCount(), 1);
    EXPECT_GT(CellAt(2 + level % 10, 3), 0);
  }
}

// Column 2 has cells in rows 2 to 4 (count 3), column 6 rows 2 and 3 plus rows 5 to 7 (count 5),
// column 9 only row 3; the two 'm' cells at (2,3) and (6,6) make mossCount 2.
TEST_F(SetupTest, ColumnStatisticsCountRunsAndKeepTopCell) {
  ASSERT_EQ(Load({"",
                  " o   o",
                  " m   o  o",
                  " o",
                  "     o",
                  "     m",
                  "     o"}),
            1);
  EXPECT_EQ(m.board.columnCellCount[2], 3);
  EXPECT_EQ(m.board.columnX[2], ColX(2));
  EXPECT_EQ(m.board.columnTopY[2], RowY(2));
  // Column 6 has a gap between rows 3 and 5: both runs count, the top is row 2.
  EXPECT_EQ(m.board.columnCellCount[6], 5);
  EXPECT_EQ(m.board.columnX[6], ColX(6));
  EXPECT_EQ(m.board.columnTopY[6], RowY(2));
  EXPECT_EQ(m.board.columnCellCount[9], 1);
  EXPECT_EQ(m.board.columnTopY[9], RowY(3));
  // Columns without cells, including ones past the map's width, keep x 0 and kNoColumnTop.
  for (int column : {1, 3, 4, 5, 7, 8, 10, 20, 30}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(m.board.columnCellCount[column], 0);
    EXPECT_EQ(m.board.columnX[column], 0.0f);
    EXPECT_EQ(m.board.columnTopY[column], float(kNoColumnTop));
  }
  EXPECT_EQ(m.board.mossCount, 2);
}

// Column 3 is one run, rows 3 to 5; column 5 is split by the hole at row 5 into rows 3 to 4 and 6
// to 7, so it gets two brakes, each one pitch below the run's last row.
TEST_F(SetupTest, EveryColumnRunRestsOnOneBrake) {
  ASSERT_EQ(Load({"", "", "  o o", "  o o", "  o .", "    o", "    o"}), 1);
  EXPECT_EQ(BrakesIn(3), std::vector<int>{int(RowY(5) + kCellPitch)});
  EXPECT_EQ(BrakesIn(5), (std::vector<int>{int(RowY(4) + kCellPitch), int(RowY(7) + kCellPitch)}));
  // Every cell holds exactly one gem and nothing else is on the board.
  EXPECT_EQ(ItemCount(), 7);
  // Seven gems plus the three brakes.
  EXPECT_EQ(UsedItemSlots(), 7 + 3);
  for (int c = 1; c <= 260; ++c) {
    if (m.board.cellInUse[c] <= 0) continue;
    int gems = 0;
    for (int i = 1; i <= 260; ++i)
      if (m.board.itemKind[i] >= 1 && m.board.itemKind[i] <= 5 && m.board.itemX[i] == m.board.cellX[c] &&
          m.board.itemY[i] == m.board.cellY[c])
        ++gems;
    EXPECT_EQ(gems, 1) << "cell " << c;
  }
}

// column gives the rows of column 4 from row 1 down; newItems is the obstacle's itemRefillCount.
struct ObstacleCase {
  const char* name;
  std::string column;  // rows from the top of column 4
  int row;             // the obstacle's row
  int kind;
  int newItems;
  std::vector<int> emptyRows, gemRows;
};

// The obstacle's cell and every cell below it down to the end of its run stay empty, and the
// refill count is one more than the emptied cells: "..osoo" empties rows 5 and 6, giving 3, while
// "..so.oo" stops at the hole in row 5, giving 2.
TEST_F(SetupTest, StoneOrDoorEmptiesCellsBelowToEndOfItsRun) {
  const ObstacleCase cases[] = {
      {"stone at the bottom of its run", "..oos", 5, kItemStone, 1, {}, {3, 4}},
      {"stone on top of its run", "..sooo", 3, kItemStone, 4, {4, 5, 6}, {}},
      {"stone in the middle of its run", "..osoo", 4, kItemStone, 3, {5, 6}, {3}},
      {"stone above a gap stops at its run", "..so.oo", 3, kItemStone, 2, {4}, {6, 7}},
      {"door on top of its run", "..dooo", 3, kItemDoor, 4, {4, 5, 6}, {}},
      {"door at the bottom of its run", "..ood", 5, kItemDoor, 1, {}, {3, 4}},
  };
  for (const ObstacleCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    ASSERT_EQ(Load(ColumnMap(4, tc.column)), 1);
    const int i = ItemAt(4, tc.row);
    ASSERT_GT(i, 0);
    EXPECT_EQ(m.board.itemKind[i], tc.kind);
    EXPECT_EQ(m.board.itemRefillCount[i], tc.newItems);
    for (int row : tc.emptyRows) {
      EXPECT_GT(CellAt(4, row), 0) << "row " << row;
      EXPECT_EQ(ItemAt(4, row), 0) << "row " << row;
    }
    for (int row : tc.gemRows) {
      const int kind = KindAt(4, row);
      EXPECT_TRUE(isGem(kind)) << "row " << row << " kind " << kind;
    }
  }
}

// The upper stone empties rows 4 to 6 and its refill count covers all three plus itself; the lower
// obstacle gets no item, yet its cell keeps its stone or door flag.
TEST_F(SetupTest, SecondObstacleInRunIsEmptiedByTheUpperOne) {
  for (const char lower : {'s', 'd'}) {
    SCOPED_TRACE(std::string("lower obstacle ") + lower);
    ASSERT_EQ(Load(ColumnMap(4, std::string("..so") + lower + "o")), 1);
    const int upper = ItemAt(4, 3);
    ASSERT_GT(upper, 0);
    EXPECT_EQ(m.board.itemKind[upper], kItemStone);
    EXPECT_EQ(m.board.itemRefillCount[upper], 4);
    for (int row : {4, 5, 6}) EXPECT_EQ(ItemAt(4, row), 0) << "row " << row;
    const int cell = CellAt(4, 5);
    ASSERT_GT(cell, 0);
    EXPECT_EQ(m.board.cellStone[cell], lower == 's' ? 1 : 0);
    EXPECT_EQ(m.board.cellDoor[cell], lower == 'd' ? 1 : 0);
    EXPECT_EQ(ItemCount(), 1);
  }
}

struct BorderCase {
  const char* shape;
  Map map;
  int column, row;
  int piece;
};

// The piece number depends on which neighbours are cells, diagonals included: the diagonal case's
// lower cell gets 21 only because of its up-left neighbour, while a lone cell and a fully
// surrounded one both get 0.
TEST_F(SetupTest, BorderPieceFollowsNeighbourPattern) {
  const Map row3 = {"", "", "  ooo"};
  const Map block = {"", "", "  ooo", "  ooo", "  ooo"};
  const Map ell = {"", "", "  o", "  o", "  ooo"};
  const Map diagonal = {"", "", "  o", "   o", "   o"};
  const BorderCase cases[] = {
      {"lone cell", {"", "", "  o"}, 3, 3, 0},
      {"row: left end", row3, 3, 3, 8},
      {"row: middle", row3, 4, 3, 2},
      {"row: right end", row3, 5, 3, 7},
      {"block: top-left", block, 3, 3, 5},
      {"block: top edge", block, 4, 3, 1},
      {"block: top-right", block, 5, 3, 6},
      {"block: left edge", block, 3, 4, 3},
      {"block: centre", block, 4, 4, 0},
      {"block: right edge", block, 5, 4, 4},
      {"block: bottom-left", block, 3, 5, 8},
      {"block: bottom edge", block, 4, 5, 2},
      {"block: bottom-right", block, 5, 5, 7},
      {"L: top of the upright", ell, 3, 3, 0},
      {"L: upright beside the inner corner", ell, 3, 4, 9},
      {"L: outer corner", ell, 3, 5, 8},
      {"L: foot beside the inner corner", ell, 4, 5, 11},
      {"L: end of the foot", ell, 5, 5, 7},
      {"diagonal: upper cell", diagonal, 3, 3, 0},
      {"diagonal: cell with one below and one up-left", diagonal, 4, 4, 21},
  };
  for (const BorderCase& tc : cases) {
    SCOPED_TRACE(tc.shape);
    ASSERT_EQ(Load(tc.map), 1);
    const int cell = CellAt(tc.column, tc.row);
    ASSERT_GT(cell, 0);
    EXPECT_EQ(m.board.cellBorderPiece[cell], tc.piece);
  }
}

// A 6 by 4 board followed by a two-cell row must leave only two cells, two gems and two brakes
// (one per one-cell column), an empty column 2 and cleared item ages.
TEST_F(SetupTest, NewLevelReplacesWholePreviousBoard) {
  ASSERT_EQ(Load({"", " oooooo", " oooooo", " oooooo", " oooooo"}), 1);
  m.board.itemAge[3] = 17;
  ASSERT_EQ(Load({"", "", "  oo"}), 1);
  EXPECT_EQ(CellCount(), 2);
  EXPECT_EQ(ItemCount(), 2);
  EXPECT_EQ(UsedItemSlots(), 2 + 2);
  EXPECT_EQ(m.board.columnCellCount[2], 0);
  EXPECT_EQ(m.board.itemAge[3], 0);
}

// Every play field is set to a value other than zero first, so each check shows that SetUpLevel
// clears it; hasSuspendedLevel is 0 because nothing was parked.
TEST_F(SetupTest, PlayStateIsResetForNewLevel) {
  m.winSequenceFrame = 12;
  m.board.pickedItem = 3;
  m.board.swapPartner = 4;
  m.board.swapProgress = 30;
  m.board.swapPhase = 2;
  m.board.pickedZoom = m.board.partnerZoom = 1;
  m.board.removalCount = 5;
  m.board.firstRemoval = m.board.removalKind = m.board.lastRemoval = 2;
  m.board.removalList[4] = 9;
  m.board.cellItem[6] = 8;
  m.board.itemCell[8] = 6;
  m.powerUpBonus = 3;
  m.board.mushroomBlastRunning = 1;
  m.board.rescueBombGiven = 1;
  m.elapsedFrames = 900;
  ASSERT_EQ(Load({"", "", "  ooo", "  ooo"}), 1);
  EXPECT_EQ(m.winSequenceFrame, 0);
  EXPECT_EQ(m.board.pickedItem, 0);
  EXPECT_EQ(m.board.swapPartner, 0);
  EXPECT_EQ(m.board.swapProgress, 0);
  EXPECT_EQ(m.board.swapPhase, 0);
  EXPECT_EQ(m.board.pickedZoom + m.board.partnerZoom, 0);
  EXPECT_EQ(m.board.removalCount, 0);
  EXPECT_EQ(m.board.firstRemoval + m.board.removalKind + m.board.lastRemoval, 0);
  EXPECT_EQ(m.board.removalList[4], 0);
  EXPECT_EQ(m.board.cellItem[6], 0);
  EXPECT_EQ(m.board.itemCell[8], 0);
  EXPECT_EQ(m.powerUpBonus, 0);
  EXPECT_EQ(m.board.mushroomBlastRunning, 0);
  EXPECT_EQ(m.board.rescueBombGiven, 0);
  EXPECT_EQ(m.elapsedFrames, 0);
  EXPECT_EQ(P().hasSuspendedLevel, 0);
}

// Parks a 3 by 3 board holding a bomb and other special kinds, then loads the same map again; the
// items come from the snapshot, while brakes, border pieces and column statistics are worked out
// from the file as before.
TEST_F(SetupTest, ResumeRestoresParkedItemsOverFreshBoard) {
  const Map map = {"", "", "  ooo", "  omo", "  ooo"};
  ASSERT_EQ(Load(map), 1);
  Kinds({"", "", "  123", "  4B1", "  P35"});
  std::vector<int> parked;
  for (int r = 3; r <= 5; ++r)
    for (int c = 3; c <= 5; ++c) parked.push_back(KindAt(c, r));
  // 261 entries, matching the array's size, so slot indices 1 to 260 copy straight across.
  int borders[261];
  std::copy(std::begin(m.board.cellBorderPiece), std::end(m.board.cellBorderPiece), std::begin(borders));
  P().LevelPoints = 77;
  m.ParkLevel(P());
  // Zeroed so the 77 seen after loading can only come from the snapshot.
  P().LevelPoints = 0;
  ASSERT_EQ(P().hasSuspendedLevel, 1);

  ASSERT_EQ(Load(map), 1);
  size_t n = 0;
  for (int r = 3; r <= 5; ++r)
    for (int c = 3; c <= 5; ++c) EXPECT_EQ(KindAt(c, r), parked[n++]) << "column " << c << ", row " << r;
  for (int column = 3; column <= 5; ++column) EXPECT_EQ(BrakesIn(column), std::vector<int>{int(RowY(5) + kCellPitch)});
  for (int c = 1; c <= 260; ++c) EXPECT_EQ(m.board.cellBorderPiece[c], borders[c]) << "cell " << c;
  EXPECT_EQ(m.board.columnCellCount[4], 3);
  EXPECT_EQ(P().LevelPoints, 77);
  EXPECT_EQ(P().hasSuspendedLevel, 0);
}

// The snapshot is written straight into the profile, with items in slots 1 to 3 and no cell moss,
// so the file's moss at (4,4) must not come back.
TEST_F(SetupTest, ResumeTakesItemsAndCellFlagsFromSnapshotOnly) {
  // The file has moss in the middle; the snapshot has it cleared and holds
  // three items only.
  const Map map = {"", "", "  ooo", "  omo", "  ooo"};
  PlayerProfile& p = P();
  p.hasSuspendedLevel = 1;
  p.suspendedLevel = 12;
  p.suspendedGameType = 3;
  const struct {
    int kind, column, row;
  } saved[] = {{5, 3, 3}, {10, 4, 4}, {7, 5, 5}};
  for (int s = 0; s < 3; ++s) {
    p.suspendedItemKind[s + 1] = saved[s].kind;
    p.suspendedItemX[s + 1] = int(ColX(saved[s].column));
    p.suspendedItemY[s + 1] = int(RowY(saved[s].row));
    p.suspendedItemBeetleColor[s + 1] = -1;
  }
  ASSERT_EQ(Load(map), 1);
  for (const auto& item : saved) EXPECT_EQ(KindAt(item.column, item.row), item.kind);
  EXPECT_EQ(ItemCount(), 3);
  EXPECT_EQ(m.board.cellMoss[CellAt(4, 4)], 0);
  // The board's shape still comes from the file.
  EXPECT_EQ(CellCount(), 9);
  EXPECT_EQ(m.board.cellBorderPiece[CellAt(3, 3)], 5);
  EXPECT_EQ(m.board.cellBorderPiece[CellAt(4, 4)], 0);
  EXPECT_EQ(m.board.columnCellCount[3], 3);
  EXPECT_EQ(m.board.columnTopY[3], RowY(3));
  EXPECT_EQ(p.Level, 12);
  EXPECT_EQ(p.hasSuspendedLevel, 0);
}

// bytes is how much of the file is written; result is what SetUpLevel should return.
struct BadFileCase {
  const char* name;
  bool write;
  size_t bytes;
  int result;
};

// A file of 1040 bytes or more loads; 1039 bytes, an empty file or no file returns 0, logs the
// file's name and leaves a board with no cells or items.
TEST_F(SetupTest, MissingOrShortLevelFileLeavesEmptyBoard) {
  const BadFileCase cases[] = {
      {"missing", false, 0, 0},
      {"empty", true, 0, 0},
      {"one byte short", true, 1039, 0},
      {"exact size", true, 1040, 1},
      {"longer than needed", true, 1044, 1},
  };
  for (const BadFileCase& tc : cases) {
    SCOPED_TRACE(tc.name);
    // A board from an earlier level must not survive.
    ASSERT_EQ(Load({"", "", "  ooo", "  ooo"}, 12), 1);
    log_.clear();
    // The file of level 33 is deleted before each case, so the missing case finds none and the
    // others see only the bytes written now.
    fs::remove_all(root_ / "data/levels/lvla033.lvl");
    if (tc.write) WriteLevelFile(root_ / LevelPath(33), LevelValues({"", "", "", "   oo"}), tc.bytes);
    ForgetFolderCache();
    P().Level = 33;
    EXPECT_EQ(m.SetUpLevel(), tc.result);
    if (tc.result == 1) {
      EXPECT_EQ(CellCount(), 2);
      EXPECT_GT(CellAt(4, 4), 0);
      EXPECT_GT(CellAt(5, 4), 0);
      continue;
    }
    EXPECT_EQ(CellCount(), 0);
    EXPECT_EQ(UsedItemSlots(), 0);
    EXPECT_EQ(m.board.columnCellCount[3], 0);
    EXPECT_TRUE(Logged("lvla033.lvl"));
    // The empty board runs without trouble.
    Frames(60);
    EXPECT_EQ(UsedItemSlots(), 0);
  }
}

}  // namespace match3test
