#include "match3/match3_scene.h"

#include "engine/game_flow.h"
#include "player/current_player.h"
#include "player/profile.h"
#include "player/roster.h"

Match3Scene g_match3;

namespace {

// A player saved while their level is in play (and not yet won) gets it parked first.
void parkLevelInPlay(int slot) {
  if (g_currentScene == kSceneMatch3 && g_match3.winSequenceFrame == 0 && g_currentPlayer == slot)
    g_match3.ParkLevel(g_players[slot]);
}

}  // namespace

Match3Scene::Match3Scene() {
  g_parkLevelInPlay = parkLevelInPlay;
  mossGlitterX = -496;
  stoneSoundX = -1.0f;
  mossSoundX = -1.0f;
}

PlayerProfile& Match3Scene::player() {
  return g_playerInPlay();
}

int Match3Scene::ApplyFrameRules() {
  UpdateFalling();
  PickAndStartSwap();
  PlayFromKeyboard();
  SearchMoveAndHint();
  UpdateSwap();
  UpdateReplacementWave();
  RemoveMarkedItems();
  return 0;
}
