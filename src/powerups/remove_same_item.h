// Remove same Items: after the button, a click on a gem removes every gem of
// its kind, in board order, a target every two frames.
#pragma once

#include "powerups/powerup.h"
#include "powerups/target_list.h"

class RemoveSameItemPowerUp : public PowerUp {
 public:
  RemoveSameItemPowerUp();

  int highlightHeight = 0, highlightAlpha = 0, scanIndexJ = 0, scanIndexK = 0;
  float highlightY = 0;
  int highlightMaxHeight = 0;
  int selectedKind = 0;  // the chosen gem kind
  PowerUpTargetList pendingTargets;

  void Update() override;
  void Prepare() override;
  void Activate() override;
  void Deactivate() override;
  void Select() override;
  void Deselect() override;
  void Work() override;
  void OnClick() override;

 private:
  // Lights every gem of the kind under the pointer and the keyboard's
  // cursor; a click or a confirmed key starts the removal.
  void aimAtKind();
  void aimAtItem(int i, bool chosen);
};

extern RemoveSameItemPowerUp g_removeSameItemPowerUp;
