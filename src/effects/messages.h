// Floating messages ("Points +2.000") that rise one pixel a frame and fade out.
#pragma once

#include <functional>
#include <list>

#include "platform/text.h"

struct FloatingMessage {
  String text;
  float x = 0, y = 0;  // top-left corner of the text
  int r = 1;           // age in frames
};

class MessageHandler {
 public:
  std::list<FloatingMessage> activeMessages;  // oldest first

  // Ages, moves, draws and retires the messages; the match-3 scene calls it once a frame.
  int Update();
  int AddMessage(const String& text, float x, float y);
};

extern MessageHandler messageHandler;

int g_addMessage(float x, float y, const String& text);

// The width of a message as the game draws it, for placing one centred.
int MessageTextWidth(const String& text);

// How a message is measured and drawn: the game's message font unless replaced
// (tests measure with a stand-in).
struct MessageFont {
  std::function<float(const String&)> width;
  std::function<void(const String&, float, float)> draw;
};
void SetMessageFont(MessageFont font);
