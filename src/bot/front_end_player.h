// What the demo player does outside a level: it skips the intro, starts the
// game from the main menu (making a player when there is none), carries on
// the campaign, reads each story page for a moment and takes the next level
// from the map through its preview. Every answer is a click, a key or typed
// text, as a player would give it.
#pragma once

#include "platform/text.h"

struct FrontEndAction {
  enum Kind { Wait, Click, Key, Type };
  Kind kind = Wait;
  float x = 0, y = 0;  // where to click
  int key = 0;         // the game's key code
  String text;         // characters to type
};

// The name the demo gives the player it makes.
inline constexpr char16_t kDemoPlayerName[] = u"Odo";

// The next thing to do in the scene or popup now showing, or Wait while
// something fades, opens or loads (and inside a level, which the board
// player handles).
FrontEndAction g_frontEndAction();
