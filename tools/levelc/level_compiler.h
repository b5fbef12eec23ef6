// The level compiler: turns the hand-written level sources of content/levels
// into the game's level files and the table of gem targets, and refuses any
// level the game could not build, draw or let the player finish.
//
// A source is a few "key: value" lines (name, targets) and a map of up to 13
// rows of up to 20 characters, row 1 of the map being grid row 1 and the
// first character grid column 1:
//   '.' hole   'o' plain cell   'm' moss   's' stone   'd' door
// The format and the design rules are described in content/levels/README.md.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace levelc {

constexpr int kColumns = 20;        // grid columns in a level file
constexpr int kRows = 13;           // grid rows in a level file
constexpr int kValues = kColumns * kRows;
constexpr int kGemKinds = 5;        // gems that carry targets
constexpr int kCampaignLevels = 80;
constexpr int kFirstRow = 3;        // rows 1 and 2 make no visible cell
constexpr int kFirstColumn = 2;     // column 1 makes no cell
constexpr int kMaxColumnCells = 11; // the column pictures hold 1 to 11 cells
constexpr int kMaxItems = 150;      // item slots: one per cell and one brake per column run
constexpr int kMaxTarget = 200;
constexpr int kBombGem = 4;         // the gem the first level never makes

// The value a cell kind is stored as in a level file (cell code - 1).
enum class Cell : int32_t { Hole = -1, Plain = 0, Moss = 3, Stone = 4, Door = 5 };

struct Level {
  int number = 0;
  std::string name;
  std::array<int, kGemKinds> targets{};  // gem kinds 1..5
  // grid[row - 1][column - 1], rows and columns counted from 1 as in the game
  std::array<std::array<Cell, kColumns>, kRows> grid{};

  Level();
  Cell At(int column, int row) const;  // Hole outside the grid
  bool IsCell(int column, int row) const { return At(column, row) != Cell::Hole; }
};

// Reads a level source. On failure returns false and adds the reasons (with
// the source line) to `errors`.
bool ParseLevel(const std::string& text, int number, Level& out, std::vector<std::string>& errors);

// Every rule the level breaks, one reason each; empty when the level is fine.
std::vector<std::string> CheckLevel(const Level& level);

// The 260 stored values, row by row from the top, and their file bytes
// (little-endian, 1040 bytes).
std::vector<int32_t> LevelValues(const Level& level);
std::vector<uint8_t> LevelFileBytes(const Level& level);

// The targets file: for levels 1..80 in order the targets of gems 1..5,
// little-endian 32-bit (1600 bytes). levels[i] is level i + 1.
std::vector<uint8_t> TargetTableBytes(const std::vector<Level>& levels);

// Parse and check in one step: the reasons are empty when `out` may be written.
std::vector<std::string> CompileText(const std::string& text, int number, Level& out);

// Source and output names: "level007.txt", "lvla007.lvl".
std::string SourceName(int number);
std::string OutputName(int number);

// Figures of a level for the campaign overview.
struct Figures {
  int cells = 0, moss = 0, stones = 0, doors = 0, runs = 0;
  int left = 0, right = 0, top = 0, bottom = 0;  // bounding box, grid units
};
Figures Measure(const Level& level);

// Compiles levels 1..80 from `sourceDir` into `outDir`; reasons go to `err`
// as "level N: reason". Nothing is written unless every level is fine.
// Returns the number of levels refused (a missing file counts as refused).
int CompileCampaign(const std::string& sourceDir, const std::string& outDir, std::ostream& err);

// One line per level: number, size, moss, stones, doors, targets.
int PrintCampaign(const std::string& sourceDir, std::ostream& out, std::ostream& err);

}  // namespace levelc
