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

  void Update() override;
  void Prepare() override;
  void Activate() override;
  void Deactivate() override;
  void Select() override;
  void Deselect() override;
  void Work() override;
  void OnClick() override;

 private:
  // Lights the row under the pointer and the keyboard's cursor; a click or a
  // confirmed key starts the sweep.
  void aimAtRow();
  void aimAtItem(int i, bool chosen);
};

extern RemoveLinePowerUp g_removeLinePowerUp;
