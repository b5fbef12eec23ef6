// The loading screen between the intro and the main menu: 430 frames of a
// background, a bar that slides up, fills left to right with a glowing edge
// and slides away, and a caption that turns from "loading" to
// "loadingfinished". The bar is a timed animation, not a measure: the heavy
// loading runs in single frames at fixed points of it (loading_steps.h). It
// also starts the sound and the title music, and at its end hands over to the
// main menu directly, without the fader.
#pragma once

#include "engine/scene.h"
#include "engine/picture.h"

class LoadingScene : public GameScene {
 public:
  static constexpr int kDuration = 430;         // frames until the main menu
  static constexpr int kCaptionFinished = 300;  // the caption says the loading is done

  Picture imgBackground;
  Picture imgLoadingBar;
  Picture imgLoadingBarFill;
  float loadingBarY = 1068;  // 300 below the bottom edge while hidden

  int Prepare() override;
  int Update() override;
  int Leave() override;
};

// The right edge of the bar's visible filling in the loading screen's frame t.
float g_loadingBarFillEdge(int t);

extern LoadingScene g_loadingScene;
