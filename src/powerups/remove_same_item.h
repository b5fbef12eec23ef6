// Remove same Items: after the button, a click on a gem removes every gem of
// its kind, in board order, a target every two frames.
#pragma once

#include "powerups/powerup.h"
#include "powerups/target_list.h"

class mivoTPU_RemoveSameItem : public mivoTPowerUp {
 public:
  mivoTPU_RemoveSameItem();

  int _h = 0, _al = 0, _j = 0, _k = 0;
  float _hy = 0;
  int _hmax = 0;
  int _selectedItem = 0;  // the chosen gem kind
  TTargetList _listoftargets;

  int Update() override;
  int Prepare() override;
  int _activate() override;
  int _deactivate() override;
  int _select() override;
  int _deselect() override;
  int _work() override;
  int _onClick() override;

 private:
  void aimAtKind();
};

extern mivoTPU_RemoveSameItem g_puRemoveSameItem;
