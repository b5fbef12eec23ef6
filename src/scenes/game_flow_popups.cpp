// The in-game menu, the resume question and the new-game confirmation.
#include "scenes/game_flow_popups.h"

#include "engine/game_flow.h"
#include "player/current_player.h"
#include "platform/input_snapshot.h"
#include "engine/scene_handler.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "player/profile.h"
#include "powerups/powerups.h"
#include "scenes/story.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

namespace {

// Only slots 1 to 8 index g_players. With no player chosen, the popups still change scene but
// touch no profile.
bool playerChosen() { return g_currentPlayer >= 1 && g_currentPlayer <= 8; }

void drawCentered(BitmapFont& font, const String& text, float x, float y) {
  const int w = font.GetTextWidth(text);
  // The text is centred by its measured width. w / 2 is integer division, so width 101 starts at x
  // - 50.
  font.DrawText(text, x - float(w / 2), y, 1, 0);
}

bool clicked(float x, float y, const char16_t* key) {
  // This is true only in the frame where g_button reports a click.
  return g_button(x, y, 3, 2, g_lang.GetText(key)) == kButtonClicked;
}

}  // namespace

int g_ingameMenuPopup() {
  SetScale(1, 1);
  popupHandler.box(kBoxSmall, g_lang.GetText(u"menu"), 0);

  // More than one button check runs in the same call, and each click acts at once. The help popup
  // shows its paging buttons only when g_helpFromMenu is 1.
  if (clicked(427, 374, u"help")) {
    g_helpPage = 1;
    g_helpFromMenu = 1;
    popupHandler.shownPopup = kPopupInstructions;
  }
  if (clicked(427, 454, u"exit")) {
    // The level is parked in the profile so the player can resume it later.
    if (playerChosen()) {
      // The level is parked before saving, so the file on disk holds it.
      g_match3.ParkLevel(g_players[g_currentPlayer]);
      g_players[g_currentPlayer].SaveToDisk();
    }
    sceneHandler.FadeOut(kSceneMap, 0, 0);
  }
  if (clicked(597, 374, u"options")) popupHandler.shownPopup = kPopupOptions;
  const bool resume = clicked(597, 454, u"continue");
  // Escape leaves the menu at any moment, even while it is still opening.
  if (resume || g_input.escapePressed != 0) {
    g_input.escapePressed = 0;
    popupHandler.close();
    g_paused = -1;
  }
  return 0;
}

int g_resumeQuestionPopup() {
  SetScale(1, 1);
  popupHandler.box(kBoxSmall, g_lang.GetText(u"resumegame"), 0);
  drawCentered(FontText, g_lang.GetText(u"wantresume"), 512, 284);
  drawCentered(FontText, g_lang.GetText(u"wantresume2"), 512, 329);

  const bool back = clicked(512, 439, u"back");
  // Keys count only once the popup is fully open, so a key still down from opening it does not
  // close it at once.
  if (back || (popupHandler.IsFullyOpen() && (g_input.escapePressed != 0 || g_input.enterHeld != 0)))
    popupHandler.close();
  if (clicked(427, 504, u"newgame")) popupHandler.shownPopup = kPopupNewGame;
  if (clicked(597, 504, u"resumegame")) {
    // The target is the map, unless a chosen player's storyPageDue is 1 after g_checkStoryPage,
    // which needs the story first.
    int target = kSceneMap;
    if (playerChosen()) {
      PlayerProfile& p = g_players[g_currentPlayer];
      g_checkStoryPage(p);
      p.Level = p.suspendedLevel;
      if (p.storyPageDue == 1) target = kSceneStory;
    }
    sceneHandler.FadeOut(target, 0, 0);
  }
  return 0;
}

int g_newGamePopup() {
  SetScale(1, 1);
  popupHandler.box(kBoxSmall, g_lang.GetText(u"newgame"), 0);
  drawCentered(FontText, g_lang.GetText(u"newgame2"), 512, 309);
  drawCentered(FontText, g_lang.GetText(u"newgame3"), 512, 344);
  drawCentered(FontText, g_lang.GetText(u"newgame4"), 512, 374);

  if (clicked(427, 504, u"yes")) {
    if (playerChosen()) {
      PlayerProfile& p = g_players[g_currentPlayer];
      // The profile is reset before its power-ups, story page and the first level's item targets
      // are set. The fade goes to the story even with no player chosen.
      p.StartNewCampaign();
      g_restorePowerUps(p);
      g_checkStoryPage(p);
      p.LoadItemTargets(u"data/levels/lvla000.lvl");
    }
    sceneHandler.FadeOut(kSceneStory, 0, 0);
  }
  const bool keyNo = popupHandler.IsFullyOpen() && (g_input.escapePressed != 0 || g_input.enterHeld != 0);
  if (clicked(597, 504, u"no") || keyNo) {
    // Answering no returns to the resume question instead of closing the popup.
    popupHandler.shownPopup = kPopupResume;
    // Enter counts while held: the press that answered here must not also
    // close the resume question in the next frames.
    if (keyNo) FlushKeys();
  }
  return 0;
}
