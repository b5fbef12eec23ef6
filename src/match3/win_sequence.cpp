// The win of a level: the moss and time bonuses, the victory music, the board
// fading out, the chapter picture after every tenth level, the score board
// with its OK button, and then the profile updated and saved and the way back
// to the map.
#include <algorithm>

#include "app/input_snapshot.h"
#include "app/log.h"
#include "app/scene_handler.h"
#include "app/globals.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "player/best_times.h"
#include "player/spieler.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

namespace {

// The frame of the sequence from which a pressed OK counts, and its end.
constexpr int kWaitingForOk = 499;
// _winrun stops counting at kWaitingForOk by itself; only the OK press sets kOkPressed, which ends
// the sequence.
constexpr int kOkPressed = 500;

// Records the player's time for the level when it beats the stored one.
void recordBestTime(const TSpieler& p, int level) {
  // Only campaign levels 1 to 80 keep a best time.
  if (level < 1 || level > 80) return;
  // A negative stored time means none yet; an equal time does not replace it.
  if (g_bestTime[level] >= 0 && p.time >= g_bestTime[level]) return;
  g_bestTime[level] = p.time;
  g_bestTimeName[level] = p.name.substr(0, kBestTimeNameBytes);
  g_saveBestTimes();
}

}  // namespace

// Returns 0 without loading when getChapterLevel gives 0.
int mivoTSceneMatch3::setVictoryScreen() {
  const int n = player().getChapterLevel();
  if (n == 0) return 0;
  _imgVictory.LoadFromDisk(u"data/victory/vic" + IntToText(n) + u".png", 1, -1);
  _imgVictory.setXY(512.0f, 384.0f);
  return 1;
}

int mivoTSceneMatch3::_screenWin() {
  TSpieler& P = player();
  _checkWinCondition();
  if (_winrun <= 0) return 0;
  // Frame at which the score board appears: 240 on chapter levels, leaving room for the chapter
  // picture, 40 otherwise.
  const int T = P.isChapterLevel(P.Level) == 1 ? 240 : 40;

  // Bonuses are paid once, on the first frame: moss cells times _mossPoints, and a time medal.
  // Example: a time of 100 gives the silver 1500; above 150 no medal is set here.
  if (_winrun == 1) {
    const int moss = P.anzMoss * _mossPoints;
    if (P.time <= 90)
      _bonuspunkte = _BONUS_GOLD;
    else if (P.time <= 120)
      _bonuspunkte = _BONUS_SILVER;
    else if (P.time <= 150)
      _bonuspunkte = _BONUS_BRONZE;
    P.incLevelPoints(moss);
    P.incStoryPoints(moss);
    P.incStoryPoints(_bonuspunkte);
    P.incLevelPoints(_bonuspunkte);
  }
  if (_winrun == 2 && g_paused == -1) soundHandler.play_music(u"win.ogg");
  // A pause freezes the sequence.
  if (g_paused == -1 && _winrun < kWaitingForOk) _winrun += 1;
  // The board's alpha: 0.2 a frame, full from frame 5.
  const float A = std::clamp(float(_winrun) * 0.2f, 0.0f, 1.0f);
  SetAlpha(A);

  if (g_paused == -1 && _winrun > 40 && _winrun < kOkPressed) {
    // The chapter picture shows from frame 41 until T, fading in over its first 50 frames and out
    // over the last 50. Example: with T 240, frame 200 gives 40/50 = 0.8.
    if (P.isChapterLevel(P.Level) == 1 && _winrun < T) {
      VictoryRuntime += 1;
      float a = 1.0f;
      if (VictoryRuntime < 50)
        a = float(VictoryRuntime) / 50.0f;
      else if (T - _winrun < 50)
        a = float(T - _winrun) / 50.0f;
      SetAlpha(a);
      _imgVictory.Paint();
      SetAlpha(1.0f);
    } else if (P.isChapterLevel(P.Level) != 1) {
      VictoryRuntime = 0;
    }

    if (_winrun > T) {
      ScoreboardRuntime += 1;
      SetAlpha(ScoreboardRuntime < 50 ? float(ScoreboardRuntime) / 50.0f : 1.0f);
      popupHandler.imgPopupMedium.PaintXY(512.0f, 384.0f);
      popupHandler.imgPaperCanvas.PaintXY(512.0f, 384.0f);
      const float W = popupHandler.imgPopupMedium.W, H = popupHandler.imgPopupMedium.H;
      const String title = g_lang.getValue(u"dayover");
      FontWin.DrawText(title, float(512 - FontWin.GetTxtWidth(title) / 2), 384 - H / 2 + 35, 1, 0);

      const float x1 = 512 - W / 2 + 105, x2 = 512 + W / 2 - 105;
      float r = -80;
      const auto row = [&](int delay, const String& label, const String& value) {
        // Each row fades in over 10 frames from T plus its delay; the time bonus row is full at T
        // + 20.
        const float f = std::clamp(float(_winrun - (T + delay)) * 0.1f, 0.0f, 1.0f);
        SetAlpha(A * f);
        FontText.DrawText(label, x1, 384 + r, 1, 0);
        FontText.DrawText(value, x2, 384 + r, 1, 2);
      };
      if (_bonuspunkte > 0) {
        row(10, g_lang.getValue(u"timebonus"), IntToText(_bonuspunkte));
        r += 40;
      }
      // The moss row shows the bonus as it is paid.
      row(20, g_lang.getValue(u"smasheddirt"),
          IntToText(P.anzMoss) + u"x" + IntToText(_mossPoints) + u"=" + IntToText(P.anzMoss * _mossPoints));
      r += 40;
      row(30, g_lang.getValue(u"pointsinthislevel"), IntToText(P.LevelPoints));
      r += 40;
      row(40, g_lang.getValue(u"pointsinthisgame"), IntToText(P.StoryPoints));

      // OK, Enter or Escape count from 80 frames after the score board began.
      if (_winrun > T + 80) {
        SetAlpha(1.0f);
        const String caption = g_lang.getValue(u"ok");
        if (g_button(512.0f, 580.0f, 3, 1, caption) == BUTTON_CLICKED || g_input._Enter == 1 ||
            g_input._Escape == 1) {
          g_log(u"Button: " + caption + u" gedr\u00fcckt");
          _winrun = kOkPressed;
        }
      }
    } else {
      ScoreboardRuntime = 0;
    }
    SetAlpha(1.0f);
    SetScale(1, 1);
  }
  SetBlend(ALPHABLEND);
  SetScale(1, 1);
  SetAlpha(1.0f);
  SetViewport(0, 0, 1024, 768);

  // The best time is recorded before LevelUp, while P.Level still names the level won.
  if (_winrun == kOkPressed) {
    _bonuspunkte = 0;
    recordBestTime(P, P.Level);
    P.suspendPowerUps();
    P.LevelDone();
    _winrun = -1;
    P.LevelUp();
    P.SaveToDisk();
    P.LevelDone();
    P.checkStoryPage();
    P.ResetResume();
    sceneHandler.fade_out(SCENE_ROADMAP, 0, 0);
  }
  return 0;
}
