/*
 * Tests the scene fader, which g_updateFader steps once per frame and which is read back through
 * the grey draw colour it sets. The fixture starts each test at rest in the main menu after a
 * fade-in. The tests follow a FadeOut down to black, then the scene swap and the climb back. They
 * also cover the quit target, an unknown target and the swallowing of input.
 */
#include <gtest/gtest.h>

#include "app/game.h"
#include "app/globals.h"
#include "platform/input_snapshot.h"
#include "engine/scene_handler.h"
#include "scenes/scenes.h"
#include "platform/draw.h"
#include "platform/input.h"

namespace {

class FaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_resetGame();
    ResetInput();
    ResetDrawState(1024, 768);
    // At rest after a fade-in, in the main menu.
    g_currentScene = kSceneMainMenu;
    sceneHandler.FadeIn();
    // Eight steps of 32 carry the fade-in from 0 to 256, the value the first test asserts.
    for (int i = 0; i < 8; ++i) g_updateFader();
  }
  void TearDown() override { g_resetGame(); }

  // Runs one fader step. The colour must be grey, so its red part alone stands for the brightness.
  int Frame() {
    g_updateFader();
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
    return r;
  }
};

}  // namespace

TEST_F(FaderTest, ASceneChangeDarkensPreparesAndBrightens) {
  ASSERT_EQ(sceneHandler.fadeBrightness, 256);
  sceneHandler.FadeOut(kSceneMap, 0, 0);
  // The brightness drops by 32 each frame, from 256 to 0 at frame 8. Frame 9 stays at 0 while the
  // new scene is prepared, and the brightness climbs back to 256 by frame 17, where it holds.
  const int expected[] = {224, 192, 160, 128, 96, 64, 32, 0, 0, 32, 64, 96, 128, 160, 192, 224, 256, 256, 256};
  for (int frame = 1; frame <= 19; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(Frame(), expected[frame - 1]);
    // The new scene is current from frame 9 on, drawn black in that frame.
    EXPECT_EQ(g_currentScene, frame < 9 ? kSceneMainMenu : kSceneMap);
  }
  EXPECT_EQ(g_previousScene, kSceneMainMenu);
  EXPECT_EQ(sceneHandler.fadeDirection, SceneHandler::kFadeIn);
}

TEST_F(FaderTest, AFadeOutDuringAFadeInStartsFromFullColour) {
  sceneHandler.FadeIn();
  Frame();
  Frame();  // 64, on the way up
  sceneHandler.FadeOut(kSceneStory, 0, 0);
  // The fade-out restarts from 256, not from the 64 already reached, so its first step gives 224.
  EXPECT_EQ(Frame(), 224);
}

TEST_F(FaderTest, TheLastFadeOutOfAFrameWins) {
  sceneHandler.FadeOut(kSceneMap, 1, 2);
  sceneHandler.FadeOut(kSceneIntro, 3, 4);
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_EQ(g_currentScene, kSceneIntro);
  EXPECT_EQ(sceneHandler.targetPage, 3);
  EXPECT_EQ(sceneHandler.unusedParam, 4);
}

TEST_F(FaderTest, TheQuitTargetEndsTheLoopAfterFrameNine) {
  sceneHandler.FadeOut(kSceneQuit, 0, 0);
  for (int i = 0; i < 8; ++i) {
    Frame();
    EXPECT_EQ(g_quitRequested, 0);
  }
  EXPECT_EQ(Frame(), -32);  // nothing was prepared, so the colour stays below black
  EXPECT_EQ(g_quitRequested, 1);
}

TEST_F(FaderTest, AnUnknownTargetStaysDarkAndPreparesNothing) {
  sceneHandler.FadeOut(77, 0, 0);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(sceneHandler.fadeBrightness, -32);
  EXPECT_EQ(g_currentScene, kSceneMainMenu);
}

TEST_F(FaderTest, TheClickAndKeysThatStartedAFadeAreSwallowed) {
  InjectEvent(InputEvent::Of(InputEvent::KeyDown, kKeyEnter));
  InjectEvent(InputEvent::Of(InputEvent::Key, kKeyEscape));
  g_input.leftClicks = 1;
  sceneHandler.FadeOut(kSceneMap, 0, 0);
  EXPECT_EQ(g_input.leftClicks, 0);
  EXPECT_EQ(KeyDown(kKeyEnter), 0);
  EXPECT_EQ(KeyHit(kKeyEscape), 0);
  EXPECT_EQ(GetChar(), 0);  // Enter's code left the character queue too
}
