// The loading screen between the intro and the main menu: 430 frames of a
// background, a bar that slides up, fills left to right with a glowing edge
// and slides away, and a caption that turns from "loading" to
// "loadingfinished". The bar is a timed animation, not a measure: the heavy
// loading runs in single frames at fixed points of it (loading_steps.h). It
// also starts the sound and the title music, and at its end hands over to the
// main menu directly, without the fader.
#pragma once

#include "app/scene.h"
#include "engine/bild.h"

class mivoTSceneLoadscreen : public mivoTScene {
 public:
  static constexpr int DURATION = 430;         // frames until the main menu
  static constexpr int CAPTION_FINISHED = 300;  // the caption says the loading is done

  mivoTBild _imgBackground;
  mivoTBild _imgLoadbar;
  mivoTBild _imgLoadbarProgress;
  float _loadbarY = 1068;  // 300 below the bottom edge while hidden

  int Prepare() override;
  int Update() override;
  int Leave() override;
};

// The right edge of the bar's visible filling in the loading screen's frame t.
float g_loadbarFillEdge(int t);

extern mivoTSceneLoadscreen g_sceneLoadscreen;
