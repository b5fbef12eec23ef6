#include "match3/match3_scene.h"

#include "player/profile.h"

Match3Scene g_match3;

Match3Scene::Match3Scene() {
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
