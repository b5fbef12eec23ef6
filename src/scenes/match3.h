// A match-3 level.
#pragma once

#include "app/scene.h"

class mivoTSceneMatch3 : public mivoTScene {
 public:
  int _winrun = 0;  // 1 once the level is won

  // Per board cell 1 to 260 (slot 0 stays empty): item position on screen,
  // obstacles of the cell, item kind and beetle colour. A player's resume
  // snapshot is copied from and into these.
  float _itemX[261] = {}, _itemY[261] = {};
  int _cellMoss[261] = {}, _cellStone[261] = {}, _cellDoor[261] = {}, _itemA[261] = {}, _itemKaefCol[261] = {};

  int Prepare() override;
  int Update() override;
  int Leave() override;
};

extern mivoTSceneMatch3 g_sceneMatch3;
