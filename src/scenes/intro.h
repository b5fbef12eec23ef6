// The branding pages shown at start; the first scene of every run. Each page
// is a full-screen picture shown for its time in frames, some skippable by
// Escape, Enter or Space, with a fade between pages; after the last page the
// intro fades to the loading screen. data/branding/splashconfig.txt says
// which pictures, so they can be exchanged without touching the game.
#pragma once

#include <array>

#include "app/scene.h"
#include "engine/bild.h"
#include "scenes/splash_config.h"

// Three seconds: the time of a page that would otherwise never end.
constexpr int SPLASH_DEFAULT_FRAMES = 120;

class mivoTSceneIntro : public mivoTScene {
 public:
  // Index = page number 1..6; index 0 is not used.
  std::array<mivoTBild, SPLASH_MAX_PAGES + 1> _img{};
  std::array<String, SPLASH_MAX_PAGES + 1> _path{};  // relative to data/branding/
  int _page = 0;  // the page being shown
  int _loaded = 0;
  std::array<int, SPLASH_MAX_PAGES + 1> _frames{};
  int _pages = 0;  // pages to show
  std::array<int, SPLASH_MAX_PAGES + 1> _Position{};
  std::array<int, SPLASH_MAX_PAGES + 1> _skip{};
  int _w = 1;  // the page the next Prepare shows; 1 also loads the pictures

  int setW(int page);
  // Reads splashconfig.txt into the fields above. 0 when it cannot be opened.
  // A page that cannot be skipped and has no positive time would never end:
  // it is given SPLASH_DEFAULT_FRAMES.
  int _read_introsettings();
  // Shows page _w. Without a readable configuration or any page to show, the
  // intro fades to the loading screen in its first frame.
  int Prepare() override;
  int Update() override;
  // Frees the page pictures (the loading screen calls it when it is done).
  int Leave() override;
};

extern mivoTSceneIntro g_sceneIntro;
