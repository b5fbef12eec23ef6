#include "scenes/scenes.h"

#include "engine/game_flow.h"
#include "engine/scene_handler.h"
#include "scenes/game_flow_popups.h"
#include "scenes/help_pages.h"
#include "ui/popup.h"

namespace {

struct SceneEntry {
  int id;
  GameScene* scene;
};

// Every scene of the game by the id that the fader, the profiles and the
// debug log use for it.
const SceneEntry kScenes[] = {
    {kSceneIntro, &g_introScene},       {kSceneLoading, &g_loadingScene}, {kSceneMainMenu, &g_mainMenuScene},
    {kSceneMatch3, &g_match3},          {kSceneMap, &g_mapScene},         {kSceneStory, &g_storyScene},
};

// The scenes' own popups, and what the main menu does when the player list
// closes, known to the popup framework from the start.
const bool kScenePopupsRegistered = [] {
  g_registerPopup(kPopupIngameMenu, g_ingameMenuPopup);
  g_registerPopup(kPopupResume, g_resumeQuestionPopup);
  g_registerPopup(kPopupNewGame, g_newGamePopup);
  g_registerPopup(kPopupInstructions, g_helpPopup);
  g_registerPopup(kPopupLevelPreview, [] { return g_mapScene.LevelPreview(); });
  g_playerListClosed = [] { g_mainMenuScene.ReloadBackground(); };
  return true;
}();

}  // namespace

GameScene* g_sceneWithId(int id) {
  for (const SceneEntry& entry : kScenes)
    if (entry.id == id) return entry.scene;
  return nullptr;
}

void g_updateFader() {
  if (sceneHandler.StepFade()) {
    const int target = sceneHandler.targetScene;
    if (target == kSceneIntro) g_introScene.SetNextPage(sceneHandler.targetPage);
    if (GameScene* scene = g_sceneWithId(target)) scene->Prepare();
    if (target == kSceneQuit) g_quitRequested = 1;
  }
  sceneHandler.ApplyFadeColour();
}
