// The campaign as built into the data folder: the level files match their
// sources, the game builds the boards the sources describe, the player reads
// the targets from the table, and the campaign brings in its elements where
// the help pages introduce them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/globals.h"
#include "level_compiler.h"
#include "level/grid.h"
#include "common/item_kinds.h"
#include "scenes/match3_scene.h"
#include "platform/files.h"
#include "platform/timing.h"
#include "player/profile.h"

namespace {

namespace fs = std::filesystem;

// Sources are found relative to the test source folder, and the built files under the binary
// folder's data/levels.
const fs::path kSources = fs::path(VELMORA_TEST_SOURCE_DIR) / ".." / "content" / "levels";
const fs::path kBuilt = fs::path(VELMORA_BINARY_DIR) / "data" / "levels";

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector, which
// then fails the comparison with the expected bytes.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Levels 1..80 from content/levels, as the compiler reads them.
const std::vector<levelc::Level>& Campaign() {
  // Compiled once per test process and shared by every test here; a compile error becomes a
  // non-fatal failure in whichever test first calls Campaign, and the level is still kept so that
  // later checks can run.
  static const std::vector<levelc::Level> levels = [] {
    std::vector<levelc::Level> all(levelc::kCampaignLevels);
    for (int n = 1; n <= levelc::kCampaignLevels; ++n) {
      std::ifstream in(kSources / levelc::SourceName(n), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      const std::vector<std::string> errors = levelc::CompileText(text.str(), n, all[size_t(n - 1)]);
      for (const std::string& e : errors) ADD_FAILURE() << "level " << n << ": " << e;
    }
    return all;
  }();
  return levels;
}

// n is 1-based, from 1 to kCampaignLevels.
const levelc::Level& Source(int n) { return Campaign()[size_t(n - 1)]; }

TEST(CampaignFiles, EveryLevelFileAndTheTargetsMatchTheirSources) {
  for (int n = 1; n <= levelc::kCampaignLevels; ++n) {
    const fs::path file = kBuilt / levelc::OutputName(n);
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    // 1040 bytes is the 260 four-byte grid values that the compiler test decodes, and the
    // 1600-byte table is 80 levels x 5 targets x 4 bytes.
    ASSERT_EQ(fs::file_size(file), 1040u) << file;
    EXPECT_EQ(ReadBytes(file), levelc::LevelFileBytes(Source(n))) << file << " is older than its source";
  }
  const fs::path table = kBuilt / levelc::OutputName(0);
  ASSERT_TRUE(fs::is_regular_file(table)) << table;
  ASSERT_EQ(fs::file_size(table), 1600u);
  EXPECT_EQ(ReadBytes(table), levelc::TargetTableBytes(Campaign()));
}

TEST(CampaignFiles, ThePlayerReadsTheTargetsOfEveryLevel) {
  // The globals are reset before and after, so the loaded player state does not reach other tests.
  g_resetGame();
  SetFileRoot(VELMORA_BINARY_DIR);
  ForgetFolderCache();
  PlayerProfile& p = g_players[1];
  // The player's itemTargets is indexed [level][gem] from 1, while the source's targets run from
  // index 0 for gem 1.
  ASSERT_EQ(p.LoadItemTargets(u"data/levels/lvla000.lvl"), 1);
  for (int n = 1; n <= levelc::kCampaignLevels; ++n)
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(p.itemTargets[n][k], Source(n).targets[size_t(k - 1)]) << "level " << n << ", gem " << k;
  g_resetGame();
}

// The game's own set-up, from the built data folder.
class CampaignBoard : public ::testing::TestWithParam<int> {
 protected:
  // Every board test resets the globals, points file access at the built data and seeds the random
  // source with a fixed value, so that SetUpLevel deals the same board on each run for player 1 at
  // the parameter's level.
  void SetUp() override {
    g_resetGame();
    SetFileRoot(VELMORA_BINARY_DIR);
    ForgetFolderCache();
    SeedRandom(4711);
    g_currentPlayer = 1;
    PlayerProfile& p = g_players[1];
    p.name = u"Tester";
    p.hasSuspendedLevel = 0;
    p.gameType = 3;
    p.Level = GetParam();
  }
  void TearDown() override { g_resetGame(); }

  // Only slots 1 to kBoardSlots are counted; slot 0 is never looked at.
  int Count(int kind) const {
    int n = 0;
    for (int i = 1; i <= kBoardSlots; ++i) n += m.board.itemKind[i] == kind;
    return n;
  }
  // A reference to the global scene, so SetUpLevel works on the game's own state.
  Match3Scene& m = g_match3;
};

TEST_P(CampaignBoard, GameBuildsTheBoardTheSourceDescribes) {
  const int level = GetParam();
  const levelc::Level& src = Source(level);
  const levelc::Figures f = levelc::Measure(src);
  ASSERT_EQ(m.SetUpLevel(), 1);

  int cells = 0;
  for (int c = 1; c <= kBoardSlots; ++c) cells += m.board.cellInUse[c] > 0;
  EXPECT_EQ(cells, f.cells);
  EXPECT_EQ(m.board.mossCount, f.moss);
  EXPECT_EQ(Count(kItemStone), f.stones);
  EXPECT_EQ(Count(kItemDoor), f.doors);
  // Brakes are compared with the figure for column runs, one brake per run.
  EXPECT_EQ(Count(kItemBrake), f.runs);

  // Every cell holds a gem except the stones, the doors and the cells below
  // them, which start empty.
  int empty = 0;
  // Each column is walked top to bottom: once a stone or door is met, every following non-hole
  // cell counts as empty until a hole ends the run. A column of cells in rows 3-6 with a stone in
  // row 4 adds 2, for rows 5 and 6.
  for (int column = 1; column <= levelc::kColumns; ++column) {
    bool below = false;
    for (int row = 1; row <= levelc::kRows; ++row) {
      const levelc::Cell c = src.At(column, row);
      if (c == levelc::Cell::Hole) below = false;
      if (below && c != levelc::Cell::Hole) ++empty;
      if (c == levelc::Cell::Stone || c == levelc::Cell::Door) below = true;
    }
  }
  int gems = 0;
  for (int k = kItemGemFirst; k <= kItemGemLast; ++k) gems += Count(k);
  EXPECT_EQ(gems, f.cells - f.stones - f.doors - empty);
  if (level == 1) {
    EXPECT_EQ(Count(kItemBombGem), 0) << "the first level makes no bomb gem";
  }

  // The stones and doors stand where the source puts them.
  for (int i = 1; i <= kBoardSlots; ++i) {
    const int kind = m.board.itemKind[i];
    if (!isObstacle(kind)) continue;
    // Item coordinates are mapped back to grid places by removing the cell offset and dividing by
    // the pitch with integer division.
    const int column = int(m.board.itemX[i] - kCellOffsetX) / kCellPitch;
    const int row = int(m.board.itemY[i] - kCellOffsetY) / kCellPitch;
    EXPECT_EQ(src.At(column, row), kind == kItemStone ? levelc::Cell::Stone : levelc::Cell::Door)
        << "item " << i << " at row " << row << ", column " << column;
  }
}

// The first level, the bomb level, the stone level, the first door level,
// a level of each later chapter and the last finale.
INSTANTIATE_TEST_SUITE_P(Levels, CampaignBoard, ::testing::Values(1, 2, 4, 11, 30, 38, 57, 70, 80));

TEST(CampaignDesign, ElementsArriveWhereTheHelpIntroducesThem) {
  // Checked on every level: nothing before level 4 may hold a stone, and nothing before level 11 a
  // door.
  for (int n = 1; n <= levelc::kCampaignLevels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const levelc::Figures f = levelc::Measure(Source(n));
    if (n < 4) {
      EXPECT_EQ(f.stones, 0) << "stones come in with level 4";
    }
    if (n < 11) {
      EXPECT_EQ(f.doors, 0) << "doors come in with the second chapter";
    }
  }
  EXPECT_GT(levelc::Measure(Source(1)).moss, 0) << "level 1 introduces moss";
  EXPECT_GT(levelc::Measure(Source(4)).stones, 0) << "level 4 introduces stones";
  EXPECT_GT(levelc::Measure(Source(11)).doors, 0) << "level 11 brings the first doors";

  // Level 2 introduces bombs, made from lines of five of gem 4: a wide board
  // and a gem-4 target above every other.
  const levelc::Level& two = Source(2);
  const levelc::Figures f2 = levelc::Measure(two);
  // left and right are inclusive columns, so the width is right - left + 1.
  EXPECT_GE(f2.right - f2.left + 1, 11);
  for (int k = 0; k < 5; ++k) {
    // targets[3] is gem 4, so it must exceed each of the other four targets.
    if (k != 3) {
      EXPECT_GT(two.targets[3], two.targets[size_t(k)]);
    }
  }
}

TEST(CampaignDesign, EveryFinaleOutweighsTheRestOfItsChapter) {
  // A level's demand is the sum of its five targets plus its moss cells.
  auto total = [](const levelc::Level& l) {
    int t = 0;
    for (int v : l.targets) t += v;
    return t + levelc::Measure(l).moss;
  };
  for (int chapter = 1; chapter <= 8; ++chapter) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    // The finale of chapter c is level 10c, compared against levels 10c-9 to 10c-1.
    const levelc::Level& finale = Source(chapter * 10);
    int cells = 0;
    for (int n = chapter * 10 - 9; n < chapter * 10; ++n) {
      cells += levelc::Measure(Source(n)).cells;
      EXPECT_GT(total(finale), total(Source(n))) << "level " << n << " asks as much as the finale";
    }
    // Nine times the finale's cells against the nine other levels' total means the finale's board
    // must exceed their average size.
    EXPECT_GT(levelc::Measure(finale).cells * 9, cells) << "the finale's board is smaller than the chapter's average";
  }
}

TEST(CampaignDesign, GoalsGrowFromChapterToChapter) {
  // The chapter average uses integer division and counts moss as well as targets; each chapter
  // must come out strictly above the one before.
  auto average = [](int chapter) {
    int sum = 0;
    for (int n = chapter * 10 - 9; n <= chapter * 10; ++n) {
      for (int v : Source(n).targets) sum += v;
      sum += levelc::Measure(Source(n)).moss;
    }
    return sum / 10;
  };
  for (int chapter = 2; chapter <= 8; ++chapter) EXPECT_GT(average(chapter), average(chapter - 1)) << chapter;
}

}  // namespace
