#include "ui/popup.h"

#include "app/game.h"
#include "app/globals.h"
#include "app/scene_handler.h"
#include "player/config.h"

mivoTPopup popupHandler;

int mivoTPopup::pop(int popupId) {
  id = popupId;
  if (popupId == POPUP_QUIT) {
    // Until the quit question can be drawn, closing the window saves what
    // the question would save and leaves at once.
    if (g_currentScene > 0 && g_currentPlayer >= 0) g_savePlayer(g_currentPlayer);
    g_config.SaveToDisk();
    sceneHandler.fade_out(SCENE_QUIT, 0, 0);
  }
  return 0;
}

int mivoTPopup::box(int, const String&, int) { return 0; }
