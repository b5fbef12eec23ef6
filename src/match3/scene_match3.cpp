/*
 * Creates the one match-3 scene, sets its start values and runs one frame of play rules in a fixed
 * order.
 */
#include "match3/scene_match3.h"

#include "app/globals.h"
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
  // Runs last, so it takes the removal list built by the picking and the line check above.
  _remove_items();
  return 0;
}
