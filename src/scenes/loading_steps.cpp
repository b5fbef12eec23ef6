#include "scenes/loading_steps.h"

#include "app/globals.h"
#include "effects/effects.h"
#include "match3/scene_match3.h"

namespace {

void preloadBoardImages() { g_sceneMatch3.preloadImages(); }
void loadLevelPreviewData() { g_sceneMatch3.loadLevelPreviewData(); }

}  // namespace

// The frames are spread over the bar's filling so no two heavy loads share a frame.
const std::array<TLoadingStep, 4> g_loadingSteps{{
    {180, g_loadCommonImages},
    {225, preloadBoardImages},
    {260, g_loadEffectImages},
    {305, loadLevelPreviewData},
}};

int g_runLoadingStepAt(int frame) {
  for (const TLoadingStep& step : g_loadingSteps)
    if (step.frame == frame) {
      step.run();
      return 1;
    }
  return 0;
}

void g_runAllLoadingSteps() {
  for (const TLoadingStep& step : g_loadingSteps) step.run();
}
