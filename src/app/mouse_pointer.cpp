/*
 * Keeps the pointer's position, scaled by _ratioX and _ratioY while _isUsingRatio is set, and
 * paints one of two pictures there. The unlock picture is used only for _POINTER_UNLOCK. The mode
 * methods switch between this drawn pointer and the system pointer.
 */
#include "app/mouse_pointer.h"

#include "platform/window.h"

mivoTMousePointer mousePointer;

mivoTMousePointer::mivoTMousePointer(bool loadPictures) {
  if (!loadPictures) return;
  _imgPointer.LoadFromDisk(u"data/ui/cursor.png", 0, -1);
  _imgPointerUnlock.LoadFromDisk(u"data/ui/key.png", 0, -1);
}

int mivoTMousePointer::Update() {
  if (_useGFXPointer != 0) {
    if (_drawPointer == _POINTER_UNLOCK)
      _imgPointerUnlock.PaintXY(_x, _y);
    else
      _imgPointer.PaintXY(_x, _y);
  }
  return 0;
}

int mivoTMousePointer::setXY(float x, float y) {
  // The unscaled position stays in _absX and _absY; with ratio 0.5, x 800 gives _x 400.
  _absX = x;
  _absY = y;
  if (_isUsingRatio != 0) {
    _x = x * _ratioX;
    _y = y * _ratioY;
  } else {
    _x = x;
    _y = y;
  }
  return 0;
}

int mivoTMousePointer::SetPointer(int kind) {
  _drawPointer = kind;
  return 0;
}

int mivoTMousePointer::toggleGFXMode() {
  if (_useGFXPointer == 1) {
    _useGFXPointer = 0;
    ShowMouse();
  } else {
    _useGFXPointer = 1;
    HideMouse();
  }
  return 0;
}

int mivoTMousePointer::enableGFXMode() {
  _useGFXPointer = 1;
  HideMouse();
  return 0;
}

int mivoTMousePointer::disableGFXMode() {
  _useGFXPointer = 0;
  ShowMouse();
  return 0;
}
