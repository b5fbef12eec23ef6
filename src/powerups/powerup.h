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

#include <functional>

#include "engine/picture.h"
#include "platform/text.h"

class Level;

class PowerUp {
 public:
  PowerUp() = default;
  virtual ~PowerUp() = default;

  int isAvailable = 0;  // the player's level is at least offeredFromLevel
  int isRunning = 0;    // doing its work
  int isSelected = 0;   // chosen: waits for a target or works
  int isUnlocked = 0;   // bought by the current player
  int isReady = 0;      // can be used now
  int isHover = 0;      // the pointer is over the button
  int isPopup = 0, isIdle = 0;
  int isFirstTime = 0;  // the next use is free
  int elapsedFrames = 0;  // frames of the current work
  int hoverFrames = 0;
  String displayName;
  String shortDescription;
  int idleCounter = 0;
  String picturesFolder;
  int usePrice = 0;
  int unlockPrice = 0;
  int offeredFromLevel = 0;
  float posX = 0, posY = 0;  // centre of the button
  int targetSlot = 0, glowStrength = 0;
  Picture readyPicture, disabledPicture, lockedPicture, imgBackground, canvasPicture;
  // Keyboard play: the button's key was pressed and waits for this frame's
  // update; the cell the keyboard's cursor aims at (0 none), and whether the
  // player confirmed that aim in this frame.
  int keyPressPending = 0;
  int keyAimCell = 0, keyAimConfirmed = 0;

  virtual void Update() = 0;
  virtual void Prepare() = 0;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  virtual void Select() = 0;
  virtual void Deselect() = 0;
  virtual void AnimateIdle() {}
  virtual void Work() = 0;
  virtual void OnClick() = 0;
  virtual void DebugInfo() {}
  // The help page of this power-up inside the instructions popup.
  virtual void DrawHelpPage(const String& name);
  // Refreshes availability, hover and readiness and draws the button.
  virtual void RefreshButton();
  virtual void CheckAvailability(int level);
  virtual void checkReady();
  virtual void setReady();
  virtual void ResetWork();
  virtual void checkHover();
  virtual void TellNotReady();
  virtual void TellNotEnoughPoints();
  virtual void TellUnlocked();
  virtual void TellBusy();
  // Highlight, click and hint of a hovered button.
  virtual void OnHover();
  // Whether a click on the button is taken now: the level is in play and at
  // rest, no popup, and no power-up updated earlier in this frame is at work.
  bool ClickAllowed() const;
  // A pending key press counts as a click on the shown button, under the same rules.
  void TakeKeyPress();
  // Aims a chosen power-up at the items the pointer rests on, then at the
  // item in the cell the keyboard aims at: aim(item, chosen) with chosen
  // when a click or the keyboard's confirmation picks that item.
  void AimAtItems(const std::function<void(int item, bool chosen)>& aim);

  // Buys the power-up (free = 0) or gives it (free = 1); false when the
  // player has too few points to buy it.
  bool Unlock(int playSound, int free);
  void Relock() {
    isUnlocked = 0;
  }
  float getX() const { return posX; }
  float getY() const { return posY; }

  // Loads the five button pictures from picturesFolder and places them on the button.
  void loadImages();

  // The level the power-up acts on, handed to it by the level's scene as
  // each level starts.
  void ActOn(Level& level) { level_ = &level; }

 protected:
  // The level it acts on; an empty one before any level was handed in.
  Level& level() const;
  // Sets up the kind's name, button, prices and pictures' folder.
  void setUp(const String& label, float x, float y, int unlockCost, int chargeCost, int availableOnLevel,
             const String& path);
  // Pays for a use (nothing for the first after unlocking) and marks the power-up running.
  void chargeActivation();
  // A floating message at the button; a refusal also sounds.
  void tellPlayer(const String& key, int refusal);

 private:
  Level* level_ = nullptr;
};

// 1 while a power-up is doing its work in this frame; swaps and hints wait.
extern int g_powerUpWorking;

// A small box with centred lines of text, kept inside the right and bottom
// screen edges; the power-up hint and the campaign map use it.
int g_drawHintBox(const String& text, float x, float y, float scaleX, float scaleY, float textOffsetX);

// Creates the four power-ups with their pictures, in the start-up order.
void g_createPowerUps();
