#include "powerups/powerup.h"

mivoTPU_RemoveLine g_puRemoveLine;
mivoTPU_RemoveSameItem g_puRemoveSameItem;
mivoTPU_ThrowExplosive g_puThrowExplosive;
mivoTPU_ReplaceAllItems g_puReplaceAllItems;
