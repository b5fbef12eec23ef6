// The illustrated story that frames the campaign: 17 full-screen pages. Each
// page is its own visit to the scene; paging fades out and prepares the scene
// again. Which page is due is decided by the player profile (setPage); the
// scene only decides where each page leads.
#pragma once

#include "app/scene.h"
#include "engine/bild.h"

class mivoTSceneStory : public mivoTScene {
 public:
  mivoTBild _imgBackground;  // the page picture
  int _page = 0;             // the page to show next, 1 to 17; 0 until one is set
  int _numpages = 17;
  mivoTBild imgBottomBar;

  int _scrollForward();
  int _scrollBackward();
  // The page to show next, kept within 1 to _numpages.
  int setPage(int page);
  int Prepare() override;
  int Update() override;
  int Leave() override;
};

extern mivoTSceneStory g_sceneStory;

// The picture of story page `page`.
String g_storyPagePath(int page);
