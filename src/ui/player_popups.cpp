// The player menu, the name entry, the delete confirmation and the champions.
// The roster rules themselves (which slot a new player takes, what deleting
// does, the list order, the ranking) live in player/roster; these screens only
// draw, call those rules and open or close themselves by the results.
#include <algorithm>

#include "player/current_player.h"
#include "engine/common_pictures.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "engine/mouse_pointer.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "player/config.h"
#include "player/profile.h"
#include "player/roster.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

namespace {

constexpr int kMaxNameLength = 12;   // characters of a player's name
constexpr int kMaxNameWidth = 140;   // pixels in FontText before the last character
constexpr int kMaxListedPlayers = 7;  // the roster never holds more
constexpr int kChampionRows = 7;
constexpr int kPopupLayer = 2;

String text(const char16_t* key) {
  return g_lang.GetText(key);
}

// The current player's profile, or none when no player is chosen.
PlayerProfile* currentProfile() {
  if (g_currentPlayer < 0 || g_currentPlayer > 8) return nullptr;
  return &g_players[g_currentPlayer];
}

// A text centred on x by its own width (the halving truncates), left-aligned there.
void drawCentred(BitmapFont& font, const String& s, float x, float y) {
  font.DrawText(s, x - float(font.GetTextWidth(s) / 2), y, 1, 0);
}

bool keyConfirms() {
  return popupHandler.IsFullyOpen() && (g_input.escapePressed != 0 || g_input.enterHeld != 0);
}

bool inside(float px, float py, float left, float top, float right, float bottom) {
  return left < px && px < right && top < py && py < bottom;
}

// Confirms the name being entered (Enter or the OK button) and closes the entry.
void confirmName(int viaOkButton) {
  g_confirmPlayerName(text(u"noname"), viaOkButton);
  popupHandler.close();
  soundHandler.PlayEffect(SoundHandler::kSoundTypingPing, 512);
}

// One row of the player menu: name, campaign level and points.
void drawPlayerRow(const PlayerProfile& p, float xName, float xGame, float xPoints, float y, const String& points,
                   int pointsBlends) {
  FontText.DrawText(p.name, xName, y, 1, 0);
  drawCentred(FontText, IntToText(p.StoryLevel), xGame, y);
  FontText.DrawText(points, xPoints, y, pointsBlends, 2);
}

}  // namespace

namespace {

// The player menu's table: the top of its first row and a row's height.
float playerMenuTop() {
  return 384 - g_imgPlayerMenu.H / 2;
}
float playerMenuRowHeight() {
  return 0.8f * float(FontText.GetFontHeight());
}

}  // namespace

float g_playerMenuRowMiddle(int row) {
  const float yTop = playerMenuTop(), rh = playerMenuRowHeight();
  return (yTop + rh * float(row) + 5 + yTop + rh * float(row + 1)) / 2;
}

void PopupHandler::PlayerMenuPopup() {
  SetScale(1, 1);
  const float W = g_imgPlayerMenu.W;
  const float xName = 512 - W / 2 + 40, xGame = 512, xPoints = 512 + W / 2 - 40;

  box(kBoxLarge, text(u"playermenu"), 1);
  g_imgPlayerMenu.PaintXY(512, 364);

  const float yTop = playerMenuTop();
  const float rh = playerMenuRowHeight();

  FontDialog.DrawText(text(u"player"), xName, yTop - 8, 1, 0);
  drawCentred(FontDialog, text(u"game"), xGame, yTop - 8);
  FontDialog.DrawText(text(u"points"), xPoints, yTop - 8, 1, 2);

  const float px = mousePointer.posX, py = mousePointer.posY;
  int n = 0;
  for (int i = 1; i <= 8; ++i) {
    const int s = g_playerOrder[i];
    if (s < 1 || s > 8) continue;
    const PlayerProfile& p = g_players[s];
    if (p.name.empty()) continue;
    ++n;
    const float y = yTop + rh * float(n);
    const String points = IntToText(p.StoryPoints);

    if (s == g_currentPlayer) {
      g_imgRowHighlight.PaintXY(512, y + rh - 11);
      drawPlayerRow(p, xName, xGame, xPoints, y, points + u" ", 1);
    }
    SetAlpha(1.0f);
    const bool hovered = inside(px, py, 512 - W / 2, y + 5, 512 + W / 2, yTop + rh * float(n + 1));
    // The keyboard knows a row by the middle of its band.
    const float rowMiddle = g_playerMenuRowMiddle(n);
    bool keyPressed = false, marked = false;
    if (g_controlsReact(kPopupLayer)) {
      keyPressed = g_keyboardFocus.Control({512, rowMiddle, kPopupLayer}) == FocusAction::kPress;
      marked = g_keyboardFocus.Marked(512, rowMiddle);
    }
    if ((hovered && g_input.leftClicks == 1) || keyPressed) {
      // The choice takes effect at once; OK, Escape or Enter store it.
      if (hovered) g_input.leftClicks = 0;
      g_choosePlayer(s);
    }
    if (s != g_currentPlayer) drawPlayerRow(p, xName, xGame, xPoints, y, points, 1);
    if (hovered || marked) {
      // Drawn once more on top, which brightens the row under the pointer.
      drawPlayerRow(p, xName, xGame, xPoints, y, s == g_currentPlayer ? points + u" " : points, 2);
    }
  }

  if (g_button(512, 564, 3, 2, text(u"ok")) == kButtonClicked || keyConfirms()) {
    g_config.SaveToDisk();
    if (g_playerListClosed) g_playerListClosed();
    close();
  }
  const int newLayer = n < kMaxListedPlayers ? 2 : -1;
  if (g_button(353, 564, 3, newLayer, text(u"newplayer")) == kButtonClicked) {
    // No free slot: the menu simply stays.
    if (g_startNewPlayer() != 0) pop(kPopupNewPlayer);
    runtime = 16;
  }
  // With nobody chosen (the settings that named one were lost) there is nobody to delete.
  const int deleteLayer = currentProfile() && !currentProfile()->name.empty() ? 2 : -1;
  if (g_button(671, 564, 3, deleteLayer, text(u"delete")) == kButtonClicked) {
    pop(kPopupDeletePlayer);
    runtime = 16;
  }
}

void PopupHandler::NewPlayer() {
  const int c = GetChar();

  SetScale(1, 1);
  box(kBoxMedium, text(u"newplayer"), 0);
  imgPaperCanvas.PaintXY(512, 384);
  FontText.DrawText(text(u"enterplayername"), 512, 299, 0, 1);

  PlayerProfile* p = currentProfile();
  if (c > 0) {
    if (c == 8) {
      if (p && !p->name.empty()) p->name.pop_back();
      // The count never drops below zero: a backspace on an empty name would
      // otherwise buy extra characters and let a name grow past twelve.
      g_nameLength = std::max(0, g_nameLength - 1);
    } else if (c == 13) {
      // An Enter that pressed the focused Back or OK button is theirs alone.
      if (!g_keyboardFocus.TookEnter()) {
        confirmName(0);
        return;
      }
    } else if (p && g_isNameCharacter(c)) {
      // Anything else would be stored as a wrong byte and shown blank.
      if (g_nameLength > kMaxNameLength - 1 && int(p->name.size()) > kMaxNameLength)
        p->name.resize(kMaxNameLength);
      if (FontText.GetTextWidth(p->name) < kMaxNameWidth && g_nameLength < kMaxNameLength) {
        p->name.push_back(char16_t(c));
        ++g_nameLength;
      }
    }
  }

  // In the ink the player list writes names in, so the name reads as it will
  // be kept; the buttons' lettering knows only capitals. The capitals' middle
  // sits 15 rows below the pen, where the buttons' sits 25 below.
  constexpr float kNameTop = 373;
  if (p) FontText.DrawText(p->name + u"_", 512, kNameTop, 0, 1);

  if (g_button(422, 484, 3, 2, text(u"back"), FocusRole::kBack) == kButtonClicked && IsFullyOpen()) {
    if (g_leaveNameEntry() != 0)
      pop(kPopupPlayerMenu);
    else
      close();
    return;
  }
  if (g_button(602, 484, 3, 2, text(u"ok")) == kButtonClicked) confirmName(1);
}

int g_deletePlayerQuestion() {
  g_log(u"fn delplayer()");
  SetScale(1, 1);
  popupHandler.box(kBoxSmall, text(u"delete"), 0);
  drawCentred(FontText, text(u"delplayersure"), 512, 299);
  drawCentred(FontText, text(u"delplayersure2"), 512, 339);
  if (PlayerProfile* p = currentProfile()) drawCentred(FontText, p->name, 512, 389);

  if (g_button(422, 484, 3, 2, text(u"back"), FocusRole::kBack) == kButtonClicked && popupHandler.IsFullyOpen()) {
    popupHandler.pop(kPopupPlayerMenu);
    popupHandler.runtime = 16;
    return 0;
  }
  if (g_button(602, 484, 3, 2, text(u"ok")) == kButtonClicked && popupHandler.IsFullyOpen()) {
    if (g_deleteCurrentPlayer() != 0) {
      popupHandler.pop(kPopupPlayerMenu);
      popupHandler.runtime = 16;
    } else {
      popupHandler.close();
    }
  }
  return 0;
}

void PopupHandler::Champions() {
  g_buildChampionsRanking();
  SetScale(1, 1);
  box(kBoxLarge, text(u"champions"), 1);
  g_imgChampionsTable.PaintXY(512, 392);

  drawCentred(FontDialog, text(u"rank"), 324, 193);
  drawCentred(FontDialog, text(u"name"), 458, 193);
  drawCentred(FontDialog, text(u"points"), 611, 193);
  drawCentred(FontDialog, text(u"level"), 699, 193);

  for (int r = 1; r <= kChampionRows; ++r) {
    const float y = 238 + float(r - 1) * 46;
    drawCentred(FontText, IntToText(r), 323, y);
    if (g_rankLevel[r] < 1) {
      drawCentred(FontText, u"---", 368, y);
      drawCentred(FontText, u"---", 654, y);
      drawCentred(FontText, u"---", 697, y);
    } else {
      FontText.DrawText(g_rankName[r], 368, y, 1, 0);
      FontText.DrawText(IntToText(g_rankPoints[r]), 654, y, 1, 2);
      drawCentred(FontText, IntToText(g_rankLevel[r]), 697, y);
    }
  }

  if (g_button(512, 586, 3, 2, text(u"ok")) == kButtonClicked || keyConfirms()) close();
}
