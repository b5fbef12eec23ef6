// Replace all items: one click sends a glowing comet from the button towards
// the middle of the board; when it has gone, a wave from the centre gives
// every gem a new kind.
#pragma once

#include "powerups/powerup.h"

class ReplaceAllItemsPowerUp : public PowerUp {
 public:
  ReplaceAllItemsPowerUp();

  void Update() override;
  void Prepare() override;
  void Activate() override;
  void Deactivate() override;
  void Select() override;
  void Deselect() override;
  void Work() override;
  void OnClick() override;

  // One step of the comet's path from the button: the position after `steps`
  // steps (1 = the first). The path starts 20 pixels right of and below the
  // button and rises a pixel a step while bending towards x 512.
  void pathPoint(int steps, float& px, float& py) const;
};

extern ReplaceAllItemsPowerUp g_replaceAllItemsPowerUp;
