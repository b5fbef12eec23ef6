#include "scenes/loading_steps.h"

#include "engine/common_pictures.h"
#include "effects/effects.h"
#include "scenes/match3_scene.h"
#include "ui/popup.h"

namespace {

// The pictures the menus and popups share, and the popups' frames.
void loadSharedPictures() {
  g_loadCommonImages();
  popupHandler.LoadFrames();
}
void preloadBoardImages() {
  g_match3.PreloadImages();
}
void LoadLevelMiniatures() {
  g_match3.LoadLevelMiniatures();
}

}  // namespace

// The frames are spread over the bar's filling so no two heavy loads share a frame.
const std::array<LoadingStep, 4> g_loadingSteps{{
    {180, loadSharedPictures, false},
    {225, preloadBoardImages, true},
    {260, g_loadEffectImages, false},
    {305, LoadLevelMiniatures, false},
}};

int g_runLoadingStepAt(int frame) {
  for (const LoadingStep& step : g_loadingSteps)
    if (step.frame == frame) {
      step.run();
      return 1;
    }
  return 0;
}

void g_runAllLoadingSteps() {
  for (const LoadingStep& step : g_loadingSteps) step.run();
}

void g_runBoardLoadingSteps() {
  for (const LoadingStep& step : g_loadingSteps)
    if (step.forTheBoard) step.run();
}
