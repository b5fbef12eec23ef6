// What a level asks for (every moss cell cleared, enough gems of each kind
// destroyed), the top bar that shows the progress, the level clock and the
// decision that the level is won.
#include "scenes/match3_goals.h"

#include "scenes/best_run_watch.h"
#include "text/centered_text.h"
#include "engine/game_flow.h"
#include "platform/frame_clock.h"
#include "player/current_player.h"
#include "platform/log.h"
#include "effects/gameplay_effects.h"
#include "effects/board_pictures.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "player/profile.h"
#include "text/game_fonts.h"

int g_lastClockTick = 0;

void g_tickLevelClock() {
  // A watched run's clock goes on in the frames it went on when it was
  // played, whatever the machine's clock does now.
  if (g_watchingBestRun()) {
    if (g_watchClockTicks() && g_match3.winSequenceFrame == 0 && g_currentPlayer >= 0 && g_currentPlayer <= 8)
      g_players[g_currentPlayer].time += 1;
    return;
  }
  if (!g_secondTimer) return;
  const int t = TimerTicks(*g_secondTimer);
  if (t > g_lastClockTick) {
    g_lastClockTick = t;
    if (g_match3.winSequenceFrame == 0 && g_currentPlayer >= 0 && g_currentPlayer <= 8)
      g_players[g_currentPlayer].time += 1;
  }
}

String g_formatClock(int s) {
  return IntToText(s / 36000) + IntToText((s / 3600) % 10) + u":" + IntToText(((s / 60) % 60) / 10) +
         IntToText(((s / 60) % 60) % 10) + u":" + IntToText((s % 60) / 10) + IntToText((s % 60) % 10);
}

void Match3Scene::DrawTopBarTexts(int a) {
  (void)a;
  PlayerProfile& p = player();
  SetAlpha(1.0f);
  g_boardPictures.imgMenuButton.PaintXY(kMenuButtonX, kMenuButtonY);
  FontHeadbar.DrawText(IntToText(board.mossCount), 112.0f, 13.0f, 1, 0);
  const String points = IntToText(p.StoryPoints);
  const int w = FontDialog.GetTextWidth(points);
  FontHeadbar.DrawText(points, float(840 - w / 2), 13.0f, 1, 0);
  String clock;
  if (timeMode == kTimeModeRelaxed)
    clock = u"Relaxed";
  else if (timeMode == kTimeModeAttack)
    clock = g_formatClock(p.time);
  else
    clock = u"!unknown!";
  FontHeadbar.DrawText(clock, 238.0f, 13.0f, 1, 0);
}

int Match3Scene::DrawGoalBar() {
  PlayerProfile& p = player();
  for (int k = 1; k <= p.targetKindCount && k < 20; ++k) {
    const int left = p.ItemsLeftToDestroy(p.Level, k);
    const float x = 50.0f * float(k) + kGemBarOffsetX - 25.0f;
    SetScale(0.8f, 0.8f);
    SetAlpha(left < 1 ? 0.4f : 1.0f);
    if (Picture* picture = ItemPicture(k)) picture->PaintXY(x, kGemBarY);
    g_goalSlotX[k] = x;
    g_goalSlotY[k] = kGemBarY;
    SetScale(1, 1);
    String text = IntToText(left);
    if (text == u"0") text = u"--";
    g_drawTextCentered(text, FontHeadbar, x, 39.0f);
    SetAlpha(1.0f);
  }
  return 0;
}
