// The popup framework: opening and closing, the box, the dispatcher and the
// two kinds of button every screen uses.
#include "ui/popup.h"

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/mouse_pointer.h"
#include "app/scene_handler.h"
#include "app/game.h"
#include "platform/draw.h"
#include "player/config.h"
#include "player/roster.h"
#include "scenes/roadmap.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"

mivoTPopup popupHandler;
int g_buttonLayer = 1;
int g_sliderDragSound = 0;
int g_sliderDragMusic = 0;
int g_helpPage = 1;
int g_helpFromMenu = 0;

void g_resetPopupState() {
  popupHandler = mivoTPopup();
  g_buttonLayer = 1;
  g_sliderDragSound = g_sliderDragMusic = 0;
  g_helpPage = 1;
  g_helpFromMenu = 0;
}

int mivoTPopup::pop(int popupId) {
  id = popupId;
  if (popupId == POPUP_MANAGER) g_sortPlayersByPoints();
  if (popupId == POPUP_QUIT) {
    if (g_currentScene > 0 && g_currentPlayer >= 0) g_savePlayer(g_currentPlayer);
    g_config.SaveToDisk();
  }
  g_sliderDragSound = 0;
  g_sliderDragMusic = 0;
  soundHandler.PlayS(mivoTSoundHandler::SOUND_TURNUP, 512);
  runtime = 1;
  direction = 1;
  State = popupId;
  return 0;
}

int mivoTPopup::box(int size, const String& title, int narrow) {
  if (narrow != 0) SetScale(0.6f, 1.0f);
  mivoTBild* background = nullptr;
  float titleOffset = 0;
  switch (size) {
    case POPUP_SIZE_SMALL: background = &imgPopupSmall, titleOffset = 17; break;
    case POPUP_SIZE_MEDIUM: background = &imgPopupSmall, titleOffset = 35; break;
    case POPUP_SIZE_LARGE: background = &imgPopupLarge, titleOffset = 35; break;
    case POPUP_SIZE_MINI: background = &imgPopupMini, titleOffset = 15; break;
    default: break;
  }
  float titleY = 0;
  if (background) {
    background->PaintXY(512, 384);
    titleY = 384 - background->H / 2 + titleOffset;
  }
  SetScale(1, 1);
  const int w = FontDialog48.GetTxtWidth(title);
  FontDialog48.DrawText(title, float(512 - w / 2), titleY, 1, 0);
  return 0;
}

int mivoTPopup::ingameScreenMainmenu_show() {
  const float alpha = GetAlpha();
  if (runtime == 0) State = 0;
  if (g_fps < 28) {
    // A slow machine skips the fading.
    if (direction == 1 && runtime >= 1 && runtime <= 15) runtime = 16;
    if (direction == 2 && runtime > 0) {
      runtime = 0;
      g_paused = -1;
    }
  }
  if (runtime > 0) {
    if (direction == 1 && runtime < 16) runtime += 1;
    if (direction == 2) {
      runtime -= 1;
      if (runtime == 0) g_paused = -1;
    }
    switch (State) {
      case POPUP_QUIT: show_quit(); break;
      case POPUP_OPTIONS: IngameOptions(); break;
      case POPUP_CREDITS: Credits(); break;
      case POPUP_MANAGER: playerMenu(); break;
      case POPUP_NEWPLAYER: NewPlayer(); break;
      case POPUP_DELETEPLAYER: delplayer(); break;
      case POPUP_RESUME: resumegame(); break;
      case POPUP_CHAMP: Champions(); break;
      case POPUP_ROADMAPHELP: RoadmapHelp(); break;
      case POPUP_INGAME: IngameMenu(); break;
      case POPUP_NEWGAME: NewGame(); break;
      case POPUP_INSTRUCTIONS: showinstructions(); break;
      case POPUP_STAGE: g_sceneRoadmap.LevelPreview(); break;
      default: break;  // reserved numbers show nothing
    }
  }
  SetAlpha(alpha);
  return 0;
}

namespace {

bool fadingIn() { return sceneHandler.FaderDir == mivoTSceneHandler::FADER_DIR_IN; }

// Draws in grey level g (the red of the colour in force) or dimmed to half of it.
void setGrey(int g) { SetColor(g, g, g); }

}  // namespace

int g_button(float x, float y, int index, int layer, const String& label) {
  int r, g, b;
  GetColor(r, g, b);
  const float alpha = GetAlpha();
  if (index < 0 || index > 10) return BUTTON_IDLE;
  mivoTBild& picture = g_imgButton[index];

  float hw = picture.W / 2, hh = picture.H / 2 - 2;
  if (index == 3 && popupHandler.State == POPUP_MANAGER) hw -= 8;
  const float px = mousePointer._x, py = mousePointer._y;
  int result = BUTTON_IDLE;
  if (x - hw < px && px < x + hw && y - hh < py && py < y + hh && layer == g_buttonLayer && fadingIn() &&
      g_paused == -1 && (popupHandler.runtime == 16 || popupHandler.runtime == 0)) {
    result = BUTTON_HOVER;
    if (g_input._MausFireLeft == 1) {
      result = BUTTON_CLICKED;
      g_input._MausFireLeft = 0;
      soundHandler.PlayS(mivoTSoundHandler::SOUND_BUTTON1, x);
    }
  }

  SetScale(1, 1);
  setGrey(layer == g_buttonLayer ? r : int(r * 0.5));
  const float labelY = index == 9 ? y - 17 : y - 26;
  picture.PaintXY(x, y);
  FontButton.DrawText(label, x - 2, labelY, 1, 1);
  if (result > 0) {
    SetBlend(LIGHTBLEND);
    SetAlpha(alpha * 0.15f);
    picture.PaintXY(x, y);
    FontButton.DrawText(label, x - 2, labelY, 1, 1);
    SetBlend(ALPHABLEND);
  }
  setGrey(r);
  SetAlpha(alpha);
  return result;
}

int g_imageButton(float x, float y, int index, int layer) {
  int r, g, b;
  GetColor(r, g, b);
  const float alpha = GetAlpha();
  if (index < 0 || index > 10) return BUTTON_IDLE;
  mivoTBild& picture = g_imgMoveButton[index];

  int result = BUTTON_IDLE;
  const bool hit = picture.data && g_imgColl3.data &&
                   ImagesCollide(picture.data, int(x), int(y), 0, g_imgColl3.data, int(mousePointer._x),
                                 int(mousePointer._y), 0) != 0;
  if (hit && layer == g_buttonLayer && fadingIn() && g_paused == -1) {
    result = BUTTON_HOVER;
    if (g_input._MausFireLeft == 1) {
      result = BUTTON_CLICKED;
      g_input._MausFireLeft = 0;
      soundHandler.PlayS(mivoTSoundHandler::SOUND_BUTTON1, x);
    }
    const int s = popupHandler.State;
    if (index == 10 && g_input._MausDownLeft == 1 && s != 101 && s != 102 && s != 108 && s != 5 && s != 554)
      result = BUTTON_HELD;
  }

  if (layer == g_buttonLayer) {
    setGrey(r);
    const float scale = result == BUTTON_IDLE ? 1.0f : 1.025f;
    SetScale(scale, scale);
  } else {
    setGrey(int(r * 0.5));
    SetScale(1, 1);
  }
  picture.PaintXY(x, y);
  SetScale(1, 1);
  setGrey(r);
  SetAlpha(alpha);
  return result;
}
