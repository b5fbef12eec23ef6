// The level preview opened from the map: playing resumes or discards a parked
// game, the best-time line, and the miniature drawn from the preview tables.
#include <filesystem>
#include <fstream>

#include "scenes/best_run_watch.h"
#include "map_fixture.h"
#include "level/level_file.h"
#include "player/best_times.h"
#include "scenes/level_preview_popup.h"

namespace maptest {
namespace {

namespace fs = std::filesystem;

constexpr int kPlayX = 612, kPreviewBackX = 412, kPreviewButtonY = 604;

class PreviewTest : public MapTest {
 protected:
  // Opens the preview of `level` the way a player does: a click on its waypoint.
  void OpenPreview(int level) {
    Enter(kSceneMap);
    ClickAt(g_mapScene.waypointX[level], g_mapScene.waypointY[level]);
    GameFrame();
    ASSERT_EQ(popupHandler.shownPopup, kPopupLevelPreview);
    while (popupHandler.runtime < 16) GameFrame();
  }
  void ClickPreview(int x) {
    ClickAt(x, kPreviewButtonY);
    GameFrame();
  }
};

struct ResumeCase {
  const char* name;
  int hasSuspendedLevel, suspendedLevel, chosen;
  bool resumed;
  const char* trace;
};

class PreviewPlay : public PreviewTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(PreviewPlay, ResumesTheParkedGameOnlyForItsOwnLevel) {
  const ResumeCase& c = GetParam();
  Player().StoryLevel = 9;
  Player().hasSuspendedLevel = c.hasSuspendedLevel;
  Player().suspendedLevel = c.suspendedLevel;
  OpenPreview(c.chosen);
  ClickPreview(kPlayX);
  ASSERT_TRUE(FadingTo(kSceneMatch3));
  EXPECT_TRUE(Logged(c.trace));
  EXPECT_EQ(Player().Level, c.chosen);
  EXPECT_EQ(Player().hasSuspendedLevel, c.resumed ? 1 : 0);
  if (!c.resumed) {
    EXPECT_EQ(Player().suspendedLevel, -1);
  }

  // The level then starts from its parked board, or afresh.
  FinishFade();
  ASSERT_EQ(g_currentScene, kSceneMatch3);
  EXPECT_EQ(Logged("-> TK_TSPieler.ResumeLevel()"), c.resumed);
  EXPECT_EQ(Player().Level, c.chosen);
  EXPECT_EQ(Player().hasSuspendedLevel, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Parked, PreviewPlay,
    ::testing::Values(ResumeCase{"SameLevelResumes", 1, 7, 7, true, "resumelevel und selectedLevel identisch"},
                      ResumeCase{"OtherLevelDiscards", 1, 7, 5, false, "resumelevel und selectedLevel unterschiedlich"},
                      ResumeCase{"NothingParked", 0, 0, 5, false, "resume ausgeschaltet"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewTest, PlayingTheFirstLevelGoesThroughItsStoryPage) {
  Player().StoryLevel = 4;
  OpenPreview(1);
  ClickPreview(kPlayX);
  EXPECT_TRUE(FadingTo(kSceneStory));
  FinishFade();
  EXPECT_EQ(g_currentScene, kSceneStory);
  EXPECT_EQ(g_storyScene.currentPage, 2);
  EXPECT_EQ(Player().Level, 1);
}

TEST_F(PreviewTest, BackClosesThePreviewAndTheMapReactsAgain) {
  Player().StoryLevel = 4;
  OpenPreview(3);
  ClickPreview(kPreviewBackX);
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_FALSE(FadingTo(kSceneMatch3));
  GameFrames(17);
  EXPECT_EQ(popupHandler.shownPopup, 0);
  ClickAt(g_mapScene.waypointX[2], g_mapScene.waypointY[2]);
  GameFrame();
  EXPECT_EQ(popupHandler.shownPopup, kPopupLevelPreview);
  EXPECT_EQ(Player().levelSelected, 2);
}

TEST_F(PreviewTest, TheBestTimeLineNamesTimeAndHolder) {
  g_bestTime[12] = 754;
  g_bestTimeName[12] = u"Ada";
  EXPECT_EQ(g_bestTimeText(12), Text(u"besttime") + u" 00:12:34 " + Text(u"by") + u" Ada");
  for (int level : {13, 0, 81}) EXPECT_EQ(g_bestTimeText(level), Text(u"nobesttime")) << level;
  g_bestTime[14] = -7;  // what a damaged file may hold
  EXPECT_EQ(g_bestTimeText(14), Text(u"nobesttime"));
}

// A kept run of the level brings a round watch button after the best-time
// line; without one the same spot is only paper.
TEST_F(PreviewTest, TheWatchButtonIsThereOnlyWhenARunIsKept) {
  Player().StoryLevel = 4;
  const float lineTop = 384 + popupHandler.imgPopupMedium.H / 2 - 150;
  const BestTimeLine line =
      g_bestTimeLine(FontText.GetTextWidth(g_bestTimeText(3)), int(g_imgButton[kWatchButtonPicture].W), lineTop);
  ASSERT_GT(line.watchX, 0);
  OpenPreview(3);
  ClickAt(line.watchX, line.watchY);
  GameFrame();
  EXPECT_FALSE(Logged("Best run of level 3"));
  EXPECT_EQ(popupHandler.shownPopup, kPopupLevelPreview);

  // A file that is no run: the button is there, and the run is refused.
  fs::create_directories(user_ / "replays" / "1");
  std::ofstream(user_ / "replays" / "1" / "level03.txt") << "not a run\n";
  ClickPreview(kPreviewBackX);
  GameFrames(17);
  OpenPreview(3);
  ClickAt(line.watchX, line.watchY);
  GameFrame();
  EXPECT_TRUE(Logged("Best run of level 3 refused: unreadable"));
  EXPECT_FALSE(g_watchingBestRun());
  EXPECT_FALSE(FadingTo(kSceneMatch3));
}

// The miniature of a level whose tables hold only what a test puts there.
class Miniature : public PreviewTest {
 protected:
  static constexpr int kLevel = 3;
  void SetUp() override {
    PreviewTest::SetUp();
    g_match3.levelMiniatures[kLevel] = LevelMiniature();
  }
  PixmapPtr Draw() {
    ClearScreen();
    SetColor(255, 255, 255);
    SetAlpha(1);
    g_mapScene.DrawPreviewBoard(kLevel, kLevel);
    Flip(0);
    return CaptureFrame();
  }
  static int ScreenX(float boardX) { return int(boardX / 2 + kPreviewOriginX); }
  static int ScreenY(float boardY) { return int(boardY / 2 + kPreviewOriginY); }
};

TEST_F(Miniature, DrawsTheBoardAtHalfSizeFromItsOrigin) {
  const PixmapPtr empty = Draw();
  LevelMiniature& p = g_match3.levelMiniatures[kLevel];
  p.cellCode[1] = kCellCodePlain;
  p.cellX[1] = p.itemX[1] = 720;
  p.cellY[1] = p.itemY[1] = 576;
  p.itemKind[1] = 2;
  const PixmapPtr withItem = Draw();
  EXPECT_GT(Difference(empty, withItem, ScreenX(720), ScreenY(576), 3), 0) << "no item at the half-size place";
  EXPECT_EQ(Difference(empty, withItem, 720, 576, 3), 0) << "item drawn at full-size coordinates";
}

TEST_F(Miniature, LeavesOutCellsThatOnlyShapeTheirNeighbours) {
  const PixmapPtr empty = Draw();
  LevelMiniature& p = g_match3.levelMiniatures[kLevel];
  // Moss on a cell whose code is above the last cell code is not shown.
  p.cellCode[1] = 100;
  p.cellMoss[1] = 1;
  p.cellBorderPiece[1] = 7;
  p.cellX[1] = 480;
  p.cellY[1] = 288;
  EXPECT_EQ(Difference(empty, Draw(), ScreenX(480), ScreenY(288), 10), 0);
  p.cellCode[1] = kCellCodeMoss;
  EXPECT_GT(Difference(empty, Draw(), ScreenX(480), ScreenY(288), 10), 0);
}

TEST_F(Miniature, ALevelWithoutTablesShowsNoBoard) {
  const PixmapPtr empty = Draw();
  g_match3.levelMiniatures.clear();  // the tables were never read
  const PixmapPtr again = Draw();
  EXPECT_EQ(Difference(empty, again, 512, 384, 200), 0);
}

}  // namespace
}  // namespace maptest
