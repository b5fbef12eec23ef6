// Start-up, the per-frame work of the main loop, the pause screen, the debug
// keys and saving the player.
#pragma once

#include "player/roster.h"

#include "platform/text.h"

// Start-up after the graphics check, in two steps so that a start in a window
// can show its first frame (the intro's) between them:
// the timers, and the user's folder with the settings (the window's mode and
// size come from them), true when the folder was made now;
bool g_initGameForFirstFrame();
// then the players and best times (made new in a new folder), fonts, the
// map's waypoints, the power-ups.
void g_finishInitGame(bool newUserFolder);
// Both steps at once.
void g_initGame();
// Finds or creates the user's folder and loads or creates the settings.
// True when the folder is new.
bool g_openUserFolder();
// Loads the players and best times, or makes them new in a new folder.
void g_loadPlayers(bool newFolder);
// Everything of a frame between taking the input and presenting it.
void g_updateFrame();
void g_debugKeys();
void g_countFPS();
void g_drawPauseScreen();
// Stops sound and music; the main loop ends after it.
void g_quitProgram();

// The folder that g_initUserFolder will use, before it runs (the single-instance
// lock is named after it). Empty override: the platform's data folder.
String g_userFolderFor(const String& overrideFolder);
// Set from --user-dir before start-up.
extern String g_userFolderOverride;

// Puts every global object and variable back to its state at program start.
void g_resetGame();
