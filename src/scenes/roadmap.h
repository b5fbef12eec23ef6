// The campaign map.
#pragma once

#include "app/scene.h"

class mivoTSceneRoadmap : public mivoTScene {
 public:
  int setRoadmapCoords();
  int Prepare() override;
  int Update() override;
  int Leave() override;
};

extern mivoTSceneRoadmap g_sceneRoadmap;
