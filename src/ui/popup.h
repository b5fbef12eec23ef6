// All dialogs of the game, drawn over the current scene; at most one is open.
#pragma once

#include "platform/text.h"

constexpr int POPUP_QUIT = 99;

class mivoTPopup {
 public:
  int runtime = 0;
  int State = 0;
  int id = 0;

  // Opens popup `id`.
  int pop(int id);
  // Draws a popup background of the given size with its title.
  int box(int size, const String& title, int narrow);
};

extern mivoTPopup popupHandler;
