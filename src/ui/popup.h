// All dialogs of the game, drawn over the current scene; at most one is open.
#pragma once

#include "engine/bild.h"
#include "platform/text.h"

constexpr int POPUP_QUIT = 99;

// Box sizes.
constexpr int POPUP_SIZE_SMALL = 0;
constexpr int POPUP_SIZE_MEDIUM = 1;
constexpr int POPUP_SIZE_LARGE = 2;
constexpr int POPUP_SIZE_MINI = 3;

class mivoTPopup {
 public:
  // The box backgrounds, loaded centred with the common pictures.
  mivoTBild imgPopupSmall, imgPopupMedium, imgPopupLarge, imgPopupMini, imgPaperCanvas;
  int runtime = 0;
  int State = 0;
  int id = 0;

  // Opens popup `id`.
  int pop(int id);
  // Draws a popup background of the given size with its title.
  int box(int size, const String& title, int narrow);
};

extern mivoTPopup popupHandler;
