// The popup framework: opening and closing, the box, the dispatcher and the
// two kinds of button every screen uses.
#include "ui/popup.h"

#include "engine/game_flow.h"
#include "platform/frame_clock.h"
#include "player/current_player.h"
#include "engine/common_pictures.h"
#include "platform/input_snapshot.h"
#include "engine/mouse_pointer.h"
#include "engine/scene_handler.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/log.h"
#include "player/config.h"
#include "player/roster.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"

// The one popup handler every screen shares; g_resetPopupState puts it back to its starting state.
PopupHandler popupHandler;
// Controls react only when their layer equals this one; a control on any other layer is drawn at
// half grey and ignores the pointer and keys.
int g_buttonLayer = 1;
// Set while the sound or music knob is dragged; each flag keeps the other knob from being taken
// and stops the option switches from glowing.
int g_sliderDragSound = 0;
int g_sliderDragMusic = 0;
int g_helpPage = 1;
int g_helpFromMenu = 0;

// Returns the popup handler, the drag flags, the help page and the keyboard focus to their
// starting values.
void g_resetPopupState() {
  popupHandler = PopupHandler();
  g_buttonLayer = 1;
  g_sliderDragSound = g_sliderDragMusic = 0;
  g_helpPage = 1;
  g_helpFromMenu = 0;
  g_keyboardFocus = KeyboardFocus();
}

// Opening starts the fade-in: runtime 1 with direction 1, which UpdateOpenPopup raises to 16, the
// fully open state. Always returns 0.
int PopupHandler::pop(int popupId) {
  id = popupId;
  // The menu's order is sorted once, on opening, not every frame it is drawn.
  if (popupId == kPopupPlayerMenu) g_sortPlayersByPoints();
  // The name entry starts empty: keys typed before it opened, and the Enter
  // or Space that pressed its button, are no part of the name.
  if (popupId == kPopupNewPlayer) FlushTypedText();
  if (popupId == kPopupQuit) {
    // The player is saved only once a scene past the main menu is running; the settings are saved
    // in every case.
    if (g_currentScene > kSceneMainMenu && g_currentPlayer >= 0) g_savePlayer(g_currentPlayer);
    g_config.SaveToDisk();
  }
  // A knob still held from the previous popup would otherwise keep following the pointer.
  g_sliderDragSound = 0;
  g_sliderDragMusic = 0;
  soundHandler.PlayEffect(SoundHandler::kSoundSwooshUp, 512);
  runtime = 1;
  direction = 1;
  shownPopup = popupId;
  return 0;
}

// `narrow` squeezes only the background to 0.6 of its width; the scale is reset before the title.
// An unknown size paints no frame and puts the title at y 0. Example: a large box H pixels high
// puts the title at 384 - H/2 + 35.
int PopupHandler::box(int size, const String& title, int narrow) {
  if (narrow != 0) SetScale(0.6f, 1.0f);
  Picture* background = nullptr;
  float titleOffset = 0;
  switch (size) {
    case kBoxSmall:
      // Low enough that the title's capitals keep clear of the frame's top bar.
      background = &imgPopupSmall, titleOffset = 32;
      break;
    case kBoxMedium:
      background = &imgPopupSmall, titleOffset = 35;
      break;
    case kBoxLarge:
      background = &imgPopupLarge, titleOffset = 35;
      break;
    case kBoxMini:
      background = &imgPopupMini, titleOffset = 15;
      break;
    default: break;
  }
  float titleY = 0;
  if (background) {
    background->PaintXY(512, 384);
    titleY = 384 - background->H / 2 + titleOffset;
  }
  SetScale(1, 1);
  const int w = FontDialog48.GetTextWidth(title);
  FontDialog48.DrawText(title, float(512 - w / 2), titleY, 1, 0);
  return 0;
}

namespace {

// Room for the scenes' popups; filled as the program starts.
constexpr int kMaxRegisteredPopups = 8;
// A slot whose id is 0 is free.
struct RegisteredPopup {
  int id = 0;
  PopupRoutine routine = nullptr;
};
RegisteredPopup g_registeredPopups[kMaxRegisteredPopups];

PopupRoutine registeredRoutine(int id) {
  for (const RegisteredPopup& entry : g_registeredPopups)
    if (entry.id == id) return entry.routine;
  return nullptr;
}

}  // namespace

void (*g_playerListClosed)() = nullptr;

// Replaces the entry with the same id or takes the first free slot; slots are filled front to back
// and never emptied here, so one id never appears twice. With all slots taken the routine is
// dropped and logged.
void g_registerPopup(int id, PopupRoutine routine) {
  for (RegisteredPopup& entry : g_registeredPopups) {
    if (entry.id == id || entry.id == 0) {
      entry = {id, routine};
      return;
    }
  }
  g_log(u"No room to register popup " + IntToText(id));
}

// Runs once a frame. runtime counts 1 to 16 while opening and down to 0 while closing (direction
// 2); the popup's routine is drawn at every nonzero value, so it also draws while it fades out. At
// 0 the game is unpaused (g_paused = -1).
int PopupHandler::UpdateOpenPopup() {
  const float alpha = GetAlpha();
  if (runtime == 0) shownPopup = 0;
  // Below 28 frames a second the fade is skipped: an opening popup jumps to 16 and a closing one
  // to 0 at once.
  if (g_fps < 28) {
    // A slow machine skips the fading.
    if (direction == 1 && runtime >= 1 && runtime <= 15) runtime = 16;
    if (direction == 2 && runtime > 0) {
      runtime = 0;
      g_paused = -1;
    }
  }
  if (runtime > 0) {
    // After pop sets runtime to 1, it reaches 16 fifteen frames later.
    if (direction == 1 && runtime < 16) runtime += 1;
    if (direction == 2) {
      runtime -= 1;
      if (runtime == 0) g_paused = -1;
    }
    switch (shownPopup) {
      case kPopupQuit:
        QuitQuestion();
        break;
      case kPopupOptions:
        IngameOptions();
        break;
      case kPopupCredits:
        Credits();
        break;
      case kPopupPlayerMenu:
        PlayerMenuPopup();
        break;
      case kPopupNewPlayer:
        NewPlayer();
        break;
      case kPopupDeletePlayer:
        g_deletePlayerQuestion();
        break;
      case kPopupChampions:
        Champions();
        break;
      case kPopupMapHelp:
        MapHelp();
        break;
      default:
        // A scene's own popup; reserved numbers show nothing.
        if (const PopupRoutine routine = registeredRoutine(shownPopup)) routine();
        break;
    }
  }
  SetAlpha(alpha);
  return 0;
}

namespace {

bool fadingIn() {
  return sceneHandler.fadeDirection == SceneHandler::kFadeIn;
}

// Draws in grey level g (the red of the colour in force) or dimmed to half of it.
void setGrey(int g) { SetColor(g, g, g); }

}  // namespace

// Controls react only on the active layer, while the scene fades in or stands, with no pause, and
// with the popup fully open or none open, so nothing reacts during a fade.
bool g_controlsReact(int layer) {
  return layer == g_buttonLayer && fadingIn() && g_paused == -1 &&
         (popupHandler.runtime == 16 || popupHandler.runtime == 0);
}

// Returns idle, hover or clicked. A mouse click is used up by clearing leftClicks, so one click
// presses only one button; a keyboard press counts as a click without touching leftClicks. An
// index outside 0 to 10 returns idle and draws nothing.
int g_button(float x, float y, int index, int layer, const String& label, FocusRole role) {
  int r, g, b;
  GetColor(r, g, b);
  const float alpha = GetAlpha();
  if (index < 0 || index > 10) return kButtonIdle;
  Picture& picture = g_imgButton[index];

  float hw = picture.W / 2, hh = picture.H / 2 - 2;
  // The player menu's plaques take hits 8 pixels short of each side.
  if (index == 3 && popupHandler.shownPopup == kPopupPlayerMenu) hw -= 8;
  const float px = mousePointer.posX, py = mousePointer.posY;
  const bool reacts = g_controlsReact(layer);
  int result = kButtonIdle;
  if (x - hw < px && px < x + hw && y - hh < py && py < y + hh && reacts) {
    result = kButtonHover;
    if (g_input.leftClicks == 1) {
      result = kButtonClicked;
      g_input.leftClicks = 0;
      soundHandler.PlayEffect(SoundHandler::kSoundButton, x);
    }
  }
  bool marked = false;
  if (reacts) {
    const FocusAction key = g_keyboardFocus.Control({x, y, layer, FocusKind::kButton, role});
    if (key == FocusAction::kPress && result != kButtonClicked) {
      result = kButtonClicked;
      soundHandler.PlayEffect(SoundHandler::kSoundButton, x);
    }
    marked = g_keyboardFocus.Marked(x, y);
  }

  SetScale(1, 1);
  setGrey(layer == g_buttonLayer ? r : int(r * 0.5));
  const float labelY = index == 9 ? y - 17 : y - 26;
  // The focus glow lies round the plaque, under it.
  if (marked && g_imgButtonFocus[index].data) g_imgButtonFocus[index].PaintXY(x, y);
  picture.PaintXY(x, y);
  FontButton.DrawText(label, x - 2, labelY, 1, 1);
  // The second pass, in light blend at 15% alpha, brightens a hovered, clicked or focused button.
  if (result > 0 || marked) {
    SetBlend(kLightBlend);
    SetAlpha(alpha * 0.15f);
    picture.PaintXY(x, y);
    FontButton.DrawText(label, x - 2, labelY, 1, 1);
    SetBlend(kAlphaBlend);
  }
  setGrey(r);
  SetAlpha(alpha);
  return result;
}

// Hits by pixel collision between the knob's picture and the probe picture at the pointer. Unlike
// g_button it does not check the popup's fade state.
int g_imageButton(float x, float y, int index, int layer) {
  int r, g, b;
  GetColor(r, g, b);
  const float alpha = GetAlpha();
  if (index < 0 || index > 10) return kButtonIdle;
  Picture& picture = g_imgDragButton[index];

  int result = kButtonIdle;
  const bool hit = picture.data && g_imgButtonProbe.data &&
                   ImagesCollide(picture.data, int(x), int(y), 0, g_imgButtonProbe.data, int(mousePointer.posX),
                                 int(mousePointer.posY), 0) != 0;
  if (hit && layer == g_buttonLayer && fadingIn() && g_paused == -1) {
    result = kButtonHover;
    if (g_input.leftClicks == 1) {
      result = kButtonClicked;
      g_input.leftClicks = 0;
      soundHandler.PlayEffect(SoundHandler::kSoundButton, x);
    }
    // The slider knob holds in every popup but these (5 is a number no popup uses).
    const int s = popupHandler.shownPopup;
    // Only the knob picture (index 10) reports held, and only while the button stays down.
    if (index == 10 && g_input.leftHeld == 1 && s != kPopupCredits && s != kPopupHelp && s != kPopupMap && s != 5 &&
        s != kPopupStoneSet)
      result = kButtonHeld;
  }

  if (layer == g_buttonLayer) {
    setGrey(r);
    // A hovered or pressed image is drawn 2.5% larger.
    const float scale = result == kButtonIdle ? 1.0f : 1.025f;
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

void PopupHandler::LoadFrames() {
  imgPopupSmall.LoadFromDisk(u"data/UI/popupsmall.png", 1, -1);
  imgPopupMedium.LoadFromDisk(u"data/UI/popupmedium.png", 1, -1);
  imgPopupLarge.LoadFromDisk(u"data/UI/popupbig.png", 1, -1);
  imgPopupMini.LoadFromDisk(u"data/UI/popupmini.png", 1, -1);
  imgPaperCanvas.LoadFromDisk(u"data/UI/playermenu.png", 1, -1);
}
