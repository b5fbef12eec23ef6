/*
 * Defines the one scene object, which hooks its level parking into saving when it is constructed.
 * The scene wraps Level's rules with its own frame count and gates, and ApplyFrameRules runs them
 * once per frame in a fixed order.
 */
#include "scenes/match3_scene.h"

#include "engine/game_flow.h"
#include "player/current_player.h"
#include "player/profile.h"
#include "player/roster.h"
#include "powerups/powerup.h"
#include "ui/popup.h"

Match3Scene g_match3;

namespace {

// A player saved while their level is in play (and not yet won) gets it parked first.
void parkLevelInPlay(int slot, PlayerProfile& into) {
  // Parks only while the match-3 scene is shown, no win is running, and the slot being saved is
  // the current player's.
  if (g_currentScene == kSceneMatch3 && g_match3.winSequenceFrame == 0 && g_currentPlayer == slot)
    g_match3.ParkLevel(into);
}

}  // namespace

Match3Scene::Match3Scene() {
  g_parkLevelInPlay = parkLevelInPlay;
  mossGlitterX = -496;
  stoneSoundX = -1.0f;
  mossSoundX = -1.0f;
}

void Match3Scene::PreloadImages() {
  g_loadBoardPictures();
}

void Match3Scene::UnloadPreloadedImages() {
  imgBackground.Unload();
  g_unloadBoardPictures();
}

int Match3Scene::SetUpLevel() {
  const int loaded = Level::SetUpLevel();
  elapsedFrames = 0;
  return loaded;
}

void Match3Scene::UpdateFalling() {
  Level::UpdateFalling(elapsedFrames);
}

void Match3Scene::UpdateSwap() {
  Level::UpdateSwap(elapsedFrames);
}

void Match3Scene::SearchMoveAndHint() {
  // SetUpLevel resets elapsedFrames to 0, so the search is due on frames 1, 151, 301 and so on.
  const bool due = g_powerUpWorking == 0 && popupHandler.runtime == 0 && elapsedFrames % 150 == 1 && g_paused == -1;
  Level::SearchMoveAndHint(due);
}

void Match3Scene::CheckWinCondition() {
  if (g_currentScene == kSceneMatch3) Level::CheckWinCondition();
}

void Match3Scene::ApplyFrameRules() {
  UpdateFalling();
  // Pointer picking runs before the keyboard, so when both press in one frame, the mouse's press
  // reaches PressItem first.
  PickAndStartSwap();
  PlayFromKeyboard();
  SearchMoveAndHint();
  UpdateSwap();
  UpdateReplacementWave();
  RemoveMarkedItems();
}
