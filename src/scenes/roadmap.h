// The campaign map: the 80 levels as waypoints along a road. The levels the
// player has reached are drawn, the current one glowing; hovering a waypoint
// names its level, clicking it opens the level preview, from which the level
// is played. Three buttons lead back to the main menu, to the map's help and
// straight into the player's current level.
#pragma once

#include "app/scene.h"
#include "engine/bild.h"

class TSpieler;

class mivoTSceneRoadmap : public mivoTScene {
 public:
  // Where the waypoint of level i stands on the map (entry 0 unused).
  float _LevelPointX[81] = {}, _LevelPointY[81] = {};
  mivoTBild _imgBackground;
  mivoTBild _imgBottomBar;
  int _effectcounter = 0;  // frames shown, counted like _runtime

  // Fills the waypoint positions; called once at start.
  int setRoadmapCoords();
  int Prepare() override;
  int Update() override;
  int Leave() override;

  int drawButtons();
  int drawLevelpoints();
  // The glow behind the current level's waypoint.
  int drawAnimation(float x, float y);

  // The level preview popup (POPUP_STAGE) for the player's selected level.
  int LevelPreview();
  // The level's board at half size, drawn from the preview tables, with the
  // item pictures of variantLevel.
  int draw_preview_match3(int level, int variantLevel);
};

extern mivoTSceneRoadmap g_sceneRoadmap;

// Starts level `level` for player-facing buttons: the first level is preceded
// by its story page, every other one goes straight into the board.
void g_startLevelFromMap(int level);
// The level the map's Play button goes on with: the parked one, else the
// furthest reached; a level off the road (damaged profile) is clamped onto it.
int g_levelToContinue(const TSpieler& p);
