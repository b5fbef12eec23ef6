// The fader: every scene change darkens the whole picture, prepares the next
// scene at the darkest point and brightens again. It sets the drawing colour
// the frame is drawn with, so pictures, texts, popups and the pointer fade alike.
#pragma once

#include "engine/game_flow.h"

class SceneHandler {
 public:
  static constexpr int kFadeIn = 1;
  static constexpr int kFadeOut = 2;
  static constexpr int kFadeStep = 32;

  int fadeBrightness = 0;
  int fadeDirection = 0;
  int targetScene = kSceneMainMenu;
  int targetPage = 0;   // the intro's page
  int unusedParam = 0;  // kept, never read

  int FadeIn();
  // Starts darkening towards a scene; the click or key that started it is
  // swallowed so nothing else in this frame or later acts on it again.
  int FadeOut(int target, int param1, int param2);
  // One step of the fade, once per frame before the scene's update; true
  // at the darkest point of a fade out, when the target scene is prepared.
  bool StepFade();
  // Sets the drawing colour of the frame from the fade's brightness.
  void ApplyFadeColour() const;
  int DrawFader();
};

extern SceneHandler sceneHandler;
