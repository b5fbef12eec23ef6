// The pictures of the item kinds.
#pragma once

// The entry of the match-3 scene's item pictures for an item kind in the
// current player's level: gems 1, 2, 3 and 5 change their look from level to
// level within a chapter; the mushroom and the door have pictures of their own.
int g_itemImageIndex(int kind);
// The same for a given level (the roadmap's preview draws other levels).
int g_itemImageIndexForLevel(int kind, int level);
