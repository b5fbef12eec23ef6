#include "effects/messages.h"

#include <cmath>

#include "platform/log.h"
#include "platform/draw.h"
#include "text/game_fonts.h"

MessageHandler messageHandler;

namespace {
MessageFont& messageFont() {
  static MessageFont f;
  return f;
}

// Messages float over cells, grass and the map, not over paper: they take the
// cream letters with the dark outline that the top bar uses, not the dark ink
// of the popups, which sinks into dark cells.
BitmapFont& messageTypeface() {
  return FontHeadbar;
}
}  // namespace

void SetMessageFont(MessageFont font) { messageFont() = std::move(font); }

int MessageTextWidth(const String& text) {
  return messageTypeface().GetTextWidth(text);
}

int MessageHandler::AddMessage(const String& text, float x, float y) {
  g_log(u"Message hinzugefuegt: " + text + u" / P(" + FloatToText(x) + u"/" + FloatToText(y) + u")");
  if (y > 0) {
    activeMessages.push_back(FloatingMessage{text, x, y, 1});
  } else {
    g_log("Workaround y < 0! aktiviert");
  }
  return 0;
}

int MessageHandler::Update() {
  float a = GetAlpha();
  MessageFont font = messageFont();
  if (!font.width) font.width = [](const String& t) { return float(MessageTextWidth(t)); };
  if (!font.draw) font.draw = [](const String& t, float x, float y) { messageTypeface().DrawText(t, x, y, 1, 0); };
  for (auto it = activeMessages.begin(); it != activeMessages.end();) {
    FloatingMessage& m = *it;
    m.r += 1;
    m.y -= 1;
    SetAlpha(float(CosDeg(m.r * 4.0) * a));
    if (font.width) {
      float w = font.width(m.text);
      if (m.x + w > 1024) m.x = 1024 - w;
    }
    if (font.draw) font.draw(m.text, m.x, m.y);
    if (m.r == 45)
      it = activeMessages.erase(it);
    else
      ++it;
  }
  return 0;
}

int g_addMessage(float x, float y, const String& text) {
  return messageHandler.AddMessage(text, x, y);
}
