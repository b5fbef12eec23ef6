/*
 * Runs the fade between scenes. FadeOut records the target and starts at 256, StepFade moves the
 * brightness by 32 each frame, and ApplyFadeColour turns the brightness into the frame's drawing
 * colour.
 */
#include "engine/scene_handler.h"

#include "platform/draw.h"
#include "platform/input.h"
#include "platform/input_snapshot.h"

SceneHandler sceneHandler;

int SceneHandler::FadeIn() {
  fadeBrightness = 0;
  fadeDirection = kFadeIn;
  return 0;
}

int SceneHandler::FadeOut(int target, int param1, int param2) {
  targetScene = target;
  targetPage = param1;
  unusedParam = param2;
  fadeDirection = kFadeOut;
  fadeBrightness = 256;
  g_input.leftClicks = 0;
  FlushKeys();
  return 0;
}

bool SceneHandler::StepFade() {
  bool darkest = false;
  if (fadeDirection == kFadeOut) {
    // From 256, nine steps reach -32, where the value stops, so darkest stays true until FadeIn.
    // Fading in from 0 ends at 256.
    if (fadeBrightness > -kFadeStep) fadeBrightness -= kFadeStep;
    darkest = fadeBrightness == -kFadeStep;
  } else if (fadeBrightness < 255) {
    fadeBrightness += kFadeStep;
  }
  return darkest;
}

void SceneHandler::ApplyFadeColour() const {
  SetColor(fadeBrightness, fadeBrightness, fadeBrightness);
}

int SceneHandler::DrawFader() {
  return 0;
}
