// The in-game menu, the quit question, the resume question and the new-game confirmation.
#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/scene_handler.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "player/spieler.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

namespace {

// Player slots run from 1 to 8; outside that range no profile is saved or changed, though the
// scene fades still happen.
bool playerChosen() { return g_currentPlayer >= 1 && g_currentPlayer <= 8; }

void drawCentered(TBitmapFont& font, const String& text, float x, float y) {
  const int w = font.GetTxtWidth(text);
  font.DrawText(text, x - float(w / 2), y, 1, 0);
}

bool clicked(float x, float y, const char16_t* key) {
  return g_button(x, y, 3, 2, g_lang.getValue(key)) == BUTTON_CLICKED;
}

}  // namespace

// Returns 0 whatever happens; the player's choice is left in State, g_paused or a started scene
// fade.
int mivoTPopup::IngameMenu() {
  SetScale(1, 1);
  box(POPUP_SIZE_SMALL, g_lang.getValue(u"menu"), 0);

  if (clicked(427, 374, u"help")) {
    g_helpPage = 1;
    g_helpFromMenu = 1;
    State = POPUP_INSTRUCTIONS;
  }
  if (clicked(427, 454, u"exit")) {
    // The level is parked in the profile so the player can resume it later.
    if (playerChosen()) {
      // The level is suspended before the profile is saved, so the file written holds the parked
      // level.
      g_players[g_currentPlayer].SuspendLevel();
      g_players[g_currentPlayer].SaveToDisk();
    }
    sceneHandler.fade_out(SCENE_ROADMAP, 0, 0);
  }
  if (clicked(597, 374, u"options")) State = POPUP_OPTIONS;
  const bool resume = clicked(597, 454, u"continue");
  // Escape leaves the menu at any moment, even while it is still opening.
  if (resume || g_input._Escape != 0) {
    g_input._Escape = 0;
    close();
    g_paused = -1;
  }
  return 0;
}

int mivoTPopup::show_quit() {
  SetScale(1.3f, 1.0f);
  imgPopupSmall.PaintXY(512, 384);
  SetScale(1, 1);

  // The popup is painted centred on (512, 384) and scaled only across, so its top is 384 minus
  // half its unscaled height; with H 300 the question sits at 269.
  const float top = 384 - imgPopupSmall.H / 2;
  drawCentered(FontDialog, g_lang.getValue(u"exitquestion"), 512, top + 35);
  // The two lines below the question are two and three font heights (plus 4 pixels each) below top
  // + 17.
  const float step = float(FontDialog.GetFontHeight() + 4);
  drawCentered(FontText, g_lang.getValue(u"exitsure"), 512, top + 17 + 2 * step);
  drawCentered(FontText, g_lang.getValue(u"exitsave"), 512, top + 17 + 3 * step);

  // Escape and Enter count only once the popup is fully open, while the buttons count at once.
  if (clicked(427, 504, u"back") || (fullyOpen() && g_input._Escape != 0)) close();
  if (clicked(597, 504, u"ok") || (fullyOpen() && g_input._Enter != 0)) {
    // The profile is saved before the music stops and the quit fade begins.
    if (playerChosen()) g_players[g_currentPlayer].SaveToDisk();
    soundHandler.stop_music();
    sceneHandler.fade_out(SCENE_QUIT, 0, 0);
  }
  return 0;
}

int mivoTPopup::resumegame() {
  SetScale(1, 1);
  box(POPUP_SIZE_SMALL, g_lang.getValue(u"resumegame"), 0);
  drawCentered(FontText, g_lang.getValue(u"wantresume"), 512, 284);
  drawCentered(FontText, g_lang.getValue(u"wantresume2"), 512, 329);

  // Escape and Enter both close the question here; neither resumes the game.
  if (clicked(512, 439, u"back") || (fullyOpen() && (g_input._Escape != 0 || g_input._Enter != 0))) close();
  if (clicked(427, 504, u"newgame")) State = POPUP_NEWGAME;
  if (clicked(597, 504, u"resumegame")) {
    // The map is the target unless the player's story page is due.
    int target = SCENE_ROADMAP;
    if (playerChosen()) {
      TSpieler& p = g_players[g_currentPlayer];
      // Level is set to resumeLevel, and the story scene is chosen only when isStoryPageShow is 1
      // after checkStoryPage has run.
      p.checkStoryPage();
      p.Level = p.resumeLevel;
      if (p.isStoryPageShow == 1) target = SCENE_STORY;
    }
    sceneHandler.fade_out(target, 0, 0);
  }
  return 0;
}

int mivoTPopup::NewGame() {
  SetScale(1, 1);
  box(POPUP_SIZE_SMALL, g_lang.getValue(u"newgame"), 0);
  drawCentered(FontText, g_lang.getValue(u"newgame2"), 512, 309);
  drawCentered(FontText, g_lang.getValue(u"newgame3"), 512, 344);
  drawCentered(FontText, g_lang.getValue(u"newgame4"), 512, 374);

  // A fresh profile is started and the destroyable items are read from the first level file; the
  // story scene follows even when no player is chosen.
  if (clicked(427, 504, u"yes")) {
    if (playerChosen()) {
      TSpieler& p = g_players[g_currentPlayer];
      p.NewTrekko();
      p.checkStoryPage();
      p.loadAllItemsToDestroyFromDisk(u"data/levels/lvla000.lvl");
    }
    sceneHandler.fade_out(SCENE_STORY, 0, 0);
  }
  // The key test is taken once so the same value decides the answer and whether to flush the keys.
  const bool keyNo = fullyOpen() && (g_input._Escape != 0 || g_input._Enter != 0);
  if (clicked(597, 504, u"no") || keyNo) {
    // Answering no goes back to the resume question rather than closing the popup.
    State = POPUP_RESUME;
    // Enter counts while held: the press that answered here must not also
    // close the resume question in the next frames.
    if (keyNo) FlushKeys();
  }
  return 0;
}
