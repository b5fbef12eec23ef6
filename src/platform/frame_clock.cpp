/*
 * Defines the shared frame-loop counters and timers; g_resetFrameClock zeroes the counters and
 * destroys the timers, leaving them null.
 */
#include "platform/frame_clock.h"

int g_frameCount = 0;
int g_fps = 0;
int g_fpsFrames = 0;
int g_fpsLastTick = 0;

std::unique_ptr<Timer> g_frameTimer;
std::unique_ptr<Timer> g_secondTimer;
std::unique_ptr<Timer> g_fpsTimer;

void g_resetFrameClock() {
  g_frameCount = 0;
  g_fps = 0;
  g_fpsFrames = 0;
  g_fpsLastTick = 0;
  g_frameTimer.reset();
  g_secondTimer.reset();
  g_fpsTimer.reset();
}
