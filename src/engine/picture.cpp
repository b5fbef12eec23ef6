/*
 * Keeps one image with its path, size, position and bounding box. LoadFromDisk drops any old image
 * first, then either fills size and label or unloads and logs. The box is recomputed by UpdateBox
 * from X, Y, W, H and whether the handle is centred.
 */
#include "engine/picture.h"

#include "platform/log.h"

namespace {
void trace(const String& line) {
  DebugLogWrite(u"mivoTBild: " + line);
}
}  // namespace

int Picture::reset() {
  // W, H, path, label and isCentered are kept; only position, box, scale, rotation and the image
  // are cleared.
  X = Y = x1 = x2 = y1 = y2 = rot = scaleFactor = 0;
  data.reset();
  isLoaded = 0;
  return 0;
}

int Picture::LoadFromDisk(const String& path, int center, int flags) {
  filePath = path;
  trace(u"Lade(" + path + u")");
  // Dropping the old image first means a failed load leaves nothing stale to draw.
  data.reset();
  data = LoadImage(path, flags);
  if (data) {
    isLoaded = 1;
    W = float(data->width);
    H = float(data->height);
    label = path;
    // Only center == 1 centres the handle; any other value keeps the loaded handle.
    if (center == 1) Center();
    UpdateBox();
  } else {
    Unload();
    trace(u"Laden nicht erfolgreich (" + path + u")");
  }
  return 0;
}

void Picture::MoveInto(PictureAtlas& atlas) {
  if (!data) return;
  // When Place returns nothing (too large, not RGBA or already in an atlas), the original image
  // stays.
  if (ImagePtr part = atlas.Place(data)) data = std::move(part);
}

int Picture::Unload() {
  data.reset();
  isLoaded = 0;
  trace(filePath + u" (" + label + u") entladen.");
  return 1;
}

int Picture::Paint() {
  if (isLoaded != 0 && data) {
    DrawImage(data, X, Y, 0);
    return 1;
  }
  trace(u"PaintErr: " + filePath + u" (" + label + u")");
  return 0;
}

// Draws at the given point without changing X, Y or the box.
int Picture::PaintXY(float x, float y) {
  if (data && isLoaded != 0) {
    DrawImage(data, x, y, 0);
    return 1;
  }
  trace(u"PaintErr: " + filePath + u" (" + label + u") an " + FloatToText(x) + u"/" + FloatToText(y));
  return 0;
}

int Picture::SetPosition(float x, float y) {
  X = x;
  Y = y;
  UpdateBox();
  return 1;
}

int Picture::Center() {
  if (data) {
    CenterImageHandle(data);
    isCentered = 1;
    UpdateBox();
    return 1;
  }
  isCentered = 0;
  UpdateBox();
  return 0;
}

// For example, a centred 64×32 picture at (100, 50) gets the box 68,34 to 132,66; with its handle
// at the top left, the box is 100,50 to 164,82.
int Picture::UpdateBox() {
  if (isCentered == 1) {
    x1 = X - W / 2;
    y1 = Y - H / 2;
    x2 = X + W / 2;
    y2 = Y + H / 2;
  } else {
    x1 = X;
    y1 = Y;
    x2 = X + W;
    y2 = Y + H;
  }
  return 0;
}

// The box is not recomputed here; it follows the new handle at the next SetPosition or UpdateBox.
int Picture::SetHandleTopLeft() {
  if (isCentered == 1 && data) {
    SetImageHandle(data, 0, 0);
    isCentered = 0;
    return 1;
  }
  return 0;
}

int Picture::LogBox() {
  trace(u"Box-Koordinaten (x1,y1,x2,y2): (" + FloatToText(x1) + u"," + FloatToText(y1) + u"," + FloatToText(x2) + u"," +
        FloatToText(y2) + u")");
  return 0;
}
