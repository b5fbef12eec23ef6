// Shared between the platform's own modules only: the SDL objects behind the
// open context. Game code never includes this.
#pragma once

#include <SDL.h>

SDL_Window* ContextWindow();
SDL_Renderer* ContextRenderer();
