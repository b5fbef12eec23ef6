// The frame loop's clock: frames drawn so far, the frames per second last
// measured, and the timers that pace the frames and count the seconds.
#pragma once

#include <memory>

#include "platform/timing.h"

extern int g_frameCount;
extern int g_fps;
extern int g_fpsFrames;
extern int g_fpsLastTick;

extern std::unique_ptr<Timer> g_frameTimer;
extern std::unique_ptr<Timer> g_secondTimer;
extern std::unique_ptr<Timer> g_fpsTimer;

// Puts the counters back to zero and drops the timers, as at program start.
void g_resetFrameClock();
