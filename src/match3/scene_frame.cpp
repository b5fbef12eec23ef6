// The level as a scene: entering a level, the fixed order of one frame, and
// leaving it.
#include <algorithm>
#include <malloc.h>

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/log.h"
#include "app/messages.h"
#include "app/scene_handler.h"
#include "effects/effects.h"
#include "match3/goals.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "platform/timing.h"
#include "player/config.h"
#include "player/spieler.h"
#include "powerups/powerups.h"
#include "scenes/roadmap.h"
#include "scenes/story.h"
#include "sound/sound_handler.h"
#include "ui/popup.h"

namespace {

// Frames a board that could not be loaded is shown with its message before
// the player is sent back to the map.
constexpr int kUnloadedLevelFrames = 120;

// The help page a level introduces, by its number; 0 for none.
int helpPageOfLevel(int level) {
  // The fixed pages of levels 1, 2 and 4 are checked first, so they win over a power-up that
  // becomes available on the same level.
  if (level == 1) return 1;
  if (level == 2) return 2;
  if (level == 4) return 4;
  if (level == g_puRemoveLine._availableOnLevel) return 3;
  if (level == g_puRemoveSameItem._availableOnLevel) return 5;
  if (level == g_puThrowExplosive._availableOnLevel) return 6;
  if (level == g_puReplaceAllItems._availableOnLevel) return 7;
  return 0;
}

}  // namespace

String g_getCurrentBG(int level) {
  g_log(u"-> g_getCurrentBG(" + IntToText(level) + u")");
  // There are ten levels to a chapter: level 23 gives 22 / 10 + 1 = 3, so data/bg/bg3.jpg. Levels
  // outside 1 to 80 use chapter 1.
  const int chapter = (level >= 1 && level <= 80) ? (level - 1) / 10 + 1 : 1;
  const String path = u"data/bg/bg" + IntToText(chapter) + u".jpg";
  g_log(u"<- g_getCurrentBG(" + IntToText(level) + u")");
  return path;
}

int mivoTSceneMatch3::Prepare() {
  TSpieler& P = player();
  const int L = P.Level;
  g_previousScene = g_currentScene;
  if (g_previousScene == SCENE_ROADMAP) g_sceneRoadmap.Leave();
  if (g_previousScene == SCENE_STORY) g_sceneStory.Leave();
  _imgBackground.LoadFromDisk(g_getCurrentBG(L), 0, -1);
  _imgBackground.setXY(0, 0);
  if (P.isChapterLevel(L) != 0) setVictoryScreen();
  g_helpFromMenu = 0;
  _zugpointer = 0;
  _nixdo = 0;
  _swapping = 0;
  // A level that cannot be read still enters the scene; Update then shows the message and sends
  // the player back.
  if (_preparelevelmatch3() == 0) {
    g_log(u"Level " + IntToText(L) + u" konnte nicht geladen werden");
    g_addMessage(512, 360, u"This level could not be loaded.");
  }
  g_puRemoveLine.Prepare();
  g_puRemoveSameItem.Prepare();
  g_puThrowExplosive.Prepare();
  g_puReplaceAllItems.Prepare();
  P.resumePowerUps();
  g_resetEffects();
  _wholeglow = -496;
  popupHandler.State = 0;
  popupHandler.runtime = 0;
  g_paused = -1;
  _predrawings();
  g_config.musiklaut = 0;
  soundHandler.play_music(u"ingame" + IntToText(Rand(1, 3)) + u".ogg");
  g_log(u"<- screenGamePrepare()");
  g_currentScene = SCENE_MATCH3;
  sceneHandler.fade_in();
  return 0;
}

int mivoTSceneMatch3::Leave() {
  _imgBackground.Unload();
  // Gives freed heap memory back to the system once the background is unloaded.
  malloc_trim(0);
  return 0;
}

int mivoTSceneMatch3::Update() {
  TSpieler& P = player();
  _imgBackground.Paint();
  // These are reset every frame. The obstacle code sets them, and the end of this method plays
  // each sound at most once per frame, at the last x stored.
  _stonesoundx = -1.0f;
  _mosssoundx = -1.0f;
  P.suspendPowerUps();
  // The level's frame counter stands still while a popup is open or the game is paused.
  if (popupHandler.runtime == 0 && g_paused == -1) _incRuntime(1);
  g_buttonLayer = 1;
  _item_Max = 259;

  // A board that could not be loaded: its message, then back to the map.
  if (_levelLoaded == 0) {
    SetAlpha(1.0f);
    _imgGameUIMatch3.PaintXY(512, 44);
    _imgGameUIMatch3Longbar.Paint();
    messageHandler.Update();
    // The equality check fires once, because the counter passes 120 a single time.
    if (_runtime == kUnloadedLevelFrames) sceneHandler.fade_out(SCENE_ROADMAP, 0, 0);
    return 0;
  }

  if (_runtime == 35) {
    // Stepping past 35 keeps this block from running again while the instructions popup it may
    // open holds the counter still.
    _runtime = 36;
    const int page = helpPageOfLevel(P.Level);
    if (page > 0) g_helpPage = page;
    const int l = P.Level;
    if ((l == 1 || l == 2 || l == 3 || l == 4 || l == 5 || l == 7 || l == 9) && P.isHelp != 0)
      popupHandler.pop(POPUP_INSTRUCTIONS);
  }
  if (P.gtGameType == _GAMETYPE_SWAP && _runtime == 5) _makeno3groups();
  // The level clock starts at the same 150 frames as play, and it stops during the win sequence.
  if (_runtime > 150 && g_paused == -1 && popupHandler.runtime == 0 && _winrun == 0) g_tickLevelClock();
  if (popupHandler.State > 0) g_buttonLayer = 2;

  SetViewport(0, 0, 1024, 768);
  SetColor(sceneHandler.FaderColor, sceneHandler.FaderColor, sceneHandler.FaderColor);
  SetScale(1, 1);
  SetBlend(ALPHABLEND);

  // During fade-in, alpha stays 0 until frame 52 and is full at frame 92. With a resumeLevel above
  // 7 the fade starts at frame 0 and is full at 40. The win sequence fades out, reaching 0 at its
  // frame 80.
  float alpha = float(_runtime - 52) * 0.025f;
  if (P.resumeLevel > 7) alpha = float(_runtime) * 0.025f;
  if (_winrun > 0) alpha = 1.0f - float(_winrun) * 0.0125f;
  g_sceneAlpha = std::clamp(alpha, 0.0f, 1.0f);
  SetAlpha(g_sceneAlpha);

  // Rules and board run only until the win fade ends. Cells and items are hidden under a popup,
  // but the power-ups still draw.
  if (_winrun >= 0 && _winrun <= 80 && g_paused == -1) {
    _play_rules();
    if (popupHandler.runtime == 0) {
      _draw_cells();
      _draw_items();
      _draw_gt3partner();
    }
    _draw_pu();
  }

  _wholeglow += 24;
  // Past 5000 the sweep restarts 20 to 190 steps of 24 further back than -256; for example, Rand
  // giving 20 restarts it at -736.
  if (_wholeglow > 5000) _wholeglow = -256 - 24 * Rand(20, 190);

  SetAlpha(1.0f);
  _imgGameUIMatch3.PaintXY(512, 44);
  _screenWin();
  _playsign();
  g_updateEffects();
  _gameUI_drawLeveltexts(0);
  _imgGameUIMatch3Longbar.Paint();
  _gameUI_drawMenuButton();
  messageHandler.Update();
  if (_runtime > 150 && _winrun == 0) _draw_goalbar();

  // While paused, a left press resumes play and clears the resume flag.
  if (popupHandler.runtime == 0 && g_paused == 1) {
    SetAlpha(1.0f);
    if (g_input._MausFireLeft == 1) {
      g_paused = -1;
      P.isResume = 0;
    }
  }
  SetAlpha(1.0f);
  popupHandler.ingameScreenMainmenu_show();

  // A broken stone plays both the stone sound and the explosion sound at its x.
  if (_stonesoundx > -1.0f) {
    soundHandler.PlayS(mivoTSoundHandler::SOUND_STONE, _stonesoundx);
    soundHandler.PlayS(mivoTSoundHandler::SOUND_EXPLOSION, _stonesoundx);
  }
  if (_mosssoundx > -1.0f) soundHandler.PlayS(mivoTSoundHandler::SOUND_MOSS, _mosssoundx);
  return 0;
}
