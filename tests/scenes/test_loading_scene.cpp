// The loading screen in a run of the whole game from its start, on the
// generated data: the bar's filling, the caption, the loading steps at their
// frames and the hand-over to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "effects/effects.h"
#include "scenes/frontend_fixture.h"
#include "ui/popup.h"

namespace {

using frontendtest::FrontendGame;

// The rightmost column in rows y0..y1 whose pixels differ between two frames
// by more than tolerance in a channel; -1 when none does.
int RightmostChange(const Pixmap& a, const Pixmap& b, int y0, int y1, int tolerance) {
  for (int x = a.width - 1; x >= 0; --x)
    for (int y = y0; y <= y1; ++y)
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(a.Pixel(x, y)[c]) - int(b.Pixel(x, y)[c])) > tolerance) return x;
  return -1;
}

bool SameIn(const Pixmap& a, const Pixmap& b, int x0, int x1, int y0, int y1, int tolerance) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      for (int c = 0; c < 3; ++c)
        if (std::abs(int(a.Pixel(x, y)[c]) - int(b.Pixel(x, y)[c])) > tolerance) return false;
  return true;
}

// What each loading step leaves behind, checked in the frames around it.
struct StepMark {
  int frame;
  bool (*done)();
};
const StepMark kStepMarks[] = {
    {180, [] { return g_imgButton[3].isLoaded != 0 && popupHandler.imgPopupSmall.isLoaded != 0; }},
    {225, [] { return g_boardPictures.imgCellLight.isLoaded != 0; }},
    {260, [] { return g_imgExplosive.isLoaded != 0 && g_effectPictures.sparks[9].isLoaded != 0; }},
    {305, [] { return !g_match3.levelMiniatures.empty(); }},
};

TEST(LoadingScreen, ARunFromStartFillsTheBarLoadsOnTimeAndHandsOverToTheMenu) {
  FrontendGame game;
  ASSERT_TRUE(game.Boot());
  ASSERT_EQ(g_currentScene, kSceneIntro);
  ASSERT_GT(game.StepUntil([] { return g_currentScene == kSceneLoading; }, 600), 0) << "the intro never ended";
  ASSERT_EQ(g_loadingScene.ElapsedFrames(), 1);

  std::map<int, PixmapPtr> shots;
  float barAt250 = 0;
  const int kShotFrames[] = {249, 250, 251, 298, 299, 300};
  int t = 1;
  while (t < LoadingScene::kDuration - 1) {
    for (const StepMark& m : kStepMarks)
      if (t == m.frame - 1) {
        EXPECT_FALSE(m.done()) << "the step of frame " << m.frame << " ran early";
      }
    ASSERT_TRUE(game.Step());
    t = g_loadingScene.ElapsedFrames();
    for (const StepMark& m : kStepMarks)
      if (t == m.frame) {
        EXPECT_TRUE(m.done()) << "the step of frame " << m.frame << " did not run in it";
      }
    if (std::find(std::begin(kShotFrames), std::end(kShotFrames), t) != std::end(kShotFrames))
      shots[t] = game.Game().Screen();
    if (t == 250) barAt250 = g_loadingScene.loadingBarY;
    ASSERT_EQ(g_currentScene, kSceneLoading) << "at frame " << t;
  }

  // The bar rests at 743 by then; its filling is drawn 13 lower, centred.
  const int barY = int(barAt250);
  ASSERT_NEAR(barAt250, 743, 1);
  const int fillHalf = int(g_loadingScene.imgLoadingBarFill.H / 2);
  const int fillTop = barY + 13 - fillHalf + 1, fillBottom = std::min(767, barY + 13 + fillHalf - 1);
  for (int f : kShotFrames) ASSERT_TRUE(shots[f]) << f;
  EXPECT_EQ(RightmostChange(*shots[249], *shots[250], fillTop, fillBottom, 6), 739) << "filling at frame 250";
  EXPECT_EQ(RightmostChange(*shots[250], *shots[251], fillTop, fillBottom, 6), 742) << "filling at frame 251";

  // The caption, just above the bar, changes text at frame 300 and only then.
  const int captionTop = barY - 16, captionBottom = barY + 4;
  EXPECT_TRUE(SameIn(*shots[298], *shots[299], 200, 824, captionTop, captionBottom, 2));
  EXPECT_FALSE(SameIn(*shots[299], *shots[300], 200, 824, captionTop, captionBottom, 2));

  // The last frame: the screen has faded itself out, and the menu is current
  // at once, without a fade of the fader.
  const int colourBefore = sceneHandler.fadeBrightness;
  ASSERT_GE(colourBefore, 255);
  ASSERT_TRUE(game.Step());
  EXPECT_EQ(g_loadingScene.ElapsedFrames(), LoadingScene::kDuration);
  EXPECT_EQ(g_currentScene, kSceneMainMenu);
  EXPECT_EQ(g_previousScene, kSceneLoading);
  EXPECT_EQ(sceneHandler.fadeBrightness, colourBefore);
  EXPECT_EQ(sceneHandler.fadeDirection, SceneHandler::kFadeIn);
  EXPECT_EQ(g_input.mouseEnabled, 1);
  EXPECT_EQ(g_introScene.pageImages[1].isLoaded, 0) << "the splash pictures are freed";
  EXPECT_EQ(g_loadingScene.imgBackground.isLoaded, 0);
  PixmapPtr last = game.Game().Screen();
  ASSERT_TRUE(last);
  const uint8_t* middle = last->Pixel(512, 384);
  EXPECT_LE(middle[0] + middle[1] + middle[2], 6) << "the background is drawn with alpha 0";

  ASSERT_TRUE(game.Step());
  EXPECT_GE(sceneHandler.fadeBrightness, 255) << "the menu starts at full colour";
}

TEST(LoadingScreen, QuickPlayRunsTheSameStepsAtOnce) {
  FrontendGame game;
  ASSERT_TRUE(game.Boot());
  g_runAllLoadingSteps();
  for (const StepMark& m : kStepMarks) EXPECT_TRUE(m.done()) << "step of frame " << m.frame;
}

}  // namespace
