// The campaign map: the first-visit help, which waypoints are drawn and
// hoverable, the hint that names a level, and the three buttons.
#include "scenes/quick_play.h"
#include "map_fixture.h"

namespace maptest {
namespace {

// The centre of a level's waypoint on the screen.
int PointX(int level) {
  return int(g_mapScene.waypointX[level]);
}
int PointY(int level) {
  return int(g_mapScene.waypointY[level]);
}

struct HelpCase {
  const char* name;
  int storyLevel, finished, help;
  bool shown;
};

class MapHelp : public MapTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(MapHelp, OpensOnTheTwentiethFrameOnlyForANewPlayer) {
  const HelpCase& c = GetParam();
  Player().StoryLevel = c.storyLevel;
  Player().isStoryFinished = c.finished;
  Player().helpEnabled = c.help;
  g_mapScene.Prepare();
  GameFrames(19);
  EXPECT_EQ(popupHandler.shownPopup, 0);
  GameFrame();
  EXPECT_EQ(popupHandler.shownPopup, c.shown ? kPopupMapHelp : 0);
  EXPECT_EQ(g_mapScene.elapsedFrames, 20);
}

INSTANTIATE_TEST_SUITE_P(Players, MapHelp,
                         ::testing::Values(HelpCase{"NewPlayer", 1, 0, 1, true},
                                           HelpCase{"HelpSwitchedOff", 1, 0, 0, false},
                                           HelpCase{"FurtherAlong", 2, 0, 1, false},
                                           HelpCase{"CampaignFinished", 1, 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTest, WaypointsBeyondTheReachedLevelAreNeitherDrawnNorHoverable) {
  // The map around waypoint 11 with the road reaching 10 looks as with the road reaching 5...
  Player().StoryLevel = 5;
  Enter(kSceneMap);
  const PixmapPtr atFive = Shot();
  Player().StoryLevel = 10;
  const PixmapPtr atTen = Shot();
  EXPECT_EQ(Difference(atFive, atTen, PointX(11), PointY(11), 6), 0);
  // ...while waypoint 10 is there, and waypoint 11 once it is reached.
  EXPECT_GT(Difference(atFive, atTen, PointX(10), PointY(10), 6), 0);
  Player().StoryLevel = 12;
  EXPECT_GT(Difference(atTen, Shot(), PointX(11), PointY(11), 6), 0);

  // A click on waypoint 11 opens nothing; on waypoint 10 the preview of level 10.
  Player().StoryLevel = 10;
  ClickAt(PointX(11), PointY(11));
  GameFrame();
  EXPECT_EQ(popupHandler.shownPopup, 0);
  EXPECT_EQ(Player().levelSelected, 0);
  ClickAt(PointX(10), PointY(10));
  GameFrame();
  EXPECT_EQ(popupHandler.shownPopup, kPopupLevelPreview);
  EXPECT_EQ(Player().levelSelected, 10);
}

TEST_F(MapTest, AFinishedCampaignMakesEveryWaypointHoverableButDrawsOnlyTheReachedOnes) {
  Player().StoryLevel = 10;
  Enter(kSceneMap);
  // Level 37 lies beyond the road drawn; only its hint box shows when the campaign is finished.
  MoveTo(PointX(37), PointY(37));
  const PixmapPtr unfinished = Shot();
  Player().isStoryFinished = 1;
  const PixmapPtr finished = Shot();
  EXPECT_EQ(Difference(unfinished, finished, PointX(37) - 8, PointY(37) - 8, 4), 0) << "waypoint 37 drawn";
  EXPECT_GT(Difference(unfinished, finished, PointX(37) + 60, PointY(37) + 20, 10), 0) << "no hint box";

  ClickAt(PointX(37), PointY(37));
  GameFrame();
  EXPECT_EQ(popupHandler.shownPopup, kPopupLevelPreview);
  EXPECT_EQ(Player().levelSelected, 37);
}

TEST_F(MapTest, TheHintNamesChapterAndGame) {
  EXPECT_EQ(g_levelName(37), Text(u"chapter") + u" 4 - " + Text(u"game") + u" 7");
  struct Case {
    int level, chapter, game;
  } cases[] = {{1, 1, 1}, {10, 1, 10}, {11, 2, 1}, {80, 8, 10}, {100, 10, 10}, {0, -1, 10}, {101, -1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(g_chapterOfLevel(c.level), c.chapter) << c.level;
    EXPECT_EQ(g_gameOfLevel(c.level), c.game) << c.level;
  }
}

TEST_F(MapTest, WaypointsIgnoreThePointerWhilePopupPauseOrFadeHoldTheScreen) {
  Player().StoryLevel = 20;
  Enter(kSceneMap);
  const auto clickWaypoint = [&] {
    ClickAt(PointX(4), PointY(4));
    GameFrame();
  };
  popupHandler.pop(kPopupMapHelp);
  GameFrames(16);
  clickWaypoint();
  EXPECT_EQ(popupHandler.shownPopup, kPopupMapHelp);
  popupHandler.close();
  GameFrames(17);
  ASSERT_EQ(popupHandler.shownPopup, 0);

  g_paused = 1;
  clickWaypoint();
  EXPECT_EQ(Player().levelSelected, 0) << "paused";
  g_paused = -1;

  sceneHandler.FadeOut(kSceneMainMenu, 0, 0);
  clickWaypoint();
  EXPECT_EQ(Player().levelSelected, 0) << "fading out";
  EXPECT_EQ(popupHandler.shownPopup, 0);
}

struct ButtonCase {
  const char* name;
  int x;
  int storyLevel, hasSuspendedLevel, suspendedLevel;
  int fadeTarget;  // -1000: no fade
  int popup;       // the popup opened, 0 none
  int level;       // the player's level afterwards
};

class MapButtons : public MapTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(MapButtons, LeadWhereTheySay) {
  const ButtonCase& c = GetParam();
  Player().StoryLevel = c.storyLevel;
  Player().Level = 0;
  Player().hasSuspendedLevel = c.hasSuspendedLevel;
  Player().suspendedLevel = c.suspendedLevel;
  Enter(kSceneMap);
  ClickAt(c.x, 740);
  GameFrame();
  if (c.fadeTarget != -1000) {
    EXPECT_TRUE(FadingTo(c.fadeTarget));
  }
  EXPECT_EQ(popupHandler.shownPopup, c.popup);
  EXPECT_EQ(Player().Level, c.level);
}

INSTANTIATE_TEST_SUITE_P(Map, MapButtons,
                         ::testing::Values(ButtonCase{"BackToTheMainMenu", 95, 5, 0, 0, kSceneMainMenu, 0, 0},
                                           ButtonCase{"Help", 512, 5, 0, 0, -1000, kPopupMapHelp, 0},
                                           ButtonCase{"StartTheReachedLevel", 925, 5, 0, 0, kSceneMatch3, 0, 5},
                                           ButtonCase{"StartTheParkedLevel", 925, 9, 1, 3, kSceneMatch3, 0, 3},
                                           ButtonCase{"TheFirstLevelBeginsWithItsStoryPage", 925, 1, 0, 0, kSceneStory,
                                                      0, 1},
                                           // Profiles from damaged files: never a level off the road.
                                           ButtonCase{"ParkedLevelOffTheRoad", 925, 9, 1, 0, kSceneMatch3, 0, 9},
                                           ButtonCase{"ReachedLevelOffTheRoad", 925, 500, 0, 0, kSceneMatch3, 0, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTest, TheFirstLevelAlwaysOpensOnTheStoryPageThatSetsItUp) {
  // The last page of the campaign leaves the story at page 1; starting the
  // first level again must still show page 2 and then go into the level.
  g_storyScene.SetPage(1);
  Enter(kSceneMap);
  ClickAt(925, 740);
  GameFrame();
  FinishFade();
  ASSERT_EQ(g_currentScene, kSceneStory);
  EXPECT_EQ(g_storyScene.currentPage, 2);
  EXPECT_EQ(Player().storyPageDue, 1);
}

// A chapter's pages open its first level the first time the player reaches
// it, whichever way the level is started; the run's last page leads into it.
struct ChapterStart {
  const char* name;
  int level, storyLevel, storyPage;
  int scene, page;
};

class ChapterPages : public MapTest, public ::testing::WithParamInterface<ChapterStart> {};

TEST_P(ChapterPages, ComeBeforeTheLevelOnce) {
  const ChapterStart& c = GetParam();
  Player().StoryLevel = c.storyLevel;
  Player().StoryPage = c.storyPage;
  Enter(kSceneMap);
  g_startLevelFromMap(c.level);
  FinishFade();
  ASSERT_EQ(g_currentScene, c.scene);
  EXPECT_EQ(Player().Level, c.level);
  if (c.scene != kSceneStory) return;
  EXPECT_EQ(g_storyScene.currentPage, c.page);
  EXPECT_EQ(Player().StoryPage, c.page) << "the page is remembered as shown";
  // Through the run to its last page, which leads into the level.
  while (g_currentScene == kSceneStory) {
    ClickAt(900, 740);
    GameFrame();
    FinishFade();
  }
  EXPECT_EQ(g_currentScene, kSceneMatch3);
}

INSTANTIATE_TEST_SUITE_P(Map, ChapterPages,
                         ::testing::Values(ChapterStart{"SecondChapter", 11, 11, 2, kSceneStory, 3},
                                           ChapterStart{"SixthChapterRunsToPageTen", 51, 51, 7, kSceneStory, 8},
                                           ChapterStart{"ShownOnlyOnce", 11, 11, 3, kSceneMatch3, 0},
                                           ChapterStart{"NotInsideAChapter", 12, 12, 3, kSceneMatch3, 0},
                                           ChapterStart{"NotOnAReplay", 21, 25, 3, kSceneMatch3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTest, SceneButtonsAreDeadWhileAPopupIsShownAndUntilTheFrameAfterItClosed) {
  Enter(kSceneMap);
  popupHandler.pop(kPopupMapHelp);
  GameFrames(16);
  ClickAt(95, 740);
  GameFrame();
  EXPECT_FALSE(FadingTo(kSceneMainMenu));
  popupHandler.close();
  while (popupHandler.runtime > 0) GameFrame();
  // The frame after the closing ended still has the popup's layer.
  ClickAt(95, 740);
  GameFrame();
  EXPECT_FALSE(FadingTo(kSceneMainMenu));
  ClickAt(95, 740);
  GameFrame();
  EXPECT_TRUE(FadingTo(kSceneMainMenu));
}

TEST_F(MapTest, EnteringALevelUnloadsTheMap) {
  Player().StoryLevel = 5;
  Enter(kSceneMap);
  ASSERT_EQ(g_mapScene.imgBackground.isLoaded, 1);
  ClickAt(925, 740);
  GameFrame();
  FinishFade();
  EXPECT_EQ(g_currentScene, kSceneMatch3);
  EXPECT_EQ(g_mapScene.imgBackground.isLoaded, 0);
}

// Quick play skips the map and goes on to the next level, but the level after
// the last one does not exist: there the map takes over.
TEST_F(MapTest, QuickPlayGoesOnToTheNextLevelUntilTheCampaignIsOver) {
  struct Case {
    int levelAfterWin, storyLevel;
    int scene;
    int quickPlayAfter;
  };
  const Case cases[] = {
      {7, 80, kSceneMatch3, 6},
      {81, 80, kSceneMap, 0},
      {11, 11, kSceneStory, 6},  // a chapter's pages come first here too
      {-1, 80, kSceneMap, 0},    // a resume without a parked level names none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelAfterWin);
    g_currentScene = kSceneMatch3;
    g_quickPlayLevel = 6;
    Player().Level = c.levelAfterWin;
    Player().StoryLevel = c.storyLevel;
    g_mapScene.Prepare();
    EXPECT_EQ(g_currentScene, c.scene);
    EXPECT_EQ(g_quickPlayLevel, c.quickPlayAfter);
  }
  g_quickPlayLevel = 0;
}

}  // namespace
}  // namespace maptest
