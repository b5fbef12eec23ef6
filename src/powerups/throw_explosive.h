// Throw Explosive: one click throws an explosive from the button at a random
// item, which becomes a bomb and goes off when the explosive reaches it.
#pragma once

#include "powerups/powerup.h"

class ThrowExplosivePowerUp : public PowerUp {
 public:
  ThrowExplosivePowerUp();

  void Update() override;
  void Prepare() override;
  void Activate() override;
  void Deactivate() override;
  void Select() override;
  void Deselect() override;
  void Work() override;
  void OnClick() override;

  // The item the explosive is thrown at: every item on a cell except stones
  // may be chosen; 0 when the board holds none.
  int chooseTarget();

 private:
  // Gives back what the use cost when no throw could be made.
  void refund();
  int paidForThisUse_ = 0;
};

extern ThrowExplosivePowerUp g_throwExplosivePowerUp;
