// The level as a scene: entering a level, the fixed order of one frame, and
// leaving it.

#include <algorithm>

#include "scenes/best_run_recorder.h"
#include "platform/memory.h"
#include "scenes/best_run_watch.h"
#include "engine/game_flow.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "effects/messages.h"
#include "engine/mouse_pointer.h"
#include "engine/scene_handler.h"
#include "effects/effects.h"
#include "scenes/match3_goals.h"
#include "effects/board_pictures.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "platform/timing.h"
#include "player/config.h"
#include "player/profile.h"
#include "powerups/powerups.h"
#include "scenes/map_scene.h"
#include "scenes/story.h"
#include "sound/sound_handler.h"
#include "ui/keyboard_focus.h"
#include "ui/notices.h"
#include "ui/popup.h"

namespace {

// Frames a board that could not be loaded is shown with its message before
// the player is sent back to the map.
constexpr int kUnloadedLevelFrames = 120;

// The help page a level introduces, by its number; 0 for none.
int helpPageOfLevel(int level) {
  // The fixed pages win over the power-up ones, so a power-up offered from level 1, 2 or 4 gets no
  // page of its own; among power-ups the first match wins.
  if (level == 1) return 1;
  if (level == 2) return 2;
  if (level == 4) return 4;
  if (level == g_removeLinePowerUp.offeredFromLevel) return 3;
  if (level == g_removeSameItemPowerUp.offeredFromLevel) return 5;
  if (level == g_throwExplosivePowerUp.offeredFromLevel) return 6;
  if (level == g_replaceAllItemsPowerUp.offeredFromLevel) return 7;
  return 0;
}

}  // namespace

String g_chapterBackgroundPath(int level) {
  g_log(u"-> g_getCurrentBG(" + IntToText(level) + u")");
  // Ten levels per chapter: level 23 gives (22 / 10) + 1 = 3, so bg3.jpg; any level outside 1 to
  // 80 uses chapter 1.
  const int chapter = (level >= 1 && level <= 80) ? (level - 1) / 10 + 1 : 1;
  const String path = u"data/bg/bg" + IntToText(chapter) + u".jpg";
  g_log(u"<- g_getCurrentBG(" + IntToText(level) + u")");
  return path;
}

int Match3Scene::Prepare() {
  PlayerProfile& P = player();
  g_keyboardFocus.StartOver(g_keyboardFocus.MarkVisible());
  // Before anything is drawn at random: a kept run starts here, and a
  // watched one starts from the state its level started from.
  if (g_watchingBestRun())
    g_watchLevelStarting(P);
  else
    g_recordLevelStarting(P);
  const int L = P.Level;
  g_previousScene = g_currentScene;
  // The map or story scene is left only here, once the level has started taking over.
  if (g_previousScene == kSceneMap) g_mapScene.Leave();
  if (g_previousScene == kSceneStory) g_storyScene.Leave();
  imgBackground.LoadFromDisk(g_chapterBackgroundPath(L), 0, -1);
  imgBackground.SetPosition(0, 0);
  if (P.IsChapterFinale(L) != 0) LoadChapterVictory();
  g_helpFromMenu = 0;
  board.hintItem = 0;
  board.idleFrames = 0;
  board.waveRadius = 0;
  if (SetUpLevel() == 0) {
    g_log(u"Level " + IntToText(L) + u" could not be loaded");
    g_addMessage(512, 360, u"This level could not be loaded.");
  }
  // The power-ups are pointed at this scene before their Prepare, and only then restored from the
  // profile.
  g_letPowerUpsActOn(*this);
  g_removeLinePowerUp.Prepare();
  g_removeSameItemPowerUp.Prepare();
  g_throwExplosivePowerUp.Prepare();
  g_replaceAllItemsPowerUp.Prepare();
  g_restorePowerUps(P);
  g_resetEffects();
  // The glitter sweep starts off the left edge of the board.
  mossGlitterX = -496;
  keyCursor = BoardCursor();
  keyCursor.pointerX = mousePointer.posX;
  keyCursor.pointerY = mousePointer.posY;
  popupHandler.shownPopup = 0;
  popupHandler.runtime = 0;
  g_paused = -1;
  PrepareLevelDrawing();
  // Volume is set to zero before one of three in-game tracks is picked at random.
  g_config.currentMusicVolume = 0;
  soundHandler.PlayMusic(u"ingame" + IntToText(RandomInt(1, 3)) + u".ogg");
  g_log(u"<- screenGamePrepare()");
  g_currentScene = kSceneMatch3;
  sceneHandler.FadeIn();
  if (g_watchingBestRun()) g_watchLevelPrepared();
  return 0;
}

int Match3Scene::Leave() {
  imgBackground.Unload();
  // Also drops the celebration pictures, which LoadCelebration may have loaded.
  imgWinBanner.Unload();
  imgWinMedal.Unload();
  ReturnFreedMemory();
  return 0;
}

int Match3Scene::Update() {
  PlayerProfile& P = player();
  imgBackground.Paint();
  // Reset every frame; any step that sets them is heard once at the end of the frame, so several
  // cracks in one frame give a single sound.
  stoneSoundX = -1.0f;
  mossSoundX = -1.0f;
  g_storePowerUps(P);
  const bool running = popupHandler.runtime == 0 && g_paused == -1;
  // The frame counter stands still while a popup runs or the game is paused.
  if (running) AdvanceFrames(1);
  g_buttonLayer = 1;
  board.lastItemSlot = 259;

  // A board that could not be loaded: its message, then back to the map.
  if (levelLoaded == 0) {
    SetAlpha(1.0f);
    g_boardPictures.imgLevelTopBar.PaintXY(512, 44);
    g_boardPictures.imgLevelBottomBar.Paint();
    messageHandler.Update();
    // Reached only while the counter runs, after 120 frames.
    if (elapsedFrames == kUnloadedLevelFrames) sceneHandler.FadeOut(kSceneMap, 0, 0);
    return 0;
  }

  // "Game on!" is heard as its sign comes into view.
  if (running && elapsedFrames == kStartSignFirstFrame) soundHandler.PlayEffect(SoundHandler::kSoundGameOn, 512);
  if (elapsedFrames == 35) {
    // Bumped past 35 at once so the help popup cannot open again while the counter is held at 35
    // by a pause or popup.
    elapsedFrames = 36;
    const int page = helpPageOfLevel(P.Level);
    if (page > 0) g_helpPage = page;
    const int l = P.Level;
    // The help page is set for any level that has one, but the instructions open only on these
    // levels and only with help enabled.
    if ((l == 1 || l == 2 || l == 3 || l == 4 || l == 5 || l == 7 || l == 9) && P.helpEnabled != 0)
      popupHandler.pop(kPopupInstructions);
  }
  if (P.gameType == kGameTypeSwap && elapsedFrames == 5) CleanFirstBoard();
  // The clock runs only after the start sign is gone, while playing and before the win.
  if (elapsedFrames > 150 && g_paused == -1 && popupHandler.runtime == 0 && winSequenceFrame == 0) g_tickLevelClock();
  if (popupHandler.shownPopup > 0) g_buttonLayer = 2;

  SetViewport(0, 0, 1024, 768);
  SetColor(sceneHandler.fadeBrightness, sceneHandler.fadeBrightness, sceneHandler.fadeBrightness);
  SetScale(1, 1);
  SetBlend(kAlphaBlend);

  // The board fades in over 40 frames from frame 52, from frame 0 when suspendedLevel is above 7,
  // and fades out over the 80 win frames (frame 40 gives 0.5).
  float alpha = float(elapsedFrames - 52) * 0.025f;
  if (P.suspendedLevel > 7) alpha = float(elapsedFrames) * 0.025f;
  if (winSequenceFrame > 0) alpha = 1.0f - float(winSequenceFrame) * 0.0125f;
  g_sceneAlpha = std::clamp(alpha, 0.0f, 1.0f);
  SetAlpha(g_sceneAlpha);

  // Rules run only up to win frame 80 and not while paused; the board is hidden under a popup, but
  // the power-up buttons still update.
  if (winSequenceFrame >= 0 && winSequenceFrame <= 80 && g_paused == -1) {
    ApplyFrameRules();
    if (popupHandler.runtime == 0) {
      DrawCells();
      DrawItems();
      DrawSwapPartners();
      DrawKeyboardCursor();
      DrawGoalGuidance();
    }
    UpdatePowerUpButtons();
  }

  mossGlitterX += 24;
  // After a sweep the glitter restarts at -256 minus 24 × 20 to 190, e.g. -736, giving a pause of
  // random length before the next sweep.
  if (mossGlitterX > 5000) mossGlitterX = -256 - 24 * RandomInt(20, 190);

  SetAlpha(1.0f);
  g_boardPictures.imgLevelTopBar.PaintXY(512, 44);
  UpdateWinSequence();
  DrawStartSign();
  g_updateEffects(*this);
  DrawTopBarTexts(0);
  g_boardPictures.imgLevelBottomBar.Paint();
  DrawMenuButton();
  messageHandler.Update();
  CountRestingFrames();
  if (elapsedFrames > 150 && winSequenceFrame == 0) {
    DrawOpenGoalGlow();
    DrawGoalBar();
  }
  if (winSequenceFrame == 0) DrawMedalLimits();

  if (popupHandler.runtime == 0 && g_paused == 1) {
    SetAlpha(1.0f);
    // While paused without a popup, the player ending the pause resumes play and clears the parked
    // level.
    if (g_pauseEndedByPlayer()) {
      g_paused = -1;
      P.hasSuspendedLevel = 0;
    }
  }
  SetAlpha(1.0f);
  popupHandler.UpdateOpenPopup();

  if (stoneSoundX > -1.0f) {
    soundHandler.PlayEffect(SoundHandler::kSoundStoneCrack, stoneSoundX);
    soundHandler.PlayEffect(SoundHandler::kSoundExplosion, stoneSoundX);
  }
  if (mossSoundX > -1.0f) soundHandler.PlayEffect(SoundHandler::kSoundMossCleared, mossSoundX);
  return 0;
}
