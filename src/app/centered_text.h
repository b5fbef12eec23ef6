// Text of one or more lines ("%n" breaks a line), each line centred on x.
#pragma once

#include "platform/text.h"

class TBitmapFont;

void g_drawTextCentered(const String& text, TBitmapFont& font, float x, float y);
