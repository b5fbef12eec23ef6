#include "bot/front_end_player.h"

#include "engine/game_flow.h"
#include "player/current_player.h"
#include "engine/scene_handler.h"
#include "player/profile.h"
#include "scenes/map_scene.h"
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
constexpr float kPlayerRowX = 512;
// A click here ends a pause or a notice and presses nothing.
constexpr float kQuietX = 512, kQuietY = 120;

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
  return sceneHandler.fadeDirection == SceneHandler::kFadeIn && sceneHandler.fadeBrightness >= 255;
}

bool hasProgress(const PlayerProfile& p) {
  return p.hasSuspendedLevel == 1 || p.StoryLevel > 1 || p.Level > 1;
}

FrontEndAction answerPopup() {
  PlayerProfile& p = g_playerInPlay();
  switch (popupHandler.shownPopup) {
    case kPopupPlayerMenu:
      // Players kept without a chosen one (the settings were lost): the first
      // listed is chosen, then OK.
      if (g_currentPlayer < 1) return click(kPlayerRowX, g_playerMenuRowMiddle(1));
      return key(kEnter);
    case kPopupNewPlayer:
      if (p.name.empty()) {
        FrontEndAction a;
        a.kind = FrontEndAction::Type;
        a.text = kDemoPlayerName;
        return a;
      }
      return key(kEnter);
    case kPopupResume:
      return hasProgress(p) ? click(kQuestionRightX, kQuestionY) : click(kQuestionLeftX, kQuestionY);
    case kPopupNewGame:
      return click(kQuestionLeftX, kQuestionY);
    case kPopupMapHelp:
      return click(kMapHelpOkX, kMapHelpOkY);
    case kPopupLevelPreview:
      return click(kPreviewPlayX, kPreviewPlayY);
    case kPopupInstructions:
      return click(kHelpOkX, kHelpOkY);
    default: return key(kEscape);  // anything else is closed again
  }
}

}  // namespace

FrontEndAction g_frontEndAction() {
  if (g_currentScene == kSceneIntro) return key(kEscape);
  if (g_currentScene == kSceneLoading || g_currentScene == kSceneMatch3) return {};
  if (popupHandler.shownPopup != 0) {
    // Popups take answers once they are fully open.
    return popupHandler.runtime == 16 ? answerPopup() : FrontEndAction{};
  }
  if (g_paused == 1) return sceneAtRest() ? click(kQuietX, kQuietY) : FrontEndAction{};
  if (popupHandler.runtime != 0 || !sceneAtRest()) return {};
  switch (g_currentScene) {
    case kSceneMainMenu:
      return click(kStartGameX, kBottomButtonY);
    case kSceneStory:
      return click(kContinueX, kBottomButtonY);
    case kSceneMap: {
      const int level = g_levelToContinue(g_playerInPlay());
      return click(g_mapScene.waypointX[level], g_mapScene.waypointY[level]);
    }
    default: return {};
  }
}
