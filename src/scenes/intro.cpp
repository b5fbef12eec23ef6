#include "scenes/intro.h"

#include "app/globals.h"
#include "app/scene_handler.h"

mivoTSceneIntro g_sceneIntro;

int mivoTSceneIntro::setW(int page) {
  _w = page;
  return 1;
}

int mivoTSceneIntro::Prepare() {
  resetRuntime();
  g_currentScene = SCENE_INTRO;
  sceneHandler.fade_in();
  return 1;
}

// Without branding pages the intro hands over to the loading screen at once.
int mivoTSceneIntro::Update() {
  _incRuntime(1);
  if (_runtime == 1) sceneHandler.fade_out(SCENE_LOADSCREEN, 0, 0);
  return 1;
}

int mivoTSceneIntro::Leave() { return 1; }
