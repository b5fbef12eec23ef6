// The four power-ups bought with points and used during a level.
#pragma once

class mivoTPowerUp {
 public:
  virtual ~mivoTPowerUp() = default;
  int isUnlocked = 0;
  int isFirstTime = 1;
  float _x = 0, _y = 0;  // centre of the button

  float getX() const { return _x; }
  float getY() const { return _y; }

  int _lock() {
    isUnlocked = 0;
    return 0;
  }
};

class mivoTPU_RemoveLine : public mivoTPowerUp {};
class mivoTPU_RemoveSameItem : public mivoTPowerUp {};
class mivoTPU_ThrowExplosive : public mivoTPowerUp {};
class mivoTPU_ReplaceAllItems : public mivoTPowerUp {
 public:
  mivoTPU_ReplaceAllItems() {
    _x = 940;
    _y = 718;
  }
};

// 1 while a power-up is doing its work in this frame; swaps and hints wait.
extern int g_powerUpWorking;

extern mivoTPU_RemoveLine g_puRemoveLine;
extern mivoTPU_RemoveSameItem g_puRemoveSameItem;
extern mivoTPU_ThrowExplosive g_puThrowExplosive;
extern mivoTPU_ReplaceAllItems g_puReplaceAllItems;
