// Who calls the game's frames: a plain loop on the desktop, the page's
// animation frames in a browser.
#pragma once

#include <functional>

struct FrameLoop {
  // Runs one frame; false when the game has ended.
  std::function<bool()> frame;
  // Whether the next frame's time has come (a browser page asks this on every
  // animation frame, so the game keeps its own pace whatever the display's).
  std::function<bool()> due;
  // Called once after the last frame.
  std::function<void()> finished;
};

// On the desktop: runs the frames (each waits for its own tick), then
// `finished`, and returns. In a browser: hands the loop to the page and returns
// at once; the frames and `finished` come later, so `loop` and what it refers
// to must live on.
void RunFrameLoop(const FrameLoop& loop);

// True where RunFrameLoop returns before the game has ended.
bool FramesCalledByThePage();
