/*
 * Prepare remembers the previous scene, resets the runtime and fades in; Update advances the
 * runtime one frame; Leave does nothing.
 */
#include "scenes/match3.h"

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/scene_handler.h"

mivoTSceneMatch3 g_sceneMatch3;


int mivoTSceneMatch3::Prepare() {
  g_previousScene = g_currentScene;
  resetRuntime();
  g_currentScene = SCENE_MATCH3;
  sceneHandler.fade_in();
  return 1;
}

int mivoTSceneMatch3::Update() {
  _incRuntime(1);
  return 1;
}

int mivoTSceneMatch3::Leave() { return 1; }
