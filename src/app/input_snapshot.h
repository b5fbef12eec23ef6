// The input of one frame. Scenes and popups read this snapshot, taken once at
// the start of every frame, instead of asking the platform themselves; a
// handler that acts on a left click sets _MausFireLeft to 0 so nothing else
// in the frame acts on the same click.
#pragma once

class mivoTInput {
 public:
  int _MausFireLeft = 0;    // left presses since the previous poll
  int _MausFireRight = 0;
  int _MausDownLeft = 0;    // 1 while held
  int _MausDownRight = 0;
  int _MausZSpd = 0;
  int _MausOK = 0;          // the mouse is polled only once the main menu or roadmap enabled it
  float _MausX = 0, _MausY = 0;
  int _MausDownLeftCount = 0;  // consecutive polls with the left button held
  int _Enter = 0;           // held
  int _Escape = 0;          // pressed since the previous poll
  int _Space = 0;
  int _F10 = 0, _F9 = 0, _F8 = 0, _F7 = 0, _F6 = 0, _F5 = 0, _F4 = 0, _F3 = 0, _F2 = 0, _F1 = 0;
};

extern mivoTInput g_input;

// Takes the snapshot, moves the pointer, and handles the R key, the window's
// close button and the focus going and coming back.
void g_pollInput();
