/*
 * Opens the game's display at 1024 x 768 as a window or full screen and keeps g_config.fullscreen
 * and the saved window size in step with it. Both openers set g_window, which the icon and
 * minimise calls then take. The window path resizes to the saved size when usable but keeps a 1024
 * x 768 virtual resolution and viewport, so drawing and pointer coordinates stay the same at any
 * window size. g_getSpecialFolder reads the XDG or HOME environment variables for the per-user
 * data folder.
 */
#include "ui/display.h"

#include <cstdlib>

#include "engine/game_flow.h"
#include "platform/log.h"
#include "engine/mouse_pointer.h"
#include "platform/window.h"
#include "player/config.h"

void* g_window = nullptr;

namespace {

void openWindow() {
  Graphics(1024, 768, 0, 60, 0);
  if (IsUsableWindowSize(g_config.windowWidth, g_config.windowHeight))
    ResizeWindow(g_config.windowWidth, g_config.windowHeight);
  SetVirtualResolution(1024, 768);
  SetViewport(0, 0, 1024, 768);
  // A ratio of 1 on both axes hands pointer positions on unscaled, matching the virtual resolution
  // set just above.
  mousePointer.usesRatio = 1;
  mousePointer.ratioX = 1.0f;
  mousePointer.ratioY = 1.0f;
  g_window = ActiveWindow();
  g_addMinimizeBox(g_window);
}

void openFullscreen() {
  Graphics(1024, 768, 32, 60, 0);
  g_window = ActiveWindow();
}

}  // namespace

int g_checkGraphicsMode(int width, int height, int depth) {
  g_log("Available graphics modes:");
  for (const GraphicsMode& m : GraphicsModes()) {
    g_log(std::to_string(m.width) + "," + std::to_string(m.height) + "," + std::to_string(m.depth) + "," +
          std::to_string(m.hertz));
  }
  if (GraphicsModeExists(width, height, depth, 0)) {
    g_log("Grafikmodus wird unterstuetzt!");
    return 1;
  }
  g_log("Notwendiger Grafikmodus wird nicht unterstuetzt!");
  return 0;
}

void g_openGraphics() {
  // An edited settings file may hold something other than 0 or 1: anything
  // but full screen opens the window, so the game always has a picture.
  if (g_config.fullscreen == 1)
    openFullscreen();
  else
    openWindow();
  g_window = ActiveWindow();
  g_setWindowIcon(u"icon32.ico", g_window);
}

bool g_rememberWindowSize() {
  int width = 0, height = 0;
  if (!WindowClientSize(width, height) || !IsUsableWindowSize(width, height)) return false;
  // An unchanged size returns false, so the caller has nothing new to save.
  if (width == g_config.windowWidth && height == g_config.windowHeight) return false;
  g_config.windowWidth = width;
  g_config.windowHeight = height;
  return true;
}

void g_toggleFullscreen() {
  g_paused = 1;
  // The size is read before the switch, while the window is still there, so openWindow can later
  // restore the size the player left it at.
  g_rememberWindowSize();
  // The flag is flipped only after the new display is opened, so g_config.fullscreen always
  // describes the display that is actually open.
  if (g_config.fullscreen == 1) {
    openWindow();
    g_config.fullscreen = 0;
  } else {
    openFullscreen();
    g_config.fullscreen = 1;
  }
  // Each switch opens the display anew, so the icon is set again on the new g_window.
  g_setWindowIcon(u"icon32.ico", g_window);
}

void g_minimizeWindow(void* window) { MinimizeWindow(window); }

void g_setWindowIcon(const String& path, void* window) { SetWindowIcon(path, window); }

// SDL's windows already carry a minimise box; nothing to add.
void g_addMinimizeBox(void*) {}

String g_getSpecialFolder(int folder) {
  // Only folder 26 is answered; any other number returns an empty path.
  if (folder != 26) return String();
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A value not starting with "/" is passed over: XDG_DATA_HOME="data" falls back to HOME, and a
  // relative HOME as well gives an empty path.
  if (xdg && xdg[0] == '/') return FromUtf8(xdg) + u"/";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return FromUtf8(home) + u"/.local/share/";
  return String();
}
