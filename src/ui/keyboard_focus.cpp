#include "ui/keyboard_focus.h"

#include <algorithm>
#include <cmath>

KeyboardFocus g_keyboardFocus;

namespace {

// How much a step sideways counts against a step in the arrow's direction:
// the arrows keep to the row or column they are on, even past a wide control
// (a slider, known by its middle) that is nearer but off to the side.
constexpr float kSidewaysWeight = 5.0f;

bool samePlace(const FocusControl& a, const FocusControl& b) {
  return a.x == b.x && a.y == b.y && a.layer == b.layer;
}

// Reading order: row by row from the top, each row from the left.
bool readsBefore(const FocusControl* a, const FocusControl* b) {
  return a->y != b->y ? a->y < b->y : a->x < b->x;
}

}  // namespace

void KeyboardFocus::StartOver(bool markVisible) {
  *this = KeyboardFocus();
  markVisible_ = markVisible;
}

void KeyboardFocus::BeginFrame(const FocusKeys& keys, const FocusContext& context) {
  shown_.swap(showing_);
  showing_.clear();
  context_ = context;
  context_.layer = std::clamp(context.layer, 1, kLayers - 1);
  hasPending_ = false;
  enterTaken_ = false;
  escapeTaken_ = false;

  // A held Enter that pressed a control goes on belonging to it until let go.
  if (enterHeldByControl_) {
    if (keys.enterHeld && keys.enter == 0)
      enterTaken_ = true;
    else
      enterHeldByControl_ = false;
  }
  if (!context_.ownsKeys) return;

  // Only the reacting layer's controls can take the focus.
  std::erase_if(shown_, [this](const FocusControl& c) { return c.layer != context_.layer; });
  if (keys.pointerMoved) markVisible_ = false;

  Focus& focus = focus_[context_.layer];
  if (focus.screen != context_.screen) focus = Focus{context_.screen};
  // The focused control went away from its screen (the last help page has no
  // Next): the nearest one that is left takes the focus.
  if (focus.set && !focused() && !shown_.empty()) {
    const FocusControl* nearest = nullptr;
    float best = 0;
    for (const FocusControl* c : tabStops()) {
      const float d = std::hypot(c->x - focus.x, c->y - focus.y);
      if (!nearest || d < best) nearest = c, best = d;
    }
    if (nearest) focusOn(*nearest);
  }

  const auto preferred =
      std::find_if(shown_.begin(), shown_.end(), [](const FocusControl& c) { return c.role == FocusRole::kPreferred; });
  // A keyboard player coming to a new screen finds the focus where it starts.
  if (!focus.set && markVisible_ && preferred != shown_.end()) focusOn(*preferred);

  // Each press counts, also when several came before one frame.
  int tabs = keys.tab, lefts = keys.left, rights = keys.right, ups = keys.up, downs = keys.down;
  if (tabs + lefts + rights + ups + downs > 0 && !shown_.empty()) {
    const bool wasVisible = markVisible_;
    markVisible_ = true;
    if (!focused() || !wasVisible) {
      if (!focused()) {
        const std::vector<const FocusControl*> stops = tabStops();
        if (tabs > 0 && keys.shiftHeld)
          focusOn(*stops.back());
        else if (preferred != shown_.end())
          focusOn(*preferred);
        else
          focusOn(*stops.front());
      }
      // The first press only shows where the focus is; the next ones move it.
      for (int* presses : {&tabs, &lefts, &rights, &ups, &downs}) {
        if (*presses == 0) continue;
        *presses -= 1;
        break;
      }
    }
    for (int i = 0; i < tabs; ++i) moveByTab(keys.shiftHeld ? -1 : 1);
    for (int i = 0; i < lefts; ++i) {
      const FocusControl* c = focused();
      if (c && c->kind == FocusKind::kSlider)
        press(*c, FocusAction::kDecrease);
      else if (c && c->kind == FocusKind::kWaypoint)
        walkRoad(-1);
      else
        moveInDirection(-1, 0);
    }
    for (int i = 0; i < rights; ++i) {
      const FocusControl* c = focused();
      if (c && c->kind == FocusKind::kSlider)
        press(*c, FocusAction::kIncrease);
      else if (c && c->kind == FocusKind::kWaypoint)
        walkRoad(1);
      else
        moveInDirection(1, 0);
    }
    for (int i = 0; i < ups; ++i) moveInDirection(0, -1);
    for (int i = 0; i < downs; ++i) moveInDirection(0, 1);
  }

  const bool enter = keys.enter > 0, space = keys.space > 0 && !context_.textEntry;  // Space types in a name
  if (const FocusControl* c = focused(); c && markVisible_) {
    if (c->kind != FocusKind::kSlider && (enter || space)) {
      press(*c, FocusAction::kPress);
      if (enter) enterTaken_ = enterHeldByControl_ = true;
    }
  } else if (context_.keysGoOn && preferred != shown_.end() && (enter || space)) {
    // No focus shown (the mouse was used): the screen's way on takes the keys.
    press(*preferred, FocusAction::kPress);
    if (enter) enterTaken_ = enterHeldByControl_ = true;
  }

  if (keys.escape > 0) {
    for (const FocusControl& c : shown_) {
      if (c.role != FocusRole::kBack) continue;
      press(c, FocusAction::kPress);
      escapeTaken_ = true;
      break;
    }
  }
}

FocusAction KeyboardFocus::Control(const FocusControl& control) {
  showing_.push_back(control);
  if (!context_.ownsKeys || !hasPending_ || !samePlace(control, pending_)) return FocusAction::kNone;
  hasPending_ = false;
  return pendingAction_;
}

bool KeyboardFocus::Marked(float x, float y) const {
  const Focus& focus = focus_[context_.layer];
  return context_.ownsKeys && markVisible_ && focus.set && focus.screen == context_.screen && focus.x == x &&
         focus.y == y;
}

const FocusControl* KeyboardFocus::focused() const {
  const Focus& focus = focus_[context_.layer];
  if (!focus.set) return nullptr;
  for (const FocusControl& c : shown_)
    if (c.x == focus.x && c.y == focus.y) return &c;
  return nullptr;
}

void KeyboardFocus::focusOn(const FocusControl& control) {
  Focus& focus = focus_[context_.layer];
  focus.set = true;
  focus.x = control.x;
  focus.y = control.y;
}

void KeyboardFocus::press(const FocusControl& control, FocusAction action) {
  hasPending_ = true;
  pending_ = control;
  pendingAction_ = action;
}

// The controls Tab visits, in reading order. Of the map's waypoints only one
// is a stop, the focused one or else the level the player stands at, so Tab
// does not walk the whole road.
std::vector<const FocusControl*> KeyboardFocus::tabStops() const {
  const FocusControl* current = focused();
  const FocusControl* road = current && current->kind == FocusKind::kWaypoint ? current : nullptr;
  for (const FocusControl& c : shown_)
    if (!road && c.kind == FocusKind::kWaypoint && c.role == FocusRole::kPreferred) road = &c;
  for (const FocusControl& c : shown_)
    if (!road && c.kind == FocusKind::kWaypoint) road = &c;

  std::vector<const FocusControl*> stops;
  for (const FocusControl& c : shown_)
    if (c.kind != FocusKind::kWaypoint || &c == road) stops.push_back(&c);
  std::stable_sort(stops.begin(), stops.end(), readsBefore);
  return stops;
}

void KeyboardFocus::moveByTab(int steps) {
  const std::vector<const FocusControl*> stops = tabStops();
  if (stops.empty()) return;
  const int n = int(stops.size());
  const auto at = std::find(stops.begin(), stops.end(), focused());
  const int from = at == stops.end() ? 0 : int(at - stops.begin());
  focusOn(*stops[size_t(((from + steps) % n + n) % n)]);
}

// To the nearest control in the arrow's direction, a step aside counting
// as several steps ahead; nothing that way leaves the focus where it is.
void KeyboardFocus::moveInDirection(float dx, float dy) {
  const FocusControl* from = focused();
  if (!from) return;
  const FocusControl* best = nullptr;
  float bestScore = 0;
  for (const FocusControl* c : tabStops()) {
    const float vx = c->x - from->x, vy = c->y - from->y;
    const float ahead = vx * dx + vy * dy;
    if (c == from || ahead <= 0) continue;
    const float score = ahead + kSidewaysWeight * std::fabs(vx * dy - vy * dx);
    if (!best || score < bestScore) best = c, bestScore = score;
  }
  if (best) focusOn(*best);
}

// Along the map's road: the waypoints in the order of their levels.
void KeyboardFocus::walkRoad(int step) {
  std::vector<const FocusControl*> road;
  for (const FocusControl& c : shown_)
    if (c.kind == FocusKind::kWaypoint) road.push_back(&c);
  const auto at = std::find(road.begin(), road.end(), focused());
  if (at == road.end()) return;
  const int to = std::clamp(int(at - road.begin()) + step, 0, int(road.size()) - 1);
  focusOn(*road[size_t(to)]);
}
