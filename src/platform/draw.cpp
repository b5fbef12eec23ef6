#include "platform/draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>

#include "platform/browser.h"
#include "platform/compositor.h"
#include "platform/frame_damage.h"
#include "platform/sdl_context.h"
#include "platform/window.h"

// Device side of one image frame: its texture in the current context, made
// from a given pixel version, and thresholded copies for mask blending.
struct TextureSlot {
  SDL_Texture* texture = nullptr;
  int generation = 0;
  uint64_t version = 0;
  bool opaque = false;  // every pixel of the frame has full alpha
  uint64_t opaqueVersion = 0;              // the pixel version `opaque` was found for (0: not yet)
  std::map<int, SDL_Texture*> maskCopies;  // minimum alpha byte kept -> texture

  void release() {
    // Textures of an older context went away with their renderer.
    if (generation == GraphicsGeneration() && ContextRenderer()) {
      if (texture) SDL_DestroyTexture(texture);
      for (auto& [min, copy] : maskCopies) SDL_DestroyTexture(copy);
    }
    texture = nullptr;
    maskCopies.clear();
  }
  ~TextureSlot() { release(); }
};

namespace {

uint64_t g_nextImageId = 1;

struct DrawCmd {
  bool clear = false;
  SDL_Color clearColor{0, 0, 0, 255};
  ImagePtr image;
  int frame = 0;
  uint64_t version = 0;
  int blend = kAlphaBlend;
  int maskMin = 0;  // kMaskBlend: lowest source alpha byte that survives
  SDL_Vertex v[4]{};
  SDL_Rect clip{0, 0, 0, 0};
  SDL_Rect source{0, 0, 0, 0};  // the part of the picture drawn; empty: all of it

  bool sameBatch(const DrawCmd& o) const {
    return !clear && !o.clear && image == o.image && frame == o.frame && blend == o.blend &&
           maskMin == o.maskMin && clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w &&
           clip.h == o.clip.h;
  }
  bool operator==(const DrawCmd& o) const {
    if (clear != o.clear) return false;
    if (clear) return std::memcmp(&clearColor, &o.clearColor, sizeof clearColor) == 0;
    return sameBatch(o) && version == o.version && std::memcmp(v, o.v, sizeof v) == 0 &&
           std::memcmp(&source, &o.source, sizeof source) == 0;
  }
};

struct Renderer {
  DrawingState state;
  std::vector<DrawCmd> frame;      // being collected
  std::vector<DrawCmd> presented;  // last frame submitted
  int presentedGeneration = -1;
  bool force = true;
  int vsync = -1;
  uint64_t rendered = 0, skipped = 0;
  FrameBuffer cpuFrame;        // the CPU path's last frame
  bool cpuFrameShown = false;  // cpuFrame holds `presented` (not so after dropped frames)
  // The CPU path's backdrop: the calls a frame starts with up to its last
  // large one (the clear, the background, a level's cells and picture),
  // composed once and copied into every changed area while they stay the same.
  FrameBuffer backdrop;
  std::vector<DrawCmd> backdropCalls;
  ResampledPictures resampled;  // this frame's draws alike but for where they are
};

Renderer& R() {
  static Renderer r;
  return r;
}

int clamp255(int v) { return std::clamp(v, 0, 255); }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

uint64_t pixelVersion(const DrawableImage& image, int frame) {
  return image.versions[size_t(frame)];
}

SDL_Texture* makeTexture(const Pixmap& pix, bool filtered, int maskMin) {
  SDL_Renderer* renderer = ContextRenderer();
  if (!renderer || pix.width <= 0 || pix.height <= 0) return nullptr;
  SDL_Texture* tex =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, pix.width, pix.height);
  if (!tex) return nullptr;
  SDL_SetTextureScaleMode(tex, filtered ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  if (maskMin <= 0) {
    SDL_UpdateTexture(tex, nullptr, pix.pixels.data(), pix.pitch);
  } else {
    // Mask blending keeps a source pixel whole or drops it: alpha becomes all or nothing.
    std::vector<uint8_t> copy(pix.pixels);
    for (int y = 0; y < pix.height; ++y)
      for (int x = 0; x < pix.width; ++x) {
        uint8_t& a = copy[size_t(y) * pix.pitch + size_t(x) * 4 + 3];
        a = a >= maskMin ? 255 : 0;
      }
    SDL_UpdateTexture(tex, nullptr, copy.data(), pix.pitch);
  }
  return tex;
}

// Whether every pixel has full alpha (such a picture needs no blending).
bool isOpaque(const Pixmap& pix) {
  for (int y = 0; y < pix.height; ++y)
    for (int x = 0; x < pix.width; ++x)
      if (pix.pixels[size_t(y) * pix.pitch + size_t(x) * 4 + 3] != 255) return false;
  return true;
}

// The texture for one draw, made or re-made when the context or pixels changed.
SDL_Texture* textureFor(DrawableImage& image, int frame, int maskMin) {
  TextureSlot& slot = *image.frames[size_t(frame)];
  uint64_t version = pixelVersion(image, frame);
  if (slot.generation != GraphicsGeneration() || slot.version != version) {
    slot.release();
    slot.generation = GraphicsGeneration();
    slot.version = version;
  }
  const Pixmap& pix = *image.pixmaps[size_t(frame)];
  bool filtered = (image.flags & kFilteredImage) != 0;
  if (maskMin <= 0) {
    if (!slot.texture) {
      slot.texture = makeTexture(pix, filtered, 0);
      slot.opaque = isOpaque(pix);
    }
    return slot.texture;
  }
  auto it = slot.maskCopies.find(maskMin);
  if (it != slot.maskCopies.end()) return it->second;
  SDL_Texture* tex = makeTexture(pix, filtered, maskMin);
  if (tex) slot.maskCopies[maskMin] = tex;
  return tex;
}

SDL_BlendMode sdlBlend(int mode) {
  switch (mode) {
    case kSolidBlend:
      return SDL_BLENDMODE_NONE;
    case kLightBlend:
      return SDL_BLENDMODE_ADD;
    case kShadeBlend:
      return SDL_BLENDMODE_MOD;
    default: return SDL_BLENDMODE_BLEND;  // alpha blending, and mask blending on the thresholded copy
  }
}

void submit(const std::vector<DrawCmd>& cmds) {
  SDL_Renderer* renderer = ContextRenderer();
  if (!renderer) return;
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;
  size_t i = 0;
  while (i < cmds.size()) {
    const DrawCmd& c = cmds[i];
    if (c.clear) {
      SDL_RenderSetClipRect(renderer, nullptr);
      SDL_SetRenderDrawColor(renderer, c.clearColor.r, c.clearColor.g, c.clearColor.b, 255);
      SDL_RenderClear(renderer);
      ++i;
      continue;
    }
    verts.clear();
    indices.clear();
    size_t j = i;
    for (; j < cmds.size() && cmds[j].sameBatch(c); ++j) {
      int base = int(verts.size());
      verts.insert(verts.end(), cmds[j].v, cmds[j].v + 4);
      for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    SDL_Texture* tex = textureFor(*c.image, c.frame, c.maskMin);
    if (tex) {
      // Alpha blending an opaque picture drawn at full alpha changes nothing
      // but costs a read of every covered pixel: on a software rasteriser the
      // full-screen backgrounds are the bulk of a frame.
      bool solid = c.blend == kAlphaBlend && c.maskMin <= 0 && c.image->frames[size_t(c.frame)]->opaque;
      for (size_t k = 0; solid && k < verts.size(); ++k) solid = verts[k].color.a == 255;
      SDL_SetTextureBlendMode(tex, solid ? SDL_BLENDMODE_NONE : sdlBlend(c.blend));
      SDL_RenderSetClipRect(renderer, &c.clip);
      SDL_RenderGeometry(renderer, tex, verts.data(), int(verts.size()), indices.data(), int(indices.size()));
    }
    i = j;
  }
  SDL_RenderSetClipRect(renderer, nullptr);
}

// ---- the CPU path ----

PictureBlend pictureBlend(int mode) {
  switch (mode) {
    case kSolidBlend:
      return PictureBlend::Solid;
    case kLightBlend:
      return PictureBlend::Light;
    case kShadeBlend:
      return PictureBlend::Shade;
    default:
      return PictureBlend::Alpha;  // alpha blending, and mask blending with its alpha cut
  }
}

PictureDraw pictureDrawOf(const DrawCmd& c) {
  PictureDraw d;
  d.picture = c.image->pixmaps[size_t(c.frame)].get();
  for (int k = 0; k < 4; ++k) {
    d.corners[k][0] = c.v[k].position.x;
    d.corners[k][1] = c.v[k].position.y;
  }
  d.red = c.v[0].color.r;
  d.green = c.v[0].color.g;
  d.blue = c.v[0].color.b;
  d.alpha = c.v[0].color.a;
  d.blend = pictureBlend(c.blend);
  d.maskMin = c.maskMin;
  d.filtered = (c.image->flags & kFilteredImage) != 0;
  d.clip = PixelRect{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
  d.source = PixelRect{c.source.x, c.source.y, c.source.w, c.source.h};
  return d;
}

bool drawingOnCpu() {
  return ActiveDrawingPath() == DrawingPath::Cpu && ContextWindow();
}

PixelRect screenRect() {
  return {0, 0, GraphicsWidth(), GraphicsHeight()};
}

PixelRect boundsOf(const DrawCmd& c) {
  return c.clear ? screenRect() : PictureBounds(pictureDrawOf(c));
}

bool frameOpaque(DrawableImage& image, int frame) {
  TextureSlot& slot = *image.frames[size_t(frame)];
  const uint64_t version = pixelVersion(image, frame);
  if (slot.opaqueVersion != version) {
    slot.opaque = isOpaque(*image.pixmaps[size_t(frame)]);
    slot.opaqueVersion = version;
  }
  return slot.opaque;
}

// Whether the call leaves no pixel of `area` showing what was drawn before:
// a clear, or a picture drawn at its own size on whole pixels that is solid
// there. Drawing the area can then start with it.
bool hidesBelow(const DrawCmd& c, const PixelRect& area) {
  if (c.clear) return true;
  const PictureDraw d = pictureDrawOf(c);
  const float x = d.corners[0][0], y = d.corners[0][1];
  const int w = d.source.Empty() ? d.picture->width : d.source.width;
  const int h = d.source.Empty() ? d.picture->height : d.source.height;
  const bool aligned = x == std::floor(x) && y == std::floor(y) && d.corners[1][0] == x + w && d.corners[1][1] == y &&
                       d.corners[3][0] == x && d.corners[3][1] == y + h;
  if (!aligned || PixelRect{int(x), int(y), w, h}.Intersect(d.clip).Intersect(area) != area) return false;
  if (d.blend == PictureBlend::Solid) return true;
  return d.blend == PictureBlend::Alpha && d.alpha == 255 && frameOpaque(*c.image, c.frame);
}

// Calls that cover at least this share of the screen can end the backdrop.
constexpr int kBackdropShareOfScreen = 4;  // a quarter

// How many calls at the start of the list the backdrop should hold: those up
// to the last large call (the background, a level's picture over its cells)
// among the calls that are the same as in the frame before. It must start
// with a call that hides the whole screen, so that nothing older shows.
size_t backdropLength(const std::vector<DrawCmd>& cmds, const std::vector<DrawCmd>& before) {
  const PixelRect screen = screenRect();
  if (cmds.empty() || !hidesBelow(cmds[0], screen)) return 0;
  const int64_t large = int64_t(screen.width) * screen.height / kBackdropShareOfScreen;
  size_t length = 0;
  for (size_t i = 0; i < cmds.size() && i < before.size() && cmds[i] == before[i]; ++i) {
    const PixelRect b = boundsOf(cmds[i]).Intersect(screen);
    if (cmds[i].clear || int64_t(b.width) * b.height >= large) length = i + 1;
  }
  return length;
}

bool startsWith(const std::vector<DrawCmd>& cmds, const std::vector<DrawCmd>& head) {
  return !head.empty() && head.size() <= cmds.size() && std::equal(head.begin(), head.end(), cmds.begin());
}

// The draw calls composed into `frame`; only pixels in `limit` change. What
// lies under the last call that hides all of `limit` is not drawn; with a
// backdrop of the first `backdropCalls` calls, its pixels stand for them.
void compose(FrameBuffer& frame, const std::vector<DrawCmd>& cmds, const PixelRect& limit, ResampledPictures& resampled,
             const FrameBuffer* backdrop = nullptr, size_t backdropCalls = 0) {
  const PixelRect area = limit.Intersect(frame.Bounds());
  if (area.Empty()) return;
  size_t first = 0;
  for (size_t i = cmds.size(); i-- > 0;)
    if (hidesBelow(cmds[i], area)) {
      first = i;
      break;
    }
  if (backdrop && first < backdropCalls) {
    for (int y = area.y; y < area.Bottom(); ++y) {
      const size_t row = size_t(y) * size_t(frame.width) + size_t(area.x);
      std::copy_n(backdrop->pixels.begin() + std::ptrdiff_t(row), area.width,
                  frame.pixels.begin() + std::ptrdiff_t(row));
    }
    first = backdropCalls;
  }
  for (size_t i = first; i < cmds.size(); ++i) {
    const DrawCmd& c = cmds[i];
    if (c.clear) {
      FillFrame(frame, PackRgb(c.clearColor.r, c.clearColor.g, c.clearColor.b), area);
    } else {
      DrawPicture(frame, pictureDrawOf(c), area, &resampled);
    }
  }
}

// Composes `cmds` into the CPU frame within each of `areas`, over the
// backdrop when the list starts with its calls. The backdrop is made again
// when a longer or another run of large calls has stayed the same since the
// frame `before`; a run that changes every frame (a fade, a scrolling map)
// never becomes one and costs nothing extra.
void composeCpuFrame(const std::vector<DrawCmd>& cmds, const std::vector<DrawCmd>& before,
                     const std::vector<PixelRect>& areas) {
  Renderer& r = R();
  if (r.cpuFrame.width != GraphicsWidth() || r.cpuFrame.height != GraphicsHeight())
    r.cpuFrame.Resize(GraphicsWidth(), GraphicsHeight());
  auto sizeKept = [&] { return r.backdrop.width == r.cpuFrame.width && r.backdrop.height == r.cpuFrame.height; };
  r.resampled.Clear();
  const size_t length = backdropLength(cmds, before);
  const bool kept = sizeKept() && startsWith(cmds, r.backdropCalls);
  if (length > 0 && !(kept && r.backdropCalls.size() >= length)) {
    if (!sizeKept()) r.backdrop.Resize(r.cpuFrame.width, r.cpuFrame.height);
    r.backdropCalls.assign(cmds.begin(), cmds.begin() + std::ptrdiff_t(length));
    compose(r.backdrop, r.backdropCalls, r.backdrop.Bounds(), r.resampled);
  } else if (!kept) {
    r.backdropCalls.clear();  // lets go of the last scene's background
  }
  const bool useBackdrop = !r.backdropCalls.empty();
  for (const PixelRect& area : areas)
    compose(r.cpuFrame, cmds, area, r.resampled, useBackdrop ? &r.backdrop : nullptr, r.backdropCalls.size());
}

// The parts of the screen where the new frame differs from the one shown.
std::vector<PixelRect> changedSinceShown(const std::vector<DrawCmd>& shown, const std::vector<DrawCmd>& next) {
  return ChangedAreas({shown.size(), [&](size_t i) { return boundsOf(shown[i]); }},
                      {next.size(), [&](size_t i) { return boundsOf(next[i]); }},
                      [&](size_t i, size_t j) { return shown[i] == next[j]; });
}

float physScaleX() {
  const DrawingState& s = R().state;
  return s.virtualWidth > 0 ? float(GraphicsWidth() > 0 ? GraphicsWidth() : s.virtualWidth) / s.virtualWidth : 1.0f;
}
float physScaleY() {
  const DrawingState& s = R().state;
  return s.virtualHeight > 0 ? float(GraphicsHeight() > 0 ? GraphicsHeight() : s.virtualHeight) / s.virtualHeight
                             : 1.0f;
}

// The lowest alpha byte that survives mask blending at the drawing alpha: a
// pixel survives when its alpha times the drawing alpha reaches one half.
// Above 255 when none does. Solved, then settled by that same test.
int maskThreshold(float alpha) {
  constexpr double kHalf = 127.5;
  constexpr int kNone = 256;
  if (!(double(alpha) * 255.0 >= kHalf)) return kNone;
  int p = std::max(1, int(std::ceil(kHalf / double(alpha))));
  while (p > 1 && double(p - 1) * double(alpha) >= kHalf) --p;
  while (p < kNone && double(p) * double(alpha) < kHalf) ++p;
  return p;
}

// The four corners of an image drawn at (x, y) with the current scale and
// rotation about its handle, in physical pixels.
void placeCorners(const DrawableImage& image, float x, float y, float out[4][2]) {
  const DrawingState& s = R().state;
  double rot = s.rotationDegrees;
  double ix = CosDeg(rot) * s.xScale, iy = -SinDeg(rot) * s.yScale;
  double jx = SinDeg(rot) * s.xScale, jy = CosDeg(rot) * s.yScale;
  double u0 = -image.handleX, v0 = -image.handleY;
  double u1 = u0 + image.width, v1 = v0 + image.height;
  const double us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
  double px = x + s.xOrigin, py = y + s.yOrigin;
  float sx = physScaleX(), sy = physScaleY();
  for (int k = 0; k < 4; ++k) {
    out[k][0] = float((px + us[k] * ix + vs[k] * iy) * sx);
    out[k][1] = float((py + us[k] * jx + vs[k] * jy) * sy);
  }
}

}  // namespace

DrawableImage::DrawableImage() : id(g_nextImageId++) {}
DrawableImage::~DrawableImage() = default;

double SinDeg(double degrees) {
  // Exact values at the quarter turns keep rotated pictures on whole pixels.
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  if (r == 0 || r == 180) return 0;
  if (r == 90) return 1;
  if (r == 270) return -1;
  return std::sin(degrees * M_PI / 180.0);
}
double CosDeg(double degrees) { return SinDeg(degrees + 90.0); }

DrawingState& DrawState() {
  return R().state;
}

void ResetDrawState(int width, int height) {
  DrawingState s;
  s.viewportWidth = width;
  s.viewportHeight = height;
  s.virtualWidth = float(width);
  s.virtualHeight = float(height);
  R().state = s;
}

void ClearScreen() {
  DrawCmd c;
  c.clear = true;
  const DrawingState& s = R().state;
  c.clearColor =
      SDL_Color{Uint8(clamp255(s.clearRed)), Uint8(clamp255(s.clearGreen)), Uint8(clamp255(s.clearBlue)), 255};
  R().frame.push_back(c);
}

namespace {

// Offscreen, presenting swaps nothing, so the driver never learns that a frame
// is done and keeps what each frame used: memory grows by up to a megabyte a
// frame. Waiting for the frame to finish lets it let go.
void finishOffscreenFrame(SDL_Renderer* renderer) {
  using GlFinish = void (*)();
  // Looked up every frame: a later video start in the same process (the
  // tests run several games one after another) may load the GL library anew.
  GlFinish finish = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
  SDL_RenderFlush(renderer);
  if (finish) finish();
}

bool dropFrames = false;

}  // namespace

void SetFrameDropping(bool drop) {
  dropFrames = drop;
  R().force = true;  // the next frame drawn starts from a clean slate
}

void Flip(int sync) {
  Renderer& r = R();
  SDL_Renderer* renderer = ContextRenderer();
  const bool cpu = drawingOnCpu();
  if (!renderer && !cpu) {
    r.frame.clear();
    return;
  }
  if (dropFrames) {
    // Kept as the last frame, so a screenshot still shows where the run ended.
    r.presented.swap(r.frame);
    r.frame.clear();
    r.skipped += 1;
    r.cpuFrameShown = false;
    return;
  }
  if (!cpu && !IsHeadless() && sync != r.vsync) {
    SDL_RenderSetVSync(renderer, sync ? 1 : 0);
    r.vsync = sync;
  }
  bool same = !r.force && r.presentedGeneration == GraphicsGeneration() && r.frame == r.presented;
  if (same) {
    r.skipped += 1;
  } else if (cpu) {
    // Only what changed is drawn and shown again, over the last frame's pixels.
    const bool whole = r.force || r.presentedGeneration != GraphicsGeneration() ||
                       r.cpuFrame.width != GraphicsWidth() || r.cpuFrame.height != GraphicsHeight();
    const std::vector<PixelRect> changed =
        whole ? std::vector<PixelRect>{screenRect()} : changedSinceShown(r.presented, r.frame);
    composeCpuFrame(r.frame, r.presented, changed);
    PresentFrame(r.cpuFrame, changed);
    r.cpuFrameShown = true;
    r.rendered += 1;
  } else {
    submit(r.frame);
    SDL_RenderPresent(renderer);
    if (IsHeadless()) finishOffscreenFrame(renderer);
    r.rendered += 1;
  }
  r.presented.swap(r.frame);
  r.frame.clear();
  r.presentedGeneration = GraphicsGeneration();
  r.force = false;
}

void ForceRedraw() {
  R().force = true;
  R().backdropCalls.clear();  // nothing of the old frame is reused
}

PixmapPtr CaptureFrame() {
  if (drawingOnCpu()) {
    // The pixels on screen; with frames dropped, the last one is drawn now.
    if (!R().cpuFrameShown) composeCpuFrame(R().presented, {}, {screenRect()});
    R().cpuFrameShown = true;
    const FrameBuffer& frame = R().cpuFrame;
    auto pix = std::make_shared<Pixmap>(frame.width, frame.height, kRgba8888);
    for (int y = 0; y < frame.height; ++y)
      for (int x = 0; x < frame.width; ++x) {
        const uint32_t rgb = frame.At(x, y);
        uint8_t* p = pix->Pixel(x, y);
        p[0] = uint8_t(rgb >> 16), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb), p[3] = 255;
      }
    return pix;
  }
  SDL_Renderer* renderer = ContextRenderer();
  if (!renderer) return nullptr;
  int w = GraphicsWidth(), h = GraphicsHeight();
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  // Shown scaled (full screen, a resized window): the last frame is drawn
  // again at the game's own size into a picture of its own.
  SDL_Texture* target = nullptr;
  if (ow != w || oh != h) {
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(renderer, target) != 0) {
      if (target) SDL_DestroyTexture(target);
      return nullptr;
    }
  }
  submit(R().presented);
  auto pix = std::make_shared<Pixmap>(w, h, kRgba8888);
  SDL_Rect all{0, 0, w, h};
  const bool read = SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_ABGR8888, pix->pixels.data(), pix->pitch) == 0;
  if (target) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(target);
    ForceRedraw();
  }
  if (!read) return nullptr;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pix->Pixel(x, y)[3] = 255;
  return pix;
}

uint64_t FramesRendered() { return R().rendered; }
uint64_t FramesSkipped() { return R().skipped; }

void SetColor(int red, int green, int blue) {
  DrawingState& s = R().state;
  s.colorRed = red;
  s.colorGreen = green;
  s.colorBlue = blue;
}
void GetColor(int& red, int& green, int& blue) {
  const DrawingState& s = R().state;
  red = s.colorRed;
  green = s.colorGreen;
  blue = s.colorBlue;
}
void SetClearColor(int red, int green, int blue) {
  DrawingState& s = R().state;
  s.clearRed = red;
  s.clearGreen = green;
  s.clearBlue = blue;
}
void SetAlpha(float alpha) {
  R().state.colorAlpha = alpha;
}
float GetAlpha() {
  return R().state.colorAlpha;
}
void SetBlend(int mode) {
  R().state.blendMode = mode;
}
int GetBlend() {
  return R().state.blendMode;
}
void SetRotation(float degrees) {
  R().state.rotationDegrees = degrees;
}
float GetRotation() {
  return R().state.rotationDegrees;
}
void SetScale(float x, float y) {
  R().state.xScale = x;
  R().state.yScale = y;
}
void GetScale(float& x, float& y) {
  x = R().state.xScale;
  y = R().state.yScale;
}
void SetViewport(int x, int y, int width, int height) {
  DrawingState& s = R().state;
  s.viewportX = x;
  s.viewportY = y;
  s.viewportWidth = width;
  s.viewportHeight = height;
}
void GetViewport(int& x, int& y, int& width, int& height) {
  const DrawingState& s = R().state;
  x = s.viewportX;
  y = s.viewportY;
  width = s.viewportWidth;
  height = s.viewportHeight;
}
void SetOrigin(float x, float y) {
  R().state.xOrigin = x;
  R().state.yOrigin = y;
}
void SetVirtualResolution(float width, float height) {
  R().state.virtualWidth = width;
  R().state.virtualHeight = height;
}
float VirtualResolutionWidth() {
  return R().state.virtualWidth;
}
float VirtualResolutionHeight() {
  return R().state.virtualHeight;
}

namespace {

// The pixels as they are drawn: RGBA, masked when the flags say so.
PixmapPtr drawnPixels(PixmapPtr pix, int flags) {
  if (!pix || pix->width <= 0 || pix->height <= 0) return nullptr;
  if (flags == -1) flags = kAutoImageFlags;
  if (!pix->HasAlpha()) pix = (flags & kMaskedImage) ? MaskPixmap(*pix, 0, 0, 0) : ConvertToRGBA(*pix);
  return pix;
}

ImagePtr imageFromPixmap(PixmapPtr pix, int flags) {
  pix = drawnPixels(std::move(pix), flags);
  if (!pix) return nullptr;
  if (flags == -1) flags = kAutoImageFlags;
  auto image = std::make_shared<DrawableImage>();
  image->width = pix->width;
  image->height = pix->height;
  image->flags = flags;
  image->pixmaps.push_back(std::move(pix));
  image->frames.push_back(std::make_unique<TextureSlot>());
  image->frameSequence.push_back(0);
  image->versions.push_back(1);
  return image;
}

bool validFrame(const ImagePtr& image, int frame) {
  return image && frame >= 0 && size_t(frame) < image->pixmaps.size() && image->pixmaps[size_t(frame)];
}

}  // namespace

namespace {

// Masking needs the picture as stored, to find its mask colour; otherwise a
// picture is decoded straight into the form it is drawn from.
PixelLayout layoutFor(int flags) {
  if (flags == -1) flags = kAutoImageFlags;
  return (flags & kMaskedImage) ? PixelLayout::kAsStored : PixelLayout::kRgba;
}

// Pictures being read ahead, each on a thread of its own.
struct ImageReadAhead {
  std::string file;  // the path resolved: the data folder may change in between
  int flags = 0;
  std::future<PixmapPtr> pixels;
};

std::vector<ImageReadAhead>& imagesReadAhead() {
  static std::vector<ImageReadAhead> reads;
  return reads;
}

}  // namespace

void ReadImageAhead(const String& path, int flags) {
  // A browser page has one thread: the picture is read when it is asked for.
  if (kInABrowser) return;
  // Found now: the thread may start after the data folder has changed.
  const std::string file = ResolvePath(path);
  imagesReadAhead().push_back({file, flags, std::async(std::launch::async, [file, flags] {
                                 return drawnPixels(LoadPixmap(FromUtf8(file), layoutFor(flags)), flags);
                               })});
}

ImagePtr LoadImage(const String& path, int flags) {
  auto& reads = imagesReadAhead();
  if (!reads.empty()) {
    const std::string file = ResolvePath(path);
    for (auto it = reads.begin(); it != reads.end(); ++it) {
      if (it->file != file || it->flags != flags) continue;
      PixmapPtr pixels = it->pixels.get();
      reads.erase(it);
      // A picture the read ahead could not decode is read again here, so
      // that its failure shows as any other.
      if (pixels) return imageFromPixmap(std::move(pixels), flags);
      break;
    }
  }
  return imageFromPixmap(LoadPixmap(path, layoutFor(flags)), flags);
}
ImagePtr LoadImage(Stream& stream, int flags) {
  return imageFromPixmap(LoadPixmap(stream, layoutFor(flags)), flags);
}
ImagePtr LoadImage(const Pixmap& pixmap, int flags) {
  return imageFromPixmap(std::make_shared<Pixmap>(pixmap), flags);
}

ImagePtr CreateImage(int width, int height, int frames, int flags) {
  if (width <= 0 || height <= 0 || frames <= 0) return nullptr;
  if (flags == -1) flags = kAutoImageFlags;
  auto image = std::make_shared<DrawableImage>();
  image->width = width;
  image->height = height;
  image->flags = flags;
  for (int f = 0; f < frames; ++f) {
    image->pixmaps.push_back(std::make_shared<Pixmap>(width, height, kRgba8888));
    image->frames.push_back(std::make_unique<TextureSlot>());
    image->frameSequence.push_back(0);
    image->versions.push_back(1);
  }
  return image;
}

ImagePtr CreateImageRegion(const ImagePtr& atlas, int x, int y, int width, int height) {
  if (!validFrame(atlas, 0) || atlas->atlas || width <= 0 || height <= 0) return nullptr;
  const Pixmap& pixels = *atlas->pixmaps[0];
  if (x < 0 || y < 0 || width > pixels.width - x || height > pixels.height - y) return nullptr;
  auto region = std::make_shared<DrawableImage>();
  region->width = width;
  region->height = height;
  region->flags = atlas->flags;
  region->atlas = atlas;
  region->regionX = x;
  region->regionY = y;
  return region;
}

PixmapPtr ImagePixels(const ImagePtr& image, int frame) {
  if (!image || !image->atlas) return validFrame(image, frame) ? image->pixmaps[size_t(frame)] : nullptr;
  if (frame != 0 || !validFrame(image->atlas, 0)) return nullptr;
  const Pixmap& atlas = *image->atlas->pixmaps[0];
  auto part = std::make_shared<Pixmap>(image->width, image->height, kRgba8888);
  for (int y = 0; y < image->height; ++y)
    std::memcpy(part->Pixel(0, y), atlas.Pixel(image->regionX, image->regionY + y), size_t(image->width) * 4);
  return part;
}

Pixmap* LockImage(const ImagePtr& image, int frame, int, int) {
  if (!validFrame(image, frame)) return nullptr;
  return image->pixmaps[size_t(frame)].get();
}

void UnlockImage(const ImagePtr& image, int frame) {
  if (!validFrame(image, frame)) return;
  image->versions[size_t(frame)] += 1;
}

int ImageWidth(const ImagePtr& image) { return image ? image->width : 0; }
int ImageHeight(const ImagePtr& image) { return image ? image->height : 0; }

void SetImageHandle(const ImagePtr& image, float x, float y) {
  if (!image) return;
  image->handleX = x;
  image->handleY = y;
}

void CenterImageHandle(const ImagePtr& image) {
  if (!image) return;
  image->handleX = image->width * 0.5f;
  image->handleY = image->height * 0.5f;
}

void DrawImage(const ImagePtr& image, float x, float y, int frame) {
  // A region is drawn from its atlas's first frame.
  const bool region = image && image->atlas;
  const ImagePtr& drawn = region ? image->atlas : image;
  if (region) frame = 0;
  if (!validFrame(drawn, frame)) return;
  const DrawingState& s = R().state;
  DrawCmd c;
  c.image = drawn;
  c.frame = frame;
  c.version = pixelVersion(*drawn, frame);
  c.blend = s.blendMode;
  float alpha = clamp01(s.colorAlpha);
  Uint8 a = Uint8(alpha * 255.0f);
  if (c.blend == kMaskBlend) {
    const int min = maskThreshold(alpha);
    if (min > 255) return;  // nothing of the image would be drawn
    c.maskMin = min;
    a = 255;
  } else if (c.blend < kMaskBlend || c.blend > kShadeBlend) {
    c.blend = kAlphaBlend;
  }
  SDL_Color col{Uint8(clamp255(s.colorRed)), Uint8(clamp255(s.colorGreen)), Uint8(clamp255(s.colorBlue)), a};
  float corners[4][2];
  placeCorners(*image, x, y, corners);
  float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (region) {
    c.source = SDL_Rect{image->regionX, image->regionY, image->width, image->height};
    const float atlasWidth = float(drawn->width), atlasHeight = float(drawn->height);
    for (auto& corner : uv) {
      corner[0] = (float(image->regionX) + corner[0] * float(image->width)) / atlasWidth;
      corner[1] = (float(image->regionY) + corner[1] * float(image->height)) / atlasHeight;
    }
  }
  for (int k = 0; k < 4; ++k) {
    c.v[k].position = SDL_FPoint{corners[k][0], corners[k][1]};
    c.v[k].color = col;
    c.v[k].tex_coord = SDL_FPoint{uv[k][0], uv[k][1]};
  }
  // The viewport, converted to physical pixels rounding down.
  float sx = physScaleX(), sy = physScaleY();
  int x0 = int(std::floor(s.viewportX * sx)), y0 = int(std::floor(s.viewportY * sy));
  int x1 = int(std::floor((s.viewportX + s.viewportWidth) * sx));
  int y1 = int(std::floor((s.viewportY + s.viewportHeight) * sy));
  c.clip = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (c.clip.w == 0 || c.clip.h == 0) return;
  R().frame.push_back(std::move(c));
}

int ImagesCollide(const ImagePtr& image1, int x1, int y1, int frame1, const ImagePtr& image2, int x2, int y2,
                  int frame2) {
  if (!validFrame(image1, frame1) || !validFrame(image2, frame2)) return 0;
  const DrawingState& s = R().state;
  double rot = s.rotationDegrees;
  double ix = CosDeg(rot) * s.xScale, iy = -SinDeg(rot) * s.yScale;
  double jx = SinDeg(rot) * s.xScale, jy = CosDeg(rot) * s.yScale;
  double det = ix * jy - iy * jx;
  if (det == 0) return 0;

  struct Placed {
    const DrawableImage* image;
    const Pixmap* pix;
    double x, y;
    double minX, minY, maxX, maxY;
  };
  auto place = [&](const ImagePtr& img, int frame, int x, int y) {
    Placed p{
        img.get(), img->pixmaps[size_t(frame)].get(), double(x) + s.xOrigin, double(y) + s.yOrigin, 1e30, 1e30, -1e30,
        -1e30};
    double u0 = -img->handleX, v0 = -img->handleY, u1 = u0 + img->width, v1 = v0 + img->height;
    for (double u : {u0, u1})
      for (double v : {v0, v1}) {
        double px = p.x + u * ix + v * iy, py = p.y + u * jx + v * jy;
        p.minX = std::min(p.minX, px);
        p.maxX = std::max(p.maxX, px);
        p.minY = std::min(p.minY, py);
        p.maxY = std::max(p.maxY, py);
      }
    return p;
  };
  Placed a = place(image1, frame1, x1, y1), b = place(image2, frame2, x2, y2);
  // Screen pixels whose centres lie in both pictures' bounds.
  int left = int(std::floor(std::max(a.minX, b.minX))), right = int(std::ceil(std::min(a.maxX, b.maxX)));
  int top = int(std::floor(std::max(a.minY, b.minY))), bottom = int(std::ceil(std::min(a.maxY, b.maxY)));
  auto solidAt = [&](const Placed& p, double cx, double cy) {
    double dx = cx - p.x, dy = cy - p.y;
    double u = (jy * dx - iy * dy) / det + p.image->handleX;
    double v = (-jx * dx + ix * dy) / det + p.image->handleY;
    if (u < 0 || v < 0 || u >= p.image->width || v >= p.image->height) return false;
    const Pixmap& pix = *p.pix;
    int tx = std::min(int(u), pix.width - 1), ty = std::min(int(v), pix.height - 1);
    return pix.Pixel(tx, ty)[3] >= 128;
  };
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      double cx = x + 0.5, cy = y + 0.5;
      if (solidAt(a, cx, cy) && solidAt(b, cx, cy)) return 1;
    }
  return 0;
}
