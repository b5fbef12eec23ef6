#include <gtest/gtest.h>

#include "app/game.h"
#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/mouse_pointer.h"
#include "app/scene_handler.h"
#include "platform/input.h"
#include "player/spieler.h"
#include "powerups/powerups.h"
#include "scenes/scenes.h"
#include "ui/popup.h"

namespace {

class SnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_resetGame();
    ResetInput();
    g_input._MausOK = 1;
  }
  void TearDown() override {
    g_resetGame();
    ResetInput();
  }
  static void Inject(InputEvent::Kind kind, int a = 0, int b = 0) { InjectEvent(InputEvent::Of(kind, a, b)); }
};

}  // namespace

TEST_F(SnapshotTest, ClicksBeforeTheMouseIsEnabledArriveTogetherLater) {
  g_input._MausOK = 0;
  Inject(InputEvent::Click, 1);
  g_pollInput();
  EXPECT_EQ(g_input._MausFireLeft, 0);
  Inject(InputEvent::Click, 1);
  g_pollInput();
  g_input._MausOK = 1;
  g_pollInput();
  EXPECT_EQ(g_input._MausFireLeft, 2);  // two presses in one poll: handlers testing for 1 ignore it
  g_pollInput();
  EXPECT_EQ(g_input._MausFireLeft, 0);
}

TEST_F(SnapshotTest, HeldButtonCountsPollsAndMovesThePointer) {
  Inject(InputEvent::Move, 300, 200);
  Inject(InputEvent::Down, 1);
  for (int i = 1; i <= 10; ++i) {
    g_pollInput();
    EXPECT_EQ(g_input._MausDownLeft, 1);
    EXPECT_EQ(g_input._MausDownLeftCount, i);
    EXPECT_EQ(g_input._MausFireLeft, i == 1 ? 1 : 0);
  }
  EXPECT_EQ(mousePointer._x, 300);
  EXPECT_EQ(mousePointer._y, 200);
  Inject(InputEvent::Up, 1);
  g_pollInput();
  EXPECT_EQ(g_input._MausDownLeftCount, 0);
}

TEST_F(SnapshotTest, EscapeCountsOncePerPressWhileEnterCountsWhileHeld) {
  Inject(InputEvent::KeyDown, KEY_ESCAPE);
  Inject(InputEvent::KeyDown, KEY_ENTER);
  Inject(InputEvent::KeyDown, KEY_F1);
  for (int i = 0; i < 3; ++i) {
    g_pollInput();
    EXPECT_EQ(g_input._Escape, i == 0 ? 1 : 0);
    EXPECT_EQ(g_input._Enter, 1);
    EXPECT_EQ(g_input._F1, 1);
  }
  Inject(InputEvent::KeyUp, KEY_ENTER);
  g_pollInput();
  EXPECT_EQ(g_input._Enter, 0);
}

TEST_F(SnapshotTest, FlushKeysLeavesTheMouseAlone) {
  Inject(InputEvent::Click, 1);
  Inject(InputEvent::KeyDown, KEY_SPACE);
  InputEvent typed = InputEvent::Of(InputEvent::Text);
  typed.text = u"ab";
  InjectEvent(typed);
  FlushKeys();
  EXPECT_EQ(KeyDown(KEY_SPACE), 0);
  EXPECT_EQ(GetChar(), 0);
  EXPECT_EQ(MouseHit(1), 1);
}

TEST_F(SnapshotTest, LosingTheFocusForgetsHeldKeys) {
  Inject(InputEvent::KeyDown, KEY_F2);
  Inject(InputEvent::Down, 1);
  Inject(InputEvent::FocusLost);
  Inject(InputEvent::FocusGained);
  g_pollInput();
  EXPECT_EQ(g_input._F2, 0);
  EXPECT_EQ(g_input._MausDownLeft, 0);
  EXPECT_EQ(g_input._MausFireLeft, 0);
}

TEST_F(SnapshotTest, TheResetKeyOnlyWorksInDebugModeInALevel) {
  struct Case {
    int debug, scene;
    bool wipes;
  };
  const Case cases[] = {{0, SCENE_MATCH3, false}, {1, SCENE_MATCH3, true}, {1, SCENE_ROADMAP, false},
                        {0, SCENE_ROADMAP, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "debug " << c.debug << " scene " << c.scene);
    g_debugMode = c.debug;
    g_currentScene = c.scene;
    g_currentPlayer = 2;
    g_players[2].StoryPoints = 5000;
    g_puRemoveLine.isUnlocked = g_puRemoveSameItem.isUnlocked = 1;
    g_puReplaceAllItems.isUnlocked = g_puThrowExplosive.isUnlocked = 1;
    Inject(InputEvent::Key, KEY_R);
    g_pollInput();
    EXPECT_EQ(g_players[2].StoryPoints, c.wipes ? 0 : 5000);
    int unlocked = g_puRemoveLine.isUnlocked + g_puRemoveSameItem.isUnlocked + g_puReplaceAllItems.isUnlocked +
                   g_puThrowExplosive.isUnlocked;
    EXPECT_EQ(unlocked, c.wipes ? 0 : 4);
  }
  // A press made outside debug mode does not fire once debug mode is on.
  g_debugMode = 0;
  g_currentScene = SCENE_MATCH3;
  g_players[2].StoryPoints = 7;
  Inject(InputEvent::Key, KEY_R);
  g_pollInput();
  g_debugMode = 1;
  g_pollInput();
  EXPECT_EQ(g_players[2].StoryPoints, 7);
}

TEST_F(SnapshotTest, TheCloseButtonAsksInsteadOfClosing) {
  g_currentScene = SCENE_MAINMENU;
  Inject(InputEvent::Close);
  g_pollInput();
  EXPECT_EQ(g_quit, 0);
  EXPECT_EQ(popupHandler.State, POPUP_QUIT);
  EXPECT_EQ(popupHandler.runtime, 1);
  EXPECT_NE(sceneHandler.FaderDir, mivoTSceneHandler::FADER_DIR_OUT);
}

TEST_F(SnapshotTest, SuspensionIsHandledOnceAndPausesTheGame) {
  g_currentScene = SCENE_ROADMAP;
  Inject(InputEvent::FocusLost);
  g_pollInput();
  EXPECT_EQ(g_appSuspended, 2);
  EXPECT_EQ(g_paused, 1);
  // Another suspension while paused stays unhandled until the focus returns.
  Inject(InputEvent::FocusLost);
  g_pollInput();
  EXPECT_EQ(g_appSuspended, 1);
  Inject(InputEvent::FocusGained);
  g_pollInput();
  EXPECT_EQ(g_appSuspended, 0);
  EXPECT_EQ(g_paused, 1);  // the pause screen waits for a click
}
