#include "scenes/intro.h"

#include "engine/game_flow.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "engine/scene_handler.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/window.h"

IntroScene g_introScene;

namespace {

constexpr int kPageImageFlags = -1;  // the automatic ones: masked and filtered

String pageFile(const String& name) {
  return u"data/branding/" + name;
}

}  // namespace

void IntroScene::ReadFirstPageAhead() {
  BrandingPages config;
  // Prepare reads it again and logs what is wrong with it.
  if (g_readSplashConfigFileQuietly(config) && config.pagesToShow > 0)
    ReadImageAhead(pageFile(config.pagePaths[1]), kPageImageFlags);
}

int IntroScene::SetNextPage(int page) {
  nextPage = page;
  return 1;
}

int IntroScene::ReadSplashConfig() {
  BrandingPages config;
  int opened = g_readSplashConfigFile(config);
  pagePaths = config.pagePaths;
  pageFrames = config.pageFrames;
  pageSkippable = config.pageSkippable;
  pageNumbers = config.pageNumbers;
  pagesToShow = config.pagesToShow;
  for (int p = 1; p <= kSplashMaxPages; ++p) {
    // The runtime counts up from 1, so such a page would hold the player forever.
    if (pageFrames[size_t(p)] <= 0 && pageSkippable[size_t(p)] == 0 && p <= config.lastPageBegun) {
      g_log(u"Intro: page " + IntToText(p) + u" has no time and cannot be skipped, shown for " +
            IntToText(kSplashDefaultFrames) + u" frames");
      pageFrames[size_t(p)] = kSplashDefaultFrames;
    }
  }
  return opened;
}

int IntroScene::Prepare() {
  int opened = ReadSplashConfig();
  HideMouse();
  if (opened == 0 || pagesToShow <= 0) g_log(u"Intro: no branding pages, on to the loading screen");
  if (nextPage == 1)
    for (Picture& page : pageImages)
      if (page.isLoaded) page.Unload();
  g_currentScene = kSceneIntro;
  // The page comes from the fader's parameter; keep it to a page that exists.
  currentPage = nextPage < 1 ? 1 : (nextPage > pagesToShow ? pagesToShow : nextPage);
  if (pagesToShow <= 0) currentPage = 0;
  // Each page is read when it is about to be shown, so the first one is on
  // screen without waiting for the others.
  if (currentPage >= 1 && pageImages[size_t(currentPage)].isLoaded == 0) {
    pageImages[size_t(currentPage)].LoadFromDisk(pageFile(pagePaths[size_t(currentPage)]), 0, kPageImageFlags);
    pageImages[size_t(currentPage)].Center();
  }
  nextPage = 0;
  elapsedFrames = 0;
  sceneHandler.FadeIn();
  return 1;
}

int IntroScene::Update() {
  AdvanceFrames(1);
  if (g_input.f3Held == 1) g_debugMode = 1;
  const bool fadingOut = sceneHandler.fadeDirection == SceneHandler::kFadeOut;
  if (pagesToShow <= 0) {
    // Nothing to show: a black page with no end would only hold the player up.
    if (!fadingOut) sceneHandler.FadeOut(kSceneLoading, 0, 0);
    return 1;
  }
  const size_t page = size_t(currentPage);
  int advance = 0;
  // The mouse is not polled yet, so in practice only the keys skip.
  if (pageSkippable[page] == 1 && !fadingOut &&
      (g_input.leftClicks == 1 || KeyDown(kKeyEscape) || KeyDown(kKeyEnter) || KeyDown(kKeySpace)))
    advance = 1;
  if (elapsedFrames == pageFrames[page] && !fadingOut) advance = 1;
  if (advance == 1) {
    if (currentPage < pagesToShow)
      sceneHandler.FadeOut(kSceneIntro, currentPage + 1, 0);
    else
      sceneHandler.FadeOut(kSceneLoading, 0, 0);
  }
  pageImages[page].PaintXY(512, 384);
  return 1;
}

int IntroScene::Leave() {
  for (int p = 1; p <= pagesToShow && p <= kSplashMaxPages; ++p) pageImages[size_t(p)] = Picture();
  return 1;
}
