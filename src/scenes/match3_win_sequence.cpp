// The win of a level: the moss and time bonuses, the victory music, the board
// fading out, the chapter picture after every tenth level, the score board
// with its OK button, and then the profile updated and saved and the way back
// to the map.
#include <algorithm>

#include "engine/game_flow.h"
#include "powerups/powerups.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "engine/scene_handler.h"
#include "scenes/best_run_recorder.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "player/best_times.h"
#include "player/profile.h"
#include "scenes/story.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

namespace {

// The frame of the sequence from which a pressed OK counts, and its end.
constexpr int kWaitingForOk = 499;
constexpr int kOkPressed = 500;

// Records the player's time for the level when it beats the stored one.
void recordBestTime(const PlayerProfile& p, int level) {
  if (level < 1 || level > 80) return;
  if (g_bestTime[level] >= 0 && p.time >= g_bestTime[level]) return;
  g_bestTime[level] = p.time;
  g_bestTimeName[level] = p.name.substr(0, kBestTimeNameBytes);
  g_saveBestTimes();
}

}  // namespace

int Match3Scene::LoadChapterVictory() {
  const int n = player().FinaleChapter();
  if (n == 0) return 0;
  imgChapterVictory.LoadFromDisk(u"data/victory/vic" + IntToText(n) + u".png", 1, -1);
  imgChapterVictory.SetPosition(512.0f, 384.0f);
  return 1;
}

void Match3Scene::UpdateWinSequence() {
  PlayerProfile& P = player();
  CheckWinCondition();
  if (winSequenceFrame <= 0) return;
  const int T = P.IsChapterFinale(P.Level) == 1 ? 240 : 40;

  if (winSequenceFrame == 1) {
    const int moss = P.mossCleared * mossPoints;
    earnedMedal = g_timeMedal(P.time);
    if (earnedMedal != kNoMedal) timeBonus = kMedalTimeBonus[earnedMedal];
    LoadCelebration();
    P.AddLevelPoints(moss);
    P.AddStoryPoints(moss);
    P.AddStoryPoints(timeBonus);
    P.AddLevelPoints(timeBonus);
  }
  if (winSequenceFrame == 2 && g_paused == -1) soundHandler.PlayMusic(u"win.ogg");
  if (g_paused == -1 && winSequenceFrame < kWaitingForOk) winSequenceFrame += 1;
  const float A = std::clamp(float(winSequenceFrame) * 0.2f, 0.0f, 1.0f);
  SetAlpha(A);

  if (g_paused == -1 && winSequenceFrame > 40 && winSequenceFrame < kOkPressed) {
    if (P.IsChapterFinale(P.Level) == 1 && winSequenceFrame < T) {
      victoryPictureFrames += 1;
      float a = 1.0f;
      if (victoryPictureFrames < 50)
        a = float(victoryPictureFrames) / 50.0f;
      else if (T - winSequenceFrame < 50)
        a = float(T - winSequenceFrame) / 50.0f;
      SetAlpha(a);
      imgChapterVictory.Paint();
      SetAlpha(1.0f);
    } else if (P.IsChapterFinale(P.Level) != 1) {
      victoryPictureFrames = 0;
    }

    if (winSequenceFrame > T) {
      scoreboardFrames += 1;
      SetAlpha(scoreboardFrames < 50 ? float(scoreboardFrames) / 50.0f : 1.0f);
      popupHandler.imgPopupMedium.PaintXY(512.0f, 384.0f);
      popupHandler.imgPaperCanvas.PaintXY(512.0f, 384.0f);
      const float W = popupHandler.imgPopupMedium.W, H = popupHandler.imgPopupMedium.H;
      const String title = g_lang.GetText(u"dayover");
      FontWin.DrawText(title, float(512 - FontWin.GetTextWidth(title) / 2), 384 - H / 2 + 35, 1, 0);

      const float x1 = 512 - W / 2 + 105, x2 = 512 + W / 2 - 105;
      float r = -40;  // under the medal
      const auto row = [&](int delay, const String& label, const String& value) {
        const float f = std::clamp(float(winSequenceFrame - (T + delay)) * 0.1f, 0.0f, 1.0f);
        SetAlpha(A * f);
        FontText.DrawText(label, x1, 384 + r, 1, 0);
        FontText.DrawText(value, x2, 384 + r, 1, 2);
      };
      if (timeBonus > 0) {
        row(10, g_lang.GetText(u"timebonus"), IntToText(timeBonus));
        r += 40;
      }
      // The moss row says what was paid for: "Moss cleared: 4 × 10", and the points.
      row(20, g_lang.GetText(u"smasheddirt") + u": " + IntToText(P.mossCleared) + u" \u00d7 " + IntToText(mossPoints),
          IntToText(P.mossCleared * mossPoints));
      r += 40;
      row(30, g_lang.GetText(u"pointsinthislevel"), IntToText(P.LevelPoints));
      r += 40;
      row(40, g_lang.GetText(u"pointsinthisgame"), IntToText(P.StoryPoints));
      SetAlpha(1.0f);
      DrawCelebration(winSequenceFrame, T);

      if (winSequenceFrame > T + 80) {
        SetAlpha(1.0f);
        const String caption = g_lang.GetText(u"ok");
        if (g_button(512.0f, 580.0f, 3, 1, caption) == kButtonClicked || g_input.enterHeld == 1 ||
            g_input.escapePressed != 0) {
          g_log(u"Button: " + caption + u" gedr\u00fcckt");
          winSequenceFrame = kOkPressed;
        }
      }
    } else {
      scoreboardFrames = 0;
    }
    SetAlpha(1.0f);
    SetScale(1, 1);
  }
  // Before the score board the celebration stands over the fading board and
  // the chapter's picture.
  if (g_paused == -1 && winSequenceFrame > 0 && winSequenceFrame <= T) {
    SetAlpha(1.0f);
    DrawCelebration(winSequenceFrame, T);
  }
  SetBlend(kAlphaBlend);
  SetScale(1, 1);
  SetAlpha(1.0f);
  SetViewport(0, 0, 1024, 768);

  if (winSequenceFrame == kOkPressed) {
    timeBonus = 0;
    recordBestTime(P, P.Level);
    g_storePowerUps(P);
    P.LevelDone();
    winSequenceFrame = -1;
    P.LevelUp();
    P.SaveToDisk();
    P.LevelDone();
    g_checkStoryPage(P);
    P.DiscardSuspendedLevel();
    // The campaign's last win is followed by its closing pages, once; every
    // other win by the map, where the next level's pages wait for its start.
    // The demo plays on from the first level instead: the ending is a player's.
    const bool demo = g_gamePlaysItself && g_gamePlaysItself();
    const bool campaignEnds = P.Level > kCampaignLevels && P.storyPageDue == 1 && !demo;
    sceneHandler.FadeOut(campaignEnds ? kSceneStory : kSceneMap, 0, 0);
  }
}
