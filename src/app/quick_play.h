// Quick play: straight into a level from the command line, without the intro,
// menus or map. After a win the next level follows the same way.
#pragma once

// The level quick play started with; 0 when the game runs normally.
extern int g_quickPlayLevel;

// Does the loading screen's work at once, makes sure a player is chosen (a
// default player in slot 1 when none is), sets that player's level and enters
// it. 1 when the level could be set up, 0 when its file could not be read.
int g_startQuickPlay(int level);
// The next level of a quick play, entered where the map would be shown.
int g_continueQuickPlay();
