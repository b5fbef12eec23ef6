// Quick play: straight into a level from the command line, without the intro,
// menus or map. After a win the next level follows the same way.
#pragma once

#include <functional>
#include <vector>

// The level quick play started with; 0 when the game runs normally.
extern int g_quickPlayLevel;

// Does the loading screen's work at once, makes sure a player is chosen (a
// default player in slot 1 when none is), sets that player's level and enters
// it. 1 when the level could be set up, 0 when its file could not be read.
// boardFirst: only what the board's first frame needs is read; the rest
// follows with g_quickPlayStartRest.
int g_startQuickPlay(int level, bool boardFirst = false);
// What a board-first start left, in pieces to run one a frame (so none holds
// the board up long): the sound effects, then each loading step the board's
// first frame did not need.
std::vector<std::function<void()>> g_quickPlayStartRest();
// The next level of a quick play, entered where the map would be shown.
int g_continueQuickPlay();

// --watch: loads what the loading screen loads and fades straight into the
// current player's best run of `level`; without one (or with one that is
// refused) the main menu opens with the message why.
void g_startWatchFromCommandLine(int level);
