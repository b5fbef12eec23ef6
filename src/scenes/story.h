// The illustrated story that frames the campaign: 17 full-screen pages. Each
// page is its own visit to the scene; paging fades out and prepares the scene
// again. Which page is due is decided by the player profile (SetPage); the
// scene only decides where each page leads.
#pragma once

#include "engine/scene.h"
#include "engine/picture.h"

class StoryScene : public GameScene {
 public:
  Picture imgBackground;  // the page picture
  int currentPage = 0;    // the page to show next, 1 to 17; 0 until one is set
  int numberOfPages = 17;
  Picture imgBottomBar;

  void PageForward();
  void PageBack();
  // The page to show next, kept within 1 to numberOfPages.
  int SetPage(int page);
  int Prepare() override;
  int Update() override;
  int Leave() override;
};

extern StoryScene g_storyScene;

// The picture of story page `page`.
String g_storyPagePath(int page);

class PlayerProfile;
// Marks in p whether a story page is due after the level p reached, and
// tells the story scene which one.
void g_checkStoryPage(PlayerProfile& p);
