/*
 * Defines the eight global fonts and fills them at start-up. LoadFonts builds each path from
 * "data/fonts/", the build's prefix and the file name, then applies that font's shadow, border and
 * kerning. The settings are applied whether or not the load threw, so a damaged font still draws
 * with its intended style. ResetFonts assigns a default-constructed BitmapFont to each font.
 */
#include "text/game_fonts.h"

#include "platform/log.h"

BitmapFont FontTitle;
BitmapFont FontButton;
BitmapFont FontText;
BitmapFont FontDialog;
BitmapFont FontDialog48;
BitmapFont FontWin;
BitmapFont FontText24;
BitmapFont FontHeadbar;

namespace {

#ifdef VELMORA_JAPANESE
// The prefix goes before the file name, not the folder: "me_titel.fmf" becomes
// "data/fonts/jap_me_titel.fmf".
const char16_t* const kFontPrefix = u"jap_";
#else
const char16_t* const kFontPrefix = u"";
#endif

// Loads one font; a damaged file must not stop the game from starting.
void LoadGameFont(BitmapFont& font, const String& file) {
  const String path = u"data/fonts/" + String(kFontPrefix) + file;
  // Only BitmapFontLoadException is caught and logged; any other exception passes on to the caller
  // of LoadFonts.
  try {
    font.Load(path, kFilteredImage);
  } catch (const BitmapFontLoadException& e) {
    g_log(u"Font " + path + u": " + e.ToString());
  }
}

}  // namespace

void LoadFonts() {
  LoadGameFont(FontTitle, u"me_titel.fmf");
  FontTitle.SetDrawShadow(1);
  FontTitle.Kerning.SetHKerning(3.0f);

  LoadGameFont(FontButton, u"me_button2.fmf");
  FontButton.SetDrawShadow(0);
  FontButton.SetDrawBorder(1);

  LoadGameFont(FontText, u"me_text.fmf");
  FontText.SetDrawShadow(1);
  FontText.SetDrawBorder(1);
  FontText.Kerning.SetVKerning(2.0f);

  LoadGameFont(FontDialog, u"me_dialog.fmf");
  FontDialog.SetDrawBorder(1);
  FontDialog.SetDrawShadow(0);
  FontDialog.Kerning.SetHKerning(1.0f);

  LoadGameFont(FontDialog48, u"me_dialog48.fmf");
  FontDialog48.SetDrawBorder(1);
  FontDialog48.SetDrawShadow(0);
  FontDialog48.Kerning.SetHKerning(1.0f);

  LoadGameFont(FontWin, u"me_win.fmf");
  FontWin.SetDrawShadow(1);

  LoadGameFont(FontText24, u"me_text_24.fmf");
  FontText24.SetDrawBorder(1);
  FontText24.SetDrawShadow(1);
  FontText24.Kerning.SetHKerning(1.0f);

  LoadGameFont(FontHeadbar, u"me_headbar.fmf");
  FontHeadbar.SetDrawBorder(1);
  FontHeadbar.SetDrawShadow(0);
  FontHeadbar.Kerning.SetHKerning(1.0f);
}

// The list must name every font defined above; a font left out keeps its pictures and settings.
void ResetFonts() {
  for (BitmapFont* font :
       {&FontTitle, &FontButton, &FontText, &FontDialog, &FontDialog48, &FontWin, &FontText24, &FontHeadbar})
    *font = BitmapFont();
}
