// A level left in the middle, because the program ended (here: the frame
// limit ran out), comes back as it was when the same level is started again:
// the board, the points, the clock and the gems still asked for.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include "app/globals.h"
#include "bot/player_bot.h"
#include "common/item_kinds.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "player/profile.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;

// What a player would notice if it changed between leaving and coming back.
struct LevelState {
  std::map<std::pair<int, int>, int> board;  // (x, y) of each resting item -> kind
  std::map<std::pair<int, int>, int> moss;   // (x, y) of each cell -> moss
  int points = 0, levelPoints = 0, seconds = 0;
  int goalsLeft[6] = {};
  int level = 0;

  static LevelState Read() {
    LevelState s;
    const Match3Scene& m = g_match3;
    for (int i = 1; i <= kBoardSlots; ++i) {
      const int kind = m.board.itemKind[i];
      if (isBoardItem(kind)) s.board[{int(m.board.itemX[i]), int(m.board.itemY[i])}] = kind;
      if (m.board.cellInUse[i] > 0) s.moss[{int(m.board.cellX[i]), int(m.board.cellY[i])}] = m.board.cellMoss[i];
    }
    PlayerProfile& p = g_playerInPlay();
    s.level = p.Level;
    s.points = p.StoryPoints;
    s.levelPoints = p.LevelPoints;
    s.seconds = p.time;
    for (int k = 1; k <= 5; ++k) s.goalsLeft[k] = p.ItemsLeftToDestroy(p.Level, k);
    return s;
  }
};

bool Resting() {
  const Match3Scene& m = g_match3;
  for (int i = 1; i <= kBoardSlots; ++i)
    if (isBoardItem(m.board.itemKind[i]) && m.board.itemFalling[i] != 0) return false;
  return m.board.swapProgress == 0 && m.board.removalCount == 0;
}

class LevelResume : public ::testing::Test {
 protected:
  void SetUp() override {
    userDir_ = fs::temp_directory_path() / ("velmora-resume-" + std::to_string(::getpid()));
    fs::remove_all(userDir_);
  }
  void TearDown() override {
    SetFrameDropping(false);
    std::error_code ec;
    fs::remove_all(userDir_, ec);
  }
  fs::path userDir_;
};

TEST_F(LevelResume, EndingMidLevelAndStartingItAgainBringsEverythingBack) {
  LevelState before;
  {
    GameHarness game({"--level", "5", "--data-dir", VELMORA_BINARY_DIR}, userDir_);
    ASSERT_TRUE(game.Boot());
    // The rules and the input are what matter here; nothing needs drawing.
    SetFrameDropping(true);
    PlayerBot bot;
    // Play until a few moves have scored, then wait for the board to settle:
    // a game ends between frames, and what it parks is what the player saw.
    int frame = 0;
    while (bot.Moves() < 6 && frame < 6000) {
      ASSERT_TRUE(game.Step());
      bot.Act();
      ++frame;
    }
    bot.Stop();
    for (int settle = 0; settle < 400 && !(Resting() && settle > 60); ++settle) ASSERT_TRUE(game.Step());
    ASSERT_TRUE(Resting());
    ASSERT_EQ(g_match3.winSequenceFrame, 0) << "the level was won before it could be left";
    before = LevelState::Read();
    ASSERT_GT(before.levelPoints, 0);
    ASSERT_GT(before.seconds, 10);
    int goalsMet = 0;
    for (int k = 1; k <= 5; ++k) goalsMet += before.goalsLeft[k] < g_playerInPlay().itemTargets[5][k];
    ASSERT_GT(goalsMet, 0) << "no gem was counted towards the goals";
    EXPECT_EQ(game.Session().Finish(), 0);
  }

  GameHarness again({"--level", "5", "--data-dir", VELMORA_BINARY_DIR}, userDir_);
  ASSERT_TRUE(again.Boot());
  ASSERT_TRUE(again.Step(2));
  const LevelState after = LevelState::Read();
  EXPECT_EQ(after.level, 5);
  EXPECT_EQ(after.board, before.board);
  EXPECT_EQ(after.moss, before.moss);
  EXPECT_EQ(after.points, before.points);
  EXPECT_EQ(after.levelPoints, before.levelPoints);
  // The clock goes on from where it stopped; two frames cannot add a second.
  EXPECT_EQ(after.seconds, before.seconds);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(after.goalsLeft[k], before.goalsLeft[k]) << "gem " << k;
  EXPECT_EQ(g_playerInPlay().hasSuspendedLevel, 0) << "the parked game is taken up, not kept for a second resume";
}

TEST_F(LevelResume, StartingAnotherLevelDiscardsTheParkedOne) {
  {
    GameHarness game({"--level", "5", "--data-dir", VELMORA_BINARY_DIR}, userDir_);
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.Step(200));
    EXPECT_EQ(game.Session().Finish(), 0);
  }
  {
    GameHarness other({"--level", "6", "--data-dir", VELMORA_BINARY_DIR}, userDir_);
    ASSERT_TRUE(other.Boot());
    ASSERT_TRUE(other.Step(2));
    EXPECT_EQ(g_playerInPlay().Level, 6);
    EXPECT_EQ(g_playerInPlay().time, 0) << "level 6 starts fresh";
    // Level 6 is now the parked one.
    EXPECT_EQ(other.Session().Finish(), 0);
  }
  GameHarness back({"--level", "5", "--data-dir", VELMORA_BINARY_DIR}, userDir_);
  ASSERT_TRUE(back.Boot());
  ASSERT_TRUE(back.Step(2));
  EXPECT_EQ(g_playerInPlay().time, 0) << "level 5 was discarded when level 6 began";
  EXPECT_EQ(g_playerInPlay().LevelPoints, 0);
}

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A player file written by an earlier build of the game, with level 5 parked
// in the middle of play: the level comes back with the board the file holds,
// and parking it again at once writes the same bytes.
TEST_F(LevelResume, ALevelParkedByAnEarlierBuildComesBackUnchanged) {
  const fs::path fixture = fs::path(VELMORA_TEST_SOURCE_DIR) / "level_scene" / "fixtures" / "parked_level5";
  fs::create_directories(userDir_);
  for (const char* name : {"players1.ppp", "settings.txt"}) fs::copy_file(fixture / name, userDir_ / name);

  PlayerProfile stored;
  stored.SetFilePath(FromUtf8((fixture / "players1.ppp").string()));
  ASSERT_EQ(stored.LoadFromDisk(), 1);
  ASSERT_EQ(stored.hasSuspendedLevel, 1);
  ASSERT_EQ(stored.suspendedLevel, 5);

  GameHarness game({"--level", "5", "--data-dir", VELMORA_BINARY_DIR}, userDir_);
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(game.Step(2));
  const Match3Scene& m = g_match3;
  for (int i = 1; i <= kBoardSlots; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.board.itemKind[i], stored.suspendedItemKind[i]);
    if (stored.suspendedItemKind[i] > 0) {
      EXPECT_EQ(m.board.itemX[i], float(stored.suspendedItemX[i]));
      EXPECT_EQ(m.board.itemY[i], float(stored.suspendedItemY[i]));
    }
    EXPECT_EQ(m.board.cellMoss[i], stored.suspendedCellHasMoss[i]);
  }
  EXPECT_EQ(g_playerInPlay().LevelPoints, stored.suspendedLevelPoints);
  EXPECT_EQ(game.Session().Finish(), 0);
  EXPECT_EQ(FileBytes(userDir_ / "players1.ppp"), FileBytes(fixture / "players1.ppp"));
}

}  // namespace
