// The branding pages shown at start; the first scene of every run.
#pragma once

#include "app/scene.h"

class mivoTSceneIntro : public mivoTScene {
 public:
  int _w = 1;  // the page to show

  int setW(int page);
  int Prepare() override;
  int Update() override;
  int Leave() override;
};

extern mivoTSceneIntro g_sceneIntro;
