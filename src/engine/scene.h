// Base of every scene. Exactly one scene is current; the main loop calls its
// Update once per frame, which both handles input and draws.
//
// What Prepare does, in every scene reached through the fader:
//   1. g_previousScene <- g_currentScene;
//   2. Leave() the previous scene where this scene can be reached from it;
//   3. load what the scene needs and reset its state, elapsedFrames <- 0;
//   4. g_currentScene <- its own identifier;
//   5. sceneHandler.FadeIn() (without it the fader would prepare again next frame).
#pragma once

#include "platform/text.h"

class GameScene {
 public:
  virtual ~GameScene() = default;

  String captionText;
  int elapsedFrames = 0;

  virtual int Prepare() = 0;
  virtual int Update() = 0;
  virtual int Leave() = 0;
  int AdvanceFrames(int n) {
    elapsedFrames += n;
    return elapsedFrames;
  }
  int ElapsedFrames() const { return elapsedFrames; }
  int ResetElapsedFrames() {
    elapsedFrames = 0;
    return 1;
  }
};
