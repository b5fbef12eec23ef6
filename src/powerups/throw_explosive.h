// Throw Explosive: one click throws an explosive from the button at a random
// item, which becomes a bomb and goes off when the explosive reaches it.
#pragma once

#include "powerups/powerup.h"

class mivoTPU_ThrowExplosive : public mivoTPowerUp {
 public:
  mivoTPU_ThrowExplosive();

  int Update() override;
  int Prepare() override;
  int _activate() override;
  int _deactivate() override;
  int _select() override;
  int _deselect() override;
  int _work() override;
  int _onClick() override;

  // The item the explosive is thrown at: every item on a cell except stones
  // may be chosen; 0 when the board holds none.
  int chooseTarget();

 private:
  // Gives back what the use cost when no throw could be made.
  void refund();
  int _paidForThisUse = 0;
};

extern mivoTPU_ThrowExplosive g_puThrowExplosive;
