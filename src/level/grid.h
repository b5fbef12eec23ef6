// The grid the board's cells lie on. A level file describes it place by
// place; two cells or items are neighbours when their centres lie exactly one
// pitch apart on one axis.
#pragma once

constexpr int kGridColumns = 20;
// Rows read from a level file; it holds 13, the rows below read as holes.
constexpr int kGridRows = 15;
constexpr int kCellPitch = 48;  // pixels between neighbouring cell centres
// The cell of grid column c and row r (from 1) has its centre at
// (kCellPitch * c + kCellOffsetX, kCellPitch * r + kCellOffsetY) on the screen.
constexpr float kCellOffsetX = -16.0f;
constexpr float kCellOffsetY = -20.0f;

// Column statistics have room for grid columns 1 to 30.
constexpr int kColumnSlots = 30;
// Where a column's top starts before any cell is counted: below them all.
constexpr int kNoColumnTop = 1000;
