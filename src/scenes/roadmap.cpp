#include "scenes/roadmap.h"

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/quick_play.h"
#include "app/scene_handler.h"

mivoTSceneRoadmap g_sceneRoadmap;

int mivoTSceneRoadmap::setRoadmapCoords() { return 1; }

int mivoTSceneRoadmap::Prepare() {
  // Quick play has no map: the next level follows.
  if (g_quickPlayLevel > 0) return g_continueQuickPlay();
  g_previousScene = g_currentScene;
  resetRuntime();
  g_input._MausOK = 1;
  g_currentScene = SCENE_ROADMAP;
  sceneHandler.fade_in();
  return 1;
}

int mivoTSceneRoadmap::Update() {
  _incRuntime(1);
  return 1;
}

int mivoTSceneRoadmap::Leave() { return 1; }
