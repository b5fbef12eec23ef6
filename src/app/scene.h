// Base of every scene. Exactly one scene is current; the main loop calls its
// Update once per frame, which both handles input and draws.
//
// What Prepare does, in every scene reached through the fader:
//   1. g_previousScene <- g_currentScene;
//   2. Leave() the previous scene where this scene can be reached from it;
//   3. load what the scene needs and reset its state, _runtime <- 0;
//   4. g_currentScene <- its own identifier;
//   5. sceneHandler.fade_in() (without it the fader would prepare again next frame).
#pragma once

#include "platform/text.h"

class mivoTScene {
 public:
  virtual ~mivoTScene() = default;

  String _caption;
  int _runtime = 0;

  virtual int Prepare() = 0;
  virtual int Update() = 0;
  virtual int Leave() = 0;
  int _incRuntime(int n) {
    _runtime += n;
    return _runtime;
  }
  int getRuntime() const { return _runtime; }
  int resetRuntime() {
    _runtime = 0;
    return 1;
  }
};
