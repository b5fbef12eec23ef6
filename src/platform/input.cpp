/*
 * Keeps every keyboard, mouse, typed-text and window-event fact in one static InputState.
 * PumpEvents turns SDL events into InputEvents and passes them to deliver. While real input is
 * off, deliver hands them to the dropped listener; otherwise it hands them to InjectEvent, which
 * applies them, queues an event id and tells the listener, so tests and replays that call it
 * directly follow the same path. The counting accessors (hits, wheel, close) clear what they
 * return.
 */
#include "platform/input.h"

#include <SDL.h>

#include <array>
#include <deque>

#include "platform/browser.h"
#include "platform/draw.h"
#include "platform/sdl_context.h"
#include "platform/window.h"

namespace {

// Once a queue holds this many entries, further characters or event ids are dropped until the game
// reads some.
constexpr size_t kCharQueueSize = 256;
constexpr size_t kEventQueueLimit = 4096;

struct InputState {
  // Indexed by key code 1 to 255; slot 0 is never set because every writer rejects 0.
  std::array<uint8_t, 256> keyDown{};
  std::array<int, 256> keyHits{};
  // Indexed by button 1 to 3 as translateButton numbers them (left, right, middle); slot 0 stays
  // 0.
  std::array<uint8_t, 4> mouseDown{};
  std::array<int, 4> mouseHits{};
  int mouseX = 0, mouseY = 0, wheel = 0;
  std::deque<int> chars;
  bool closeRequested = false;
  std::deque<int> events;
  int currentEvent = 0;
  bool realInput = true;
  // A browser page turned away and back: its regained focus waits a frame.
  bool focusGainHeld = false;
  std::function<void(const InputEvent&)> listener;
  std::function<void(const InputEvent&)> droppedListener;
};

InputState& S() {
  static InputState s;
  return s;
}

void queueEvent(int id) {
  InputState& s = S();
  if (s.events.size() < kEventQueueLimit) s.events.push_back(id);
}

void queueChar(int code) {
  InputState& s = S();
  if (s.chars.size() < kCharQueueSize) s.chars.push_back(code);
}

// Losing or regaining the focus forgets everything held or counted, so no
// key stays stuck down while the player is away.
void clearAll() {
  InputState& s = S();
  s.keyDown.fill(0);
  s.keyHits.fill(0);
  s.mouseDown.fill(0);
  s.mouseHits.fill(0);
  s.wheel = 0;
  s.chars.clear();
}

void keyPressed(int key) {
  InputState& s = S();
  if (key <= 0 || key > 255) return;
  // Only a press from the up state counts a hit, so two KeyDowns with no KeyUp between them count
  // once.
  if (!s.keyDown[size_t(key)]) {
    s.keyDown[size_t(key)] = 1;
    s.keyHits[size_t(key)] += 1;
  }
  // The name entry reads Backspace and Enter from the character queue.
  if (key == kKeyBackspace || key == kKeyEnter) queueChar(key);
  queueEvent(kEventKeyDown);
}

void keyReleased(int key) {
  // Release leaves keyHits alone, so a key pressed and let go before the frame is still seen by
  // KeyHit.
  if (key <= 0 || key > 255) return;
  S().keyDown[size_t(key)] = 0;
  queueEvent(kEventKeyUp);
}

void buttonPressed(int button) {
  InputState& s = S();
  if (button < 1 || button > 3) return;
  if (!s.mouseDown[size_t(button)]) {
    s.mouseDown[size_t(button)] = 1;
    s.mouseHits[size_t(button)] += 1;
  }
  queueEvent(kEventMouseDown);
}

void buttonReleased(int button) {
  if (button < 1 || button > 3) return;
  S().mouseDown[size_t(button)] = 0;
  queueEvent(kEventMouseUp);
}

int translateKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return kKeyA + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return kKey0 + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return kKeyF1 + (k - SDLK_F1);
  // Keypad 1 to 9 map after Numpad0, e.g. keypad 3 gives 96 + 1 + 2 = 99; keypad 0 is handled in
  // the switch below since SDL does not number it before keypad 1.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return kKeyNumpad0 + 1 + (k - SDLK_KP_1);
  switch (k) {
    case SDLK_BACKSPACE:
      return kKeyBackspace;
    case SDLK_TAB:
      return kKeyTab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kKeyEnter;
    case SDLK_ESCAPE:
      return kKeyEscape;
    case SDLK_SPACE:
      return kKeySpace;
    case SDLK_PAGEUP:
      return kKeyPageUp;
    case SDLK_PAGEDOWN:
      return kKeyPageDown;
    case SDLK_END:
      return kKeyEnd;
    case SDLK_HOME:
      return kKeyHome;
    case SDLK_LEFT:
      return kKeyLeft;
    case SDLK_UP:
      return kKeyUp;
    case SDLK_RIGHT:
      return kKeyRight;
    case SDLK_DOWN:
      return kKeyDown;
    case SDLK_INSERT:
      return kKeyInsert;
    case SDLK_DELETE:
      return kKeyDelete;
    case SDLK_KP_0:
      return kKeyNumpad0;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return kKeyShift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return kKeyControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return kKeyAlt;
    // 0 means no game key; PumpEvents drops such keys through its if (int k = ...) tests.
    default: return 0;
  }
}

int translateButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

void deliver(const InputEvent& e) {
  // With real input off the event changes nothing here; only the dropped listener sees it.
  if (!S().realInput) {
    if (S().droppedListener) S().droppedListener(e);
    return;
  }
  InjectEvent(e);
}

}  // namespace

void InjectEvent(const InputEvent& e) {
  InputState& s = S();
  switch (e.kind) {
    case InputEvent::Move:
      s.mouseX = e.a;
      s.mouseY = e.b;
      queueEvent(kEventMouseMove);
      break;
    case InputEvent::Down: buttonPressed(e.a); break;
    case InputEvent::Up: buttonReleased(e.a); break;
    // Press then release at once: MouseHit still reports 1 while MouseDown is already back to 0.
    case InputEvent::Click:
      buttonPressed(e.a);
      buttonReleased(e.a);
      break;
    case InputEvent::KeyDown: keyPressed(e.a); break;
    case InputEvent::KeyUp: keyReleased(e.a); break;
    case InputEvent::Key:
      keyPressed(e.a);
      keyReleased(e.a);
      break;
    case InputEvent::Text:
      // Each UTF-16 unit is queued as its own character, but the whole text queues a single
      // kEventKeyChar.
      for (char16_t c : e.text) queueChar(c);
      queueEvent(kEventKeyChar);
      break;
    case InputEvent::FocusLost:
      clearAll();
      queueEvent(kEventAppSuspend);
      break;
    case InputEvent::FocusGained:
      clearAll();
      queueEvent(kEventAppResume);
      break;
    case InputEvent::Close:
      s.closeRequested = true;
      queueEvent(kEventAppTerminate);
      break;
  }
  // Runs after the state has changed, for injected events as well as platform ones, so the
  // listener also hears test and scripted input.
  if (s.listener) s.listener(e);
}

void PumpEvents() {
  // Without video nothing is polled, and a held focus gain keeps waiting.
  if (!VideoReady()) return;
  // A gain held by the previous call arrives before this call's own events.
  if (S().focusGainHeld) {
    S().focusGainHeld = false;
    deliver(InputEvent::Of(InputEvent::FocusGained));
  }
  // A hidden page draws no frames, so a tab turned away and back brings its
  // lost and its regained focus at once. The regained one is held for the
  // next frame: the game sees the player was away and pauses, as on the desktop.
  bool focusLost = false;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: deliver(InputEvent::Of(InputEvent::Close)); break;
      case SDL_KEYDOWN:
        // Auto-repeat is skipped, so holding a key counts one hit and queues no extra Enter or
        // Backspace.
        if (!ev.key.repeat) {
          if (int k = translateKey(ev.key.keysym.sym)) deliver(InputEvent::Of(InputEvent::KeyDown, k));
        }
        break;
      case SDL_KEYUP:
        if (int k = translateKey(ev.key.keysym.sym)) deliver(InputEvent::Of(InputEvent::KeyUp, k));
        break;
      case SDL_TEXTINPUT: {
        InputEvent e = InputEvent::Of(InputEvent::Text);
        e.text = FromUtf8(ev.text.text);
        if (!e.text.empty()) deliver(e);
        break;
      }
      case SDL_MOUSEMOTION: {
        int x = ev.motion.x, y = ev.motion.y;
        WindowToGame(x, y);
        deliver(InputEvent::Of(InputEvent::Move, x, y));
        break;
      }
      case SDL_MOUSEBUTTONDOWN: {
        int x = ev.button.x, y = ev.button.y;
        WindowToGame(x, y);
        // A press at a point not yet reported moves the pointer there first, so the press applies
        // where it happened.
        if (x != S().mouseX || y != S().mouseY) deliver(InputEvent::Of(InputEvent::Move, x, y));
        if (int b = translateButton(ev.button.button)) deliver(InputEvent::Of(InputEvent::Down, b));
        break;
      }
      case SDL_MOUSEBUTTONUP:
        if (int b = translateButton(ev.button.button)) deliver(InputEvent::Of(InputEvent::Up, b));
        break;
      case SDL_MOUSEWHEEL:
        // The wheel bypasses deliver and InjectEvent: it has no InputEvent kind, so neither
        // listener ever hears of it, and it is ignored outright while real input is off.
        if (S().realInput) {
          S().wheel += ev.wheel.y;
          queueEvent(kEventMouseWheel);
        }
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            deliver(InputEvent::Of(InputEvent::FocusLost));
            focusLost = true;
            break;
          case SDL_WINDOWEVENT_HIDDEN:
            // A page's tab turned away: the game pauses as for a lost focus.
            if (kInABrowser) {
              deliver(InputEvent::Of(InputEvent::FocusLost));
              focusLost = true;
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: {
            SDL_Window* w = ContextWindow();
            // A gain while the window is minimised is not delivered, unless it is being held for
            // the next frame.
            bool minimised = w && (SDL_GetWindowFlags(w) & SDL_WINDOW_MINIMIZED);
            if (kInABrowser && focusLost) {
              S().focusGainHeld = true;
            } else if (!minimised) {
              deliver(InputEvent::Of(InputEvent::FocusGained));
            }
            break;
          }
          case SDL_WINDOWEVENT_CLOSE: deliver(InputEvent::Of(InputEvent::Close)); break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The window's contents may need drawing again after these, so a redraw is forced.
          case SDL_WINDOWEVENT_RESTORED: ForceRedraw(); break;
          default: break;
        }
        break;
      default: break;
    }
  }
}

void SetRealInputEnabled(bool enabled) { S().realInput = enabled; }
void SetInputListener(std::function<void(const InputEvent&)> listener) { S().listener = std::move(listener); }
void SetDroppedInputListener(std::function<void(const InputEvent&)> listener) {
  S().droppedListener = std::move(listener);
}
void DeliverPlatformEvent(const InputEvent& event) {
  deliver(event);
}

void ResetInput() {
  InputState& s = S();
  // The listeners and the real-input switch survive the reset; everything else, including a held
  // focus gain, returns to its defaults.
  auto listener = std::move(s.listener);
  auto droppedListener = std::move(s.droppedListener);
  bool real = s.realInput;
  s = InputState{};
  s.listener = std::move(listener);
  s.droppedListener = std::move(droppedListener);
  s.realInput = real;
}

int KeyDown(int key) { return key > 0 && key < 256 ? S().keyDown[size_t(key)] : 0; }

// Reading clears the count: a second KeyHit for the same key before another press returns 0.
int KeyHit(int key) {
  if (key <= 0 || key >= 256) return 0;
  int n = S().keyHits[size_t(key)];
  S().keyHits[size_t(key)] = 0;
  return n;
}

int GetChar() {
  InputState& s = S();
  if (s.chars.empty()) return 0;
  int c = s.chars.front();
  s.chars.pop_front();
  return c;
}

// Unlike the clear on a focus change, this leaves the mouse buttons and the wheel as they are.
void FlushKeys() {
  InputState& s = S();
  s.keyDown.fill(0);
  s.keyHits.fill(0);
  s.chars.clear();
}

void FlushTypedText() {
  S().chars.clear();
}

int MouseDown(int button) { return button >= 1 && button <= 3 ? S().mouseDown[size_t(button)] : 0; }

int MouseHit(int button) {
  if (button < 1 || button > 3) return 0;
  int n = S().mouseHits[size_t(button)];
  S().mouseHits[size_t(button)] = 0;
  return n;
}

int MouseX() { return S().mouseX; }
int MouseY() { return S().mouseY; }

int MouseWheelDelta() {
  int w = S().wheel;
  S().wheel = 0;
  return w;
}

void FlushMouse() {
  InputState& s = S();
  s.mouseDown.fill(0);
  s.mouseHits.fill(0);
  s.wheel = 0;
}

// Reports a close request once, then clears it until another arrives.
int AppTerminate() {
  bool was = S().closeRequested;
  S().closeRequested = false;
  return was ? 1 : 0;
}

int PeekEvent() { return S().events.empty() ? 0 : S().events.front(); }

int PollEvent() {
  InputState& s = S();
  if (s.events.empty()) {
    // An empty queue also resets the current event, so EventID then returns 0.
    s.currentEvent = 0;
    return 0;
  }
  s.currentEvent = s.events.front();
  s.events.pop_front();
  return s.currentEvent;
}

int EventID() { return S().currentEvent; }
