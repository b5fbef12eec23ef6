#include "powerups/target_removal.h"

#include "effects/effects.h"
#include "effects/gameplay_effects.h"
#include "match3/scene_match3.h"
#include "player/spieler.h"
#include "powerups/powerup.h"
#include "sound/sound_handler.h"

int clickTargetedPowerUp(mivoTPowerUp& p) {
  if (p.isUnlocked == 0) return p._Unlock(1, 0);
  if (p.isRunning == 1) return p._msgPowerUpBusy();
  if (p.isSelected == 1) {
    soundHandler.PlayS(mivoTSoundHandler::SOUND_PU_DESELECT, p._x);
    return p._deselect();
  }
  if (p.isReady == 1) {
    soundHandler.PlayS(mivoTSoundHandler::SOUND_PU_SELECT, p._x);
    return p._select();
  }
  return p._msgPowerUpNotReady();
}

void removeTargetItem(int i, TargetRemoval how) {
  if (i < 1 || i > kBoardSlots) return;
  mivoTSceneMatch3& b = g_sceneMatch3;
  TSpieler& p = g_playerInPlay();
  const int k = b._itemA[i];
  // The item this target named is already gone: nothing to score or refill.
  if (k <= 0) return;
  if (k <= p.maxItemsToDestroy && k <= 5) p.itemsDestroyed[k] += 1;
  if (how == TargetRemoval::Line && !(k < 999 && k != 6 && k != 7 && !(k >= 13 && k <= 16))) return;
  const float x = b._itemX[i], y = b._itemY[i];
  b._incpoints(x - 5.0f, y - 7.0f, b._gemPoints);
  g_installEffect(x, y, kEffectRisingItemFirst + k, 0.0f, -15.0f);
  p.anzItems += 1;
  b._item_prepare(x, -20.0f, b._itemauswahl(0), 0);
  g_installEffect(x, y, 10000 + k, 0.0f, 0.0f);
  if (how == TargetRemoval::SameItem) g_installEffect(x, y, 2000, 0.0f, 0.0f);
  b._mosscheck(i);
  b._cellitem[b._itemCell[i]] = 0;
  b._itemCell[i] = 0;
  b._itemA[i] = 0;
  if (how == TargetRemoval::Line) g_installEffect(x, y, 2000, 0.0f, 0.0f);
}
