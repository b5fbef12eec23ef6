// Watching a kept best run: the level starts exactly as the run started and
// the run's input plays it; the player's own input is ignored except Escape,
// a mouse press or the window's close button, which stop watching. Nothing
// is saved while watching, and when it ends the player, the best times and
// the settings are as they were before it started.
#pragma once

class PlayerProfile;

enum class WatchOrigin {
  Map,          // the level preview's watch button: back to the map at the end
  CommandLine,  // --watch N: on to the main menu at the end
};

// Starts watching the current player's kept run of `level`, fading into the
// level. False, with a message on screen and a line in the log, when there is
// no run, it cannot be read, or it belongs to another version of the game or
// of the level file: nothing changes then.
bool g_startWatchingBestRun(int level, WatchOrigin origin);
bool g_watchingBestRun();
// From the level's set-up, before it draws any random number: the level
// starts from the run's random numbers, profile and pointer.
void g_watchLevelStarting(PlayerProfile& p);
// Before each frame's input is read: the run's events of that frame.
// At the end of the level's preparing, for the fade it started from.
void g_watchLevelPrepared();
void g_watchBeforeFrame();
// After each frame: ends watching once the run is won, stopped, or over
// without its win.
void g_watchAfterFrame();
// The level clock while watching: true when the run's clock went on a second
// in this frame.
bool g_watchClockTicks();
// Ends watching at once and puts everything back; the way back to where it
// started is left to the caller (the program is ending).
void g_stopWatchingBestRun();
