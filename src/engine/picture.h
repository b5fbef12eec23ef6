// A picture of the game: the loaded image with its path, size, a position and
// the box around it. Scenes keep their pictures for the whole run and load and
// unload them as they are entered and left; a picture that is not loaded is
// skipped when drawn, with a line in the debug log.
#pragma once

#include "engine/picture_atlas.h"
#include "platform/draw.h"
#include "platform/text.h"

class Picture {
 public:
  static Picture Create() { return Picture(); }

  String filePath;
  ImagePtr data;
  float X = 0, Y = 0;
  float W = 0, H = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  float scaleFactor = 0, rot = 0;  // kept for callers; the picture itself never applies them
  int isLoaded = 0;
  int isCentered = 0;
  String label;

  int reset();
  int LoadFromDisk(const String& path, int center, int flags = -1);
  int Unload();
  int Paint();
  int PaintXY(float x, float y);
  int SetPosition(float x, float y);
  int Center();
  int UpdateBox();
  int SetHandleTopLeft();
  int LogBox();
  // Moves the loaded picture into a page of the atlas, as a part of it with
  // the same size and handle. One that does not fit stays as it is.
  void MoveInto(PictureAtlas& atlas);
};
