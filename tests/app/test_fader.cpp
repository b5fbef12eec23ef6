#include <gtest/gtest.h>

#include "app/game.h"
#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/scene_handler.h"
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
    g_currentScene = SCENE_MAINMENU;
    sceneHandler.fade_in();
    for (int i = 0; i < 8; ++i) sceneHandler.fading();
  }
  void TearDown() override { g_resetGame(); }

  int Frame() {
    sceneHandler.fading();
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r, g);
    EXPECT_EQ(g, b);
    return r;
  }
};

}  // namespace

TEST_F(FaderTest, ASceneChangeDarkensPreparesAndBrightens) {
  ASSERT_EQ(sceneHandler.FaderColor, 256);
  sceneHandler.fade_out(SCENE_ROADMAP, 0, 0);
  const int expected[] = {224, 192, 160, 128, 96, 64, 32, 0, 0, 32, 64, 96, 128, 160, 192, 224, 256, 256, 256};
  for (int frame = 1; frame <= 19; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(Frame(), expected[frame - 1]);
    // The new scene is current from frame 9 on, drawn black in that frame.
    EXPECT_EQ(g_currentScene, frame < 9 ? SCENE_MAINMENU : SCENE_ROADMAP);
  }
  EXPECT_EQ(g_previousScene, SCENE_MAINMENU);
  EXPECT_EQ(sceneHandler.FaderDir, mivoTSceneHandler::FADER_DIR_IN);
}

TEST_F(FaderTest, AFadeOutDuringAFadeInStartsFromFullColour) {
  sceneHandler.fade_in();
  Frame();
  Frame();  // 64, on the way up
  sceneHandler.fade_out(SCENE_STORY, 0, 0);
  EXPECT_EQ(Frame(), 224);
}

TEST_F(FaderTest, TheLastFadeOutOfAFrameWins) {
  sceneHandler.fade_out(SCENE_ROADMAP, 1, 2);
  sceneHandler.fade_out(SCENE_INTRO, 3, 4);
  for (int i = 0; i < 9; ++i) Frame();
  EXPECT_EQ(g_currentScene, SCENE_INTRO);
  EXPECT_EQ(sceneHandler.FaderParam1, 3);
  EXPECT_EQ(sceneHandler.FaderParam2, 4);
}

TEST_F(FaderTest, TheQuitTargetEndsTheLoopAfterFrameNine) {
  sceneHandler.fade_out(SCENE_QUIT, 0, 0);
  for (int i = 0; i < 8; ++i) {
    Frame();
    EXPECT_EQ(g_quit, 0);
  }
  EXPECT_EQ(Frame(), -32);  // nothing was prepared, so the colour stays below black
  EXPECT_EQ(g_quit, 1);
}

TEST_F(FaderTest, AnUnknownTargetStaysDarkAndPreparesNothing) {
  sceneHandler.fade_out(77, 0, 0);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(sceneHandler.FaderColor, -32);
  EXPECT_EQ(g_currentScene, SCENE_MAINMENU);
}

TEST_F(FaderTest, TheClickAndKeysThatStartedAFadeAreSwallowed) {
  InjectEvent(InputEvent::Of(InputEvent::KeyDown, KEY_ENTER));
  InjectEvent(InputEvent::Of(InputEvent::Key, KEY_ESCAPE));
  g_input._MausFireLeft = 1;
  sceneHandler.fade_out(SCENE_ROADMAP, 0, 0);
  EXPECT_EQ(g_input._MausFireLeft, 0);
  EXPECT_EQ(KeyDown(KEY_ENTER), 0);
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 0);
  EXPECT_EQ(GetChar(), 0);  // Enter's code left the character queue too
}
