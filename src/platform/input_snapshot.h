// The input of one frame. Scenes and popups read this snapshot, taken once at
// the start of every frame, instead of asking the platform themselves; a
// handler that acts on a left click sets leftClicks to 0 so nothing else
// in the frame acts on the same click.
#pragma once

#include "platform/input.h"

class InputSnapshot {
 public:
  int leftClicks = 0;  // left presses since the previous poll
  int rightClicks = 0;
  // 1 while held, and for the one poll after a press let go before it.
  int leftHeld = 0;
  int rightHeld = 0;
  int wheelDelta = 0;
  int mouseEnabled = 0;  // the mouse is polled only once the main menu or roadmap enabled it
  float lastMouseX = 0, lastMouseY = 0;
  int leftHeldPolls = 0;  // consecutive polls with the left button held; 1 for a fresh press
  int enterHeld = 0;      // held, or pressed and let go since the previous poll
  int escapePressed = 0;  // presses since the previous poll
  int spaceHeld = 0;
  // Presses of each key since the previous poll, for the keyboard focus in
  // menus, popups, the map and the story, and for playing the board; a
  // handler that acts on them sets them back to 0.
  int tabPressed = 0, leftPressed = 0, rightPressed = 0, upPressed = 0, downPressed = 0;
  int enterPressed = 0, spacePressed = 0;
  int digitPressed[10] = {};  // the digit keys 0 to 9 above the letters
  int shiftHeld = 0;
  int pointerMoved = 0;  // the pointer moved since the previous poll
  int f10Held = 0, f9Held = 0, f8Held = 0, f7Held = 0, f6Held = 0, f5Held = 0, f4Held = 0, f3Held = 0, f2Held = 0,
      f1Held = 0;
  // How presses between two polls are read; kept from poll to poll.
  PressRule pressRule = PressRule::kEveryPress;
};

extern InputSnapshot g_input;
