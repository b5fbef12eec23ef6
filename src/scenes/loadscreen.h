// The loading screen between the intro and the main menu.
#pragma once

#include "app/scene.h"

class mivoTSceneLoadscreen : public mivoTScene {
 public:
  int Prepare() override;
  int Update() override;
  int Leave() override;
};

extern mivoTSceneLoadscreen g_sceneLoadscreen;
