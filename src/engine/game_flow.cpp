/*
 * Defines the game-flow globals with their start values; g_resetGameFlow writes the same values
 * back, so the two lists must be kept alike.
 */
#include "engine/game_flow.h"

int g_currentScene = kSceneMainMenu;
int g_previousScene = kSceneMainMenu;
int g_quitRequested = 0;
int g_paused = -1;
int g_appSuspended = 0;
int g_debugMode = 0;
int g_languageDebug = 0;

void g_resetGameFlow() {
  g_currentScene = kSceneMainMenu;
  g_previousScene = kSceneMainMenu;
  g_quitRequested = 0;
  g_paused = -1;
  g_appSuspended = 0;
  g_debugMode = 0;
  g_languageDebug = 0;
}
