// The board as a player sees it: which item lies where, which places are
// covered with moss or hold a stone or door, whether anything still moves,
// and how many gems of each kind the level still asks for. The bot decides
// from this picture alone; it never touches the board itself.
#pragma once

#include <array>

#include "common/item_kinds.h"
#include "level/grid.h"

struct Board;
class PlayerProfile;

// One place of the 48-pixel lattice the board lives on.
struct BoardPlace {
  int kind = 0;          // item resting here, 0 = none (brakes left out)
  int slot = 0;          // its item slot, for looking it up again
  bool onCell = false;   // the item lies in a cell (not above the board)
  bool cell = false;     // a cell of the board is here
  bool moss = false;
  bool stone = false;    // the cell's stone or door flag
  bool door = false;
  int blockedBelow = 0;  // stone or door: cells it keeps empty below it
};

class BoardView {
 public:
  // Grid columns 0..21 and rows -8..15: the board (columns 2-20, rows 2-13)
  // plus room for items resting in a stack above it.
  static constexpr int kColumns = 22;
  static constexpr int kFirstRow = -8;
  static constexpr int kRows = 24;

  static float X(int column) { return kCellPitch * float(column) + kCellOffsetX; }
  static float Y(int row) { return kCellPitch * float(row) + kCellOffsetY; }

  const BoardPlace& at(int column, int row) const;
  BoardPlace& at(int column, int row);
  bool inside(int column, int row) const {
    return column >= 0 && column < kColumns && row >= kFirstRow && row < kFirstRow + kRows;
  }

  // Every item at rest, nothing being swapped, removed or replaced.
  bool settled = false;
  // Gems still to destroy, by kind.
  std::array<int, kItemGemLast + 1> goalsLeft{};
  int mossLeft = 0;

 private:
  std::array<BoardPlace, kColumns * kRows> places_{};
};

// Reads a board and the goals the player still has on the level being played.
BoardView g_readBoard(const Board& board, const PlayerProfile& player);
