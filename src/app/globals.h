// The shared state of the game: the variables every scene reads, the frame
// timers and the common pictures loaded at start.
#pragma once

#include <memory>

#include "engine/bild.h"
#include "platform/text.h"
#include "platform/timing.h"

// Scene identifiers.
constexpr int SCENE_INTRO = -2;
constexpr int SCENE_LOADSCREEN = -1;
constexpr int SCENE_MAINMENU = 0;
constexpr int SCENE_MATCH3 = 12;
constexpr int SCENE_ROADMAP = 13;
constexpr int SCENE_STORY = 14;
constexpr int SCENE_QUIT = -999;

extern int g_currentScene;
extern int g_previousScene;
extern int g_currentPlayer;
extern int g_quit;
extern int g_paused;        // -1 running, 1 the pause screen waits for a click
extern int g_appSuspended;  // 0 active, 1 suspended and not yet handled, 2 handled
extern int g_frameCount;
extern int g_fps;
extern int g_fpsFrames;
extern int g_fpsLastTick;
extern int g_debugMode;
extern int g_languageDebug;
extern String g_userFolder;  // always ends in "/"
extern void* g_hwnd;

extern std::unique_ptr<TTimer> g_frameTimer;
extern std::unique_ptr<TTimer> g_secondTimer;
extern std::unique_ptr<TTimer> g_fpsTimer;

// Common pictures: created empty at start, loaded by g_loadCommonImages.
extern mivoTBild g_imgOptionsTrack;
extern mivoTBild g_imgColl;
extern mivoTBild g_imgColl3;
extern mivoTBild g_imgNiner;
extern mivoTBild g_imgHelpTileExpl;
extern mivoTBild g_imgHelpStoneExpl;
extern mivoTBild g_imgButton[11];
extern mivoTBild g_imgCheckbox;
extern mivoTBild g_imgCheckTick;
extern mivoTBild g_imgMoveButton[11];
extern mivoTBild g_imgPlayerMenu;
extern mivoTBild g_imgBar;
extern mivoTBild g_imgTopFull;
extern mivoTBild g_imgScores;
extern mivoTBild g_imgStageWaypointActive;
extern mivoTBild g_imgStageWaypointInactive;
extern mivoTBild g_imgWaypointActive;
extern mivoTBild g_imgWaypointInactive;
extern mivoTBild g_imgExplosive;

// Loads the common pictures (all centred, automatic flags) and the popup frames.
void g_loadCommonImages();

// Puts the variables and common pictures back to their values at program start.
void g_resetSharedState();
