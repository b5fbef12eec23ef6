#include "scenes/loadscreen.h"

#include "app/globals.h"
#include "app/scene_handler.h"
#include "scenes/mainmenu.h"

mivoTSceneLoadscreen g_sceneLoadscreen;

int mivoTSceneLoadscreen::Prepare() {
  resetRuntime();
  g_currentScene = SCENE_LOADSCREEN;
  sceneHandler.fade_in();
  return 1;
}

// Loads the common pictures, then hands over to the main menu directly.
int mivoTSceneLoadscreen::Update() {
  _incRuntime(1);
  if (_runtime == 2) g_loadCommonImages();
  if (_runtime == 10) g_sceneMainmenu.Prepare();
  return 1;
}

int mivoTSceneLoadscreen::Leave() { return 1; }
