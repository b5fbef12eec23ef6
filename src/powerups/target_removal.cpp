/*
 * Holds the click handling shared by the two power-ups that wait for a target, and the removal of
 * one targeted item from the board. Removal checks the slot is valid and still occupied, and
 * counts goal gems. For a line sweep it then skips items that are not removable. Otherwise it
 * scores, plays effects, drops a new gem into the column and clears the slot.
 */
#include "powerups/target_removal.h"

#include "effects/effects.h"
#include "effects/gameplay_effects.h"
#include "common/item_kinds.h"
#include "effects/board_pictures.h"
#include "level/level.h"
#include "player/profile.h"
#include "powerups/powerup.h"
#include "sound/sound_handler.h"

// The checks run in order. A locked power-up is unlocked, a running one reports busy, a selected
// one is deselected, and a ready one is selected.
void clickTargetedPowerUp(PowerUp& p) {
  if (p.isUnlocked == 0) {
    p.Unlock(1, 0);
    return;
  }
  if (p.isRunning == 1) return p.TellBusy();
  if (p.isSelected == 1) {
    soundHandler.PlayEffect(SoundHandler::kSoundPowerUpDeselect, p.posX);
    return p.Deselect();
  }
  if (p.isReady == 1) {
    soundHandler.PlayEffect(SoundHandler::kSoundPowerUpSelect, p.posX);
    return p.Select();
  }
  return p.TellNotReady();
}

void removeTargetItem(Level& b, int i, TargetRemoval how) {
  if (i < 1 || i > kBoardSlots) return;
  PlayerProfile& p = g_playerInPlay();
  const int k = b.board.itemKind[i];
  // The item this target named is already gone: nothing to score or refill.
  if (k <= 0) return;
  // Counting comes before the line-sweep skip, so a passed-over item still counts if it is a goal
  // gem.
  if (k <= p.targetKindCount && isGem(k)) p.itemsDestroyed[k] += 1;
  // The line sweep passes over brakes, beetles, stones and power-up items.
  if (how == TargetRemoval::Line && !(isBoardItem(k) && k != kItemBeetle && k != kItemStone && !isPowerUpItem(k)))
    return;
  const float x = b.board.itemX[i], y = b.board.itemY[i];
  b.AddPoints(x - 5.0f, y - 7.0f, b.gemPoints);
  g_installEffect(x, y, kEffectRisingItemFirst + k, 0.0f, -15.0f);
  p.itemsRemoved += 1;
  // The replacement gem enters at the same x, 20 pixels above the top.
  b.AddItem(x, -20.0f, b.DrawGemKind(0), 0);
  g_installEffect(x, y, kEffectShrinkingItemFirst + k, 0.0f, 0.0f);
  if (how == TargetRemoval::SameItem) g_installEffect(x, y, kEffectBlastFlare, 0.0f, 0.0f);
  b.ClearMossUnderItem(i);
  // The cell is cleared through itemCell before itemCell is zeroed; the other order would clear
  // cell 0.
  b.board.cellItem[b.board.itemCell[i]] = 0;
  b.board.itemCell[i] = 0;
  b.board.itemKind[i] = kItemNone;
  if (how == TargetRemoval::Line) g_installEffect(x, y, kEffectBlastFlare, 0.0f, 0.0f);
}
