// Remove Line: after the button, a click on an item sweeps its whole row away
// from left to right, a target every two frames.
#pragma once

#include "powerups/powerup.h"
#include "powerups/target_list.h"

class mivoTPU_RemoveLine : public mivoTPowerUp {
 public:
  mivoTPU_RemoveLine();

  int _selectedRow = 0;  // screen y of the chosen row
  TTargetList _listOfTargets;

  int Update() override;
  int Prepare() override;
  int _activate() override;
  int _deactivate() override;
  int _select() override;
  int _deselect() override;
  int _work() override;
  int _onClick() override;

 private:
  void aimAtRow();
};

extern mivoTPU_RemoveLine g_puRemoveLine;
