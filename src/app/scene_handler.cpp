/*
 * FadeOut records the target and starts the brightness at 256. UpdateFader lowers it each frame
 * and prepares the target at the bottom. FadeIn resets it to 0 to climb back. The value becomes
 * the drawing colour.
 */
#include "app/scene_handler.h"

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "scenes/scenes.h"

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

int SceneHandler::UpdateFader() {
  if (fadeDirection == kFadeOut) {
    if (fadeBrightness > -kFadeStep) fadeBrightness -= kFadeStep;
    // From 256 in steps of 32 the value reaches -32 on the ninth call and holds there, so Prepare
    // repeats each frame until a fade in changes direction.
    if (fadeBrightness == -kFadeStep) {
      // The intro is told which of its pages to start on before it prepares.
      if (targetScene == kSceneIntro) g_introScene.SetNextPage(targetPage);
      if (GameScene* scene = g_sceneWithId(targetScene)) scene->Prepare();
      if (targetScene == kSceneQuit) g_quitRequested = 1;
    }
  } else if (fadeBrightness < 255) {
    fadeBrightness += kFadeStep;
  }
  SetColor(fadeBrightness, fadeBrightness, fadeBrightness);
  return 0;
}

int SceneHandler::DrawFader() {
  return 0;
}
