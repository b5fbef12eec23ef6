#include "scenes/roadmap.h"

#include <malloc.h>

#include <algorithm>

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/log.h"
#include "app/mouse_pointer.h"
#include "app/quick_play.h"
#include "app/scene_handler.h"
#include "effects/effects.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "player/spieler.h"
#include "powerups/powerup.h"
#include "scenes/level_name.h"
#include "scenes/mainmenu.h"
#include "scenes/roadmap_waypoints.h"
#include "scenes/story.h"
#include "sound/sound_handler.h"
#include "text/language.h"
#include "ui/popup.h"

mivoTSceneRoadmap g_sceneRoadmap;

namespace {

constexpr float kButtonY = 740;

bool fadingIn() { return sceneHandler.FaderDir == mivoTSceneHandler::FADER_DIR_IN; }

bool isStageLevel(int level) { return level % 10 == 0; }

}  // namespace

// The parked level, or else the furthest one reached. A profile from a damaged
// file may name a level off the road; the player then goes on where the road
// allows instead of into a board that does not exist.
int g_levelToContinue(const TSpieler& p) {
  int level = p.isResume == 1 ? p.resumeLevel : p.StoryLevel;
  if (level < 1 || level > kCampaignLevels) {
    g_log(u"Level " + IntToText(level) + u" liegt nicht auf der Karte");
    level = std::clamp(p.StoryLevel, 1, kCampaignLevels);
  }
  return level;
}

void g_startLevelFromMap(int level) {
  TSpieler& p = g_playerInPlay();
  p.Level = level;
  if (p.Level == 1) {
    // The first level is preceded by the story page that sets it up, whatever
    // page this run showed last.
    p.StoryPage = 2;
    p.isStoryPageShow = 1;
    g_sceneStory.setPage(2);
    sceneHandler.fade_out(SCENE_STORY, 0, 0);
  } else {
    sceneHandler.fade_out(SCENE_MATCH3, 0, 0);
  }
}

int mivoTSceneRoadmap::setRoadmapCoords() {
  for (int i = 1; i <= kCampaignLevels; ++i) {
    const float x = float(kRoadmapWaypoints[i - 1][0]), y = float(kRoadmapWaypoints[i - 1][1]);
    g_log(u"Lese Levelpoint " + IntToText(i) + u" an: " + g_coordsToString(x, y));
    _LevelPointX[i] = x;
    _LevelPointY[i] = y;
  }
  return 1;
}

int mivoTSceneRoadmap::Prepare() {
  // Quick play has no map: the next level follows. After the last level there
  // is none, so quick play ends there and the map shows the finished campaign.
  if (g_quickPlayLevel > 0) {
    if (g_playerInPlay().Level <= kCampaignLevels) return g_continueQuickPlay();
    g_quickPlayLevel = 0;
    g_log(u"Quick play: the campaign is finished, the map follows");
  }
  g_previousScene = g_currentScene;
  if (g_previousScene == SCENE_MATCH3) g_sceneMatch3.Leave();
  if (g_previousScene == SCENE_MAINMENU) g_sceneMainmenu.Leave();
  g_playerInPlay().loadAllItemsToDestroyFromDisk(u"data/levels/lvla000.lvl");
  _imgBackground.LoadFromDisk(u"data/roadmap/roadmap.png", 0, -1);
  _imgBottomBar.LoadFromDisk(u"data/ui/menuborderdown.png", 0, -1);
  _imgBottomBar.setXY(0, 768 - _imgBottomBar.H + 15);
  g_input._MausOK = 1;
  popupHandler.runtime = 0;
  g_paused = -1;
  resetRuntime();
  _effectcounter = 0;
  soundHandler.play_music(u"titel.ogg");
  g_currentScene = SCENE_ROADMAP;
  sceneHandler.fade_in();
  return 1;
}

int mivoTSceneRoadmap::Update() {
  const int c = sceneHandler.FaderColor;
  SetViewport(0, 0, 1024, 768);
  SetColor(c, c, c);
  SetBlend(ALPHABLEND);
  SetScale(1, 1);
  SetAlpha(1);

  // Effects left over from the level go on ageing under the map.
  g_updateEffects();
  SetAlpha(1);
  SetScale(1, 1);

  _imgBackground.PaintXY(0, 0);
  _imgBottomBar.Paint();

  _incRuntime(1);
  _effectcounter += 1;

  const TSpieler& p = g_playerInPlay();
  if (p.StoryLevel == 1 && p.isStoryFinished == 0 && _runtime == 20 && p.isHelp != 0)
    popupHandler.pop(POPUP_ROADMAPHELP);

  // The buttons use the layer the previous frame left, so they stay dimmed
  // until the frame after a popup has gone.
  drawButtons();
  g_buttonLayer = 1;
  SetAlpha(1);
  drawLevelpoints();
  if (popupHandler.runtime > 0) g_buttonLayer = 2;
  popupHandler.ingameScreenMainmenu_show();
  return 1;
}

int mivoTSceneRoadmap::Leave() {
  _imgBackground.Unload();
  malloc_trim(0);
  return 1;
}

int mivoTSceneRoadmap::drawButtons() {
  if (g_button(95, kButtonY, 3, 1, g_lang.getValue(u"back")) == BUTTON_CLICKED)
    sceneHandler.fade_out(SCENE_MAINMENU, 0, 0);
  if (g_button(512, kButtonY, 3, 1, g_lang.getValue(u"help")) == BUTTON_CLICKED) popupHandler.pop(POPUP_ROADMAPHELP);
  if (g_button(925, kButtonY, 3, 1, g_lang.getValue(u"startgame")) == BUTTON_CLICKED) {
    const TSpieler& p = g_playerInPlay();
    g_startLevelFromMap(g_levelToContinue(p));
  }
  return 1;
}

int mivoTSceneRoadmap::drawLevelpoints() {
  SetAlpha(1);
  TSpieler& p = g_playerInPlay();
  // A profile read from a damaged file may hold any number: the road has 80 points.
  const int reached = p.isStoryFinished == 1 ? kCampaignLevels : p.StoryLevel;
  const int n = std::clamp(reached, 0, kCampaignLevels);

  for (int i = 1; i <= n; ++i) {
    if (i > p.StoryLevel) continue;
    const float x = _LevelPointX[i], y = _LevelPointY[i];
    const bool current = i == p.StoryLevel;
    if (current) drawAnimation(x, y);
    if (isStageLevel(i))
      (current ? g_imgStageWaypointActive : g_imgStageWaypointInactive).PaintXY(x, y);
    else
      (current ? g_imgWaypointActive : g_imgWaypointInactive).PaintXY(x, y);
  }

  if (!g_imgWaypointActive.data || !g_imgColl3.data) return 1;
  for (int i = 1; i <= n; ++i) {
    const bool over = ImagesCollide(g_imgWaypointActive.data, int(_LevelPointX[i]), int(_LevelPointY[i]), 0,
                                    g_imgColl3.data, int(mousePointer._x), int(mousePointer._y), 0) != 0;
    if (!over || g_buttonLayer != 1 || popupHandler.runtime != 0 || g_paused != -1 || !fadingIn()) continue;
    g_drawHintBox(g_levelName(i), mousePointer._x, mousePointer._y, 1, 1, 0);
    if (g_input._MausFireLeft == 1) {
      g_input._MausFireLeft = 0;
      soundHandler.PlayS(mivoTSoundHandler::SOUND_BUTTON1, mousePointer._x);
      p.levelSelected = i;
      popupHandler.pop(POPUP_STAGE);
    }
  }
  return 1;
}

int mivoTSceneRoadmap::drawAnimation(float x, float y) {
  g_sceneMatch3._imgGl[4].PaintXY(x, y);
  return 1;
}
