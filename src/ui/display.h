// The window or full screen of 1024 x 768, and the window-system services the
// game uses: icon, minimising, the per-user data folder.
#pragma once

#include "platform/text.h"

// The game's window, once it is open.
extern void* g_window;

// 1 when the display offers width x height (depth 0: any depth and refresh rate).
int g_checkGraphicsMode(int width, int height, int depth);
// Opens the window or full screen as the settings say.
void g_openGraphics();
// Switches between window and full screen; the game pauses until a click.
void g_toggleFullscreen();
// Notes the window's size in the settings when the player has resized it
// (saved with the settings, restored at the next start). True when it changed.
bool g_rememberWindowSize();
void g_minimizeWindow(void* window);
void g_setWindowIcon(const String& path, void* window);
void g_addMinimizeBox(void* window);
// The path of a per-user folder followed by "/", or empty when there is none.
// Only the application-data folder (26) is known: $XDG_DATA_HOME, else ~/.local/share.
String g_getSpecialFolder(int folder);
