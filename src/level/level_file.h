// The level file: 260 little-endian 32-bit values, one per grid place, row by
// row from the top, 20 to a row. The stored value + 1 is the cell code: 1 to
// 98 make a cell, anything else is a hole.
#pragma once

constexpr int kLevelFileValues = 260;
constexpr int kLevelFileValueBytes = 4;
constexpr int kLevelFileBytes = kLevelFileValues * kLevelFileValueBytes;
constexpr int kLevelFileCodeOffset = 1;  // cell code = stored value + 1

// Cell codes.
constexpr int kCellCodePlain = 1;
constexpr int kCellCodeBeetle = 3;  // a plain cell in this game
constexpr int kCellCodeMoss = 4;
constexpr int kCellCodeStone = 5;
constexpr int kCellCodeDoor = 6;
constexpr int kCellCodeLast = 98;  // the highest code that makes a cell
// The stored value a level generator writes for a hole.
constexpr int kStoredHole = -1;

constexpr bool isCellCode(int code) { return code >= kCellCodePlain && code <= kCellCodeLast; }
