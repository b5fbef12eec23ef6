// The keyboard's cursor on the board: the cell it stands on, whether it is
// shown, and the walk from cell to cell. The walk only knows the board's
// cells, so it is plain functions on the board state.
#pragma once

#include "level/board_state.h"

enum class CursorStep { Left, Right, Up, Down };

struct BoardCursor {
  int cell = 0;        // cell slot under the cursor; 0 until the level's first key
  bool shown = false;  // hidden at level start and whenever the mouse moves
  // Where the pointer was when last looked at, so a move of the mouse is seen.
  float pointerX = 0.0f, pointerY = 0.0f;
};

// The cell in use nearest to the middle of the board's cells (the lowest slot
// on a tie); 0 for a board without cells.
int g_boardCentreCell(const Board& board);

// The cell the cursor reaches from `cell` with one step: the nearest cell in
// use that way on the same row or column, jumping over holes; when that line
// has none, the nearest grid line that way that holds a cell, on its cell
// closest to the cursor's row or column. `cell` itself when the board ends.
int g_cellOneStepFrom(const Board& board, int cell, CursorStep step);

// The cell in use whose square holds the screen point (x, y); 0 for none.
int g_cellAtPoint(const Board& board, float x, float y);

// The cell in use at grid offset (dx, dy) cells from `cell`; 0 for none.
int g_neighbourCell(const Board& board, int cell, int dx, int dy);
