/*
 * Tests g_pollInput, which turns queued input events into the per-frame g_input snapshot. It
 * covers mouse clicks and holds, key presses and holds, focus loss, the window close button and
 * the debug reset key. The fixture resets the game and the input and turns the mouse on before
 * each test. A parameterised suite checks how presses made between two frames reach the next
 * snapshot under each PressRule, and that none of them is left over for the frame after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game.h"
#include "app/globals.h"
#include "app/input_polling.h"
#include "engine/mouse_pointer.h"
#include "engine/scene_handler.h"
#include "platform/input.h"
#include "player/profile.h"
#include "powerups/powerups.h"
#include "scenes/scenes.h"
#include "ui/popup.h"

namespace {

class SnapshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_resetGame();
    ResetInput();
    // Clicks are withheld while the mouse is off, as the first test shows, so the tests start with
    // it on.
    g_input.mouseEnabled = 1;
  }
  void TearDown() override {
    g_resetGame();
    ResetInput();
  }
  static void Inject(InputEvent::Kind kind, int a = 0, int b = 0) { InjectEvent(InputEvent::Of(kind, a, b)); }
};

}  // namespace

TEST_F(SnapshotTest, ClicksBeforeTheMouseIsEnabledArriveTogetherLater) {
  g_input.mouseEnabled = 0;
  Inject(InputEvent::Click, 1);
  // While the mouse is off, the click is kept rather than dropped, and it appears together with
  // the second one once the mouse is on.
  g_pollInput();
  EXPECT_EQ(g_input.leftClicks, 0);
  Inject(InputEvent::Click, 1);
  g_pollInput();
  g_input.mouseEnabled = 1;
  g_pollInput();
  EXPECT_EQ(g_input.leftClicks, 2);  // two presses in one poll: handlers testing for 1 ignore it
  g_pollInput();
  EXPECT_EQ(g_input.leftClicks, 0);
}

TEST_F(SnapshotTest, HeldButtonCountsPollsAndMovesThePointer) {
  Inject(InputEvent::Move, 300, 200);
  Inject(InputEvent::Down, 1);
  // While the button stays down, leftHeldPolls counts the polls from 1. leftClicks is 1 only in
  // the first poll, so the press is seen once.
  for (int i = 1; i <= 10; ++i) {
    g_pollInput();
    EXPECT_EQ(g_input.leftHeld, 1);
    EXPECT_EQ(g_input.leftHeldPolls, i);
    EXPECT_EQ(g_input.leftClicks, i == 1 ? 1 : 0);
  }
  EXPECT_EQ(mousePointer.posX, 300);
  EXPECT_EQ(mousePointer.posY, 200);
  Inject(InputEvent::Up, 1);
  g_pollInput();
  EXPECT_EQ(g_input.leftHeldPolls, 0);
}

// Escape sets escapePressed only in the poll after its press, while Enter and F1 read as held in
// every poll until they are released.
TEST_F(SnapshotTest, EscapeCountsOncePerPressWhileEnterCountsWhileHeld) {
  Inject(InputEvent::KeyDown, kKeyEscape);
  Inject(InputEvent::KeyDown, kKeyEnter);
  Inject(InputEvent::KeyDown, kKeyF1);
  for (int i = 0; i < 3; ++i) {
    g_pollInput();
    EXPECT_EQ(g_input.escapePressed, i == 0 ? 1 : 0);
    EXPECT_EQ(g_input.enterHeld, 1);
    EXPECT_EQ(g_input.f1Held, 1);
  }
  Inject(InputEvent::KeyUp, kKeyEnter);
  g_pollInput();
  EXPECT_EQ(g_input.enterHeld, 0);
}

// FlushKeys empties the held keys and the typed characters, but the pending click is still there
// for MouseHit.
TEST_F(SnapshotTest, FlushKeysLeavesTheMouseAlone) {
  Inject(InputEvent::Click, 1);
  Inject(InputEvent::KeyDown, kKeySpace);
  InputEvent typed = InputEvent::Of(InputEvent::Text);
  typed.text = u"ab";
  InjectEvent(typed);
  FlushKeys();
  EXPECT_EQ(KeyDown(kKeySpace), 0);
  EXPECT_EQ(GetChar(), 0);
  EXPECT_EQ(MouseHit(1), 1);
}

// A focus loss drops the held F2 and the held button, and it also cancels the pending click.
TEST_F(SnapshotTest, LosingTheFocusForgetsHeldKeys) {
  Inject(InputEvent::KeyDown, kKeyF2);
  Inject(InputEvent::Down, 1);
  Inject(InputEvent::FocusLost);
  Inject(InputEvent::FocusGained);
  g_pollInput();
  EXPECT_EQ(g_input.f2Held, 0);
  EXPECT_EQ(g_input.leftHeld, 0);
  EXPECT_EQ(g_input.leftClicks, 0);
}

TEST_F(SnapshotTest, TheResetKeyOnlyWorksInDebugModeInALevel) {
  struct Case {
    int debug, scene;
    bool wipes;
  };
  // Only the second case, debug mode inside a Match3 level, clears the player's story points and
  // the unlocks of all four power-ups.
  const Case cases[] = {
      {0, kSceneMatch3, false}, {1, kSceneMatch3, true}, {1, kSceneMap, false}, {0, kSceneMap, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "debug " << c.debug << " scene " << c.scene);
    g_debugMode = c.debug;
    g_currentScene = c.scene;
    g_currentPlayer = 2;
    g_players[2].StoryPoints = 5000;
    g_removeLinePowerUp.isUnlocked = g_removeSameItemPowerUp.isUnlocked = 1;
    g_replaceAllItemsPowerUp.isUnlocked = g_throwExplosivePowerUp.isUnlocked = 1;
    Inject(InputEvent::Key, kKeyR);
    g_pollInput();
    EXPECT_EQ(g_players[2].StoryPoints, c.wipes ? 0 : 5000);
    int unlocked = g_removeLinePowerUp.isUnlocked + g_removeSameItemPowerUp.isUnlocked +
                   g_replaceAllItemsPowerUp.isUnlocked + g_throwExplosivePowerUp.isUnlocked;
    EXPECT_EQ(unlocked, c.wipes ? 0 : 4);
  }
  // A press made outside debug mode does not fire once debug mode is on.
  g_debugMode = 0;
  g_currentScene = kSceneMatch3;
  g_players[2].StoryPoints = 7;
  Inject(InputEvent::Key, kKeyR);
  g_pollInput();
  g_debugMode = 1;
  g_pollInput();
  EXPECT_EQ(g_players[2].StoryPoints, 7);
}

// Closing the window opens the quit popup at runtime 1, instead of requesting the quit or starting
// a fade-out.
TEST_F(SnapshotTest, TheCloseButtonAsksInsteadOfClosing) {
  g_currentScene = kSceneMainMenu;
  Inject(InputEvent::Close);
  g_pollInput();
  EXPECT_EQ(g_quitRequested, 0);
  EXPECT_EQ(popupHandler.shownPopup, kPopupQuit);
  EXPECT_EQ(popupHandler.runtime, 1);
  EXPECT_NE(sceneHandler.fadeDirection, SceneHandler::kFadeOut);
}

// The first focus loss sets g_appSuspended to 2 and pauses the game. A second loss while paused
// leaves it at 1.
TEST_F(SnapshotTest, SuspensionIsHandledOnceAndPausesTheGame) {
  g_currentScene = kSceneMap;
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

namespace {

// Presses made between two frames, as the next two snapshots read them: with
// every press counting, a click let go before the frame holds the button for
// that frame as a fresh press, each key press is counted and a quick Enter
// holds for its frame; under the rule of runs kept before, they read as they
// read then.
struct BetweenTwoFrames {
  // name labels the instantiated test, and events are injected before a single poll with rule set
  // first. The six ints are the snapshot values expected after that poll.
  const char* name;
  std::vector<InputEvent> events;
  PressRule rule;
  int leftClicks, leftHeld, leftHeldPolls;
  int rightPressed, enterPressed, enterHeld;
};

class PressesBetweenFrames : public SnapshotTest, public ::testing::WithParamInterface<BetweenTwoFrames> {};

TEST_P(PressesBetweenFrames, ReachTheNextFrameAndNoneAfter) {
  const BetweenTwoFrames& c = GetParam();
  g_input.pressRule = c.rule;
  for (const InputEvent& e : c.events) InjectEvent(e);
  g_pollInput();
  EXPECT_EQ(g_input.leftClicks, c.leftClicks);
  EXPECT_EQ(g_input.leftHeld, c.leftHeld);
  EXPECT_EQ(g_input.leftHeldPolls, c.leftHeldPolls);
  EXPECT_EQ(g_input.rightPressed, c.rightPressed);
  EXPECT_EQ(g_input.enterPressed, c.enterPressed);
  EXPECT_EQ(g_input.enterHeld, c.enterHeld);
  // A second poll with no new events must clear every count and every hold.
  g_pollInput();
  EXPECT_EQ(g_input.leftClicks, 0);
  EXPECT_EQ(g_input.leftHeld, 0);
  EXPECT_EQ(g_input.leftHeldPolls, 0);
  EXPECT_EQ(g_input.rightPressed, 0);
  EXPECT_EQ(g_input.enterHeld, 0);
}

const InputEvent kDown = InputEvent::Of(InputEvent::Down, 1), kUp = InputEvent::Of(InputEvent::Up, 1);
const InputEvent kClick = InputEvent::Of(InputEvent::Click, 1);
const InputEvent kRight = InputEvent::Of(InputEvent::Key, kKeyRight);
const InputEvent kEnter = InputEvent::Of(InputEvent::Key, kKeyEnter);
const std::vector<InputEvent> kThreeRightsAndEnter = {kRight, kRight, kRight, kEnter};
constexpr PressRule kEvery = PressRule::kEveryPress, kOnce = PressRule::kOnePerFrame;

// Under kEvery, Down then Up reads as a click held for one poll (1, 1, 1). Under kOnce it reads as
// a click with nothing held. Three Rights and an Enter give rightPressed 3 with Enter held under
// kEvery, but only 1 and no hold under kOnce.
INSTANTIATE_TEST_SUITE_P(
    Rules, PressesBetweenFrames,
    ::testing::Values(BetweenTwoFrames{"DownAndUp", {kDown, kUp}, kEvery, 1, 1, 1, 0, 0, 0},
                      BetweenTwoFrames{"Click", {kClick}, kEvery, 1, 1, 1, 0, 0, 0},
                      BetweenTwoFrames{"Keys", kThreeRightsAndEnter, kEvery, 0, 0, 0, 3, 1, 1},
                      BetweenTwoFrames{"DownAndUpOnePerFrame", {kDown, kUp}, kOnce, 1, 0, 0, 0, 0, 0},
                      BetweenTwoFrames{"KeysOnePerFrame", kThreeRightsAndEnter, kOnce, 0, 0, 0, 1, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

TEST_F(SnapshotTest, APressAgainWhileHeldCountsItsPollsAfresh) {
  struct Case {
    PressRule rule;
    int pollsAfter;
  };
  for (const Case c : {Case{PressRule::kEveryPress, 1}, Case{PressRule::kOnePerFrame, 3}}) {
    SCOPED_TRACE(int(c.rule));
    ResetInput();
    // ResetInput and a fresh InputSnapshot give each case no held button and zero counts.
    g_input = InputSnapshot();
    g_input.mouseEnabled = 1;
    g_input.pressRule = c.rule;
    Inject(InputEvent::Down, 1);
    g_pollInput();
    g_pollInput();
    ASSERT_EQ(g_input.leftHeldPolls, 2);
    // Let go and pressed again between two frames: a new press.
    Inject(InputEvent::Up, 1);
    Inject(InputEvent::Down, 1);
    g_pollInput();
    EXPECT_EQ(g_input.leftHeld, 1);
    // Under kEveryPress the new press restarts leftHeldPolls at 1. Under kOnePerFrame the release
    // and press leave no trace, and the count goes on to 3.
    EXPECT_EQ(g_input.leftHeldPolls, c.pollsAfter);
  }
}
