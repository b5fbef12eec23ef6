// The branding pages shown at start; the first scene of every run. Each page
// is a full-screen picture shown for its time in frames, some skippable by
// Escape, Enter or Space, with a fade between pages; after the last page the
// intro fades to the loading screen. data/branding/splashconfig.txt says
// which pictures, so they can be exchanged without touching the game.
#pragma once

#include <array>

#include "engine/scene.h"
#include "engine/picture.h"
#include "scenes/splash_config.h"

// Three seconds: the time of a page that would otherwise never end.
constexpr int kSplashDefaultFrames = 120;

class IntroScene : public GameScene {
 public:
  // Index = page number 1..6; index 0 is not used.
  std::array<Picture, kSplashMaxPages + 1> pageImages{};
  std::array<String, kSplashMaxPages + 1> pagePaths{};  // relative to data/branding/
  int currentPage = 0;                                  // the page being shown
  int picturesLoaded = 0;
  std::array<int, kSplashMaxPages + 1> pageFrames{};
  int pagesToShow = 0;  // pages to show
  std::array<int, kSplashMaxPages + 1> pageNumbers{};
  std::array<int, kSplashMaxPages + 1> pageSkippable{};
  int nextPage = 1;  // the page the next Prepare shows; 1 also loads the pictures

  int SetNextPage(int page);
  // Starts decoding the first page's picture on another thread, for a start
  // that opens its window meanwhile; Prepare takes it from there.
  static void ReadFirstPageAhead();
  // Reads splashconfig.txt into the fields above. 0 when it cannot be opened.
  // A page that cannot be skipped and has no positive time would never end:
  // it is given kSplashDefaultFrames.
  int ReadSplashConfig();
  // Shows page nextPage. Without a readable configuration or any page to show, the
  // intro fades to the loading screen in its first frame.
  int Prepare() override;
  int Update() override;
  // Frees the page pictures (the loading screen calls it when it is done).
  int Leave() override;
};

extern IntroScene g_introScene;
