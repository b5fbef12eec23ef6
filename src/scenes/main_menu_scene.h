// The main menu, the hub of the game: a background with a border at the top
// and the bottom, a welcome line with the player's name, four buttons along
// the bottom (player, champions, options, start game) and an exit button in
// the top-right corner. Everything the buttons lead to is a popup over the
// menu; the menu itself never starts a fade.
#pragma once

#include "engine/scene.h"
#include "engine/picture.h"

class MainMenuScene : public GameScene {
 public:
  static constexpr float kMenuButtonX = 967;  // centre of the exit button
  static constexpr float kMenuButtonY = 29;

  Picture imgBackground;  // the background, data/bg/menubg.jpg
  Picture imgTopBar;
  Picture imgBottomBar;
  Picture imgExitButton;
  Picture imgExitButtonHover;

  // Loads the background again (start-up, and the player menu when it closes).
  int ReloadBackground();
  // Entered directly from the loading screen (no fade-in) or through the fader.
  int Prepare() override;
  int Update() override;
  // The background and the borders stay loaded for the next visit.
  int Leave() override;
};

// The player button's action: with nobody on the roster the first player is
// named in slot 1, otherwise the player menu opens.
void g_onPlayerButton();
// "WELCOME " and the current player's name, or the default player's text with
// nobody chosen, upper-cased.
String g_welcomeLine();

extern MainMenuScene g_mainMenuScene;
