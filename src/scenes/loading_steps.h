// The heavy loading of a run, one function per step: the common pictures, the
// board's pictures, the effect pictures and the level preview data. The
// loading screen runs each step in one frame at a fixed point of its
// animation; quick play runs them all at once before its level.
#pragma once

#include <array>

struct LoadingStep {
  int frame;  // the loading screen's runtime in which the step runs
  void (*run)();
  // A level's first frame needs it. The effects, the popups' and menus'
  // pictures and the map's data can follow: nothing shows them at once.
  bool forTheBoard;
};

extern const std::array<LoadingStep, 4> g_loadingSteps;

// Runs the step due in this frame of the loading screen, if any. 1 when one ran.
int g_runLoadingStepAt(int frame);
// Every step, in order.
void g_runAllLoadingSteps();
// The steps a level's board needs to be drawn, in order.
void g_runBoardLoadingSteps();
