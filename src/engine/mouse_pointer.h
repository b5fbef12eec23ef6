// The game's own mouse pointer, drawn last in every frame; the system pointer
// stays hidden. Its hot spot is the top-left corner of the picture.
#pragma once

#include "engine/picture.h"

class MousePointer {
 public:
  static constexpr int kPointerNormal = 1;
  static constexpr int kPointerUnlock = 2;

  // With loadPictures, loads both pointer pictures (start-up does this before
  // any window exists); the static instance starts without them.
  explicit MousePointer(bool loadPictures = false);

  float posX = 0, posY = 0;
  float rawX = 0, rawY = 0;
  float ratioX = 1, ratioY = 1;
  int usesRatio = 1;
  Picture imgPointer;
  Picture imgPointerUnlock;
  int pointerKind = kPointerNormal;
  String currentPointer;
  int useOwnPointer = 1;

  int Update();
  void SetPosition(float x, float y);
  int SetPointer(int kind);
  int ToggleOwnPointer();
  void EnableOwnPointer();
  void DisableOwnPointer();
};

extern MousePointer mousePointer;
