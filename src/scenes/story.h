// The illustrated story pages.
#pragma once

#include "app/scene.h"

class mivoTSceneStory : public mivoTScene {
 public:
  int _page = 0;  // the page to show next

  int setPage(int page);
  int Prepare() override;
  int Update() override;
  int Leave() override;
};

extern mivoTSceneStory g_sceneStory;
