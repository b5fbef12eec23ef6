// Clock, frame timers and random numbers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The clock is real (steady, in a window) or virtual (headless runs and tests):
// the virtual clock only moves when a timer is waited on or it is advanced,
// so a run is fast and repeatable.
void UseVirtualClock(bool on);
bool IsVirtualClock();
void AdvanceVirtualClock(int64_t microseconds);
int64_t ClockMicros();  // microseconds since the clock started

uint32_t ClockMillis();  // wraps at 32 bits

// Real seconds since the process started (the kernel's start time, so the
// loading of the program and its libraries counts); negative when unknown.
double SecondsSinceProcessStart();

class Timer {
 public:
  explicit Timer(double hz);
  int Ticks() const;   // ticks since creation
  int Wait();          // sleeps (never spins) until the next tick; returns ticks passed since the last wait
                       // (in a browser it never sleeps: the page calls the next frame when Due)
  bool Due() const;    // a tick has come since the last wait
 private:
  double hz_;
  int64_t start_;
  int lastSeen_ = 0;
};
std::unique_ptr<Timer> CreateTimer(double hz);
int TimerTicks(const Timer& timer);
int WaitTimer(Timer& timer);
bool TimerDue(const Timer& timer);

void SeedRandom(int64_t seed);
int64_t RandomSeed();
// The whole state of the random engine as text, and back: a level watched
// again draws exactly the numbers it drew when it was played. Reading the
// state draws nothing. False (and the engine untouched) for text that is no state.
std::string SaveRandomState();
bool RestoreRandomState(const std::string& state);
int RandomInt(int min, int max);            // uniform, inclusive; swapped when max < min
double RandomReal(double min, double max);  // uniform in [min, max)
