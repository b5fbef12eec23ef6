// Where the game is: which scene runs, which one ran before it, whether the
// pause screen is up, and the debug switches. Every layer above the engine
// reads these; the scenes and the frame loop set them.
#pragma once

// Scene identifiers.
constexpr int kSceneIntro = -2;
constexpr int kSceneLoading = -1;
constexpr int kSceneMainMenu = 0;
constexpr int kSceneMatch3 = 12;
constexpr int kSceneMap = 13;
constexpr int kSceneStory = 14;
constexpr int kSceneQuit = -999;

extern int g_currentScene;
extern int g_previousScene;
extern int g_quitRequested;
extern int g_paused;        // -1 running, 1 the pause screen waits for a click
extern int g_appSuspended;  // 0 active, 1 suspended and not yet handled, 2 handled
extern int g_debugMode;
extern int g_languageDebug;

// Puts these back to their values at program start.
void g_resetGameFlow();
