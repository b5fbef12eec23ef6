// The game's eight fonts, loaded once at start-up from "data/fonts/".
#pragma once

#include "text/bitmap_font.h"

extern BitmapFont FontTitle;
extern BitmapFont FontButton;
extern BitmapFont FontText;
extern BitmapFont FontDialog;
extern BitmapFont FontDialog48;
extern BitmapFont FontWin;
extern BitmapFont FontText24;
extern BitmapFont FontHeadbar;

// Loads the eight fonts and applies their shadow, border and kerning settings.
// A missing file leaves its font empty; a damaged one is logged and the font
// keeps what was read of it.
void LoadFonts();
// Puts the eight back to unloaded fonts with default settings.
void ResetFonts();
