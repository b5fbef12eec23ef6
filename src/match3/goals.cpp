// What a level asks for (every moss cell cleared, enough gems of each kind
// destroyed), the top bar that shows the progress, the level clock and the
// decision that the level is won.
#include "match3/goals.h"

#include "app/centered_text.h"
#include "app/globals.h"
#include "app/log.h"
#include "effects/gameplay_effects.h"
#include "match3/board.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "player/spieler.h"
#include "text/game_fonts.h"

// The tick count last seen from the second timer, so each rise is counted only once.
int g_lastClockTick = 0;

// Adds one second to the current player's time whenever the timer's count has risen since the last
// call. A jump of several ticks still adds just one. The seen count is updated even after the
// level is won, but the time stops growing then.
void g_tickLevelClock() {
  if (!g_secondTimer) return;
  const int t = TimerTicks(*g_secondTimer);
  if (t > g_lastClockTick) {
    g_lastClockTick = t;
    if (g_sceneMatch3._winrun == 0 && g_currentPlayer >= 0 && g_currentPlayer <= 8)
      g_players[g_currentPlayer].time += 1;
  }
}

// Hours take two digits, minutes and seconds two each; for example, 3725 seconds gives "01:02:05".
String g_formatClock(int s) {
  return IntToText(s / 36000) + IntToText((s / 3600) % 10) + u":" + IntToText(((s / 60) % 60) / 10) +
         IntToText(((s / 60) % 60) % 10) + u":" + IntToText((s % 60) / 10) + IntToText((s % 60) % 10);
}

// _mosscount is recounted by _draw_cells, so this reflects the moss drawn last. _winrun is set
// only once.
int mivoTSceneMatch3::_checkWinCondition() {
  TSpieler& p = player();
  if (_mosscount == 0 && _winrun == 0 && g_currentScene == SCENE_MATCH3 && p.isAllItemsDestroyed(p.Level) == 1) {
    _winrun = 1;
    g_log(u"Level " + IntToText(p.Level) + u" abgeschlossen!");
  }
  return 0;
}

int mivoTSceneMatch3::_gameUI_drawLeveltexts(int a) {
  (void)a;
  TSpieler& p = player();
  SetAlpha(1.0f);
  _imgGameUIMenuButton.PaintXY(_MENUBUTTON_X, _MENUBUTTON_Y);
  FontHeadbar.DrawText(IntToText(_mosscount), 112.0f, 13.0f, 1, 0);
  const String points = IntToText(p.StoryPoints);
  const int w = FontDialog.GetTxtWidth(points);
  // Centres the points around x = 840.
  FontHeadbar.DrawText(points, float(840 - w / 2), 13.0f, 1, 0);
  String clock;
  if (_timeMode == _TIMEMODE_RELAXED)
    clock = u"Relaxed";
  else if (_timeMode == _TIMEMODE_ATTACK)
    clock = g_formatClock(p.time);
  else
    clock = u"!unknown!";
  FontHeadbar.DrawText(clock, 238.0f, 13.0f, 1, 0);
  return 0;
}

int mivoTSceneMatch3::_draw_goalbar() {
  TSpieler& p = player();
  // One goal slot per item kind, at most 19, spaced 50 pixels apart.
  for (int k = 1; k <= p.maxItemsToDestroy && k < 20; ++k) {
    const int left = p.getItemsLeftToDestroy(p.Level, k);
    const float x = 50.0f * float(k) + _GEMBAR_XOFFSET - 25.0f;
    SetScale(0.8f, 0.8f);
    SetAlpha(left < 1 ? 0.4f : 1.0f);
    if (mivoTBild* picture = itemPicture(k)) picture->PaintXY(x, _GEMBAR_YOFFSET);
    // Remembers where each goal picture was drawn.
    g_goalSlotX[k] = x;
    g_goalSlotY[k] = _GEMBAR_YOFFSET;
    SetScale(1, 1);
    String text = IntToText(left);
    // A finished goal shows "--" instead of 0.
    if (text == u"0") text = u"--";
    g_drawTextCentered(text, FontHeadbar, x, 39.0f);
    SetAlpha(1.0f);
  }
  return 0;
}
