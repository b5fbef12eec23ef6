#include "bot/front_end_player.h"

#include "app/globals.h"
#include "app/scene_handler.h"
#include "player/spieler.h"
#include "scenes/roadmap.h"
#include "ui/popup.h"

namespace {

// Button centres, where the scenes and popups draw them.
constexpr float kBottomButtonY = 740;
constexpr float kStartGameX = 925;  // main menu and map
constexpr float kContinueX = 900;   // story
constexpr float kQuestionLeftX = 427, kQuestionRightX = 597, kQuestionY = 504;
constexpr float kMapHelpOkX = 512, kMapHelpOkY = 586;
constexpr float kPreviewPlayX = 612, kPreviewPlayY = 604;
constexpr float kHelpOkX = 512, kHelpOkY = 610;

constexpr int kEscape = 27, kEnter = 13;

FrontEndAction click(float x, float y) {
  FrontEndAction a;
  a.kind = FrontEndAction::Click;
  a.x = x;
  a.y = y;
  return a;
}

FrontEndAction key(int code) {
  FrontEndAction a;
  a.kind = FrontEndAction::Key;
  a.key = code;
  return a;
}

// Buttons react only once the scene has faded in fully.
bool sceneAtRest() {
  return sceneHandler.FaderDir == mivoTSceneHandler::FADER_DIR_IN && sceneHandler.FaderColor >= 255;
}

bool hasProgress(const TSpieler& p) { return p.isResume == 1 || p.StoryLevel > 1 || p.Level > 1; }

FrontEndAction answerPopup() {
  TSpieler& p = g_playerInPlay();
  switch (popupHandler.State) {
    case POPUP_NEWPLAYER:
      if (p.name.empty()) {
        FrontEndAction a;
        a.kind = FrontEndAction::Type;
        a.text = kDemoPlayerName;
        return a;
      }
      return key(kEnter);
    case POPUP_RESUME:
      return hasProgress(p) ? click(kQuestionRightX, kQuestionY) : click(kQuestionLeftX, kQuestionY);
    case POPUP_NEWGAME: return click(kQuestionLeftX, kQuestionY);
    case POPUP_ROADMAPHELP: return click(kMapHelpOkX, kMapHelpOkY);
    case POPUP_STAGE: return click(kPreviewPlayX, kPreviewPlayY);
    case POPUP_INSTRUCTIONS: return click(kHelpOkX, kHelpOkY);
    default: return key(kEscape);  // anything else is closed again
  }
}

}  // namespace

FrontEndAction g_frontEndAction() {
  if (g_currentScene == SCENE_INTRO) return key(kEscape);
  if (g_currentScene == SCENE_LOADSCREEN || g_currentScene == SCENE_MATCH3) return {};
  if (popupHandler.State != 0) {
    // Popups take answers once they are fully open.
    return popupHandler.runtime == 16 ? answerPopup() : FrontEndAction{};
  }
  if (popupHandler.runtime != 0 || !sceneAtRest() || g_paused == 1) return {};
  switch (g_currentScene) {
    case SCENE_MAINMENU: return click(kStartGameX, kBottomButtonY);
    case SCENE_STORY: return click(kContinueX, kBottomButtonY);
    case SCENE_ROADMAP: {
      const int level = g_levelToContinue(g_playerInPlay());
      return click(g_sceneRoadmap._LevelPointX[level], g_sceneRoadmap._LevelPointY[level]);
    }
    default: return {};
  }
}
