#include "app/scene_handler.h"

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "scenes/scenes.h"

mivoTSceneHandler sceneHandler;

int mivoTSceneHandler::fade_in() {
  FaderColor = 0;
  FaderDir = FADER_DIR_IN;
  return 0;
}

int mivoTSceneHandler::fade_out(int target, int param1, int param2) {
  FaderShow = target;
  FaderParam1 = param1;
  FaderParam2 = param2;
  FaderDir = FADER_DIR_OUT;
  FaderColor = 256;
  g_input._MausFireLeft = 0;
  FlushKeys();
  return 0;
}

int mivoTSceneHandler::fading() {
  if (FaderDir == FADER_DIR_OUT) {
    if (FaderColor > -FADER_STEP) FaderColor -= FADER_STEP;
    if (FaderColor == -FADER_STEP) {
      switch (FaderShow) {
        case SCENE_MATCH3: g_sceneMatch3.Prepare(); break;
        case SCENE_ROADMAP: g_sceneRoadmap.Prepare(); break;
        case SCENE_MAINMENU: g_sceneMainmenu.Prepare(); break;
        case SCENE_LOADSCREEN: g_sceneLoadscreen.Prepare(); break;
        case SCENE_INTRO:
          g_sceneIntro.setW(FaderParam1);
          g_sceneIntro.Prepare();
          break;
        case SCENE_STORY: g_sceneStory.Prepare(); break;
        case SCENE_QUIT: g_quit = 1; break;
        default: break;
      }
    }
  } else if (FaderColor < 255) {
    FaderColor += FADER_STEP;
  }
  SetColor(FaderColor, FaderColor, FaderColor);
  return 0;
}

int mivoTSceneHandler::draw_fader() { return 0; }
