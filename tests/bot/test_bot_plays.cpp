// The bot plays level 1 through the whole game, headless, with nothing but
// pointer moves and button presses: the level-start help, the swaps, the
// score board's OK. What the win leaves in the player's files is read back
// from disk.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/globals.h"
#include "engine/mouse_pointer.h"
#include "bot/demo.h"
#include "bot/player_bot.h"
#include "scenes/match3_scene.h"
#include "player/profile.h"
#include "support/game_harness.h"
#include "ui/popup.h"

namespace {

constexpr int kTenMinutes = 24000;  // frames of game time

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
int32_t IntAt(const std::vector<uint8_t>& b, size_t offset) {
  return int32_t(uint32_t(b[offset]) | uint32_t(b[offset + 1]) << 8 | uint32_t(b[offset + 2]) << 16 |
                 uint32_t(b[offset + 3]) << 24);
}

// Rasterising is left out: the rules, the input and the drawing calls all
// run, the finished frames are not turned into pixels.
class FramesDropped : public ::testing::Test {
 protected:
  void SetUp() override { SetFrameDropping(true); }
  void TearDown() override { SetFrameDropping(false); }
};

using BotPlays = FramesDropped;
using Demo = FramesDropped;

TEST_F(BotPlays, WinsLevelOneAndThePlayerFilesShowIt) {
  GameHarness game({"--level", "1", "--data-dir", VELMORA_BINARY_DIR});
  ASSERT_TRUE(game.Boot());
  PlayerBot bot;
  bool sawHelp = false;
  int frame = 0;
  // Until the score board's OK has been pressed: the win is then saved.
  while (g_match3.winSequenceFrame != -1 && frame < kTenMinutes) {
    ASSERT_TRUE(game.Step());
    ++frame;
    if (popupHandler.shownPopup == kPopupInstructions) sawHelp = true;
    bot.Act();
  }
  ASSERT_EQ(g_match3.winSequenceFrame, -1) << "level 1 not won in " << frame << " frames";
  EXPECT_TRUE(sawHelp) << "level 1 opens with its help, which the bot has to close";
  EXPECT_GT(bot.Moves(), 3);

  PlayerProfile stored;
  stored.Create();
  stored.SetFilePath(FromUtf8((game.UserDir() / "players1.ppp").string()));
  ASSERT_EQ(stored.LoadFromDisk(), 1);
  EXPECT_EQ(stored.Level, 2);
  EXPECT_EQ(stored.StoryLevel, 2);
  EXPECT_GT(stored.StoryPoints, 0);
  EXPECT_EQ(stored.hasSuspendedLevel, 0);

  // Level 1's record comes first: the seconds, then the name.
  const std::vector<uint8_t> times = ReadBytes(game.UserDir() / "besttimes.ppp");
  ASSERT_EQ(times.size(), size_t(80 * 16));
  EXPECT_GT(IntAt(times, 0), 0);
  EXPECT_LT(IntAt(times, 0), frame / 40 + 1);
  EXPECT_EQ(IntAt(times, 16), -1) << "level 2 has no time yet";
}

// The demo plays on its own, through the same input path, until the player
// presses a key; from then on nothing moves the pointer but the player.
TEST_F(Demo, PlaysUntilTheFirstKeyPress) {
  GameHarness game({"--demo", "--level", "3", "--data-dir", VELMORA_BINARY_DIR});
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(g_demoRunning());
  const int removedAtStart = g_playerInPlay().itemsRemoved;
  ASSERT_TRUE(game.Step(1200));
  EXPECT_GT(g_playerInPlay().itemsRemoved, removedAtStart) << "the demo made no line in 30 seconds";

  game.Key(kKeySpace);
  EXPECT_FALSE(g_demoRunning());
  game.Move(700, 700);
  ASSERT_TRUE(game.Step(200));  // a move under way ends, its cascades fall
  const int removed = g_playerInPlay().itemsRemoved;
  ASSERT_TRUE(game.Step(600));
  EXPECT_EQ(mousePointer.posX, 700);
  EXPECT_EQ(mousePointer.posY, 700);
  EXPECT_EQ(g_playerInPlay().itemsRemoved, removed) << "something still plays";
}

// After the campaign's last level the demo goes on from the first.
TEST_F(Demo, StartsOverAfterTheLastLevel) {
  GameHarness game({"--demo", "--level", "80", "--data-dir", VELMORA_BINARY_DIR});
  ASSERT_TRUE(game.Boot());
  int frame = 0;
  while (!(g_playerInPlay().Level == 1 && g_match3.winSequenceFrame == 0 && g_match3.elapsedFrames > 0) &&
         frame < kTenMinutes) {
    ASSERT_TRUE(game.Step());
    ++frame;
  }
  EXPECT_EQ(g_playerInPlay().Level, 1) << "level 80 not won, or no way on, after " << frame << " frames";
  EXPECT_EQ(g_match3.levelLoaded, 1);
  EXPECT_TRUE(g_demoRunning());
}

}  // namespace

namespace {

// Without a level the demo plays the whole game as a newcomer would: through
// the intro and the loading screen, a new player made from the main menu, a
// new campaign, the story, the map and its level preview, into the first
// level, and after the win back to the map for the next one.
TEST_F(Demo, PlaysTheWholeGameFromTheIntro) {
  GameHarness game({"--demo", "--data-dir", VELMORA_BINARY_DIR});
  ASSERT_TRUE(game.Boot());
  ASSERT_TRUE(g_demoRunning());
  const std::vector<int> expected = {kSceneIntro, kSceneLoading, kSceneMainMenu, kSceneStory, kSceneMap,
                                     kSceneStory, kSceneMatch3,  kSceneMap,      kSceneMatch3};
  std::vector<int> scenes;  // each scene in the order it became current
  int frame = 0;
  while (scenes.size() < expected.size() && frame < kTenMinutes) {
    ASSERT_TRUE(game.Step());
    ++frame;
    if (scenes.empty() || scenes.back() != g_currentScene) scenes.push_back(g_currentScene);
  }
  EXPECT_EQ(scenes, expected) << "after " << frame << " frames";
  ASSERT_GE(g_currentPlayer, 1);
  const PlayerProfile& p = g_players[g_currentPlayer];
  EXPECT_EQ(ToUtf8(p.name), "Odo") << "the demo's player was made through the name entry";
  EXPECT_EQ(p.StoryLevel, 2) << "the first level was won";
  EXPECT_EQ(p.Level, 2) << "the map led on to the second level";

  // A real key press hands the game to the player.
  game.Key(kKeySpace);
  EXPECT_FALSE(g_demoRunning());
}

}  // namespace
