// Small level maps written by the tests as level files.
//
// A map is up to 13 text rows of up to 20 characters, one per grid place from
// the top-left: '.' or ' ' a hole, 'o' a plain cell, 'm' moss, 's' a stone,
// 'd' a door, 'b' a beetle-code cell (a plain cell in this game). Grid column
// c (1-based) and row r lie at screen (48c - 16, 48r - 20).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level/grid.h"
#include "level/level_file.h"

namespace levelmap {

namespace fs = std::filesystem;

using Map = std::vector<std::string>;

// Five by five cells in columns 3 to 7, rows 3 to 7; the keyboard cursor starts in (5, 5).
inline const Map kSquare = {"", "", "  ooooo", "  ooooo", "  ooooo", "  ooooo", "  ooooo"};
// Kinds without any line: each row is the one above shifted by one.
inline const Map kNoLines = {"", "", "  12312", "  23123", "  31231", "  12312", "  23123"};

inline float ColX(int column) { return kCellPitch * float(column) + kCellOffsetX; }
inline float RowY(int row) { return kCellPitch * float(row) + kCellOffsetY; }
// The grid column and row of a screen position on the grid.
inline int ColumnOf(float x) { return int((x - kCellOffsetX) / kCellPitch); }
inline int RowOf(float y) { return int((y - kCellOffsetY) / kCellPitch); }

// A map with one column filled from the rows given as text from row 1 down,
// e.g. ColumnMap(4, "..oo.oo") puts cells in column 4, rows 3-4 and 6-7.
inline Map ColumnMap(int column, const std::string& rows) {
  Map map(rows.size(), std::string(size_t(column) - 1, '.'));
  for (size_t r = 0; r < rows.size(); ++r) map[r] += rows[r];
  return map;
}

// The value a level file stores for a cell code.
inline int32_t StoredValue(int code) { return code - kLevelFileCodeOffset; }

// The stored values of a map, 260 of them.
inline std::vector<int32_t> LevelValues(const Map& map) {
  const size_t rows = kLevelFileValues / kGridColumns, columns = kGridColumns;
  std::vector<int32_t> v(kLevelFileValues, kStoredHole);
  for (size_t r = 0; r < map.size() && r < rows; ++r)
    for (size_t c = 0; c < map[r].size() && c < columns; ++c) {
      int32_t value = kStoredHole;
      switch (map[r][c]) {
        case 'o': value = StoredValue(kCellCodePlain); break;
        case 'b': value = StoredValue(kCellCodeBeetle); break;
        case 'm': value = StoredValue(kCellCodeMoss); break;
        case 's': value = StoredValue(kCellCodeStone); break;
        case 'd': value = StoredValue(kCellCodeDoor); break;
        default: value = kStoredHole;
      }
      v[r * columns + c] = value;
    }
  return v;
}

inline void WriteLevelFile(const fs::path& path, const std::vector<int32_t>& values, size_t bytes = kLevelFileBytes) {
  std::vector<uint8_t> out;
  for (int32_t value : values)
    for (int i = 0; i < kLevelFileValueBytes; ++i) out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
  out.resize(bytes, 0xff);
  fs::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
}

// The level file of a level under the data folder.
inline std::string LevelPath(int level) {
  char name[32];
  std::snprintf(name, sizeof name, "data/levels/lvla%03d.lvl", level);
  return name;
}

}  // namespace levelmap
