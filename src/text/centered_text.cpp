#include "text/centered_text.h"

#include "text/bitmap_font.h"

void g_drawTextCentered(const String& text, BitmapFont& font, float x, float y) {
  std::vector<String> lines = Split(text, u"%n");
  for (size_t i = 0; i < lines.size(); ++i) {
    String line = Trim(lines[i]);
    int w = font.GetTextWidth(line);
    // The vertical kerning is added once, not per line; the scale does not enter the centring.
    float top = y + float(i) * float(font.GetFontHeight()) + font.Kerning.GetVKerning();
    font.DrawText(line, x - float(w / 2), top, 1, 0);
  }
}
