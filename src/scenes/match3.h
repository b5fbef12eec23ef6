// A match-3 level.
#pragma once

#include "app/scene.h"

class mivoTSceneMatch3 : public mivoTScene {
 public:
  int _winrun = 0;  // 1 once the level is won

  int Prepare() override;
  int Update() override;
  int Leave() override;
};

extern mivoTSceneMatch3 g_sceneMatch3;
