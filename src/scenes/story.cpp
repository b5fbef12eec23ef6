#include "scenes/story.h"

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/scene_handler.h"

mivoTSceneStory g_sceneStory;

int mivoTSceneStory::setPage(int page) {
  _page = page;
  return 1;
}

int mivoTSceneStory::Prepare() {
  g_previousScene = g_currentScene;
  resetRuntime();
  g_currentScene = SCENE_STORY;
  sceneHandler.fade_in();
  return 1;
}

int mivoTSceneStory::Update() {
  _incRuntime(1);
  return 1;
}

int mivoTSceneStory::Leave() { return 1; }
