#include "app/input_polling.h"

#include <algorithm>

#include "ui/display.h"
#include "app/game.h"
#include "app/globals.h"
#include "platform/log.h"
#include "engine/mouse_pointer.h"
#include "platform/input.h"
#include "platform/window.h"
#include "player/config.h"
#include "player/profile.h"
#include "powerups/powerups.h"
#include "sound/sound_handler.h"
#include "ui/keyboard_focus.h"
#include "ui/popup.h"

namespace {

// The R key wipes the player's points and locks every bought power-up. That
// is a cheat for testing levels, so it only works in debug mode; the key
// press is taken off the counter either way so an old press never fires later.
void resetKey() {
  bool pressed = KeyHit(kKeyR) > 0;
  if (!pressed || g_debugMode == 0 || g_currentScene != kSceneMatch3) return;
  if (g_currentPlayer >= 0 && g_currentPlayer < 9) g_players[g_currentPlayer].StoryPoints = 0;
  g_removeLinePowerUp.isUnlocked = 0;
  g_removeSameItemPowerUp.isUnlocked = 0;
  g_replaceAllItemsPowerUp.isUnlocked = 0;
  g_throwExplosivePowerUp.isUnlocked = 0;
}

void handleSuspension() {
  g_appSuspended = 2;
  g_paused = 1;
  if (g_currentPlayer >= 0 && (g_currentScene <= kSceneMainMenu || g_currentScene == kSceneMatch3))
    g_savePlayer(g_currentPlayer);
  g_rememberWindowSize();
  g_config.SaveToDisk();
  // Full screen covers the program the player turned to, so it makes way;
  // a window stays where it is, paused, beside the other program.
  if (IsFullscreen()) g_minimizeWindow(g_window);
  DebugLogWrite("Focus lost: the game is paused");
  soundHandler.PauseMusic();
}

// Popup numbers are below this, so each scene and popup makes its own screen.
constexpr int kScreensPerScene = 1000;

// The menus, popups, map and story take Tab, the arrows, Enter, Space and
// Escape for the keyboard focus; a level's board keeps its keys for itself
// while no popup covers it. Enter or Escape that a control took are gone
// from the snapshot, so no shortcut acts on the same press.
void steerKeyboardFocus(InputSnapshot& in) {
  FocusKeys keys;
  keys.tab = in.tabPressed;
  keys.left = in.leftPressed;
  keys.right = in.rightPressed;
  keys.up = in.upPressed;
  keys.down = in.downPressed;
  keys.enter = in.enterPressed;
  keys.space = in.spacePressed;
  keys.escape = in.escapePressed;
  keys.shiftHeld = in.shiftHeld != 0;
  keys.enterHeld = in.enterHeld != 0;
  keys.pointerMoved = in.pointerMoved != 0;

  const bool popupOpen = popupHandler.runtime > 0;
  FocusContext context;
  context.ownsKeys =
      popupOpen || g_currentScene == kSceneMainMenu || g_currentScene == kSceneMap || g_currentScene == kSceneStory;
  context.layer = popupOpen ? 2 : 1;
  context.screen = g_currentScene * kScreensPerScene + (popupOpen ? popupHandler.shownPopup : 0);
  context.textEntry = popupOpen && popupHandler.shownPopup == kPopupNewPlayer;
  context.keysGoOn = !popupOpen && g_currentScene == kSceneStory;
  g_keyboardFocus.BeginFrame(keys, context);
  if (g_keyboardFocus.TookEnter()) in.enterHeld = 0;
  if (g_keyboardFocus.TookEscape()) in.escapePressed = 0;
}

}  // namespace

void g_pollInput() {
  PumpEvents();
  InputSnapshot& in = g_input;
  const InputSnapshot before = in;
  in = InputSnapshot();
  in.mouseEnabled = before.mouseEnabled;
  in.leftHeldPolls = before.leftHeldPolls;
  in.lastMouseX = before.lastMouseX;
  in.lastMouseY = before.lastMouseY;
  in.pressRule = before.pressRule;
  const bool everyPress = in.pressRule == PressRule::kEveryPress;

  if (in.mouseEnabled == 1) {
    in.leftClicks = MouseHit(1);
    in.rightClicks = MouseHit(2);
    in.leftHeld = MouseDown(1);
    in.rightHeld = MouseDown(2);
    in.wheelDelta = MouseWheelDelta();
    if (everyPress && in.leftClicks > 0) {
      // A fresh press: one let go before this poll (a tap, a click quicker
      // than a frame) holds the button for this one frame, so the board
      // picks under it as under a press held longer.
      in.leftHeld = 1;
      in.leftHeldPolls = 1;
    } else if (in.leftHeld == 1) {
      in.leftHeldPolls += 1;
    } else {
      in.leftHeldPolls = 0;
    }
    mousePointer.SetPosition(float(MouseX()), float(MouseY()));
  }
  // A key's presses can be counted only once a frame: they are read here, for everybody.
  const auto pressed = [everyPress](int key) {
    const int presses = KeyHit(key);
    return everyPress ? presses : std::min(presses, 1);
  };
  in.escapePressed = pressed(kKeyEscape);
  in.tabPressed = pressed(kKeyTab);
  in.leftPressed = pressed(kKeyLeft);
  in.rightPressed = pressed(kKeyRight);
  in.upPressed = pressed(kKeyUp);
  in.downPressed = pressed(kKeyDown);
  in.enterPressed = pressed(kKeyEnter);
  in.spacePressed = pressed(kKeySpace);
  for (int d = 0; d <= 9; ++d) in.digitPressed[d] = pressed(kKey0 + d);
  in.enterHeld = KeyDown(kKeyEnter);
  // Enter pressed and let go before this poll holds for this frame, as the
  // button does: the popups' own Enter answers a quick press too.
  if (everyPress && in.enterPressed > 0) in.enterHeld = 1;
  in.spaceHeld = KeyDown(kKeySpace);
  in.shiftHeld = KeyDown(kKeyShift);
  in.f10Held = KeyDown(kKeyF10);
  in.f9Held = KeyDown(kKeyF9);
  in.f8Held = KeyDown(kKeyF8);
  in.f7Held = KeyDown(kKeyF7);
  in.f6Held = KeyDown(kKeyF6);
  in.f5Held = KeyDown(kKeyF5);
  in.f4Held = KeyDown(kKeyF4);
  in.f3Held = KeyDown(kKeyF3);
  in.f2Held = KeyDown(kKeyF2);
  in.f1Held = KeyDown(kKeyF1);

  resetKey();
  if (AppTerminate()) popupHandler.pop(kPopupQuit);
  while (int id = PollEvent()) {
    if (id == kEventAppSuspend) g_appSuspended = 1;
    if (id == kEventAppResume) g_appSuspended = 0;
    if (id == kEventMouseMove) in.pointerMoved = 1;
  }
  steerKeyboardFocus(in);
  if (g_appSuspended == 1 && g_paused == -1) handleSuspension();
}
