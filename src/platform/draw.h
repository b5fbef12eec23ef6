// Drawing: one current drawing state, images with device textures, a frame
// collected as a list of draw calls and submitted at Flip.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/pixmap.h"

enum BlendMode { kMaskBlend = 1, kSolidBlend = 2, kAlphaBlend = 3, kLightBlend = 4, kShadeBlend = 5 };
enum ImageFlags { kMaskedImage = 1, kFilteredImage = 2, kMipmappedImage = 4, kDynamicImage = 8 };
constexpr int kAutoImageFlags = kMaskedImage | kFilteredImage;

struct GraphicsMode {
  int width = 0, height = 0, depth = 0, hertz = 0;
};

// The drawing state of the open context. Colour and alpha are kept exactly as
// set (a fade runs them past 255 and below 0) and clamped only when used.
struct DrawingState {
  int colorRed = 255, colorGreen = 255, colorBlue = 255;
  float colorAlpha = 1.0f;
  int clearRed = 0, clearGreen = 0, clearBlue = 0;
  int blendMode = kMaskBlend;
  float rotationDegrees = 0;
  float xScale = 1, yScale = 1;
  int viewportX = 0, viewportY = 0, viewportWidth = 1024, viewportHeight = 768;
  float xOrigin = 0, yOrigin = 0;
  float virtualWidth = 1024, virtualHeight = 768;
};

struct TextureSlot;  // device side of one frame, private to the drawing layer

class DrawableImage {
 public:
  DrawableImage();
  ~DrawableImage();
  DrawableImage(const DrawableImage&) = delete;
  DrawableImage& operator=(const DrawableImage&) = delete;

  int width = 0, height = 0;
  int flags = 0;
  int maskRed = 0, maskGreen = 0, maskBlue = 0;
  float handleX = 0, handleY = 0;
  std::vector<PixmapPtr> pixmaps;  // RGBA, one per frame
  // Device textures per frame, with the context generation each belongs to
  // and the pixel version it was made from.
  std::vector<std::unique_ptr<TextureSlot>> frames;
  std::vector<int> frameSequence;
  std::vector<uint64_t> versions;
  uint64_t id;  // unique, never reused
  // A part of another image (a glyph in its font's atlas): its pixels are the
  // rectangle at (regionX, regionY), `width` by `height`, of the atlas's first
  // frame, and it has no pixmaps of its own. Drawn, it is drawn from the
  // atlas, so the draws of many parts can go to the screen together.
  std::shared_ptr<DrawableImage> atlas;
  int regionX = 0, regionY = 0;
};
using ImagePtr = std::shared_ptr<DrawableImage>;

// --- context and frame ---
DrawingState& DrawState();
// Resets the drawing state to its values for a new context of the given size.
void ResetDrawState(int width, int height);
void ClearScreen();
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
void SetClearColor(int red, int green, int blue);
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
// Starts decoding the picture on a thread of its own, while the game does
// other things: the next LoadImage of the same path with the same flags takes
// the result (waiting for it if need be). Nothing is logged until then.
void ReadImageAhead(const String& path, int flags = -1);
ImagePtr LoadImage(Stream& stream, int flags = -1);
// An image from a pixel buffer, with the automatic flags' masking applied.
ImagePtr LoadImage(const Pixmap& pixmap, int flags = -1);
ImagePtr CreateImage(int width, int height, int frames = 1, int flags = -1);
// The rectangle of the atlas's first frame as an image of its own, drawn from
// the atlas (the atlas's pixels may change later: the part shows them). None
// when the rectangle is not inside the atlas. It cannot be locked, and it
// collides with nothing.
ImagePtr CreateImageRegion(const ImagePtr& atlas, int x, int y, int width, int height);
// The pixels the image draws: a frame's own, or a copy of a region's part of
// its atlas. None for a frame that does not exist.
PixmapPtr ImagePixels(const ImagePtr& image, int frame = 0);
Pixmap* LockImage(const ImagePtr& image, int frame = 0, int read = 1, int write = 1);
void UnlockImage(const ImagePtr& image, int frame = 0);
int ImageWidth(const ImagePtr& image);
int ImageHeight(const ImagePtr& image);
void SetImageHandle(const ImagePtr& image, float x, float y);
void CenterImageHandle(const ImagePtr& image);
void DrawImage(const ImagePtr& image, float x, float y, int frame = 0);
int ImagesCollide(const ImagePtr& image1, int x1, int y1, int frame1,
                  const ImagePtr& image2, int x2, int y2, int frame2);

// Sine and cosine in degrees, as the drawing code uses them.
double SinDeg(double degrees);
double CosDeg(double degrees);
