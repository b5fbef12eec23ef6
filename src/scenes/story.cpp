#include "scenes/story.h"

#include <malloc.h>

#include <algorithm>

#include "app/globals.h"
#include "app/log.h"
#include "app/scene_handler.h"
#include "effects/effects.h"
#include "match3/scene_match3.h"
#include "player/config.h"
#include "player/spieler.h"
#include "scenes/mainmenu.h"
#include "sound/sound_handler.h"
#include "text/language.h"
#include "ui/popup.h"

mivoTSceneStory g_sceneStory;

namespace {

constexpr float kButtonY = 740;

// Pages that continue a run of pages begun on the page before, so the
// player may turn back.
bool hasBackButton(int page) {
  return page == 6 || page == 9 || page == 12 || page == 14 || page == 15 || page == 17;
}

// Pages followed directly by the next one.
bool leadsToNextPage(int page) {
  return page == 5 || page == 8 || page == 11 || page == 13 || page == 14 || page == 16;
}

}  // namespace

String g_storyPagePath(int page) { return u"data/story/story" + IntToText(page) + u".jpg"; }

int mivoTSceneStory::_scrollForward() {
  _page = std::min(_page + 1, _numpages);
  return 0;
}

int mivoTSceneStory::_scrollBackward() {
  _page = std::max(_page - 1, 1);
  return 0;
}

int mivoTSceneStory::setPage(int page) {
  _page = std::clamp(page, 1, _numpages);
  return 0;
}

int mivoTSceneStory::Prepare() {
  // No page was ever set in this run (or a bad one was): the story begins at its start.
  if (_page < 1 || _page > _numpages) {
    g_log(u"Storyseite " + IntToText(_page) + u" gibt es nicht, zeige Seite 1");
    _page = 1;
  }
  const String path = g_storyPagePath(_page);

  g_previousScene = g_currentScene;
  if (g_previousScene == SCENE_MAINMENU) g_sceneMainmenu.Leave();
  if (g_previousScene == SCENE_MATCH3) g_sceneMatch3.Leave();
  if (g_previousScene == SCENE_STORY) Leave();

  _imgBackground.LoadFromDisk(path, 0, -1);  // a missing picture is logged and leaves the page black
  _imgBackground.setXY(0, 0);
  imgBottomBar.LoadFromDisk(u"data/ui/menuborderdown.png", 0, -1);
  imgBottomBar.setXY(0, 768 - imgBottomBar.H);
  resetRuntime();
  popupHandler.State = 0;
  popupHandler.runtime = 0;
  g_resetEffects();
  // Every page starts the story music again from silence.
  soundHandler.play_music(u"introstory.ogg");
  g_config.musiklaut = 0;
  soundHandler.play_music(u"introstory.ogg");
  g_currentScene = SCENE_STORY;
  sceneHandler.fade_in();
  return 1;
}

int mivoTSceneStory::Update() {
  g_sceneAlpha = 1.0f;
  _imgBackground.Paint();
  imgBottomBar.Paint();
  g_buttonLayer = popupHandler.State > 0 ? 2 : 1;

  if (hasBackButton(_page) && g_button(100, kButtonY, 3, 1, g_lang.getValue(u"back")) == BUTTON_CLICKED) {
    _scrollBackward();
    sceneHandler.fade_out(SCENE_STORY, 0, 0);
  }

  if (g_button(900, kButtonY, 3, 1, g_lang.getValue(u"continue")) == BUTTON_CLICKED) {
    TSpieler& p = g_playerInPlay();
    p.isStoryPageShow = 0;
    if (_page == 1) {
      _scrollForward();  // page 2 waits for the start of level 1
      sceneHandler.fade_out(SCENE_ROADMAP, 0, 0);
    } else if (_page == 2) {
      sceneHandler.fade_out(SCENE_MATCH3, 0, 0);
    } else if (leadsToNextPage(_page)) {
      _scrollForward();
      sceneHandler.fade_out(SCENE_STORY, 0, 0);
    } else if (_page == _numpages) {
      p.Level = 1;
      _page = 1;
      sceneHandler.fade_out(SCENE_MAINMENU, 0, 0);
    } else {
      sceneHandler.fade_out(p.Level == p.StoryLevel ? SCENE_MATCH3 : SCENE_ROADMAP, 0, 0);
    }
  }

  popupHandler.ingameScreenMainmenu_show();
  return 1;
}

int mivoTSceneStory::Leave() {
  _imgBackground.Unload();
  imgBottomBar.Unload();
  malloc_trim(0);
  return 1;
}
