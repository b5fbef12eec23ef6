// The game's own mouse pointer, drawn last in every frame; the system pointer
// stays hidden. Its hot spot is the top-left corner of the picture.
#pragma once

#include "engine/bild.h"

class mivoTMousePointer {
 public:
  static constexpr int _POINTER_NORMAL = 1;
  static constexpr int _POINTER_UNLOCK = 2;

  // With loadPictures, loads both pointer pictures (start-up does this before
  // any window exists); the static instance starts without them.
  explicit mivoTMousePointer(bool loadPictures = false);

  float _x = 0, _y = 0;
  float _absX = 0, _absY = 0;
  float _ratioX = 1, _ratioY = 1;
  int _isUsingRatio = 1;
  mivoTBild _imgPointer;
  mivoTBild _imgPointerUnlock;
  int _drawPointer = _POINTER_NORMAL;
  String _currentPointer;
  int _useGFXPointer = 1;

  int Update();
  int setXY(float x, float y);
  int SetPointer(int kind);
  int toggleGFXMode();
  int enableGFXMode();
  int disableGFXMode();
};

extern mivoTMousePointer mousePointer;
