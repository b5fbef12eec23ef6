// The campaign map, the level preview and the story pages run as the main
// loop runs them (g_updateFrame: fader, scene, popups, pointer), headless,
// over the generated data. Pixels are read back from a real frame.
#pragma once

#include <array>
#include <cstdlib>

#include "platform/window.h"
#include "scenes/level_name.h"
#include "scenes/map_scene.h"
#include "scenes/story.h"
#include "ui/popup_fixture.h"

namespace maptest {

class MapTest : public popuptest::PopupTest {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(OpenHeadlessScreen());
  }
  static void TearDownTestSuite() { ShutdownVideo(); }

  void SetUp() override {
    ResetDrawState(1024, 768);
    PopupTest::SetUp();
    g_match3.LoadLevelMiniatures();
    g_mapScene.PlaceWaypoints();
    MakePlayer(1, u"Ada", 500, 1);
    g_players[1].helpEnabled = 0;
    g_currentPlayer = 1;
    MoveTo(1010, 20);  // out of the way of waypoints and buttons
  }

  // One pass of the main loop without presenting.
  void GameFrame() {
    ClearScreen();
    g_pollInput();
    g_updateFrame();
  }
  void GameFrames(int n) {
    for (int i = 0; i < n; ++i) GameFrame();
  }
  // Prepares a scene directly, as the fader does at its black point, and
  // runs it until it is drawn at full colour.
  void Enter(int scene) {
    if (scene == kSceneMap) g_mapScene.Prepare();
    if (scene == kSceneStory) g_storyScene.Prepare();
    GameFrames(9);
  }
  // Lets a fade that a button started run to the new scene at full colour.
  void FinishFade() { GameFrames(18); }
  // A frame presented and read back.
  PixmapPtr Shot() {
    ClearScreen();
    g_pollInput();
    g_updateFrame();
    Flip(0);
    return CaptureFrame();
  }
  // Sum of the channel differences of two frames in a box around (x, y).
  static long Difference(const PixmapPtr& a, const PixmapPtr& b, int x, int y, int half) {
    long sum = 0;
    for (int py = y - half; py <= y + half; ++py)
      for (int px = x - half; px <= x + half; ++px)
        for (int ch = 0; ch < 3; ++ch) sum += std::abs(int(a->Pixel(px, py)[ch]) - int(b->Pixel(px, py)[ch]));
    return sum;
  }

  static bool FadingTo(int scene) {
    return sceneHandler.fadeDirection == SceneHandler::kFadeOut && sceneHandler.targetScene == scene;
  }
  static PlayerProfile& Player() { return g_players[1]; }
};

}  // namespace maptest
