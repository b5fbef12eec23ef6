// The illustrated story pages.
#pragma once

#include "app/scene.h"

class mivoTSceneStory : public mivoTScene {
 public:
  int Prepare() override;
  int Update() override;
  int Leave() override;
};

extern mivoTSceneStory g_sceneStory;
