// The level compiler on text held in memory: the bytes it writes, the sources
// it reads, and every rule for which it refuses a level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level_compiler.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// A source from header lines and map rows (map row 1 first).
std::string Source(const std::string& targets, const std::vector<std::string>& map) {
  // Builds a source with a fixed name line, the given targets line and the map rows in order.
  std::string text = "name: test\ntargets: " + targets + "\n";
  for (const std::string& row : map) text += row + "\n";
  return text;
}

// Rows 1 and 2 are empty in every map below; the board starts in row 3.
std::vector<std::string> Board(const std::vector<std::string>& fromRow3) {
  // Two rows of twenty holes, the full width, so the board proper begins in row 3.
  std::vector<std::string> map = {"....................", "...................."};
  map.insert(map.end(), fromRow3.begin(), fromRow3.end());
  return map;
}

// A small board every rule accepts: 4 x 3 cells in columns 2-5, rows 3-5,
// moss in column 3 of row 4.
const std::vector<std::string> kGood = Board({".oooo", ".omoo", ".oooo"});

// Each reason goes on its own indented line, both for failure output and for the substring
// searches below.
std::string Joined(const std::vector<std::string>& reasons) {
  std::string all;
  for (const std::string& r : reasons) all += "  " + r + "\n";
  return all;
}

// Reads a signed 32-bit little-endian value, so ff ff ff ff comes back as -1.
int32_t IntAt(const std::vector<uint8_t>& b, size_t offset) {
  return int32_t(uint32_t(b[offset]) | uint32_t(b[offset + 1]) << 8 | uint32_t(b[offset + 2]) << 16 |
                 uint32_t(b[offset + 3]) << 24);
}

// The grid is 20 columns by 13 rows, 260 values, and place (row, column) sits at index (row - 1) *
// 20 + column - 1; row 4, column 3 gives 3 * 20 + 2 = 62, at byte offset 248.
TEST(LevelCompiler, WritesEveryGridPlaceAsOneLittleEndianValue) {
  // Columns 2-6, rows 3-6: moss at (3,4), a stone at (5,4) and a door at (3,6).
  const std::string text = Source("1 2 3 4 5", Board({".ooooo", ".omoso", ".ooooo", ".odooo"}));
  levelc::Level level;
  const std::vector<std::string> errors = levelc::CompileText(text, 7, level);
  ASSERT_TRUE(errors.empty()) << Joined(errors);

  // Every place starts as a hole (-1), and then the 5 x 4 block of cells is set to plain (0)
  // before the three special places.
  std::vector<int32_t> expected(260, -1);
  for (int row = 3; row <= 6; ++row)
    for (int column = 2; column <= 6; ++column) expected[size_t((row - 1) * 20 + column - 1)] = 0;
  expected[62] = 3;   // row 4, column 3: moss
  expected[64] = 4;   // row 4, column 5: stone
  expected[102] = 5;  // row 6, column 3: door
  EXPECT_EQ(levelc::LevelValues(level), expected);

  const std::vector<uint8_t> bytes = levelc::LevelFileBytes(level);
  ASSERT_EQ(bytes.size(), 1040u);
  for (size_t k = 0; k < 260; ++k) ASSERT_EQ(IntAt(bytes, 4 * k), expected[k]) << "entry " << k;
  // The encoding itself, byte by byte.
  const struct {
    size_t offset;
    uint8_t b[4];
  } literal[] = {
      {0, {0xff, 0xff, 0xff, 0xff}},       // row 1, column 1: hole
      {41 * 4, {0x00, 0x00, 0x00, 0x00}},  // row 3, column 2: plain
      {62 * 4, {0x03, 0x00, 0x00, 0x00}},  // moss
      {64 * 4, {0x04, 0x00, 0x00, 0x00}},  // stone
      {102 * 4, {0x05, 0x00, 0x00, 0x00}}, // door
      {1036, {0xff, 0xff, 0xff, 0xff}},    // row 13, column 20
  };
  for (const auto& l : literal)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bytes[l.offset + size_t(i)], l.b[i]) << "offset " << l.offset + size_t(i);
}

// Level L's target for gem k sits at byte (L - 1) * 20 + (k - 1) * 4; levels left unset read 0, as
// the case for level 3 shows.
TEST(LevelCompiler, TargetTableHoldsFiveTargetsPerLevelInLevelOrder) {
  std::vector<levelc::Level> levels(80);
  levels[0].targets = {1, 2, 3, 0, 5};
  levels[1].targets = {6, 7, 8, 9, 10};
  levels[79].targets = {200, 0, 0, 0, 1};
  const std::vector<uint8_t> bytes = levelc::TargetTableBytes(levels);
  ASSERT_EQ(bytes.size(), 1600u);
  const struct {
    int level, kind, value;
  } cases[] = {{1, 1, 1}, {1, 3, 3}, {1, 4, 0}, {1, 5, 5}, {2, 1, 6}, {2, 5, 10}, {3, 1, 0}, {80, 1, 200}, {80, 5, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(IntAt(bytes, size_t((c.level - 1) * 20 + (c.kind - 1) * 4)), c.value)
        << "level " << c.level << ", gem " << c.kind;
  // Byte 1580 is 79 * 20, the low byte of level 80's first target; 0xc8 is 200.
  EXPECT_EQ(bytes[1580], 0xc8);  // level 80, gem 1: 200
  EXPECT_EQ(bytes[1581], 0x00);
}

// Comment lines, blank lines before the header, a trailing comment after the targets, spaces
// around the name and blank lines after the map are all read without error; a row shorter than 20
// is padded with holes, and rows left out are holes.
TEST(LevelCompiler, ReadsHeaderCommentsAndShortRows) {
  const std::string text =
      "# a comment\n\nname:  Stepping Stones  \ntargets: 8 8 15 15 15  # gems 1-5\n"
      "....................\n....................\n.oooo\n.omoo\n.oooo\n\n\n";
  levelc::Level level;
  std::vector<std::string> errors;
  ASSERT_TRUE(levelc::ParseLevel(text, 4, level, errors)) << Joined(errors);
  EXPECT_EQ(level.name, "Stepping Stones");
  EXPECT_EQ(level.targets, (std::array<int, 5>{8, 8, 15, 15, 15}));
  EXPECT_EQ(level.At(3, 4), levelc::Cell::Moss);
  EXPECT_EQ(level.At(6, 4), levelc::Cell::Hole);  // past the end of the row
  EXPECT_EQ(level.At(2, 6), levelc::Cell::Hole);  // rows left out
  const levelc::Figures f = levelc::Measure(level);
  EXPECT_EQ(f.cells, 12);
  EXPECT_EQ(f.moss, 1);
  // Four columns, each one unbroken run of cells, give four runs.
  EXPECT_EQ(f.runs, 4);
}

struct ParseCase {
  const char* what;
  std::string text;
  const char* reason;
};

// Every case must be refused, and its reason only has to appear somewhere in the joined errors, so
// other errors may come with it.
TEST(LevelCompiler, RefusesSourcesItCannotRead) {
  const std::string map = "....................\n....................\n.oooo\n.omoo\n.oooo\n";
  const ParseCase cases[] = {
      {"no targets", "name: x\n" + map, "no 'targets:' line"},
      {"four targets", "targets: 1 2 3 4\n" + map, "needs 5 numbers"},
      {"six targets", "targets: 1 2 3 4 5 6\n" + map, "needs 5 numbers"},
      {"a word for a target", "targets: 1 2 three 4 5\n" + map, "'three' is not a whole number"},
      {"unknown key", "targets: 1 2 3 4 5\nsize: 3\n" + map, "unknown key 'size'"},
      {"targets twice", "targets: 1 2 3 4 5\ntargets: 1 2 3 4 5\n" + map, "'targets' given twice"},
      {"unknown map character", "targets: 1 2 3 4 5\n" + map + ".oxoo\n", "unknown map character 'x' at row 6, column 3"},
      {"a map row indented", "targets: 1 2 3 4 5\n" + map + " .oo\n", "unknown map character ' ' at row 6, column 1"},
      {"row of 21", "targets: 1 2 3 4 5\n" + map + ".....................\n", "has 21 characters, at most 20"},
      {"fourteen rows", "targets: 1 2 3 4 5\n" + map + ".\n.\n.\n.\n.\n.\n.\n.\n.\n", "more than 13 rows"},
      {"blank line inside the map", "targets: 1 2 3 4 5\n....\n\n....\n", "empty line inside the map"},
      {"no map", "targets: 1 2 3 4 5\n", "no map"},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.what);
    levelc::Level level;
    std::vector<std::string> errors;
    EXPECT_FALSE(levelc::ParseLevel(c.text, 5, level, errors));
    EXPECT_NE(Joined(errors).find(c.reason), std::string::npos) << "reasons:\n" << Joined(errors);
  }
}

struct RuleCase {
  const char* what;
  int level;
  std::string targets;
  std::vector<std::string> map;
  const char* reason;  // nullptr: the level is accepted
};

// A block of cells: columns first..last, rows top..bottom.
std::vector<std::string> Block(int first, int last, int top, int bottom) {
  // The map has exactly bottom rows: rows above top are a single hole, and rows top to bottom have
  // first - 1 holes followed by the cells; Block(2, 5, 2, 4) gives ".", ".oooo", ".oooo", ".oooo".
  std::vector<std::string> map(static_cast<size_t>(bottom));
  for (int row = top; row <= bottom; ++row)
    map[size_t(row - 1)] = std::string(size_t(first - 1), '.') + std::string(size_t(last - first + 1), 'o');
  for (int row = 1; row < top; ++row) map[size_t(row - 1)] = ".";
  return map;
}

TEST(LevelCompiler, AcceptsAndRefusesLevelsByTheRules) {
  // Items are the cells plus one brake per column run: Block(2, 16, 3, 11) is 15 x 9 = 135 cells
  // plus 15 brakes, exactly 150, while Block(2, 14, 3, 13) is 143 + 13 = 156. Each case is
  // compiled under its own level number, and the first level has its own rule for gem 4.
  const RuleCase cases[] = {
      // Accepted.
      {"a small board", 5, "5 5 5 5 5", kGood, nullptr},
      {"gem 4 after the first level", 2, "5 5 5 5 5", kGood, nullptr},
      {"gem 4 at 0 in the first level", 1, "5 5 5 0 5", kGood, nullptr},
      {"moss alone as the goal", 5, "0 0 0 0 0", kGood, nullptr},
      {"exactly 150 items", 5, "5 5 5 5 5", Block(2, 16, 3, 11), nullptr},  // 135 cells + 15 brakes
      {"a stone reachable once another is broken", 5, "5 5 5 5 5",
       Board({".oooooss", ".oooooooo", ".oooooooo", ".......oo"}), nullptr},
      {"moss below a breakable stone", 5, "5 5 5 5 5", Board({".oooso", ".ooomo", ".ooooo"}), nullptr},
      {"steps two cells wide", 5, "5 5 5 5 5", Board({".oo", ".oooo", ".oooooo", ".oooooo"}), nullptr},

      // Where cells may stand.
      {"a cell in row 2", 5, "5 5 5 5 5", Block(2, 5, 2, 4), "at row 2, column 2 lies outside the board"},
      {"a cell in column 1", 5, "5 5 5 5 5", Block(1, 4, 3, 5), "at row 3, column 1 lies outside the board"},
      {"twelve cells in a column", 5, "5 5 5 5 5", Block(2, 4, 2, 13), "column 3 has 12 cells, at most 11"},
      {"a gap in a column", 5, "5 5 5 5 5", Board({".oooo", ".oooo", ".....", ".oooo", ".oooo"}),
       "column 2 has a gap between rows 4 and 6"},
      {"151 items and more", 5, "5 5 5 5 5", Block(2, 14, 3, 13), "143 cells and 13 brakes (one per column run) need 156"},

      // The frame.
      {"a one-cell-wide arm", 5, "5 5 5 5 5", Board({".ooo", ".oooo", ".ooo"}),
       "the cell at row 4, column 5 is not part of any 2 x 2 block"},
      {"cells touching at a corner", 5, "5 5 5 5 5", Board({".oooo", ".oooo", ".oooo", ".....oooo", ".....oooo"}),
       "row 5, column 5 and row 6, column 6 touch only at a corner"},
      {"a one-cell stair", 5, "5 5 5 5 5", Board({".oo", ".ooo", "..ooo", "...oo"}), "no border piece fits the cell at"},

      // Stones and doors.
      {"a door below a stone in one run", 5, "5 5 5 5 5", Board({".oooo", ".osoo", ".oooo", ".odoo"}),
       "the door at row 6, column 3 stands below the stone at row 4"},
      {"a stone beside cells too few for a line", 5, "5 5 5 5 5", Board({".oo", ".so"}),
       "the stone at row 4, column 2 can never be broken"},
      {"a stone beside three gems no swap can complete", 5, "5 5 5 5 5", Board({".os", ".oo", ".oo"}),
       "the stone at row 3, column 3 can never be broken"},
      {"a door over an empty column", 5, "5 5 5 5 5", Board({".ddd", ".ooo", ".ooo"}),
       "the door at row 3, column 3 can never be broken"},

      // Goals.
      {"moss where no line forms", 5, "5 5 5 5 5", Board({".ooooo", ".ooooo", ".ooooo", ".....oo", ".....om"}),
       "the moss at row 7, column 7 can never be cleared"},
      {"moss under a stone that never breaks", 5, "5 5 5 5 5", Board({".so", ".mo"}), "the moss at row 4, column 2 can never be cleared"},
      {"moss where a door's mushroom lands", 5, "5 5 5 5 5", Board({".ooooo", ".odooo", ".ooooo", ".omooo"}),
       "the moss at row 6, column 3 lies where the door at row 4 drops its mushroom"},
      {"moss above a door", 5, "5 5 5 5 5", Board({".ooooo", ".omooo", ".odooo", ".ooooo"}), nullptr},
      {"a board without lines", 5, "5 5 5 5 5", Board({".oo", ".oo"}), "no line of three can ever form"},
      {"a target above 200", 5, "5 5 201 5 5", kGood, "the target for gem 3 is 201, it must be 0 to 200"},
      {"a negative target", 5, "5 -1 5 5 5", kGood, "the target for gem 2 is -1"},
      {"gem 4 in the first level", 1, "5 5 5 1 5", kGood, "the first level never makes gem 4"},
      {"nothing to do", 5, "0 0 0 0 0", Board({".oooo", ".oooo", ".oooo"}), "asks for nothing"},
      {"no cells", 5, "5 5 5 5 5", Board({"."}), "the map has no cells"},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    levelc::Level level;
    const std::vector<std::string> errors = levelc::CompileText(Source(c.targets, c.map), c.level, level);
    if (!c.reason) {
      EXPECT_TRUE(errors.empty()) << Joined(errors);
      EXPECT_EQ(level.number, c.level);
    } else {
      EXPECT_NE(Joined(errors).find(c.reason), std::string::npos) << "reasons:\n" << Joined(errors);
    }
  }
}

// The whole campaign compiled from a folder of sources.
class CompileCampaign : public ::testing::Test {
 protected:
  // A fresh per-test folder under the system temp directory, cleared of leftovers first; each of
  // the 80 sources uses kGood, with the level number as its gem-1 target and 0 for gem 4, which
  // level 1 allows.
  void SetUp() override {
    root_ = fs::temp_directory_path() / CurrentTestFolderName("velmora-levelc", false);
    fs::remove_all(root_);
    fs::create_directories(root_ / "src");
    for (int n = 1; n <= 80; ++n) Write(n, Source(std::to_string(n) + " 5 5 0 5", kGood));
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Write(int n, const std::string& text) {
    std::ofstream(root_ / "src" / levelc::SourceName(n), std::ios::binary) << text;
  }
  int Run(std::string& err) {
    std::ostringstream s;
    // CompileCampaign returns how many levels it refused and writes its reasons to the stream,
    // which is handed back through err.
    const int refused = levelc::CompileCampaign((root_ / "src").string(), (root_ / "out").string(), s);
    err = s.str();
    return refused;
  }
  fs::path root_;
};

TEST_F(CompileCampaign, WritesEightyLevelsAndTheTargets) {
  std::string err;
  ASSERT_EQ(Run(err), 0) << err;
  EXPECT_EQ(err, "");
  // Output 0 is the target table and outputs 1 to 80 are the level files, which gives the two
  // sizes.
  for (int n = 0; n <= 80; ++n) {
    const fs::path file = root_ / "out" / levelc::OutputName(n);
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(fs::file_size(file), n == 0 ? 1600u : 1040u) << file;
  }
  std::ifstream in(root_ / "out" / "lvla000.lvl", std::ios::binary);
  std::vector<uint8_t> table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(table.size(), 1600u);
  EXPECT_EQ(IntAt(table, 0), 1);                // level 1, gem 1
  EXPECT_EQ(IntAt(table, 79 * 20), 80);         // level 80, gem 1
  // 79 * 20 + 12 is level 80, gem 4, the zero written by SetUp.
  EXPECT_EQ(IntAt(table, 79 * 20 + 12), 0);     // level 80, gem 4
}

// Three faults, a missing level 37, a stone that can never break in level 12 and a stray level 81,
// give three refusals, and the test then checks that neither the valid level 1 nor the table was
// written.
TEST_F(CompileCampaign, RefusesMissingBrokenAndStrayLevelsAndWritesNothing) {
  fs::remove(root_ / "src" / levelc::SourceName(37));
  Write(12, Source("5 5 5 5 5", Board({".oo", ".so"})));
  Write(81, Source("5 5 5 5 5", kGood));
  std::string err;
  EXPECT_EQ(Run(err), 3);
  EXPECT_NE(err.find("level 37: the source"), std::string::npos) << err;
  EXPECT_NE(err.find("level037.txt is missing"), std::string::npos) << err;
  EXPECT_NE(err.find("level 12: the stone at row 4, column 2 can never be broken"), std::string::npos) << err;
  EXPECT_NE(err.find("level 81: level081.txt is not part of the campaign"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(root_ / "out" / "lvla001.lvl"));
  EXPECT_FALSE(fs::exists(root_ / "out" / "lvla000.lvl"));
}

}  // namespace
