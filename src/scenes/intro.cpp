#include "scenes/intro.h"

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/log.h"
#include "app/scene_handler.h"
#include "platform/input.h"
#include "platform/window.h"

mivoTSceneIntro g_sceneIntro;

int mivoTSceneIntro::setW(int page) {
  _w = page;
  return 1;
}

int mivoTSceneIntro::_read_introsettings() {
  TSplashConfig config;
  int opened = g_readSplashConfigFile(config);
  _path = config._path;
  _frames = config._frames;
  _skip = config._skip;
  _Position = config._Position;
  _pages = config._pages;
  for (int p = 1; p <= SPLASH_MAX_PAGES; ++p) {
    // The runtime counts up from 1, so such a page would hold the player forever.
    if (_frames[size_t(p)] <= 0 && _skip[size_t(p)] == 0 && p <= config._lastPage) {
      g_log(u"Intro: page " + IntToText(p) + u" has no time and cannot be skipped, shown for " +
            IntToText(SPLASH_DEFAULT_FRAMES) + u" frames");
      _frames[size_t(p)] = SPLASH_DEFAULT_FRAMES;
    }
  }
  return opened;
}

int mivoTSceneIntro::Prepare() {
  int opened = _read_introsettings();
  HideMouse();
  if (opened == 0 || _pages <= 0) g_log(u"Intro: no branding pages, on to the loading screen");
  if (_w == 1) {
    for (int p = 1; p <= _pages; ++p) {
      _img[size_t(p)].LoadFromDisk(u"data/branding/" + _path[size_t(p)], 0, -1);
      _img[size_t(p)].Center();
    }
  }
  g_currentScene = SCENE_INTRO;
  // The page comes from the fader's parameter; keep it to a page that exists.
  _page = _w < 1 ? 1 : (_w > _pages ? _pages : _w);
  if (_pages <= 0) _page = 0;
  _w = 0;
  _runtime = 0;
  sceneHandler.fade_in();
  return 1;
}

int mivoTSceneIntro::Update() {
  _incRuntime(1);
  if (g_input._F3 == 1) g_debugMode = 1;
  const bool fadingOut = sceneHandler.FaderDir == mivoTSceneHandler::FADER_DIR_OUT;
  if (_pages <= 0) {
    // Nothing to show: a black page with no end would only hold the player up.
    if (!fadingOut) sceneHandler.fade_out(SCENE_LOADSCREEN, 0, 0);
    return 1;
  }
  const size_t page = size_t(_page);
  int advance = 0;
  // The mouse is not polled yet, so in practice only the keys skip.
  if (_skip[page] == 1 && !fadingOut &&
      (g_input._MausFireLeft == 1 || KeyDown(KEY_ESCAPE) || KeyDown(KEY_ENTER) || KeyDown(KEY_SPACE)))
    advance = 1;
  if (_runtime == _frames[page] && !fadingOut) advance = 1;
  if (advance == 1) {
    if (_page < _pages)
      sceneHandler.fade_out(SCENE_INTRO, _page + 1, 0);
    else
      sceneHandler.fade_out(SCENE_LOADSCREEN, 0, 0);
  }
  _img[page].PaintXY(512, 384);
  return 1;
}

int mivoTSceneIntro::Leave() {
  for (int p = 1; p <= _pages && p <= SPLASH_MAX_PAGES; ++p) _img[size_t(p)] = mivoTBild();
  return 1;
}
