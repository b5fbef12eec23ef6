// The story pages: which picture a page shows, where its buttons and keys
// lead, and that a page without a picture still lets the player go on.
#include "map_fixture.h"

namespace maptest {
namespace {

namespace fs = std::filesystem;

constexpr int kBackX = 100, kContinueX = 900, kButtonY = 740;

class StoryTest : public MapTest {
 protected:
  void ShowPage(int page) {
    g_storyScene.currentPage = page;
    g_currentScene = kSceneMap;
    Enter(kSceneStory);
  }
  void Click(int x) {
    ClickAt(x, kButtonY);
    GameFrame();
  }
};

TEST_F(StoryTest, BackOnPageSixShowsPageFive) {
  ShowPage(6);
  Click(kBackX);
  ASSERT_TRUE(FadingTo(kSceneStory));
  FinishFade();
  EXPECT_EQ(g_currentScene, kSceneStory);
  EXPECT_EQ(g_storyScene.currentPage, 5);
  EXPECT_EQ(g_storyScene.imgBackground.isLoaded, 1);
  EXPECT_EQ(g_storyScene.imgBackground.filePath, g_storyPagePath(5));
  // And on again: continue on page 5 shows page 6.
  Click(kContinueX);
  FinishFade();
  EXPECT_EQ(g_storyScene.currentPage, 6);
}

TEST_F(StoryTest, OnlyTheLaterPagesOfARunHaveABackButton) {
  ShowPage(6);
  // The buttons follow the page number alone, so one loaded picture serves every page.
  for (int page = 1; page <= 17; ++page) {
    SCOPED_TRACE(page);
    g_storyScene.currentPage = page;
    Click(kBackX);
    const bool back = page == 6 || page == 9 || page == 10 || page == 12 || page == 14 || page == 15 || page == 17;
    EXPECT_EQ(FadingTo(kSceneStory), back);
    sceneHandler.FadeIn();
    GameFrames(8);
  }
}

struct ContinueCase {
  const char* name;
  int page;
  int level, storyLevel;
  int target;
  int pageAfter;
  int levelAfter;
};

class StoryContinue : public StoryTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(StoryContinue, LeadsOnByPage) {
  const ContinueCase& c = GetParam();
  Player().Level = c.level;
  Player().StoryLevel = c.storyLevel;
  Player().storyPageDue = 1;
  ShowPage(c.page);
  Click(kContinueX);
  EXPECT_TRUE(FadingTo(c.target));
  EXPECT_EQ(g_storyScene.currentPage, c.pageAfter);
  EXPECT_EQ(Player().Level, c.levelAfter);
  EXPECT_EQ(Player().storyPageDue, 0);
}

INSTANTIATE_TEST_SUITE_P(Pages, StoryContinue,
                         ::testing::Values(ContinueCase{"FirstPageToTheMap", 1, 1, 1, kSceneMap, 2, 1},
                                           ContinueCase{"SecondPageIntoTheFirstLevel", 2, 1, 1, kSceneMatch3, 2, 1},
                                           ContinueCase{"PageFiveToPageSix", 5, 31, 31, kSceneStory, 6, 31},
                                           ContinueCase{"PageFourteenToFifteen", 14, 71, 71, kSceneStory, 15, 71},
                                           // "A Quiet Evening" closes the run that opens chapter six.
                                           ContinueCase{"PageNineToPageTen", 9, 51, 51, kSceneStory, 10, 51},
                                           ContinueCase{"PageTenIntoTheReachedLevel", 10, 51, 51, kSceneMatch3, 10, 51},
                                           ContinueCase{"ChapterPageIntoTheReachedLevel", 3, 11, 11, kSceneMatch3, 3,
                                                        11},
                                           ContinueCase{"ChapterPageOfAReplayToTheMap", 3, 11, 25, kSceneMap, 3, 11},
                                           ContinueCase{"LastPageBackToTheMainMenu", 17, 80, 80, kSceneMainMenu, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryTest, AScenePreparedWithoutAPageShowsTheFirst) {
  // Nothing set the page in this run: there is no page 0 to load.
  ShowPage(0);
  EXPECT_EQ(g_storyScene.currentPage, 1);
  EXPECT_EQ(g_storyScene.imgBackground.isLoaded, 1);
  EXPECT_EQ(g_storyScene.imgBackground.filePath, g_storyPagePath(1));
  Click(kContinueX);
  EXPECT_TRUE(FadingTo(kSceneMap));
}

TEST_F(StoryTest, APageWithoutItsPictureIsLoggedAndStillLeadsOn) {
  // A data folder that holds everything but the story pictures.
  const fs::path data = user_ / "game";
  fs::create_directories(data / "data");
  for (const char* folder : {"ui", "UI", "music"})
    fs::create_directory_symlink(fs::path(VELMORA_BINARY_DIR) / "data" / folder, data / "data" / folder);
  SetFileRoot(data.string());
  ForgetFolderCache();
  Player().Level = 12;
  Player().StoryLevel = 12;
  ShowPage(3);
  EXPECT_EQ(g_storyScene.imgBackground.isLoaded, 0);
  EXPECT_EQ(g_storyScene.imgBottomBar.isLoaded, 1);
  EXPECT_TRUE(Logged("Laden nicht erfolgreich (data/story/story3.jpg)"));
  Click(kContinueX);
  EXPECT_TRUE(FadingTo(kSceneMatch3));
}

TEST_F(StoryTest, APopupOpenWhenTheStoryBeginsIsGoneOnItsFirstFrame) {
  popupHandler.pop(kPopupOptions);
  GameFrames(5);
  g_storyScene.currentPage = 4;
  g_storyScene.Prepare();
  EXPECT_EQ(popupHandler.shownPopup, 0);
  EXPECT_EQ(popupHandler.runtime, 0);
  GameFrame();
  EXPECT_EQ(g_buttonLayer, 1);
}

TEST_F(StoryTest, SetPageKeepsToTheSeventeenPages) {
  const int cases[][2] = {{-3, 1}, {0, 1}, {1, 1}, {9, 9}, {17, 17}, {18, 17}};
  for (const auto& c : cases) {
    g_storyScene.SetPage(c[0]);
    EXPECT_EQ(g_storyScene.currentPage, c[1]) << c[0];
  }
  g_storyScene.SetPage(17);
  g_storyScene.PageForward();
  EXPECT_EQ(g_storyScene.currentPage, 17);
  g_storyScene.SetPage(1);
  g_storyScene.PageBack();
  EXPECT_EQ(g_storyScene.currentPage, 1);
}

// The story's keys work without Tab, also for a player who used the mouse:
// Enter and Space go on, Escape goes back where a Back button is shown.
struct StoryKey {
  const char* name;
  int key;
  int pageAfter;
};

class StoryKeys : public StoryTest, public ::testing::WithParamInterface<StoryKey> {};

TEST_P(StoryKeys, WorkAfterTheMouseMovedWithoutTab) {
  const StoryKey& c = GetParam();
  Player().Level = Player().StoryLevel = 71;
  ShowPage(14);
  MoveTo(600, 300);  // the mouse was used: no focus is shown
  GameFrame();
  ASSERT_FALSE(g_keyboardFocus.MarkVisible());
  Key(c.key);
  if (c.key == kKeySpace) Type(" ");
  GameFrame();
  ASSERT_TRUE(FadingTo(kSceneStory));
  FinishFade();
  EXPECT_EQ(g_storyScene.currentPage, c.pageAfter);
}

INSTANTIATE_TEST_SUITE_P(Keys, StoryKeys,
                         ::testing::Values(StoryKey{"EnterGoesOn", kKeyEnter, 15},
                                           StoryKey{"SpaceGoesOn", kKeySpace, 15},
                                           StoryKey{"EscapeGoesBack", kKeyEscape, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace maptest
