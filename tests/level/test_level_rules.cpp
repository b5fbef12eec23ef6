// The rules of a level on their own: no scene, no picture, no sound and no
// window (the test program links the level's layer and those below it only,
// and a test of its own checks that nothing of a scene or of SDL's video came
// with them). A level whose reports are recorded plays small boards written as
// level files, and each rule must change the board and report what it wants
// shown or heard, in the order it happens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/item_kinds.h"
#include "level/level.h"
#include "level/level_maps.h"
#include "platform/files.h"
#include "platform/timing.h"
#include "player/current_player.h"
#include "player/profile.h"
#include "support/test_folder.h"

namespace {

using namespace levelmap;
using Kind = LevelEventKind;

// A level whose reports are kept instead of drawn.
class RecordedLevel : public Level {
 public:
  std::vector<LevelEvent> events;

  std::vector<Kind> Kinds() const {
    std::vector<Kind> kinds;
    for (const LevelEvent& e : events) kinds.push_back(e.kind);
    return kinds;
  }
  int Count(Kind kind) const {
    return int(std::count_if(events.begin(), events.end(), [&](const LevelEvent& e) { return e.kind == kind; }));
  }

 protected:
  void Report(const LevelEvent& event) override { events.push_back(event); }
};

// Five by five cells in columns 3 to 7, rows 3 to 7, and kinds without a line.
const Map kSquare = {"", "", "  ooooo", "  ooooo", "  ooooo", "  ooooo", "  ooooo"};
const Map kNoLines = {"", "", "  12312", "  23123", "  31231", "  12312", "  23123"};
// No line, until the 2 in column 4 of row 3 swaps with the 1 below it.
const Map kLineOfFourAfterASwap = {"", "", "  12113", "  31323", "  23131", "  31312", "  12123"};
constexpr int kLevel = 12;
// Past the level's first frames: items fall and moves are taken.
constexpr int kPlaying = Level::kFramesBeforePlay + 50;

class LevelRules : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / CurrentTestFolderName("velmora-rules");
    fs::remove_all(root_);
    fs::create_directories(root_);
    oldRoot_ = FileRoot();
    SetFileRoot(root_.string());
    ForgetFolderCache();
    SeedRandom(12345);
    g_currentPlayer = 1;
    g_players[1] = PlayerProfile();
    g_players[1].name = u"Tester";
    g_players[1].Level = kLevel;
  }
  void TearDown() override {
    g_players[1] = PlayerProfile();
    g_currentPlayer = -1;
    SetFileRoot(oldRoot_);
    ForgetFolderCache();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Writes the map as the level's file and sets the board up.
  int Load(RecordedLevel& level, const Map& map) {
    WriteLevelFile(root_ / LevelPath(kLevel), LevelValues(map));
    ForgetFolderCache();
    const int loaded = level.SetUpLevel();
    level.board.lastItemSlot = 259;
    return loaded;
  }
  // Sets the board up, lets the first slide put every item in its cell and
  // gives the items the kinds of the pattern (digits, 'B' a bomb).
  void Start(RecordedLevel& level, const Map& map, const Map& kinds) {
    ASSERT_EQ(Load(level, map), 1);
    level.UpdateFalling(kPlaying);
    for (size_t r = 0; r < kinds.size(); ++r)
      for (size_t c = 0; c < kinds[r].size(); ++c) {
        const char ch = kinds[r][c];
        const int kind = ch == 'B' ? kItemBomb : (ch >= '1' && ch <= '9' ? ch - '0' : 0);
        if (kind == 0) continue;
        const int i = ItemAt(level, int(c) + 1, int(r) + 1);
        ASSERT_GT(i, 0);
        level.board.itemKind[i] = kind;
      }
    level.events.clear();
  }
  // One frame of the rules in the order the level's scene runs them, with no
  // pointer and no hint search.
  static void Frame(Level& level) {
    level.UpdateFalling(kPlaying);
    level.SearchMoveAndHint(false);
    level.UpdateSwap(kPlaying);
    level.UpdateReplacementWave();
    level.RemoveMarkedItems();
  }
  static int ItemAt(const Level& level, int column, int row) {
    for (int i = 1; i <= kBoardSlots; ++i)
      if (level.board.itemKind[i] > 0 && level.board.itemX[i] == ColX(column) && level.board.itemY[i] == RowY(row))
        return i;
    return 0;
  }
  // Picks the item at one place and then its neighbour at another.
  static void Swap(Level& level, int c1, int r1, int c2, int r2) {
    level.PressItem(ItemAt(level, c1, r1), true);
    level.PressItem(ItemAt(level, c2, r2), true);
  }

  PlayerProfile& P() { return g_players[1]; }

  fs::path root_;
  std::string oldRoot_;
};

TEST_F(LevelRules, SetUpBuildsCellsMossAndObstaclesFromTheLevelFile) {
  RecordedLevel level;
  ASSERT_EQ(Load(level, {"", "", "  omsdo", "  ooooo"}), 1);
  EXPECT_EQ(level.levelLoaded, 1);
  int cells = 0;
  for (int c = 1; c <= kBoardSlots; ++c) cells += level.board.cellInUse[c] > 0 ? 1 : 0;
  EXPECT_EQ(cells, 10);
  EXPECT_EQ(level.board.mossCount, 1);
  level.UpdateFalling(kPlaying);
  const int stone = ItemAt(level, 5, 3), door = ItemAt(level, 6, 3);
  ASSERT_GT(stone, 0);
  ASSERT_GT(door, 0);
  EXPECT_EQ(level.board.itemKind[stone], kItemStone);
  EXPECT_EQ(level.board.itemKind[door], kItemDoor);
  // Each drops in itself and the item of the cell below it, which starts empty.
  EXPECT_EQ(level.board.itemRefillCount[stone], 2);
  EXPECT_EQ(ItemAt(level, 5, 4), 0);
  EXPECT_TRUE(level.events.empty());
}

TEST_F(LevelRules, ALevelFileThatCannotBeReadLeavesAnEmptyBoard) {
  struct Case {
    const char* name;
    size_t bytes;  // 0: no file at all
  };
  for (const Case& c : {Case{"missing", 0}, Case{"short", 100}}) {
    RecordedLevel level;
    fs::remove(root_ / LevelPath(kLevel));
    if (c.bytes > 0) WriteLevelFile(root_ / LevelPath(kLevel), LevelValues(kSquare), c.bytes);
    ForgetFolderCache();
    EXPECT_EQ(level.SetUpLevel(), 0) << c.name;
    EXPECT_EQ(level.levelLoaded, 0) << c.name;
    for (int s = 1; s <= kBoardSlots; ++s) ASSERT_EQ(level.board.cellInUse[s], 0) << c.name;
  }
}

TEST_F(LevelRules, ASwapThatMakesALineReportsTheSwapTheLineAndEachItemWithItsPoints) {
  RecordedLevel level;
  // Swapping the 2 in column 4 of row 3 with the 1 below it makes 1 1 1 1 in row 3.
  Start(level, kSquare, kLineOfFourAfterASwap);
  Swap(level, 4, 3, 4, 4);
  ASSERT_EQ(level.Kinds(), std::vector<Kind>{Kind::kSwapStarts});
  EXPECT_EQ(level.events[0].x, ColX(4));
  for (int frame = 0; frame < 20 && level.Count(Kind::kLinesCleared) == 0; ++frame) Frame(level);

  ASSERT_EQ(level.Count(Kind::kLinesCleared), 1);
  std::vector<LevelEvent> step(level.events.begin() + 1, level.events.end());
  ASSERT_EQ(step.size(), 1u + 2u * 4u);
  EXPECT_EQ(step[0].kind, Kind::kLinesCleared);
  // A line of four pays twice the points of each gem.
  for (size_t n = 1; n < step.size(); n += 2) {
    EXPECT_EQ(step[n].kind, Kind::kItemCollected);
    EXPECT_EQ(step[n].itemKind, 1);
    EXPECT_EQ(step[n].y, RowY(3));
    EXPECT_EQ(step[n + 1].kind, Kind::kPointsScored);
    EXPECT_EQ(step[n + 1].points, 2 * level.gemPoints);
  }
  EXPECT_EQ(P().LevelPoints, 4 * 2 * level.gemPoints);
  EXPECT_EQ(P().itemsRemoved, 4);
}

TEST_F(LevelRules, ASwapWithoutALineIsRefusedAndGoesBack) {
  RecordedLevel level;
  Start(level, kSquare, kNoLines);
  const int left = ItemAt(level, 3, 3), right = ItemAt(level, 4, 3);
  Swap(level, 3, 3, 4, 3);
  for (int frame = 0; frame < 30; ++frame) Frame(level);
  EXPECT_EQ(level.Kinds(), (std::vector<Kind>{Kind::kSwapStarts, Kind::kSwapRefused}));
  EXPECT_EQ(level.board.itemKind[left], 1);
  EXPECT_EQ(level.board.itemKind[right], 2);
  EXPECT_EQ(level.board.swapProgress, 0);
  EXPECT_EQ(P().LevelPoints, 0);
}

TEST_F(LevelRules, ABombBlastReportsItselfFirstThenEveryStoneMossAndItemItTakes) {
  RecordedLevel level;
  // A stone in column 5 of row 6 (the cell below it starts empty) and moss in
  // column 4 of row 4, both within reach of the bomb in the middle.
  Start(level, {"", "", "  ooooo", "  omooo", "  ooooo", "  oosoo", "  ooooo"},
        {"", "", "  12312", "  23123", "  31B31", "  12.12", "  23.23"});
  const int bomb = ItemAt(level, 5, 5);
  level.ExplodeBomb(bomb, 0);

  ASSERT_FALSE(level.events.empty());
  EXPECT_EQ(level.events[0].kind, Kind::kBombExplodes);
  EXPECT_EQ(level.events[0].x, ColX(5));
  EXPECT_EQ(level.Count(Kind::kBombExplodes), 1);
  EXPECT_EQ(level.Count(Kind::kMossCleared), 1);
  EXPECT_EQ(level.Count(Kind::kStoneBreaks), 1);
  // The blast reaches the 5 x 5 block round the bomb without its corners: 20
  // places, of which the stone breaks and the cell below it is empty.
  EXPECT_EQ(level.Count(Kind::kItemCollected), 18);
  for (int c = 1; c <= kBoardSlots; ++c) EXPECT_EQ(level.board.cellMoss[c], 0);
  EXPECT_EQ(P().mossCleared, 1);
}

TEST_F(LevelRules, TheWaveRedrawsEveryGemItPassesAndSoundsAsItSetsOut) {
  RecordedLevel level;
  Start(level, kSquare, kNoLines);
  level.board.waveRadius = 1;
  for (int frame = 0; frame < 60 && level.board.waveRadius > 0; ++frame) level.UpdateReplacementWave();
  EXPECT_EQ(level.board.waveRadius, 0);
  // It sounds while its radius is below 30: at 1 and at 16.
  EXPECT_EQ(level.Count(Kind::kWaveShuffles), 2);
  // Its front is 50 pixels deep and moves 15 a frame, so a gem is redrawn
  // several times as it passes; every gem of the board is among them.
  for (int column = 3; column <= 7; ++column)
    for (int row = 3; row <= 7; ++row) {
      const bool redrawn = std::any_of(level.events.begin(), level.events.end(), [&](const LevelEvent& e) {
        return e.kind == Kind::kGemRedrawnByWave && e.x == ColX(column) && e.y == RowY(row);
      });
      EXPECT_TRUE(redrawn) << column << ", " << row;
    }
}

TEST_F(LevelRules, TheSameSeedPlaysTheSameGame) {
  const auto play = [&](RecordedLevel& level) {
    SeedRandom(777);
    Start(level, kSquare, kLineOfFourAfterASwap);
    Swap(level, 4, 3, 4, 4);
    for (int frame = 0; frame < 120; ++frame) Frame(level);
  };
  RecordedLevel first, second;
  play(first);
  P() = PlayerProfile();
  P().Level = kLevel;
  play(second);
  ASSERT_EQ(first.events.size(), second.events.size());
  for (size_t n = 0; n < first.events.size(); ++n) {
    EXPECT_EQ(first.events[n].kind, second.events[n].kind) << n;
    EXPECT_EQ(first.events[n].x, second.events[n].x) << n;
    EXPECT_EQ(first.events[n].y, second.events[n].y) << n;
  }
  for (int i = 1; i <= kBoardSlots; ++i) {
    EXPECT_EQ(first.board.itemKind[i], second.board.itemKind[i]) << i;
    EXPECT_EQ(first.board.itemY[i], second.board.itemY[i]) << i;
  }
}

}  // namespace
