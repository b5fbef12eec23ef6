// A level left in the middle, because the program ended (here: the frame
// limit ran out), comes back as it was when the same level is started again:
// the board, the points, the clock and the gems still asked for.
#include <map>
#include <tuple>
#include <unistd.h>

#include "app/globals.h"
#include "bot/player_bot.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "player/spieler.h"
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
    const mivoTSceneMatch3& m = g_sceneMatch3;
    for (int i = 1; i <= kBoardSlots; ++i) {
      const int kind = m._itemA[i];
      if (kind > 0 && kind < mivoTSceneMatch3::_ITEM_BRAKE)
        s.board[{int(m._itemX[i]), int(m._itemY[i])}] = kind;
      if (m._CellA[i] > 0) s.moss[{int(m._CellX[i]), int(m._CellY[i])}] = m._cellMoss[i];
    }
    TSpieler& p = g_playerInPlay();
    s.level = p.Level;
    s.points = p.StoryPoints;
    s.levelPoints = p.LevelPoints;
    s.seconds = p.time;
    for (int k = 1; k <= 5; ++k) s.goalsLeft[k] = p.getItemsLeftToDestroy(p.Level, k);
    return s;
  }
};

bool Resting() {
  const mivoTSceneMatch3& m = g_sceneMatch3;
  for (int i = 1; i <= kBoardSlots; ++i)
    if (m._itemA[i] > 0 && m._itemA[i] < mivoTSceneMatch3::_ITEM_BRAKE && m._Item_f[i] != 0) return false;
  return m._gt3_swap == 0 && m._fummcount == 0;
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
    ASSERT_EQ(g_sceneMatch3._winrun, 0) << "the level was won before it could be left";
    before = LevelState::Read();
    ASSERT_GT(before.levelPoints, 0);
    ASSERT_GT(before.seconds, 10);
    int goalsMet = 0;
    for (int k = 1; k <= 5; ++k) goalsMet += before.goalsLeft[k] < g_playerInPlay().itemsToDestroyData[5][k];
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
  EXPECT_EQ(g_playerInPlay().isResume, 0) << "the parked game is taken up, not kept for a second resume";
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

}  // namespace
