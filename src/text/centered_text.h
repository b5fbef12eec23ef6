// Text of one or more lines ("%n" breaks a line), each line centred on x.
#pragma once

#include "platform/text.h"

class BitmapFont;

void g_drawTextCentered(const String& text, BitmapFont& font, float x, float y);
