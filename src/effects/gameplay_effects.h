// The effect kinds that change the game: an item flying to its slot of the
// goal bar (counted for the level goal on arrival), the thrown explosive that
// blows up the item it reaches, and the guide spark of the board-wide
// replacement. The effect pass of effects.h calls these per frame.
#pragma once

// Their kind codes are in effects.h with the others.
#include "effects/effects.h"

// The x of each item kind's slot of the goal bar, filled while the goal bar is
// drawn; the slots lie at y 24.
extern float g_goalSlotX[20];
extern float g_goalSlotY[20];

// Where the guide spark heads: the button of the power-up that sends it out,
// which sets this as it does.
struct GuideSparkTarget {
  float x = 940, y = 718;
};
extern GuideSparkTarget g_guideSparkTarget;

// One frame of each kind for the effect in slot s. Each may retire the effect
// by setting its id to 0.
void g_updateGoalItemEffect(EffectRecord& e, int s);
void g_updateExplosiveEffect(EffectRecord& e, int s, Level& level);
void g_updateGuideSparkEffect(EffectRecord& e, int s);
