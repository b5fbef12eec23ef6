// The level clock and its text.
#pragma once

#include "platform/text.h"

// The second-timer tick last counted by the level clock.
extern int g_lastClockTick;

// Counts a second of play into the current player's time when the second
// timer has ticked since the last call (at most one second per call).
void g_tickLevelClock();
// "hh:mm:ss"; hours beyond 99 get more digits.
String g_formatClock(int seconds);
