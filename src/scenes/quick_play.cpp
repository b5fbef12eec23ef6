#include "scenes/quick_play.h"

#include "scenes/best_run_watch.h"
#include "engine/game_flow.h"
#include "player/current_player.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "engine/scene_handler.h"
#include "effects/effects.h"
#include "scenes/match3_scene.h"
#include "player/config.h"
#include "player/profile.h"
#include "scenes/loading_steps.h"
#include "scenes/main_menu_scene.h"
#include "sound/sound_handler.h"
#include "text/language.h"

int g_quickPlayLevel = 0;

namespace {

void choosePlayer() {
  if (g_currentPlayer >= 1 && g_currentPlayer <= 7 && !g_players[g_currentPlayer].name.empty()) return;
  for (int s = 1; s <= 7; ++s)
    if (!g_players[s].name.empty()) {
      g_currentPlayer = s;
      return;
    }
  // Nobody yet: a player of the default name in the first slot.
  g_currentPlayer = 1;
  PlayerProfile& p = g_players[1];
  p.Reset();
  p.name = g_lang.GetText(u"noname");
  p.SaveToDisk();
  g_log(u"Quick play: new player in slot 1");
}

}  // namespace

int g_startQuickPlay(int level, bool boardFirst) {
  g_quickPlayLevel = level;
  if (boardFirst) {
    soundHandler.OpenChannels();
    g_runBoardLoadingSteps();
  } else {
    soundHandler.InitSounds();
    g_runAllLoadingSteps();
  }
  g_input.mouseEnabled = 1;
  choosePlayer();
  g_config.SaveToDisk();
  PlayerProfile& p = g_players[g_currentPlayer];
  // The map loads the gem targets on the way into a level; quick play skips
  // the map, so it loads them itself.
  p.LoadItemTargets(u"data/levels/lvla000.lvl");
  // A level parked earlier goes on where it was left; any other parked level
  // stays parked only until this one is.
  if (!(p.hasSuspendedLevel == 1 && p.suspendedLevel == level)) p.hasSuspendedLevel = 0;
  p.Level = level;
  if (p.StoryLevel < level) p.StoryLevel = level;
  g_match3.Prepare();
  return g_match3.levelLoaded;
}

std::vector<std::function<void()>> g_quickPlayStartRest() {
  std::vector<std::function<void()>> rest{[] { soundHandler.LoadEffects(); }};
  for (const LoadingStep& step : g_loadingSteps)
    if (!step.forTheBoard) rest.emplace_back(step.run);
  return rest;
}

int g_continueQuickPlay() {
  if (g_quickPlayLevel <= 0) return 0;
  g_match3.Prepare();
  return g_match3.levelLoaded;
}

void g_startWatchFromCommandLine(int level) {
  soundHandler.InitSounds();
  g_runAllLoadingSteps();
  g_input.mouseEnabled = 1;
  // Watching ends where it would have started, the main menu; the menu
  // itself is only prepared when it is shown.
  g_currentScene = kSceneMainMenu;
  if (g_startWatchingBestRun(level, WatchOrigin::CommandLine)) {
    sceneHandler.fadeBrightness = 0;  // already dark: the level is set up in the first frame
  } else {
    g_mainMenuScene.Prepare();
  }
}
