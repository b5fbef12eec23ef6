// The campaign map: the 80 levels as waypoints along a road. The levels the
// player has reached are drawn, the current one glowing; hovering a waypoint
// names its level, clicking it opens the level preview, from which the level
// is played. Three buttons lead back to the main menu, to the map's help and
// straight into the player's current level.
#pragma once

#include "engine/scene.h"
#include "engine/picture.h"

class PlayerProfile;

class MapScene : public GameScene {
 public:
  // Where the waypoint of level i stands on the map (entry 0 unused).
  float waypointX[81] = {}, waypointY[81] = {};
  Picture imgBackground;
  Picture imgBottomBar;
  int framesShown = 0;  // frames shown, counted like elapsedFrames

  // Fills the waypoint positions; called once at start.
  void PlaceWaypoints();
  int Prepare() override;
  int Update() override;
  int Leave() override;

  void DrawButtons();
  void DrawWaypoints();
  // The glow behind the current level's waypoint.
  int DrawCurrentGlow(float x, float y);

  // Opens the level preview of `level` for player p.
  void OpenLevelPreview(PlayerProfile& p, int level);
  // The level preview popup (kPopupLevelPreview) for the player's selected level.
  int LevelPreview();
  // Whether the player had a best run of the previewed level kept when the
  // preview opened (looked up once, not every frame it is drawn).
  bool previewHasKeptRun = false;
  // The level's board at half size, drawn from the preview tables, with the
  // item pictures of variantLevel.
  void DrawPreviewBoard(int level, int variantLevel);
};

extern MapScene g_mapScene;

// Starts level `level` for player-facing buttons: the first level is preceded
// by its story page, every other one goes straight into the board.
void g_startLevelFromMap(int level);
// The level the map's Play button goes on with: the parked one, else the
// furthest reached; a level off the road (damaged profile) is clamped onto it.
int g_levelToContinue(const PlayerProfile& p);
