// Keyboard, mouse, typed characters and window events, kept as plain state
// fed by SDL's events or by injected events (tests, demo, replays).
#pragma once

#include <functional>

#include "platform/text.h"

// Key codes of the game (Enter 13, Escape 27, Space 32, R 82, F1..F10 112..121).
enum KeyCode {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyShift = 16,
  kKeyControl = 17,
  kKeyAlt = 18,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyInsert = 45,
  kKeyDelete = 46,
  kKey0 = 48,
  kKeyA = 65,
  kKeyR = 82,
  kKeyNumpad0 = 96,
  kKeyF1 = 112,
  kKeyF2,
  kKeyF3,
  kKeyF4,
  kKeyF5,
  kKeyF6,
  kKeyF7,
  kKeyF8,
  kKeyF9,
  kKeyF10,
  kKeyF11,
  kKeyF12
};

enum EventCode {
  kEventAppSuspend = 0x101,
  kEventAppResume = 0x102,
  kEventAppTerminate = 0x103,
  kEventKeyDown = 0x201,
  kEventKeyUp = 0x202,
  kEventKeyChar = 0x203,
  kEventMouseDown = 0x401,
  kEventMouseUp = 0x402,
  kEventMouseMove = 0x403,
  kEventMouseWheel = 0x404,
};

int KeyDown(int key);
int KeyHit(int key);
int GetChar();
void FlushKeys();
// Empties the queue of typed characters alone: held keys and counted presses stay.
void FlushTypedText();
int MouseDown(int button);
int MouseHit(int button);
int MouseX();
int MouseY();
int MouseWheelDelta();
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

// How the presses made between two frames reach the next frame.
enum class PressRule {
  // Every press counts: a button pressed and let go before the frame holds
  // for that frame, and each press of a key is counted.
  kEveryPress,
  // A key counts once a frame however often it was pressed, and a button let
  // go before the frame holds nothing. Kept runs played before every press
  // counted play back under it, so they go exactly as they went.
  kOnePerFrame,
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
// Called for every event of the platform's that is dropped because real input
// is off, so a replay can still notice the player pressing Escape.
void SetDroppedInputListener(std::function<void(const InputEvent&)> listener);
// Hands an event to the input layer as if the platform had reported it: it
// applies only while real input is on (tests stand in for the player here).
void DeliverPlatformEvent(const InputEvent& event);
// Back to the state at start: nothing held, no counts, empty queues.
void ResetInput();
