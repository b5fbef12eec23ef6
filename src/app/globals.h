// The shared state of the game: the variables every scene reads, the frame
// timers and the common pictures loaded at start.
#pragma once

#include <memory>

#include "engine/picture.h"
#include "platform/text.h"
#include "platform/timing.h"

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
extern int g_currentPlayer;
extern int g_quitRequested;
extern int g_paused;        // -1 running, 1 the pause screen waits for a click
extern int g_appSuspended;  // 0 active, 1 suspended and not yet handled, 2 handled
extern int g_frameCount;
extern int g_fps;
extern int g_fpsFrames;
extern int g_fpsLastTick;
extern int g_debugMode;
extern int g_languageDebug;
extern String g_userFolder;  // always ends in "/"
extern void* g_window;

extern std::unique_ptr<Timer> g_frameTimer;
extern std::unique_ptr<Timer> g_secondTimer;
extern std::unique_ptr<Timer> g_fpsTimer;

// Common pictures: created empty at start, loaded by g_loadCommonImages.
extern Picture g_imgOptionsTrack;
extern Picture g_imgItemProbe;
extern Picture g_imgButtonProbe;
extern Picture g_imgHelpGrid;
extern Picture g_imgHelpTileExplosion;
extern Picture g_imgHelpStoneExplosion;
// The buttons' pictures: 1 large, 3 small, 5 the round button that plays a kept run.
constexpr int kLargeButtonPicture = 1, kSmallButtonPicture = 3, kWatchButtonPicture = 5;
extern Picture g_imgButton[11];
// The gold glow round a text button that has the keyboard focus, by button picture.
extern Picture g_imgButtonFocus[11];
extern Picture g_imgCheckbox;
extern Picture g_imgCheckTick;
extern Picture g_imgDragButton[11];
extern Picture g_imgPlayerMenu;
extern Picture g_imgRowHighlight;
extern Picture g_imgFullTopBar;
extern Picture g_imgChampionsTable;
extern Picture g_imgFinaleWaypointCurrent;
extern Picture g_imgFinaleWaypointReached;
extern Picture g_imgWaypointCurrent;
extern Picture g_imgWaypointReached;
extern Picture g_imgExplosive;

// Loads the common pictures (all centred, automatic flags) and the popup frames.
void g_loadCommonImages();

// Puts the variables and common pictures back to their values at program start.
void g_resetSharedState();
