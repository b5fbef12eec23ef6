// The main menu.
#pragma once

#include "app/scene.h"
#include "engine/bild.h"

class mivoTSceneMainmenu : public mivoTScene {
 public:
  mivoTBild _imgBG;

  // Unloads the background picture, loads data/bg/menubg.jpg again, and returns 1.
  int _reloadBG();
  int Prepare() override;
  int Update() override;
  int Leave() override;
};

extern mivoTSceneMainmenu g_sceneMainmenu;
