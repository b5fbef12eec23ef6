/*
 * Stores where the pointer is, both raw and scaled for drawing, and Update paints the unlock or
 * the normal picture there while the own pointer is on. Switching the own pointer on or off also
 * hides or shows the system pointer.
 */
#include "engine/mouse_pointer.h"

#include "platform/window.h"

MousePointer mousePointer;

MousePointer::MousePointer(bool loadPictures) {
  // The global instance takes this path, so its pictures stay unloaded unless they are loaded
  // later.
  if (!loadPictures) return;
  imgPointer.LoadFromDisk(u"data/ui/cursor.png", 0, -1);
  imgPointerUnlock.LoadFromDisk(u"data/ui/key.png", 0, -1);
}

int MousePointer::Update() {
  if (useOwnPointer != 0) {
    if (pointerKind == kPointerUnlock)
      imgPointerUnlock.PaintXY(posX, posY);
    else
      imgPointer.PaintXY(posX, posY);
  }
  return 0;
}

void MousePointer::SetPosition(float x, float y) {
  rawX = x;
  rawY = y;
  // Scales each axis on its own; for example, x 512 with ratioX 1.25 is drawn at 640.
  if (usesRatio != 0) {
    posX = x * ratioX;
    posY = y * ratioY;
  } else {
    posX = x;
    posY = y;
  }
}

int MousePointer::SetPointer(int kind) {
  pointerKind = kind;
  return 0;
}

int MousePointer::ToggleOwnPointer() {
  if (useOwnPointer == 1) {
    useOwnPointer = 0;
    ShowMouse();
  } else {
    useOwnPointer = 1;
    HideMouse();
  }
  return 0;
}

void MousePointer::EnableOwnPointer() {
  useOwnPointer = 1;
  HideMouse();
}

void MousePointer::DisableOwnPointer() {
  useOwnPointer = 0;
  ShowMouse();
}
