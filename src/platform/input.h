// Keyboard, mouse, typed characters and window events, kept as plain state
// fed by SDL's events or by injected events (tests, demo, replays).
#pragma once

#include <functional>

#include "platform/text.h"

// Key codes of the game (Enter 13, Escape 27, Space 32, R 82, F1..F10 112..121).
enum TKeyCode {
  KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_SHIFT = 16, KEY_CONTROL = 17, KEY_ALT = 18,
  KEY_ESCAPE = 27, KEY_SPACE = 32, KEY_PAGEUP = 33, KEY_PAGEDOWN = 34, KEY_END = 35, KEY_HOME = 36,
  KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40, KEY_INSERT = 45, KEY_DELETE = 46,
  KEY_0 = 48, KEY_A = 65, KEY_R = 82, KEY_NUM0 = 96, KEY_F1 = 112, KEY_F2, KEY_F3, KEY_F4, KEY_F5,
  KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10, KEY_F11, KEY_F12
};

enum TEventId {
  EVENT_APPSUSPEND = 0x101, EVENT_APPRESUME = 0x102, EVENT_APPTERMINATE = 0x103,
  EVENT_KEYDOWN = 0x201, EVENT_KEYUP = 0x202, EVENT_KEYCHAR = 0x203,
  EVENT_MOUSEDOWN = 0x401, EVENT_MOUSEUP = 0x402, EVENT_MOUSEMOVE = 0x403, EVENT_MOUSEWHEEL = 0x404,
};

int KeyDown(int key);
int KeyHit(int key);
int GetChar();
void FlushKeys();
int MouseDown(int button);
int MouseHit(int button);
int MouseX();
int MouseY();
int MouseZSpeed();
void FlushMouse();
int AppTerminate();

int PeekEvent();  // id of the next queued event, 0 when none
int PollEvent();  // removes the next event and makes it current; its id or 0
int EventID();    // id of the current event

// One input event as a player makes it.
struct InputEvent {
  enum Kind { Move, Down, Up, Click, KeyDown, KeyUp, Key, Text, FocusLost, FocusGained, Close };
  Kind kind = Move;
  int a = 0, b = 0;  // x, y for Move; button for Down/Up/Click; key code for keys
  String text;       // typed characters for Text
  static InputEvent Of(Kind kind, int a = 0, int b = 0) {
    InputEvent e;
    e.kind = kind;
    e.a = a;
    e.b = b;
    return e;
  }
  bool operator==(const InputEvent&) const = default;
};

// Applies one event to the input state, exactly as the platform's own events are.
void InjectEvent(const InputEvent& event);
// Reads the platform's pending events into the input state. Called once per
// frame before the snapshot. When real input is off (replays), platform input
// events are read and dropped.
void PumpEvents();
void SetRealInputEnabled(bool enabled);
// Called for every event applied to the state (the recorder listens here).
void SetInputListener(std::function<void(const InputEvent&)> listener);
// Back to the state at start: nothing held, no counts, empty queues.
void ResetInput();
