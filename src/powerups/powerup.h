// Power-ups: four abilities the player buys with points and uses during a
// level, each a button in the bottom bar of the board. A power-up is bought
// once (unlocked) and then costs its charge per use, except the first use
// after unlocking, which is free; it is offered from a given level on.
//
// The board's power-up step clears g_powerUpWorking and updates the four in a
// fixed order (RemoveLine, RemoveSameItem, ReplaceAllItems, ThrowExplosive);
// one that works raises the flag, which holds back clicks on the buttons
// updated after it, and the board's swaps and hints.
#pragma once

#include "engine/bild.h"
#include "platform/text.h"

class mivoTPowerUp {
 public:
  mivoTPowerUp() = default;
  virtual ~mivoTPowerUp() = default;

  int isAvailable = 0;  // the player's level is at least _availableOnLevel
  int isRunning = 0;    // doing its work
  int isSelected = 0;   // chosen: waits for a target or works
  int isUnlocked = 0;   // bought by the current player
  int isReady = 0;      // can be used now
  int isHover = 0;      // the pointer is over the button
  int isPopup = 0, isIdle = 0;
  int isFirstTime = 0;  // the next use is free
  int _runtime = 0;     // frames of the current work
  int _hover_runtime = 0;
  String _label;
  String _shortDescription;
  int _idle = 0;
  String imgPath;
  int _chargeCost = 0;
  int _unlockCost = 0;
  int _availableOnLevel = 0;
  float _x = 0, _y = 0;  // centre of the button
  int _target = 0, _glow = 0;
  mivoTBild _imgReady, _imgDisabled, _imgLocked, _imgBackground, _imgCanvas;

  virtual int Update() = 0;
  virtual int Prepare() = 0;
  virtual int _activate() = 0;
  virtual int _deactivate() = 0;
  virtual int _select() = 0;
  virtual int _deselect() = 0;
  virtual int _animateIdle() { return 0; }
  virtual int _work() = 0;
  virtual int _onClick() = 0;
  virtual int _debugInfo() { return 0; }
  // The help page of this power-up inside the instructions popup.
  virtual int _introduceMyself(const String& name);
  // Refreshes availability, hover and readiness and draws the button.
  virtual int _checkStatus();
  virtual int _checkAvailability(int level);
  virtual int checkReady();
  virtual int setReady();
  virtual int _resetRuntime();
  virtual int checkHover();
  virtual int _msgPowerUpNotReady();
  virtual int _msgPowerUpNotEnoughPoints();
  virtual int _msgPowerUpUnlocked();
  virtual int _msgPowerUpBusy();
  // Highlight, click and hint of a hovered button.
  virtual int _onHover();

  // Buys the power-up (free = 0) or gives it (free = 1).
  int _Unlock(int playSound, int free);
  int _lock() {
    isUnlocked = 0;
    return 0;
  }
  float getX() const { return _x; }
  float getY() const { return _y; }

  // Loads the five button pictures from imgPath and places them on the button.
  int loadImages();

 protected:
  // Sets up the kind's name, button, prices and pictures' folder.
  void setUp(const String& label, float x, float y, int unlockCost, int chargeCost, int availableOnLevel,
             const String& path);
  // Pays for a use (nothing for the first after unlocking) and marks the power-up running.
  void chargeActivation();
  // A floating message at the button; a refusal also sounds.
  int tellPlayer(const String& key, int refusal);
};

// 1 while a power-up is doing its work in this frame; swaps and hints wait.
extern int g_powerUpWorking;

// A small box with centred lines of text, kept inside the right and bottom
// screen edges; the power-up hint and the campaign map use it.
int g_drawHintBox(const String& text, float x, float y, float scaleX, float scaleY, float textOffsetX);

// Creates the four power-ups with their pictures, in the start-up order.
void g_createPowerUps();
