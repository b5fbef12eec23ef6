#include "platform/frame_loop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __EMSCRIPTEN__
namespace {

// The longest an animation frame works through frames that are all due at
// once (a virtual clock's, say): the page stays responsive between them.
constexpr double kBusiestAnimationFrameMs = 12;

const FrameLoop* running = nullptr;
int framesRun = 0;

void animationFrame() {
  const double start = emscripten_get_now();
  while (running->due()) {
    framesRun += 1;
    if (!running->frame()) {
      emscripten_cancel_main_loop();
      const FrameLoop* ended = running;
      running = nullptr;
      ended->finished();
      return;
    }
    // A real clock's next tick is a frame away; a virtual one is always due.
    if (emscripten_get_now() - start > kBusiestAnimationFrameMs) break;
  }
}

}  // namespace

void RunFrameLoop(const FrameLoop& loop) {
  running = &loop;
  // 0: on the browser's animation frames. Not simulating an endless loop:
  // the caller returns and its objects must outlive the loop.
  emscripten_set_main_loop(animationFrame, 0, 0);
}

bool FramesCalledByThePage() { return true; }

// For the page and its tests: the frames run so far.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_frames_run() { return framesRun; }

#else

void RunFrameLoop(const FrameLoop& loop) {
  while (loop.frame()) {
  }
  loop.finished();
}

bool FramesCalledByThePage() { return false; }

#endif
