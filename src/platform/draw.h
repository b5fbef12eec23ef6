// Drawing: one current drawing state, images with device textures, a frame
// collected as a list of draw calls and submitted at Flip.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/pixmap.h"

enum TBlendMode { MASKBLEND = 1, SOLIDBLEND = 2, ALPHABLEND = 3, LIGHTBLEND = 4, SHADEBLEND = 5 };
enum TImageFlags { MASKEDIMAGE = 1, FILTEREDIMAGE = 2, MIPMAPPEDIMAGE = 4, DYNAMICIMAGE = 8 };
constexpr int AUTOIMAGEFLAGS = MASKEDIMAGE | FILTEREDIMAGE;

struct TGraphicsMode {
  int width = 0, height = 0, depth = 0, hertz = 0;
};

// The drawing state of the open context. Colour and alpha are kept exactly as
// set (a fade runs them past 255 and below 0) and clamped only when used.
struct TDrawState {
  int color_red = 255, color_green = 255, color_blue = 255;
  float color_alpha = 1.0f;
  int clscolor_red = 0, clscolor_green = 0, clscolor_blue = 0;
  int blend_mode = MASKBLEND;
  float tform_rot = 0;
  float tform_scale_x = 1, tform_scale_y = 1;
  int viewport_x = 0, viewport_y = 0, viewport_w = 1024, viewport_h = 768;
  float origin_x = 0, origin_y = 0;
  float vres_width = 1024, vres_height = 768;
};

struct TTextureSlot;  // device side of one frame, private to the drawing layer

class TImage {
 public:
  TImage();
  ~TImage();
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  int width = 0, height = 0;
  int flags = 0;
  int mask_r = 0, mask_g = 0, mask_b = 0;
  float handle_x = 0, handle_y = 0;
  std::vector<PixmapPtr> pixmaps;  // RGBA, one per frame
  // Device textures per frame, with the context generation each belongs to
  // and the pixel version it was made from.
  std::vector<std::unique_ptr<TTextureSlot>> frames;
  std::vector<int> seqs;
  std::vector<uint64_t> versions;
  uint64_t id;  // unique, never reused
};
using ImagePtr = std::shared_ptr<TImage>;

// --- context and frame ---
TDrawState& DrawState();
// Resets the drawing state to its values for a new context of the given size.
void ResetDrawState(int width, int height);
void Cls();
// Submits the frame's draw calls and presents them. A frame whose calls equal
// the previous frame's is not drawn again unless something forces it.
void Flip(int sync);
void ForceRedraw();
// For long headless runs that only need the game's rules and input (the
// bot's campaign check): every frame is collected as usual, but Flip drops
// it instead of rasterising it. CaptureFrame still draws the last one.
void SetFrameDropping(bool drop);
// Re-draws the last presented frame into the back buffer and reads it back.
PixmapPtr CaptureFrame();
// Frames actually rasterised and skipped since start (for the benchmark).
uint64_t FramesRendered();
uint64_t FramesSkipped();

// --- state ---
void SetColor(int red, int green, int blue);
void GetColor(int& red, int& green, int& blue);
void SetClsColor(int red, int green, int blue);
void SetAlpha(float alpha);
float GetAlpha();
void SetBlend(int mode);
int GetBlend();
void SetRotation(float degrees);
float GetRotation();
void SetScale(float x, float y);
void GetScale(float& x, float& y);
void SetViewport(int x, int y, int width, int height);
void GetViewport(int& x, int& y, int& width, int& height);
void SetOrigin(float x, float y);
void SetVirtualResolution(float width, float height);
float VirtualResolutionWidth();
float VirtualResolutionHeight();

// --- images ---
ImagePtr LoadImage(const String& path, int flags = -1);
ImagePtr LoadImage(TStream& stream, int flags = -1);
// An image from a pixel buffer, with the automatic flags' masking applied.
ImagePtr LoadImage(const TPixmap& pixmap, int flags = -1);
ImagePtr CreateImage(int width, int height, int frames = 1, int flags = -1);
TPixmap* LockImage(const ImagePtr& image, int frame = 0, int read = 1, int write = 1);
void UnlockImage(const ImagePtr& image, int frame = 0);
int ImageWidth(const ImagePtr& image);
int ImageHeight(const ImagePtr& image);
void SetImageHandle(const ImagePtr& image, float x, float y);
void MidHandleImage(const ImagePtr& image);
void DrawImage(const ImagePtr& image, float x, float y, int frame = 0);
int ImagesCollide(const ImagePtr& image1, int x1, int y1, int frame1,
                  const ImagePtr& image2, int x2, int y2, int frame2);

// Sine and cosine in degrees, as the drawing code uses them.
double SinDeg(double degrees);
double CosDeg(double degrees);
