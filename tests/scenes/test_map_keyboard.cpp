// The map and its level preview from the keyboard: Left and Right walk the
// reached waypoints, Enter opens the focused level, Escape goes back.
#include "map_fixture.h"

namespace maptest {
namespace {

class MapKeyboardTest : public MapTest {
 protected:
  void Press(int code) {
    Key(code);
    GameFrame();
  }
  static bool OnWaypoint(int level) {
    return g_keyboardFocus.Marked(g_mapScene.waypointX[level], g_mapScene.waypointY[level]);
  }
  static int FocusedWaypoint() {
    for (int i = 1; i <= kCampaignLevels; ++i)
      if (OnWaypoint(i)) return i;
    return 0;
  }
};

TEST_F(MapKeyboardTest, LeftAndRightWalkOnlyTheReachedWaypoints) {
  Player().StoryLevel = 3;
  Player().Level = 3;
  Enter(kSceneMap);
  ASSERT_EQ(FocusedWaypoint(), 0) << "no mark before a key";

  // The first press shows the focus on the level the player stands at.
  Press(kKeyRight);
  EXPECT_EQ(FocusedWaypoint(), 3);
  const int walk[][2] = {{kKeyLeft, 2}, {kKeyLeft, 1}, {kKeyLeft, 1}, {kKeyRight, 2},
                         {kKeyRight, 3}, {kKeyRight, 3}, {kKeyLeft, 2}};
  for (const auto& [key, expected] : walk) {
    Press(key);
    EXPECT_EQ(FocusedWaypoint(), expected);
  }

  Press(kKeyEnter);
  GameFrames(2);
  EXPECT_EQ(popupHandler.shownPopup, kPopupLevelPreview);
  EXPECT_EQ(Player().levelSelected, 2);

  // Escape is the preview's Back; the focus is back on level 2 afterwards.
  GameFrames(20);
  Press(kKeyEscape);
  GameFrames(20);
  EXPECT_EQ(popupHandler.runtime, 0);
  GameFrame();
  EXPECT_EQ(FocusedWaypoint(), 2);
}

TEST_F(MapKeyboardTest, ThePreviewStartsAtPlayAndEscapeOnTheMapGoesBackToTheMenu) {
  Player().StoryLevel = 4;
  Player().Level = 4;
  Enter(kSceneMap);
  Press(kKeyRight);
  Press(kKeyEnter);
  GameFrames(20);
  ASSERT_EQ(popupHandler.shownPopup, kPopupLevelPreview);
  EXPECT_TRUE(g_keyboardFocus.Marked(612, 604)) << "Play has the focus";
  Press(kKeyEnter);
  EXPECT_TRUE(FadingTo(kSceneMatch3));
  EXPECT_EQ(Player().Level, 4);

  Enter(kSceneMap);
  Press(kKeyEscape);
  EXPECT_TRUE(FadingTo(kSceneMainMenu));
}

TEST_F(MapKeyboardTest, UpFromTheButtonsReachesTheRoadAndTabPassesOneWaypointOnly) {
  Player().StoryLevel = 5;
  Player().Level = 5;
  Enter(kSceneMap);
  // Reading order: the level the player stands at, then Back, Help and Play.
  const int stops = 4;
  Press(kKeyTab);
  EXPECT_EQ(FocusedWaypoint(), 5);
  for (int i = 1; i < stops; ++i) {
    Press(kKeyTab);
    EXPECT_EQ(FocusedWaypoint(), 0);
  }
  EXPECT_TRUE(g_keyboardFocus.Marked(925, 740));
  Press(kKeyTab);
  EXPECT_EQ(FocusedWaypoint(), 5);
  Press(kKeyDown);
  EXPECT_EQ(FocusedWaypoint(), 0);
  Press(kKeyUp);
  EXPECT_EQ(FocusedWaypoint(), 5);
}

// Arrows pressed faster than the frames come all count: each press walks one
// level, the first one only shows the focus when it is hidden.
struct PilingArrows {
  const char* name;
  int reached;       // the player's level, where the focus shows
  bool shownBefore;  // a key showed the focus in an earlier frame
  int lefts;         // pressed before one frame
  int levelAfter;
};

class MapArrowsInOneFrame : public MapKeyboardTest, public ::testing::WithParamInterface<PilingArrows> {};

TEST_P(MapArrowsInOneFrame, WalkOneLevelPerPress) {
  const PilingArrows& c = GetParam();
  Player().StoryLevel = Player().Level = c.reached;
  Enter(kSceneMap);
  if (c.shownBefore) {
    Press(kKeyTab);
    ASSERT_EQ(FocusedWaypoint(), c.reached);
  }
  for (int i = 0; i < c.lefts; ++i) Key(kKeyLeft);
  GameFrame();
  EXPECT_EQ(FocusedWaypoint(), c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(Presses, MapArrowsInOneFrame,
                         ::testing::Values(PilingArrows{"ThreeLefts", 8, true, 3, 5},
                                           PilingArrows{"TheFirstOfThreeShowsTheFocus", 8, false, 3, 6},
                                           PilingArrows{"ThreeLeftsStopAtTheFirstLevel", 2, true, 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace maptest
