// The video system: SDL start-up, the window or full-screen context, display
// modes, and the few window-system services the game uses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/text.h"

// Starts SDL's video and events. Headless uses the offscreen driver (OpenGL
// through EGL, no X server). Without headless and without a display, fails
// with a reason instead of letting SDL fall back to offscreen by itself.
bool InitVideo(bool headless, std::string* error);
void ShutdownVideo();
bool IsHeadless();
bool VideoReady();

void SetAppTitle(const String& title);
const String& AppTitle();

// The modes the full-screen driver offers. Full screen is a desktop-sized
// window showing the 1024 x 768 picture scaled, so any display offers that
// picture at 32 bits besides its own modes.
std::vector<GraphicsMode> GraphicsModes();
int GraphicsModeExists(int width, int height, int depth, int hertz);
// Tests replace the display's list; nullopt restores the real one.
void SetGraphicsModesOverride(std::optional<std::vector<GraphicsMode>> modes);

// Closes any open context and opens a new one: depth 0 a window of that
// client size, depth > 0 full screen. Resets the drawing state. 1 on success.
int Graphics(int width, int height, int depth, int hertz, int flags);
// The inside of the window in screen pixels, which the player may have
// resized; false in full screen, headless or without a window.
bool WindowClientSize(int& width, int& height);
// Gives the window (not full screen) an inside of width x height pixels,
// kept within the display; the picture scales to fit, letter-boxed.
void ResizeWindow(int width, int height);
// The size of the picture the game draws (1024 x 768), whatever the window's.
int GraphicsWidth();
int GraphicsHeight();
bool IsFullscreen();
int GraphicsGeneration();  // counts the contexts opened so far
std::string RendererName();
bool RendererIsOpenGL();

// Platform handle of the game window (the SDL window), or null.
void* ActiveWindow();
int SetWindowIcon(const String& path, void* window);
void MinimizeWindow(void* window);
void ShowMouse();
void HideMouse();
void SetMousePosition(int x, int y);

// A modal message box (serious 1: an error). Headless: a line on stderr.
void Notify(const String& text, int serious);
// Tests catch message boxes here instead of showing them.
void SetNotifyHandler(std::function<void(const String&, int)> handler);
