#include "powerups/powerup.h"

int g_powerUpWorking = 0;

mivoTPU_RemoveLine g_puRemoveLine;
mivoTPU_RemoveSameItem g_puRemoveSameItem;
mivoTPU_ThrowExplosive g_puThrowExplosive;
mivoTPU_ReplaceAllItems g_puReplaceAllItems;
