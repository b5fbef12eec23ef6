#include "scenes/mainmenu.h"

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/scene_handler.h"
#include "ui/popup.h"

mivoTSceneMainmenu g_sceneMainmenu;

int mivoTSceneMainmenu::_reloadBG() {
  _imgBG.LoadFromDisk(u"data/bg/menubg.jpg", 0, -1);
  return 1;
}

int mivoTSceneMainmenu::Prepare() {
  int from = g_currentScene;
  g_previousScene = g_currentScene;
  resetRuntime();
  g_input._MausOK = 1;
  g_paused = -1;
  g_currentScene = SCENE_MAINMENU;
  // Entered straight from the loading screen, whose own fade is still in force.
  if (from != SCENE_LOADSCREEN) sceneHandler.fade_in();
  return 1;
}

int mivoTSceneMainmenu::Update() {
  _incRuntime(1);
  g_buttonLayer = popupHandler.runtime > 0 ? 2 : 1;
  _imgBG.PaintXY(0, 0);
  popupHandler.ingameScreenMainmenu_show();
  return 1;
}

int mivoTSceneMainmenu::Leave() { return 1; }
