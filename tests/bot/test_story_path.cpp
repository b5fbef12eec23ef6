// The story as a player meets it: a new player, the map's Play button and the
// bot winning each level. The chapter pages come before a chapter's first
// level, the closing pages after the last one, and no page is left out.
#include <vector>

#include "app/globals.h"
#include "bot/player_bot.h"
#include "engine/scene_handler.h"
#include "player/profile.h"
#include "scenes/map_scene.h"
#include "scenes/match3_scene.h"
#include "scenes/story.h"
#include "support/game_harness.h"
#include "ui/popup.h"

namespace {

constexpr int kPlayX = 925, kPlayY = 740;  // the map's Play button
constexpr int kCalmFramesBeforePlay = 10;
constexpr int kFrameLimit = 24000 * 6;  // an hour of game time

bool SceneAtRest() {
  return sceneHandler.fadeDirection == SceneHandler::kFadeIn && sceneHandler.fadeBrightness >= 255;
}

// The levels in between are taken as won: the player jumps on to the level
// before the next chapter mark, as a player who had played them would stand.
int LevelToJumpTo(int reached) {
  switch (reached) {
    case 2: return 10;
    case 12: return 50;
    case 52: return 80;
    default: return reached;
  }
}

class StoryPath : public ::testing::Test {
 protected:
  void SetUp() override { SetFrameDropping(true); }
  void TearDown() override { SetFrameDropping(false); }
};

TEST_F(StoryPath, ChapterPagesComeBeforeTheirLevelAndTheEndingAfterTheLast) {
  GameHarness game({"--data-dir", VELMORA_BINARY_DIR});
  ASSERT_TRUE(game.Boot());
  PlayerBot bot;
  std::vector<int> pages;   // each story page as it was shown
  std::vector<int> levels;  // each level as it was entered
  int previousScene = g_currentScene, calmFrames = 0, frame = 0;
  String previousPicture;  // each page loads its picture when it is shown
  bool endingShown = false;

  for (; frame < kFrameLimit; ++frame) {
    ASSERT_TRUE(game.Step());
    const int scene = g_currentScene;
    const String& picture = g_storyScene.imgBackground.filePath;
    if (scene == kSceneStory && (previousScene != kSceneStory || picture != previousPicture))
      pages.push_back(g_storyScene.currentPage);
    previousPicture = picture;
    if (scene == kSceneMatch3 && previousScene != kSceneMatch3) levels.push_back(g_playerInPlay().Level);
    if (previousScene == kSceneStory && g_storyScene.currentPage == 17) endingShown = true;
    previousScene = scene;
    if (endingShown && scene == kSceneMainMenu) break;

    // On the map the test presses Play itself; everywhere else the bot plays.
    const bool mapCalm = scene == kSceneMap && SceneAtRest() && popupHandler.shownPopup == 0 &&
                         popupHandler.runtime == 0 && g_mapScene.ElapsedFrames() > 30;
    calmFrames = mapCalm ? calmFrames + 1 : 0;
    if (calmFrames == kCalmFramesBeforePlay) {
      PlayerProfile& p = g_playerInPlay();
      const int next = LevelToJumpTo(p.StoryLevel);
      p.StoryLevel = p.Level = next;
      game.Move(kPlayX, kPlayY);
      game.Click();
    } else if (!mapCalm) {
      bot.Act();
    }
  }

  ASSERT_EQ(g_currentScene, kSceneMainMenu) << "the campaign's end not reached in " << frame << " frames";
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 8, 9, 10, 16, 17}));
  EXPECT_EQ(levels, (std::vector<int>{1, 10, 11, 50, 51, 80}));
  // Every run counts on by one from its first page.
  for (size_t i = 1; i < pages.size(); ++i) {
    if (pages[i] != pages[i - 1] + 1) {
      EXPECT_TRUE(pages[i] == 3 || pages[i] == 8 || pages[i] == 16) << "page " << pages[i] << " follows "
                                                                     << pages[i - 1];
    }
  }
  const PlayerProfile& p = g_playerInPlay();
  EXPECT_EQ(p.isStoryFinished, 1) << "the map lets the player replay any level";
  EXPECT_EQ(p.StoryPage, 17);
}

}  // namespace
