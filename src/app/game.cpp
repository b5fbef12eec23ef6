#include "app/game.h"

#include "scenes/best_run_recorder.h"
#include "scenes/best_run_watch.h"
#include "text/centered_text.h"
#include "ui/display.h"
#include "app/globals.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "effects/messages.h"
#include "engine/mouse_pointer.h"
#include "ui/notices.h"
#include "scenes/quick_play.h"
#include "engine/scene_handler.h"
#include "effects/board_pictures.h"
#include "effects/effects.h"
#include "effects/gameplay_effects.h"
#include "scenes/match3_goals.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/memory.h"
#include "player/best_times.h"
#include "player/config.h"
#include "player/profile.h"
#include "player/roster.h"
#include "player/save_file.h"
#include "powerups/powerups.h"
#include "scenes/scenes.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

String g_userFolderOverride;

String g_userFolderFor(const String& overrideFolder) {
  if (!overrideFolder.empty()) {
    String f = overrideFolder;
    if (f.back() != u'/') f += u'/';
    return f;
  }
  return g_getSpecialFolder(26) + u"Velmora/";
}

bool g_openUserFolder() {
  g_userFolder = g_userFolderFor(g_userFolderOverride);
  g_config.SetFilePath(g_userFolder + u"settings.txt");
  int newFolder = 0;
  if (ReadDir(g_userFolder) == 0) {
    CreateDir(g_userFolder, 1);
    newFolder = 1;
  }
  if (ReadDir(g_userFolder) == 0) {
    newFolder = 0;
    g_log(u"User folder cannot be created: " + g_userFolder);
    g_userFolder = u"data/saves/";
    if (ReadDir(g_userFolder) == 0) {
      CreateDir(g_userFolder, 1);
      newFolder = 1;
    }
  }
  if (newFolder == 1) {
    g_config.Reset();
    g_config.SaveToDisk();
    g_config.LoadFromDisk();
  } else {
    g_config.LoadFromDisk();
  }
  return newFolder == 1;
}

void g_loadPlayers(bool newFolder) {
  for (int i = 0; i <= 8; ++i) {
    g_players[i] = PlayerProfile();
    g_players[i].Create();
    g_players[i].SetFilePath(g_userFolder + u"players" + IntToText(i) + u".ppp");
  }
  if (newFolder) {
    for (int i = 1; i <= 8; ++i) g_players[i].Reset();
    g_resetBestTimes();
  } else {
    for (int i = 1; i <= 8; ++i) g_players[i].LoadFromDisk();
    g_loadBestTimes();
  }
  // The settings are read before the players: only now can a choice of a
  // slot that holds nobody (its file lost or reset) be dropped.
  if (g_currentPlayer >= 1 && g_currentPlayer <= 8 && g_players[g_currentPlayer].name.empty()) {
    g_log(u"Chosen player " + IntToText(g_currentPlayer) + u" is empty, none chosen");
    g_currentPlayer = -1;
  }
}

bool g_initGameForFirstFrame() {
  g_currentPlayer = -1;
  g_frameTimer = CreateTimer(40);
  g_secondTimer = CreateTimer(1);
  g_fpsTimer = CreateTimer(1);
  g_fpsLastTick = TimerTicks(*g_fpsTimer);
  g_paused = -1;
  g_frameCount = 0;
  g_input.mouseEnabled = 0;
  return g_openUserFolder();
}

void g_finishInitGame(bool newUserFolder) {
  g_loadPlayers(newUserFolder);
  LoadFonts();
  g_mapScene.PlaceWaypoints();
  g_createPowerUps();
  g_replaceAllItemsPowerUp.Relock();
  g_throwExplosivePowerUp.Relock();
  g_removeLinePowerUp.Relock();
  g_removeSameItemPowerUp.Relock();
}

void g_initGame() {
  g_finishInitGame(g_initGameForFirstFrame());
}

void g_countFPS() {
  g_fpsFrames += 1;
  if (!g_fpsTimer) return;
  int ticks = TimerTicks(*g_fpsTimer);
  if (ticks > g_fpsLastTick) {
    g_fpsLastTick = ticks;
    g_fps = g_fpsFrames;
    g_fpsFrames = 0;
  }
}

namespace {

// A notice's lines in the pause box, and the line that says how to go on below them.
constexpr float kNoticeFirstLineY = 318;
constexpr float kNoticeLineHeight = 36;

void drawDebugOverlay() {
  const String lines[] = {u"Memory: " + IntToText(int64_t(HeapBytesInUse())), IntToText(g_fps) + u" g_fps",
                          u"popupHandler.runtime: " + IntToText(popupHandler.runtime),
                          u"popupHandler.state: " + IntToText(popupHandler.shownPopup)};
  for (int i = 0; i < 4; ++i) FontText.DrawText(lines[i], 50, float(50 + 20 * i), 1, 0);
}

// What the debug log last said about the scene and the open popup. Every
// change gets a line, so a log shows the way a player went through the game
// (and outside tools can follow a run).
int loggedScene = kSceneIntro - 1;
int loggedPopup = 0;

void logSceneAndPopupChanges() {
  if (g_currentScene != loggedScene) {
    loggedScene = g_currentScene;
    g_log(u"Scene " + IntToText(g_currentScene));
  }
  const int popup = popupHandler.runtime > 0 ? popupHandler.shownPopup : 0;
  if (popup != loggedPopup) {
    loggedPopup = popup;
    g_log(u"Popup " + IntToText(popup));
  }
}

}  // namespace

void g_updateFrame() {
  g_countFPS();
  g_frameCount += 1;
  g_updateFader();
  if (GameScene* scene = g_sceneWithId(g_currentScene)) scene->Update();
  if (g_frameCount > 30) soundHandler.UpdateFrame(g_match3.winSequenceFrame > 0);
  bool frontEnd = g_currentScene == kSceneLoading || g_currentScene == kSceneIntro;
  // A failed save or a damaged file is told in a box of its own, never over
  // another dialog or while a scene fades.
  g_notices.Update(!frontEnd && popupHandler.runtime == 0 && sceneHandler.fadeDirection == SceneHandler::kFadeIn);
  if (!frontEnd) {
    // The level draws its messages between its own layers; elsewhere they go on top.
    if (g_currentScene != kSceneMatch3 && !messageHandler.activeMessages.empty()) {
      SetScale(1, 1);
      SetAlpha(1.0f);
      messageHandler.Update();
    }
  }
  // The pause shows at once, also while the window is without the focus:
  // the board is hidden behind it, and the box says why and how to go on.
  const bool pauseShown = g_paused == 1 && !frontEnd;
  if (pauseShown) g_drawPauseScreen();
  // The log says in which frame the pause first showed.
  static bool pauseWasShown = false;
  if (pauseShown && !pauseWasShown) DebugLogWrite("Pause shown");
  pauseWasShown = pauseShown;
  SetAlpha(1.0f);
  if (!frontEnd) mousePointer.Update();
  if (!frontEnd && g_input.f1Held == 1 && g_debugMode == 1) drawDebugOverlay();
  if (g_languageDebug == 1 && g_input.f6Held == 1) g_lang.Reload();
  logSceneAndPopupChanges();
}

void g_drawPauseScreen() {
  SetScale(1, 1);
  if (const Notice* notice = g_notices.Shown()) {
    popupHandler.box(kBoxMedium, notice->title, 0);
    float y = kNoticeFirstLineY;
    for (const String& line : notice->lines) {
      g_drawTextCentered(line, FontText, 512, y);
      y += kNoticeLineHeight;
    }
    g_drawTextCentered(g_lang.GetText(u"clicktocontinue"), FontText, 512, y + kNoticeLineHeight / 2);
  } else {
    popupHandler.box(kBoxMedium, g_lang.GetText(u"pause"), 0);
    g_drawTextCentered(g_lang.GetText(u"clicktocontinue"), FontText, 512, 340);
  }
  // Only a player who has the window back can end the pause.
  if (g_appSuspended == 0 && g_pauseEndedByPlayer()) g_paused = -1;
}

void g_debugKeys() {
  if (g_debugMode == 0 || g_currentScene != kSceneMatch3) return;
  bool havePlayer = g_currentPlayer >= 0 && g_currentPlayer <= 8;
  if (g_input.f2Held == 1 && havePlayer) {
    g_players[g_currentPlayer].StoryPoints += 2000;
    g_addMessage(512, 384, u"Points +2.000");
  }
  if (g_input.f3Held == 1 && g_match3.winSequenceFrame == 0) g_match3.winSequenceFrame = 1;
  if (g_input.f4Held == 1 && g_match3.winSequenceFrame == 0) {
    if (havePlayer) {
      g_players[g_currentPlayer].StoryLevel = 79;
      g_players[g_currentPlayer].Level = 79;
    }
    g_match3.winSequenceFrame = 1;
  }
}

void g_quitProgram() {
  soundHandler.StopAll();
}

void g_resetGame() {
  g_stopWatchingBestRun();
  g_resetBestRunRecorder();
  g_holdSaves(false);
  g_resetSharedState();
  loggedScene = kSceneIntro - 1;
  loggedPopup = 0;
  g_notices = NoticeBoard();
  g_takeFileTroubles();
  g_logCounter = 0;
  g_userFolderOverride.clear();
  g_config = GameSettings();
  g_lang = LanguageFile();
  ResetFonts();
  for (PlayerProfile& p : g_players) p = PlayerProfile();
  g_resetRosterState();
  g_clearBestTimes();
  sceneHandler = SceneHandler();
  g_resetPopupState();
  soundHandler = SoundHandler();
  messageHandler = MessageHandler();
  g_input = InputSnapshot();
  mousePointer = MousePointer(true);
  g_removeLinePowerUp = RemoveLinePowerUp();
  g_removeSameItemPowerUp = RemoveSameItemPowerUp();
  g_throwExplosivePowerUp = ThrowExplosivePowerUp();
  g_replaceAllItemsPowerUp = ReplaceAllItemsPowerUp();
  g_introScene = IntroScene();
  g_loadingScene = LoadingScene();
  g_mainMenuScene = MainMenuScene();
  g_mapScene = MapScene();
  g_match3 = Match3Scene();
  g_boardPictures = BoardPictures();
  g_resetEffects();
  g_effectPictures = EffectPictures();
  g_sceneAlpha = 0.0f;
  for (int k = 0; k < 20; ++k) g_goalSlotX[k] = g_goalSlotY[k] = 0.0f;
  g_powerUpWorking = 0;
  g_lastClockTick = 0;
  g_quickPlayLevel = 0;
  g_storyScene = StoryScene();
}
