#include "scenes/map_scene.h"
#include "platform/memory.h"


#include <algorithm>

#include "engine/game_flow.h"
#include "player/current_player.h"
#include "engine/common_pictures.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "engine/mouse_pointer.h"
#include "scenes/quick_play.h"
#include "engine/scene_handler.h"
#include "effects/effects.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "player/best_run.h"
#include "player/profile.h"
#include "powerups/powerup.h"
#include "scenes/level_name.h"
#include "scenes/main_menu_scene.h"
#include "scenes/map_waypoints.h"
#include "scenes/story.h"
#include "sound/sound_handler.h"
#include "text/language.h"
#include "ui/popup.h"

MapScene g_mapScene;

namespace {

constexpr float kButtonY = 740;

bool fadingIn() {
  return sceneHandler.fadeDirection == SceneHandler::kFadeIn;
}

bool isChapterFinale(int level) {
  return level % 10 == 0;
}

}  // namespace

// The parked level, or else the furthest one reached. A profile from a damaged
// file may name a level off the road; the player then goes on where the road
// allows instead of into a board that does not exist.
int g_levelToContinue(const PlayerProfile& p) {
  int level = p.hasSuspendedLevel == 1 ? p.suspendedLevel : p.StoryLevel;
  if (level < 1 || level > kCampaignLevels) {
    g_log(u"Level " + IntToText(level) + u" is not on the map");
    level = std::clamp(p.StoryLevel, 1, kCampaignLevels);
  }
  return level;
}

void g_startLevelFromMap(int level) {
  PlayerProfile& p = g_playerInPlay();
  p.Level = level;
  // The first level is preceded by the story page that sets it up, whatever
  // page this run showed last; a chapter's first level by the chapter's pages
  // the first time it is reached. The run's last page leads into the level.
  if (const int page = p.StoryPageBeforeLevel(level)) {
    p.storyPageDue = 1;
    g_storyScene.SetPage(page);
    sceneHandler.FadeOut(kSceneStory, 0, 0);
  } else {
    sceneHandler.FadeOut(kSceneMatch3, 0, 0);
  }
}

void MapScene::PlaceWaypoints() {
  for (int i = 1; i <= kCampaignLevels; ++i) {
    const float x = float(kMapWaypoints[i - 1][0]), y = float(kMapWaypoints[i - 1][1]);
    g_log(u"Lese Levelpoint " + IntToText(i) + u" an: " + g_coordsToString(x, y));
    waypointX[i] = x;
    waypointY[i] = y;
  }
}

int MapScene::Prepare() {
  // Quick play has no map: the next level follows. After the last level there
  // is none (nor after a resume without a parked level), so quick play ends
  // there and the map shows the campaign.
  if (g_quickPlayLevel > 0) {
    PlayerProfile& p = g_playerInPlay();
    if (p.Level >= 1 && p.Level <= kCampaignLevels) {
      // A chapter's pages come before its first level here as on the map.
      if (const int page = p.StoryPageBeforeLevel(p.Level); page > 0 && p.Level > 1) {
        p.storyPageDue = 1;
        g_storyScene.SetPage(page);
        return g_storyScene.Prepare();
      }
      return g_continueQuickPlay();
    }
    g_quickPlayLevel = 0;
    g_log(u"Quick play: no level follows " + IntToText(p.Level) + u", the map follows");
  }
  g_previousScene = g_currentScene;
  if (g_previousScene == kSceneMatch3) g_match3.Leave();
  if (g_previousScene == kSceneMainMenu) g_mainMenuScene.Leave();
  g_playerInPlay().LoadItemTargets(u"data/levels/lvla000.lvl");
  imgBackground.LoadFromDisk(u"data/roadmap/roadmap.png", 0, -1);
  imgBottomBar.LoadFromDisk(u"data/ui/menuborderdown.png", 0, -1);
  imgBottomBar.SetPosition(0, 768 - imgBottomBar.H + 15);
  g_input.mouseEnabled = 1;
  popupHandler.runtime = 0;
  g_paused = -1;
  ResetElapsedFrames();
  framesShown = 0;
  soundHandler.PlayMusic(u"titel.ogg");
  g_currentScene = kSceneMap;
  sceneHandler.FadeIn();
  return 1;
}

int MapScene::Update() {
  const int c = sceneHandler.fadeBrightness;
  SetViewport(0, 0, 1024, 768);
  SetColor(c, c, c);
  SetBlend(kAlphaBlend);
  SetScale(1, 1);
  SetAlpha(1);

  // Effects left over from the level go on ageing under the map.
  g_updateEffects(g_match3);
  SetAlpha(1);
  SetScale(1, 1);

  imgBackground.PaintXY(0, 0);
  imgBottomBar.Paint();

  AdvanceFrames(1);
  framesShown += 1;

  const PlayerProfile& p = g_playerInPlay();
  if (p.StoryLevel == 1 && p.isStoryFinished == 0 && elapsedFrames == 20 && p.helpEnabled != 0)
    popupHandler.pop(kPopupMapHelp);

  // The buttons use the layer the previous frame left, so they stay dimmed
  // until the frame after a popup has gone.
  DrawButtons();
  g_buttonLayer = 1;
  SetAlpha(1);
  DrawWaypoints();
  if (popupHandler.runtime > 0) g_buttonLayer = 2;
  popupHandler.UpdateOpenPopup();
  return 1;
}

int MapScene::Leave() {
  imgBackground.Unload();
  ReturnFreedMemory();
  return 1;
}

void MapScene::DrawButtons() {
  if (g_button(95, kButtonY, 3, 1, g_lang.GetText(u"back"), FocusRole::kBack) == kButtonClicked)
    sceneHandler.FadeOut(kSceneMainMenu, 0, 0);
  if (g_button(512, kButtonY, 3, 1, g_lang.GetText(u"help")) == kButtonClicked) popupHandler.pop(kPopupMapHelp);
  if (g_button(925, kButtonY, 3, 1, g_lang.GetText(u"startgame")) == kButtonClicked) {
    const PlayerProfile& p = g_playerInPlay();
    g_startLevelFromMap(g_levelToContinue(p));
  }
}

void MapScene::DrawWaypoints() {
  SetAlpha(1);
  PlayerProfile& p = g_playerInPlay();
  // A profile read from a damaged file may hold any number: the road has 80 points.
  const int reached = p.isStoryFinished == 1 ? kCampaignLevels : p.StoryLevel;
  const int n = std::clamp(reached, 0, kCampaignLevels);

  for (int i = 1; i <= n; ++i) {
    if (i > p.StoryLevel) continue;
    const float x = waypointX[i], y = waypointY[i];
    const bool current = i == p.StoryLevel;
    if (current) DrawCurrentGlow(x, y);
    if (isChapterFinale(i))
      (current ? g_imgFinaleWaypointCurrent : g_imgFinaleWaypointReached).PaintXY(x, y);
    else
      (current ? g_imgWaypointCurrent : g_imgWaypointReached).PaintXY(x, y);
  }

  const bool react = g_buttonLayer == 1 && popupHandler.runtime == 0 && g_paused == -1 && fadingIn();
  // The keyboard walks the road among the reached levels, the hint showing at
  // the focused one as it does under the pointer; it starts at the level the
  // player stands at.
  for (int i = 1; react && i <= std::min(n, p.StoryLevel); ++i) {
    const float x = waypointX[i], y = waypointY[i];
    const FocusRole role = i == p.StoryLevel ? FocusRole::kPreferred : FocusRole::kPlain;
    const FocusAction key = g_keyboardFocus.Control({x, y, 1, FocusKind::kWaypoint, role});
    if (g_keyboardFocus.Marked(x, y)) g_drawHintBox(g_levelName(i), x, y, 1, 1, 0);
    if (key == FocusAction::kPress) {
      soundHandler.PlayEffect(SoundHandler::kSoundButton, x);
      OpenLevelPreview(p, i);
      return;
    }
  }

  if (!g_imgWaypointCurrent.data || !g_imgButtonProbe.data) return;
  for (int i = 1; i <= n; ++i) {
    const bool over = ImagesCollide(g_imgWaypointCurrent.data, int(waypointX[i]), int(waypointY[i]), 0,
                                    g_imgButtonProbe.data, int(mousePointer.posX), int(mousePointer.posY), 0) != 0;
    if (!over || g_buttonLayer != 1 || popupHandler.runtime != 0 || g_paused != -1 || !fadingIn()) continue;
    g_drawHintBox(g_levelName(i), mousePointer.posX, mousePointer.posY, 1, 1, 0);
    if (g_input.leftClicks == 1) {
      g_input.leftClicks = 0;
      soundHandler.PlayEffect(SoundHandler::kSoundButton, mousePointer.posX);
      OpenLevelPreview(p, i);
    }
  }
}

void MapScene::OpenLevelPreview(PlayerProfile& p, int level) {
  p.levelSelected = level;
  previewHasKeptRun = g_bestRunExists(g_userFolder, g_currentPlayer, level);
  popupHandler.pop(kPopupLevelPreview);
}

int MapScene::DrawCurrentGlow(float x, float y) {
  g_effectPictures.sparks[4].PaintXY(x, y);
  return 1;
}
