// The four power-ups bought with points and used during a level.
#pragma once

class mivoTPowerUp {
 public:
  virtual ~mivoTPowerUp() = default;
  int isUnlocked = 0;
  int isFirstTime = 1;

  int _lock() {
    isUnlocked = 0;
    return 0;
  }
};

class mivoTPU_RemoveLine : public mivoTPowerUp {};
class mivoTPU_RemoveSameItem : public mivoTPowerUp {};
class mivoTPU_ThrowExplosive : public mivoTPowerUp {};
class mivoTPU_ReplaceAllItems : public mivoTPowerUp {};

extern mivoTPU_RemoveLine g_puRemoveLine;
extern mivoTPU_RemoveSameItem g_puRemoveSameItem;
extern mivoTPU_ThrowExplosive g_puThrowExplosive;
extern mivoTPU_ReplaceAllItems g_puReplaceAllItems;
