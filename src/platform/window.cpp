#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/browser.h"
#include "platform/log.h"
#include "platform/files.h"
#include "platform/icon.h"
#include "platform/sdl_context.h"

namespace {

// The name of the game's desktop entry (org.velmora.Velmora.desktop).
constexpr const char* kDesktopEntryId = "org.velmora.Velmora";

// A window can be made as small as half the picture's size each way.
constexpr int kSmallestWindowDivisor = 2;

// What a GPU-less Mesa calls its rasterisers in GL_RENDERER.
constexpr const char* kSoftwareGlRenderers[] = {"llvmpipe", "softpipe", "swrast"};

struct Video {
  bool ready = false;
  bool headless = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  DrawingPath path = DrawingPath::OpenGl;
  std::string pathChoice = "auto";
  int shownWidth = 0, shownHeight = 0;  // the window surface's size at the last present
  int width = 0, height = 0;
  bool fullscreen = false;
  int generation = 0;
  std::string rendererName;
  String title = u"Velmora";
  std::optional<std::vector<GraphicsMode>> modesOverride;
  std::function<void(const String&, int)> notifyHandler;
};

Video& video() {
  static Video v;
  return v;
}

void destroyContext() {
  Video& v = video();
  if (v.renderer) SDL_DestroyRenderer(v.renderer);
  if (v.window) SDL_DestroyWindow(v.window);
  v.renderer = nullptr;
  v.window = nullptr;
}

// A render node is what Mesa opens to reach a graphics card; without one it
// can only rasterise on the CPU.
bool haveGpuDevice() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

bool softwareGlForced() {
  const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

// The path to try first; an OpenGL renderer may still turn out to be software.
DrawingPath firstPath(const Video& v) {
  if (v.pathChoice == "cpu") return DrawingPath::Cpu;
  if (v.pathChoice == "opengl") return DrawingPath::OpenGl;
  if (v.headless || softwareGlForced() || !haveGpuDevice()) return DrawingPath::Cpu;
  return DrawingPath::OpenGl;
}

// GL_RENDERER of the renderer's context, asked through the GL library SDL loaded.
std::string glRendererOf(SDL_Renderer* renderer) {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!renderer || !getString) return "";
  const unsigned char* name = getString(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : "";
}

// The OpenGL renderer of the window, or false when there is none.
bool openGlRenderer(Video& v) {
  Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (v.headless ? 0 : SDL_RENDERER_PRESENTVSYNC);
  v.renderer = SDL_CreateRenderer(v.window, -1, rendererFlags);
  if (!v.renderer) v.renderer = SDL_CreateRenderer(v.window, -1, 0);
  if (!v.renderer) {
    g_log(std::string("Graphics: no renderer: ") + SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(v.renderer, &info);
  v.rendererName = info.name ? info.name : "";
  if (v.rendererName != "opengl") {
    g_log("Graphics: renderer '" + v.rendererName + "' instead of OpenGL; pictures may look wrong");
  }
  return true;
}

}  // namespace

SDL_Window* ContextWindow() { return video().window; }
SDL_Renderer* ContextRenderer() { return video().renderer; }

bool InitVideo(bool headless, std::string* error) {
  Video& v = video();
  if (v.ready) return true;
  if (kInABrowser) {
    // The page's canvas is the window, also for a run on the virtual clock.
  } else if (headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  } else {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool forced = driver && *driver;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!forced && !std::getenv("DISPLAY") && !wayland) {
      if (error) *error = "no display found (DISPLAY and WAYLAND_DISPLAY are unset); use --headless to run without a window";
      return false;
    }
    // Only an X display named: go straight to X, so a failure says one thing.
    if (!forced && !(wayland && *wayland)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  }
  // Desktops match a window to its menu entry and name its sound stream by
  // these: on Wayland the window's app id is the entry's file name; on X the
  // entry names the window class SDL takes from the program ("velmora").
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntryId, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "Velmora");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  // The CPU path shows its frames through the window's own pixels: X shared
  // memory, not an OpenGL texture behind SDL's back.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (const char* choice = std::getenv("VELMORA_DRAWING"); choice && *choice) SetDrawingPathChoice(choice);
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    if (error) *error = std::string("the display cannot be opened: ") + SDL_GetError();
    return false;
  }
  const char* used = SDL_GetCurrentVideoDriver();
  if (!headless && used && (std::strcmp(used, "offscreen") == 0 || std::strcmp(used, "dummy") == 0)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (error) *error = "no display found; use --headless to run without a window";
    return false;
  }
  v.ready = true;
  v.headless = headless;
  return true;
}

void ShutdownVideo() {
  Video& v = video();
  // A page's canvas keeps the game's last picture (closing the window would
  // empty it); the page goes with its tab.
  if (!v.ready || kInABrowser) return;
  destroyContext();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  v.ready = false;
}

bool IsHeadless() { return video().headless; }
bool VideoReady() { return video().ready; }

void SetAppTitle(const String& title) {
  video().title = title;
  if (video().window) SDL_SetWindowTitle(video().window, ToUtf8(title).c_str());
}
const String& AppTitle() { return video().title; }

std::vector<GraphicsMode> GraphicsModes() {
  Video& v = video();
  if (v.modesOverride) return *v.modesOverride;
  std::vector<GraphicsMode> modes;
  if (!v.ready) return modes;
  int n = SDL_GetNumDisplayModes(0);
  for (int i = 0; i < n; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0) continue;
    modes.push_back({m.w, m.h, int(SDL_BITSPERPIXEL(m.format)), m.refresh_rate});
  }
  int hz = 60;
  SDL_DisplayMode desktop;
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.refresh_rate > 0) hz = desktop.refresh_rate;
  modes.push_back({1024, 768, 32, hz});
  return modes;
}

int GraphicsModeExists(int width, int height, int depth, int hertz) {
  for (const GraphicsMode& m : GraphicsModes()) {
    if (m.width != width || m.height != height) continue;
    if (depth != 0 && m.depth != depth) continue;
    if (hertz != 0 && m.hertz != hertz) continue;
    return 1;
  }
  return 0;
}

void SetGraphicsModesOverride(std::optional<std::vector<GraphicsMode>> modes) {
  video().modesOverride = std::move(modes);
}

int Graphics(int width, int height, int depth, int /*hertz*/, int /*flags*/) {
  Video& v = video();
  if (!v.ready) return 0;
  destroyContext();
  // In a browser the page scales the canvas and has its own full-screen button.
  bool fullscreen = depth > 0 && !v.headless && !kInABrowser;
  v.path = firstPath(v);
  Uint32 windowFlags = v.path == DrawingPath::OpenGl ? SDL_WINDOW_OPENGL : 0;
  // The window's own size at first; a full-screen window is made as large
  // as the display, so that where no window manager grants full screen (a
  // bare X server) the window still covers the display SDL draws for.
  SDL_Rect place{int(SDL_WINDOWPOS_CENTERED), int(SDL_WINDOWPOS_CENTERED), width, height};
  if (fullscreen) {
    windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect display;
    if (SDL_GetDisplayBounds(0, &display) == 0 && display.w > 0 && display.h > 0) place = display;
  } else if (!v.headless && !kInABrowser) {
    windowFlags |= SDL_WINDOW_RESIZABLE;
  }
  v.window = SDL_CreateWindow(ToUtf8(v.title).c_str(), place.x, place.y, place.w, place.h, windowFlags);
  if (!v.window) {
    g_log(std::string("Graphics: no window: ") + SDL_GetError());
    return 0;
  }
  std::string glRenderer;
  if (v.path == DrawingPath::OpenGl) {
    if (openGlRenderer(v)) {
      glRenderer = glRendererOf(v.renderer);
      if (v.pathChoice != "opengl" && IsSoftwareGlRenderer(glRenderer)) {
        // OpenGL on the CPU: our own compositor does the same work for less.
        SDL_DestroyRenderer(v.renderer);
        v.renderer = nullptr;
        v.path = DrawingPath::Cpu;
      }
    } else {
      v.path = DrawingPath::Cpu;
    }
  }
  if (v.path == DrawingPath::OpenGl) {
    // The game always draws 1024 x 768; full screen and a resized window scale
    // it to fit with letter-boxing, and mouse positions come back in game units.
    SDL_RenderSetLogicalSize(v.renderer, width, height);
    SDL_RenderSetIntegerScale(v.renderer, SDL_FALSE);
  } else {
    v.rendererName = "cpu";
  }
  DebugLogWrite(std::string("Graphics: drawn by ") + (v.path == DrawingPath::Cpu ? "the CPU compositor" : "OpenGL") +
                (glRenderer.empty() ? "" : " (OpenGL renderer: " + glRenderer + ")"));
  v.shownWidth = v.shownHeight = 0;
  v.width = width;
  v.height = height;
  v.fullscreen = fullscreen;
  v.generation += 1;
  ResetDrawState(width, height);
  ForceRedraw();
  if (!fullscreen && !v.headless)
    SDL_SetWindowMinimumSize(v.window, width / kSmallestWindowDivisor, height / kSmallestWindowDivisor);
  if (fullscreen) {
    int shownWidth = 0, shownHeight = 0;
    SDL_GetWindowSize(v.window, &shownWidth, &shownHeight);
    SDL_WarpMouseInWindow(v.window, shownWidth / 2, shownHeight / 2);
  }
  if (!v.headless) {
    SDL_RaiseWindow(v.window);
    SDL_StartTextInput();
  }
  return 1;
}

bool WindowClientSize(int& width, int& height) {
  Video& v = video();
  if (!v.window || v.fullscreen || v.headless) return false;
  SDL_GetWindowSize(v.window, &width, &height);
  return width > 0 && height > 0;
}

void ResizeWindow(int width, int height) {
  Video& v = video();
  if (!v.window || v.fullscreen || v.headless) return;
  int smallestWidth = 0, smallestHeight = 0;
  SDL_GetWindowMinimumSize(v.window, &smallestWidth, &smallestHeight);
  // A size remembered on a larger display must still fit this one.
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    width = std::min(width, usable.w);
    height = std::min(height, usable.h);
  }
  width = std::max(width, smallestWidth);
  height = std::max(height, smallestHeight);
  SDL_SetWindowSize(v.window, width, height);
  SDL_SetWindowPosition(v.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  ForceRedraw();
}

int GraphicsWidth() { return video().width; }
int GraphicsHeight() { return video().height; }
bool IsFullscreen() { return video().fullscreen; }
int GraphicsGeneration() { return video().generation; }
std::string RendererName() { return video().rendererName; }
bool RendererIsOpenGL() { return video().rendererName == "opengl"; }

DrawingPath ActiveDrawingPath() {
  return video().path;
}
const char* DrawingPathName(DrawingPath path) {
  return path == DrawingPath::Cpu ? "cpu" : "opengl";
}

void SetDrawingPathChoice(const std::string& choice) {
  if (choice == "cpu" || choice == "opengl" || choice == "auto") {
    video().pathChoice = choice;
  } else {
    g_log("Graphics: unknown drawing path '" + choice + "' (cpu, opengl or auto); choosing by itself");
    video().pathChoice = "auto";
  }
}

bool IsSoftwareGlRenderer(const std::string& glRenderer) {
  for (const char* name : kSoftwareGlRenderers)
    if (glRenderer.find(name) != std::string::npos) return true;
  return false;
}

PixelRect ShownPictureRect(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || pictureWidth <= 0 || pictureHeight <= 0) return {};
  // Whichever side is tighter sets the scale; the other gets bars.
  if (int64_t(windowWidth) * pictureHeight <= int64_t(windowHeight) * pictureWidth) {
    const int height = int(int64_t(windowWidth) * pictureHeight / pictureWidth);
    return {0, (windowHeight - height) / 2, windowWidth, height};
  }
  const int width = int(int64_t(windowHeight) * pictureWidth / pictureHeight);
  return {(windowWidth - width) / 2, 0, width, windowHeight};
}

void PresentFrame(const FrameBuffer& frame, const std::vector<PixelRect>& changed) {
  Video& v = video();
  // Headless, nobody looks: CaptureFrame reads the frame itself. A page's
  // canvas always shows.
  if (!v.window || (v.headless && !kInABrowser) || frame.pixels.empty()) return;
  SDL_Surface* screen = SDL_GetWindowSurface(v.window);
  if (!screen) return;
  if (changed.empty() && screen->w == v.shownWidth && screen->h == v.shownHeight) return;
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.pixels.data()), frame.width,
                                                           frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_RGB888);
  if (!source) return;
  const bool resized = screen->w != v.shownWidth || screen->h != v.shownHeight;
  v.shownWidth = screen->w;
  v.shownHeight = screen->h;
  const PixelRect shown = ShownPictureRect(screen->w, screen->h, frame.width, frame.height);
  std::vector<SDL_Rect> updated;
  if (shown.width == frame.width && shown.height == frame.height) {
    // One window pixel a game pixel: only the changed parts are copied and sent.
    std::vector<PixelRect> parts = changed;
    if (resized) parts = {frame.Bounds()};
    if (resized) SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    for (const PixelRect& part : parts) {
      const PixelRect r = part.Intersect(frame.Bounds());
      if (r.Empty()) continue;
      SDL_Rect from{r.x, r.y, r.width, r.height};
      SDL_Rect to{r.x + shown.x, r.y + shown.y, r.width, r.height};
      SDL_BlitSurface(source, &from, screen, &to);
      updated.push_back(to);
    }
    if (resized) updated = {SDL_Rect{0, 0, screen->w, screen->h}};
  } else {
    // Scaled (full screen, a resized window): the whole picture, smoothly.
    if (resized) SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_Rect to{shown.x, shown.y, shown.width, shown.height};
    if (screen->format->format != SDL_PIXELFORMAT_RGB888 || SDL_SoftStretchLinear(source, nullptr, screen, &to) != 0)
      SDL_BlitScaled(source, nullptr, screen, &to);
    updated = {resized ? SDL_Rect{0, 0, screen->w, screen->h} : to};
  }
  SDL_FreeSurface(source);
  if (!updated.empty()) SDL_UpdateWindowSurfaceRects(v.window, updated.data(), int(updated.size()));
}

void WindowToGame(int& x, int& y) {
  Video& v = video();
  if (v.path != DrawingPath::Cpu || !v.window || v.width <= 0 || v.height <= 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(v.window, &w, &h);
  const PixelRect shown = ShownPictureRect(w, h, v.width, v.height);
  if (shown.Empty() || (shown.width == v.width && shown.height == v.height && shown.x == 0 && shown.y == 0)) return;
  x = int(std::floor(double(x - shown.x) * v.width / shown.width));
  y = int(std::floor(double(y - shown.y) * v.height / shown.height));
}

void GameToWindow(int& x, int& y) {
  Video& v = video();
  if (!v.window || v.width <= 0 || v.height <= 0) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(v.window, &w, &h);
  const PixelRect shown = ShownPictureRect(w, h, v.width, v.height);
  if (shown.Empty()) return;
  x = shown.x + int(std::lround((x + 0.5) * shown.width / v.width - 0.5));
  y = shown.y + int(std::lround((y + 0.5) * shown.height / v.height - 0.5));
}

void* ActiveWindow() { return video().window; }

int SetWindowIcon(const String& path, void* window) {
  if (!window) return 0;
  bool ok = false;
  std::vector<uint8_t> bytes = LoadBytes(path, &ok);
  if (!ok) return 0;
  PixmapPtr pix = DecodeFirstIcon(bytes);
  if (!pix) {
    g_log("Icon " + ToUtf8(path) + " cannot be read");
    return 0;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pix->pixels.data(), pix->width, pix->height, 32,
                                                            pix->pitch, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return 0;
  SDL_SetWindowIcon(static_cast<SDL_Window*>(window), surface);
  SDL_FreeSurface(surface);
  return 1;
}

void MinimizeWindow(void* window) {
  if (window) SDL_MinimizeWindow(static_cast<SDL_Window*>(window));
}

void RaiseGameWindow() {
  auto* window = static_cast<SDL_Window*>(ActiveWindow());
  if (!window) return;
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window);
  SDL_RaiseWindow(window);
}

void ShowMouse() {
  if (video().ready) SDL_ShowCursor(SDL_ENABLE);
}
void HideMouse() {
  if (video().ready) SDL_ShowCursor(SDL_DISABLE);
}
void SetMousePosition(int x, int y) {
  if (!video().window) return;
  GameToWindow(x, y);  // a scaled window places game pixels elsewhere
  SDL_WarpMouseInWindow(video().window, x, y);
}

void SetNotifyHandler(std::function<void(const String&, int)> handler) {
  video().notifyHandler = std::move(handler);
}

void Notify(const String& text, int serious) {
  Video& v = video();
  if (v.notifyHandler) {
    v.notifyHandler(text, serious);
    return;
  }
  std::string utf8 = ToUtf8(text);
  bool canShow = v.ready && !v.headless;
  if (!canShow || SDL_ShowSimpleMessageBox(serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                                           ToUtf8(v.title).c_str(), utf8.c_str(), v.window) != 0) {
    std::fprintf(stderr, "%s: %s\n", ToUtf8(v.title).c_str(), utf8.c_str());
  }
}
