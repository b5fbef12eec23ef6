/*
 * Refills the global snapshot g_input once per frame from the platform's mouse and key queries.
 * Only the mouse switch, the held-button count and the last pointer position carry over from the
 * previous frame. After reading, it runs the debug reset key and turns a terminate request into
 * the quit popup. It then drains the event queue to follow suspension and resumption.
 */
#include "app/input_snapshot.h"

#include "app/display.h"
#include "app/game.h"
#include "app/globals.h"
#include "app/mouse_pointer.h"
#include "platform/input.h"
#include "player/config.h"
#include "player/spieler.h"
#include "powerups/powerups.h"
#include "sound/sound_handler.h"
#include "ui/popup.h"

mivoTInput g_input;

namespace {

// The R key wipes the player's points and locks every bought power-up. That
// is a cheat for testing levels, so it only works in debug mode; the key
// press is taken off the counter either way so an old press never fires later.
void resetKey() {
  bool pressed = KeyHit(KEY_R) > 0;
  if (!pressed || g_debugMode == 0 || g_currentScene != 12) return;
  if (g_currentPlayer >= 0 && g_currentPlayer < 9) g_players[g_currentPlayer].StoryPoints = 0;
  g_puRemoveLine.isUnlocked = 0;
  g_puRemoveSameItem.isUnlocked = 0;
  g_puReplaceAllItems.isUnlocked = 0;
  g_puThrowExplosive.isUnlocked = 0;
}

void handleSuspension() {
  // Setting 2 stops g_pollInput from calling this again until a resume event sets g_appSuspended
  // back to 0.
  g_appSuspended = 2;
  g_paused = 1;
  if (g_currentPlayer >= 0 && (g_currentScene <= 0 || g_currentScene == 12)) g_savePlayer(g_currentPlayer);
  g_config.SaveToDisk();
  g_minimizeWindow(g_hwnd);
  soundHandler.pauseMusic();
}

}  // namespace

void g_pollInput() {
  PumpEvents();
  mivoTInput& in = g_input;
  // Kept aside before the snapshot is zeroed, because every other field must start each frame at
  // its default.
  int mausOK = in._MausOK, downCount = in._MausDownLeftCount;
  float mx = in._MausX, my = in._MausY;
  in = mivoTInput();
  in._MausOK = mausOK;
  in._MausDownLeftCount = downCount;
  in._MausX = mx;
  in._MausY = my;

  if (in._MausOK == 1) {
    in._MausFireLeft = MouseHit(1);
    in._MausFireRight = MouseHit(2);
    in._MausDownLeft = MouseDown(1);
    in._MausDownRight = MouseDown(2);
    in._MausZSpd = MouseZSpeed();
    // Three polls in a row with the button down give 3, and one poll without it resets the count
    // to 0.
    if (in._MausDownLeft == 1)
      in._MausDownLeftCount += 1;
    else
      in._MausDownLeftCount = 0;
    mousePointer.setXY(float(MouseX()), float(MouseY()));
  }
  in._Enter = KeyDown(KEY_ENTER);
  // Escape is a single press here, however many hits arrived since the last poll.
  in._Escape = KeyHit(KEY_ESCAPE) > 0 ? 1 : 0;
  in._Space = KeyDown(KEY_SPACE);
  in._F10 = KeyDown(KEY_F10);
  in._F9 = KeyDown(KEY_F9);
  in._F8 = KeyDown(KEY_F8);
  in._F7 = KeyDown(KEY_F7);
  in._F6 = KeyDown(KEY_F6);
  in._F5 = KeyDown(KEY_F5);
  in._F4 = KeyDown(KEY_F4);
  in._F3 = KeyDown(KEY_F3);
  in._F2 = KeyDown(KEY_F2);
  in._F1 = KeyDown(KEY_F1);

  resetKey();
  if (AppTerminate()) popupHandler.pop(POPUP_QUIT);
  // Every queued event is drained each frame, so the last suspend or resume seen decides
  // g_appSuspended.
  while (int id = PollEvent()) {
    if (id == EVENT_APPSUSPEND) g_appSuspended = 1;
    if (id == EVENT_APPRESUME) g_appSuspended = 0;
  }
  if (g_appSuspended == 1 && g_paused == -1) handleSuspension();
}
