/*
 * Copies each power-up's unlocked flag and next-use-free flag between a player profile and the
 * four global power-up objects, and passes a level to all four. The profile's NextUseFree fields
 * map onto the objects' isFirstTime. Restore and store are exact mirrors, so a store followed by a
 * restore leaves the objects unchanged.
 */
#include "powerups/powerups.h"

#include "player/profile.h"

void g_restorePowerUps(const PlayerProfile& p) {
  // Every flag is overwritten from the profile, so whatever the objects held before is lost.
  g_removeLinePowerUp.isUnlocked = p.removeLineUnlocked;
  g_removeLinePowerUp.isFirstTime = p.removeLineNextUseFree;
  g_removeSameItemPowerUp.isUnlocked = p.removeSameItemsUnlocked;
  g_removeSameItemPowerUp.isFirstTime = p.removeSameItemsNextUseFree;
  g_replaceAllItemsPowerUp.isUnlocked = p.replaceAllItemsUnlocked;
  g_replaceAllItemsPowerUp.isFirstTime = p.replaceAllItemsNextUseFree;
  g_throwExplosivePowerUp.isUnlocked = p.throwExplosiveUnlocked;
  g_throwExplosivePowerUp.isFirstTime = p.throwExplosiveNextUseFree;
}

void g_storePowerUps(PlayerProfile& p) {
  p.removeLineUnlocked = g_removeLinePowerUp.isUnlocked;
  p.removeLineNextUseFree = g_removeLinePowerUp.isFirstTime;
  p.removeSameItemsUnlocked = g_removeSameItemPowerUp.isUnlocked;
  p.removeSameItemsNextUseFree = g_removeSameItemPowerUp.isFirstTime;
  p.replaceAllItemsUnlocked = g_replaceAllItemsPowerUp.isUnlocked;
  p.replaceAllItemsNextUseFree = g_replaceAllItemsPowerUp.isFirstTime;
  p.throwExplosiveUnlocked = g_throwExplosivePowerUp.isUnlocked;
  p.throwExplosiveNextUseFree = g_throwExplosivePowerUp.isFirstTime;
}

void g_letPowerUpsActOn(Level& level) {
  // The casts give the braced list one element type, PowerUp*, so it can be deduced as an
  // initializer list of the four objects in a fixed order.
  for (PowerUp* powerUp : {static_cast<PowerUp*>(&g_removeLinePowerUp), static_cast<PowerUp*>(&g_removeSameItemPowerUp),
                           static_cast<PowerUp*>(&g_replaceAllItemsPowerUp),
                           static_cast<PowerUp*>(&g_throwExplosivePowerUp)})
    powerUp->ActOn(level);
}
