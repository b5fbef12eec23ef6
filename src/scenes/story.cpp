#include "scenes/story.h"
#include "platform/memory.h"


#include <algorithm>

#include "engine/game_flow.h"
#include "platform/log.h"
#include "engine/scene_handler.h"
#include "effects/effects.h"
#include "scenes/match3_scene.h"
#include "player/config.h"
#include "player/profile.h"
#include "scenes/main_menu_scene.h"
#include "sound/sound_handler.h"
#include "text/language.h"
#include "ui/popup.h"

StoryScene g_storyScene;

namespace {

constexpr float kButtonY = 740;

// Pages that continue a run of pages begun on the page before, so the
// player may turn back.
bool hasBackButton(int page) {
  return page == 6 || page == 9 || page == 10 || page == 12 || page == 14 || page == 15 || page == 17;
}

// Pages followed directly by the next one.
bool leadsToNextPage(int page) {
  return page == 5 || page == 8 || page == 9 || page == 11 || page == 13 || page == 14 || page == 16;
}

}  // namespace

String g_storyPagePath(int page) { return u"data/story/story" + IntToText(page) + u".jpg"; }

void StoryScene::PageForward() {
  currentPage = std::min(currentPage + 1, numberOfPages);
}

void StoryScene::PageBack() {
  currentPage = std::max(currentPage - 1, 1);
}

int StoryScene::SetPage(int page) {
  currentPage = std::clamp(page, 1, numberOfPages);
  return 0;
}

int StoryScene::Prepare() {
  // No page was ever set in this run (or a bad one was): the story begins at its start.
  if (currentPage < 1 || currentPage > numberOfPages) {
    g_log(u"Story page " + IntToText(currentPage) + u" does not exist, showing page 1");
    currentPage = 1;
  }
  const String path = g_storyPagePath(currentPage);

  g_previousScene = g_currentScene;
  if (g_previousScene == kSceneMainMenu) g_mainMenuScene.Leave();
  if (g_previousScene == kSceneMatch3) g_match3.Leave();
  if (g_previousScene == kSceneStory) Leave();

  imgBackground.LoadFromDisk(path, 0, -1);  // a missing picture is logged and leaves the page black
  imgBackground.SetPosition(0, 0);
  imgBottomBar.LoadFromDisk(u"data/ui/menuborderdown.png", 0, -1);
  imgBottomBar.SetPosition(0, 768 - imgBottomBar.H);
  g_playerInPlay().NoteStoryPageShown(currentPage);
  ResetElapsedFrames();
  popupHandler.shownPopup = 0;
  popupHandler.runtime = 0;
  g_resetEffects();
  // Every page starts the story music again from silence.
  soundHandler.PlayMusic(u"introstory.ogg");
  g_config.currentMusicVolume = 0;
  soundHandler.PlayMusic(u"introstory.ogg");
  g_currentScene = kSceneStory;
  sceneHandler.FadeIn();
  return 1;
}

int StoryScene::Update() {
  g_sceneAlpha = 1.0f;
  imgBackground.Paint();
  imgBottomBar.Paint();
  g_buttonLayer = popupHandler.shownPopup > 0 ? 2 : 1;

  if (hasBackButton(currentPage) &&
      g_button(100, kButtonY, 3, 1, g_lang.GetText(u"back"), FocusRole::kBack) == kButtonClicked) {
    PageBack();
    sceneHandler.FadeOut(kSceneStory, 0, 0);
  }

  if (g_button(900, kButtonY, 3, 1, g_lang.GetText(u"continue"), FocusRole::kPreferred) == kButtonClicked) {
    PlayerProfile& p = g_playerInPlay();
    p.storyPageDue = 0;
    if (currentPage == 1) {
      PageForward();  // page 2 waits for the start of level 1
      sceneHandler.FadeOut(kSceneMap, 0, 0);
    } else if (currentPage == 2) {
      sceneHandler.FadeOut(kSceneMatch3, 0, 0);
    } else if (leadsToNextPage(currentPage)) {
      PageForward();
      sceneHandler.FadeOut(kSceneStory, 0, 0);
    } else if (currentPage == numberOfPages) {
      p.Level = 1;
      currentPage = 1;
      sceneHandler.FadeOut(kSceneMainMenu, 0, 0);
    } else {
      sceneHandler.FadeOut(p.Level == p.StoryLevel ? kSceneMatch3 : kSceneMap, 0, 0);
    }
  }

  popupHandler.UpdateOpenPopup();
  return 1;
}

int StoryScene::Leave() {
  imgBackground.Unload();
  imgBottomBar.Unload();
  ReturnFreedMemory();
  return 1;
}

void g_checkStoryPage(PlayerProfile& p) {
  if (const int page = p.checkStoryPage()) g_storyScene.SetPage(page);
}
