// The video system: SDL start-up, the window or full-screen context, display
// modes, and the few window-system services the game uses.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/compositor.h"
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

// How frames reach the screen. OpenGL draws them where a graphics card does
// the work; where OpenGL is itself a program on the CPU (llvmpipe, softpipe,
// swrast) or missing, our own compositor draws them straight into the
// window's pixels, which costs a fraction of the time and memory.
enum class DrawingPath { OpenGl, Cpu };
DrawingPath ActiveDrawingPath();
const char* DrawingPathName(DrawingPath path);
// Which path the next Graphics() takes: "cpu", "opengl" or "auto" (the
// default; also read from VELMORA_DRAWING at start). Auto takes the CPU path
// headless, with LIBGL_ALWAYS_SOFTWARE, without a GPU device node, and when
// the OpenGL renderer turns out to be a software one.
void SetDrawingPathChoice(const std::string& choice);
// A renderer that the OpenGL driver names as one running on the CPU.
bool IsSoftwareGlRenderer(const std::string& glRenderer);

// Where a picture of the game's size shows in a window of another size:
// scaled to fit, keeping its shape, centred between bars.
PixelRect ShownPictureRect(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight);
// On the CPU path: shows the parts of the frame that differ from the frame
// shown before (all of it after the window changed size).
void PresentFrame(const FrameBuffer& frame, const std::vector<PixelRect>& changed);

// Platform handle of the game window (the SDL window), or null.
void* ActiveWindow();
int SetWindowIcon(const String& path, void* window);
void MinimizeWindow(void* window);
// Restores a minimised window and asks the desktop to bring it to the front.
void RaiseGameWindow();
void ShowMouse();
void HideMouse();
void SetMousePosition(int x, int y);

// A modal message box (serious 1: an error). Headless: a line on stderr.
void Notify(const String& text, int serious);
// Tests catch message boxes here instead of showing them.
void SetNotifyHandler(std::function<void(const String&, int)> handler);
