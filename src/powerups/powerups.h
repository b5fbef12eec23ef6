// The four power-ups.
#pragma once

#include "powerups/remove_line.h"
#include "powerups/remove_same_item.h"
#include "powerups/replace_all_items.h"
#include "powerups/throw_explosive.h"

class PlayerProfile;

// The power-up flags between a profile and the four power-up objects.
void g_restorePowerUps(const PlayerProfile& p);
void g_storePowerUps(PlayerProfile& p);

class Level;
// Hands the four power-ups the level they act on, as it starts.
void g_letPowerUpsActOn(Level& level);
