#include "match3/scene_match3.h"

#include "app/globals.h"
#include "app/scene_handler.h"
#include "player/spieler.h"

mivoTSceneMatch3 g_sceneMatch3;

mivoTSceneMatch3::mivoTSceneMatch3() {
  _wholeglow = -496;
  _stonesoundx = -1.0f;
  _mosssoundx = -1.0f;
}

TSpieler& mivoTSceneMatch3::player() { return g_playerInPlay(); }

int mivoTSceneMatch3::_play_rules() {
  _item_slide();
  _make_swaps();
  _gt3_tipp();
  _gt3_swappen();
  _gt1_gt2_gt3_swapping();
  _remove_items();
  return 0;
}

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
