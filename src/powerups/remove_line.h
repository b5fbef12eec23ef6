// Remove Line: after the button, a click on an item sweeps its whole row away
// from left to right, a target every two frames.
#pragma once

#include "powerups/powerup.h"
#include "powerups/target_list.h"

class RemoveLinePowerUp : public PowerUp {
 public:
  RemoveLinePowerUp();

  int selectedRowY = 0;  // screen y of the chosen row
  PowerUpTargetList pendingTargets;

  int Update() override;
  int Prepare() override;
  int Activate() override;
  int Deactivate() override;
  int Select() override;
  int Deselect() override;
  int Work() override;
  int OnClick() override;

 private:
  // Lights the row under the pointer and the keyboard's cursor; a click or a
  // confirmed key starts the sweep.
  void aimAtRow();
  void aimAtItem(int i, bool chosen);
};

extern RemoveLinePowerUp g_removeLinePowerUp;
