// Prints what one frame of drawing costs: a full-screen background and a few
// hundred blended sprites, the load of a busy level, on this machine's OpenGL.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/draw.h"
#include "platform/timing.h"
#include "platform/window.h"

namespace {

ImagePtr gradient(int w, int h) {
  ImagePtr img = CreateImage(w, h, 1, kFilteredImage);
  Pixmap* pix = LockImage(img);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = pix->Pixel(x, y);
      p[0] = uint8_t(x * 255 / w), p[1] = uint8_t(y * 255 / h), p[2] = 128;
      p[3] = uint8_t(((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2)) < (w * w / 4) ? 255 : 0);
    }
  UnlockImage(img);
  return img;
}

double runFrames(int frames, int sprites, const ImagePtr& bg, const ImagePtr& gem, bool moving) {
  auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < frames; ++f) {
    ClearScreen();
    SetBlend(kSolidBlend);
    SetRotation(0);
    SetScale(1, 1);
    DrawImage(bg, 0, 0);
    SetBlend(kAlphaBlend);
    for (int i = 0; i < sprites; ++i) {
      float x = float((i * 53) % 960), y = float((i * 97) % 700);
      if (moving) y += float(f % 48);
      SetRotation(moving ? float((i + f) % 360) : 0);
      DrawImage(gem, x, y);
    }
    Flip(0);
  }
  CaptureFrame();  // waits for the GPU to finish the last frame
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

}  // namespace

int main() {
  std::string error;
  if (!InitVideo(true, &error) || !Graphics(1024, 768, 0, 60, 0)) {
    std::fprintf(stderr, "bench_frame: no drawing context: %s\n", error.c_str());
    return 1;
  }
  std::printf("renderer: %s\n", RendererName().c_str());
  ImagePtr bg = gradient(1024, 768);
  ImagePtr gem = gradient(48, 48);
  CenterImageHandle(gem);
  runFrames(5, 300, bg, gem, true);  // textures uploaded, caches warm
  double moving = runFrames(100, 300, bg, gem, true);
  double still = runFrames(100, 300, bg, gem, false);
  std::printf("frame with background + 300 moving sprites: %.2f ms (budget at 40 fps: 25 ms)\n", moving);
  std::printf("unchanged frame (skipped): %.3f ms\n", still);
  ShutdownVideo();
  return 0;
}
