// Shared between the platform's own modules only: the SDL objects behind the
// open context. Game code never includes this.
#pragma once

#include <SDL.h>

SDL_Window* ContextWindow();
SDL_Renderer* ContextRenderer();

// Mouse positions between window pixels and game pixels. SDL's renderer maps
// the events of the OpenGL path itself, so WindowToGame changes only those of
// the CPU path; warping the pointer takes window pixels on both.
void WindowToGame(int& x, int& y);
void GameToWindow(int& x, int& y);
