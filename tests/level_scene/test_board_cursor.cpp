// The keyboard cursor's walk over a board's cells: where it starts, how it
// jumps holes and where the board ends.
#include <algorithm>
#include <iterator>

#include "board_fixture.h"
#include "level/board_cursor.h"

namespace match3test {

namespace {

// Rows 3 to 6, columns 3 to 7, with holes:
//   row 3:  o o . o o
//   row 4:  o . . . o
//   row 5:  o o o o o
//   row 6:  . . . o o
const Map kHoles = {"", "", "  oo.oo", "  o...o", "  ooooo", "     oo"};

struct Walk {
  int column, row;
  CursorStep step;
  int toColumn, toRow;
  const char* why;
};

const Walk kWalks[] = {
    {4, 3, CursorStep::Right, 6, 3, "jumps the hole in its row"},
    {3, 4, CursorStep::Right, 7, 4, "jumps three holes"},
    {7, 3, CursorStep::Right, 7, 3, "stays at the right edge"},
    {3, 3, CursorStep::Up, 3, 3, "stays at the top edge"},
    {3, 5, CursorStep::Up, 3, 4, "one cell up"},
    {4, 3, CursorStep::Down, 4, 5, "jumps the hole in its column"},
    {3, 5, CursorStep::Down, 6, 6, "nothing below: the nearest row below, least aside"},
    {6, 6, CursorStep::Left, 5, 5, "nothing left in its row: the nearest column left"},
    {7, 6, CursorStep::Down, 7, 6, "stays at the bottom edge"},
};

}  // namespace

class BoardCursorTest : public BoardTest {};

TEST_F(BoardCursorTest, StepsJumpHolesAndStopWhereTheBoardEnds) {
  ASSERT_EQ(Load(kHoles), 1);
  for (const Walk& w : kWalks) {
    SCOPED_TRACE(w.why);
    const int from = CellAt(w.column, w.row);
    ASSERT_GT(from, 0);
    const int to = g_cellOneStepFrom(m.board, from, w.step);
    EXPECT_EQ(to, CellAt(w.toColumn, w.toRow));
    EXPECT_GT(m.board.cellInUse[to], 0) << "never on a hole";
  }
}

TEST_F(BoardCursorTest, StartsOnTheCellNearestTheMiddleOfTheBoard) {
  ASSERT_EQ(Load({"", "", "  ooooo", "  ooooo", "  ooooo", "  ooooo", "  ooooo"}), 1);
  EXPECT_EQ(g_boardCentreCell(m.board), CellAt(5, 5));
  // The middle of this board is a hole: the nearest cell, the lowest slot on a tie.
  ASSERT_EQ(Load({"", "", "  ooo", "  o.o", "  ooo"}), 1);
  const int around[] = {CellAt(4, 3), CellAt(3, 4), CellAt(5, 4), CellAt(4, 5)};
  const int lowest = *std::min_element(std::begin(around), std::end(around));
  EXPECT_EQ(g_boardCentreCell(m.board), lowest) << "the four around the hole tie: the lowest slot";
  Load({});
  EXPECT_EQ(g_boardCentreCell(m.board), 0) << "a board without cells has no centre";
}

TEST_F(BoardCursorTest, FindsTheCellUnderAPointAndTheNeighbourOfACell) {
  ASSERT_EQ(Load(kHoles), 1);
  EXPECT_EQ(g_cellAtPoint(m.board, ColX(4) + 23, RowY(3) - 23), CellAt(4, 3));
  EXPECT_EQ(g_cellAtPoint(m.board, ColX(5), RowY(3)), 0) << "a hole";
  EXPECT_EQ(g_cellAtPoint(m.board, 10, 10), 0) << "off the board";
  EXPECT_EQ(g_neighbourCell(m.board, CellAt(4, 3), 1, 0), 0) << "the hole beside it";
  EXPECT_EQ(g_neighbourCell(m.board, CellAt(4, 3), -1, 0), CellAt(3, 3));
  EXPECT_EQ(g_neighbourCell(m.board, CellAt(7, 6), 0, 1), 0) << "below the board";
  EXPECT_EQ(g_neighbourCell(m.board, 0, 0, 1), 0) << "no cell, no neighbour";
}

}  // namespace match3test
