// The keyboard focus of the menus, popups, map and story: Tab (Shift+Tab
// backwards) and the arrow keys move a focus among the controls a screen
// shows, Enter (and Space on buttons and switches) uses the focused control,
// Escape presses a screen's back button.
//
// Controls announce themselves while they are drawn (Control()), every frame
// again; at the start of the next frame BeginFrame() reads that frame's keys
// against that list and tells the controls, as they are drawn once more, what
// the keyboard did to them. The focus is kept between frames by the control's
// position, one per button layer (the scene's and the popup's), so closing a
// popup gives the scene its focus back.
//
// The focus mark shows only once Tab or an arrow was pressed and hides as soon
// as the pointer moves: a player who never touches those keys sees and gets
// exactly what the mouse gives, the popups' own Enter and Escape included.
// Only a story page takes Enter and Space without the mark, to go on.
#pragma once

#include <vector>

enum class FocusKind {
  kButton,    // Enter or Space press it
  kSlider,    // Left and Right move it; Enter passes it by
  kSwitch,    // a check box: Space or Enter flip it
  kWaypoint,  // a level on the map: Left and Right walk the road, Enter opens it
};

// What a control is for besides being pressed.
enum class FocusRole {
  kPlain,
  kBack,       // Escape presses it
  kPreferred,  // the keyboard starts here on its screen
};

enum class FocusAction { kNone, kPress, kDecrease, kIncrease };

struct FocusControl {
  float x = 0, y = 0;  // centre; the control's identity between frames
  int layer = 1;
  FocusKind kind = FocusKind::kButton;
  FocusRole role = FocusRole::kPlain;
};

// The keys of one frame that the focus reads, as the input snapshot took them.
struct FocusKeys {
  int tab = 0, left = 0, right = 0, up = 0, down = 0;  // presses since the previous frame, each one a step
  int enter = 0, space = 0, escape = 0;
  bool shiftHeld = false;
  bool enterHeld = false;
  bool pointerMoved = false;
};

// Where the keyboard is this frame: who owns the keys, which layer reacts and
// which screen it shows.
struct FocusContext {
  bool ownsKeys = false;   // menus, map, story and every open popup; not a level's board
  int layer = 1;           // 1 the scene's controls, 2 a popup's
  int screen = 0;          // changes whenever another scene or popup is shown
  bool textEntry = false;  // a name is typed: Space is a character there
  // Enter and Space press the screen's preferred control even while no focus
  // is shown: a story page is read and left with a key, mouse used or not.
  bool keysGoOn = false;
};

class KeyboardFocus {
 public:
  static constexpr int kLayers = 3;

  // Reads the frame's keys against the controls of the previous frame. When
  // the focus takes Enter (TookEnter), the caller treats Enter as not pressed,
  // so a popup's own Enter shortcut does not fire as well; a held Enter stays
  // taken until it is let go.
  void BeginFrame(const FocusKeys& keys, const FocusContext& context);

  // A control of the reacting layer, drawn this frame: what the keyboard does
  // to it this frame.
  FocusAction Control(const FocusControl& control);

  // Whether the control at (x, y) wears the focus mark.
  bool Marked(float x, float y) const;
  // Whether Enter pressed this frame went to a control (or a held Enter still belongs to one).
  bool TookEnter() const { return enterTaken_; }
  // Whether Escape pressed this frame went to a back button.
  bool TookEscape() const { return escapeTaken_; }
  bool MarkVisible() const { return markVisible_; }
  // Forgets every focus, held Enter and pending press, as a level starts:
  // what the keyboard does in the level then depends on the level's own
  // input alone (a kept run plays back the same). The mark stays as given.
  void StartOver(bool markVisible);

 private:
  struct Focus {
    int screen = -1;
    bool set = false;
    float x = 0, y = 0;
  };

  const FocusControl* focused() const;
  void focusOn(const FocusControl& control);
  void moveByTab(int steps);
  void moveInDirection(float dx, float dy);
  void walkRoad(int step);
  void press(const FocusControl& control, FocusAction action);
  std::vector<const FocusControl*> tabStops() const;

  std::vector<FocusControl> shown_;    // the previous frame's controls
  std::vector<FocusControl> showing_;  // this frame's, as they are drawn
  Focus focus_[kLayers];
  FocusContext context_;
  bool markVisible_ = false;
  bool enterTaken_ = false;
  bool enterHeldByControl_ = false;
  bool escapeTaken_ = false;
  bool hasPending_ = false;
  FocusControl pending_;
  FocusAction pendingAction_ = FocusAction::kNone;
};

extern KeyboardFocus g_keyboardFocus;
