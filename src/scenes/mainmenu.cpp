/*
 * Draws and runs the main menu. Prepare leaves whichever scene was current, loads the border,
 * background and exit button pictures, and resets the help page, popup and pause state. It records
 * the menu as current only at the end, so its music and fade checks still see the previous scene.
 * Each Update paints the pictures, handles the four bottom buttons and the exit button, which open
 * popups, and then calls the popup handler. Leave unloads the exit button's pictures and hands
 * freed heap memory back.
 */
#include "scenes/mainmenu.h"

#include <malloc.h>

#include "app/centered_text.h"
#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/mouse_pointer.h"
#include "app/scene_handler.h"
#include "effects/effects.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "player/config.h"
#include "player/roster.h"
#include "player/spieler.h"
#include "scenes/loadscreen.h"
#include "scenes/roadmap.h"
#include "scenes/story.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

mivoTSceneMainmenu g_sceneMainmenu;

namespace {

constexpr int kButtonY = 740;
constexpr int kSmallButton = 3;
constexpr int kSceneLayer = 1;

bool buttonClicked(float x, const String& label) {
  return g_button(x, kButtonY, kSmallButton, kSceneLayer, label) == BUTTON_CLICKED;
}

void onStartButton() {
  soundHandler.PlayS(mivoTSoundHandler::SOUND_BUTTON1, 400);
  // Without a current player, a popup opens only when g_startFirstPlayer returns nonzero;
  // otherwise the click just plays the sound.
  if (g_currentPlayer > -1)
    popupHandler.pop(POPUP_RESUME);
  else if (g_startFirstPlayer() != 0)
    popupHandler.pop(POPUP_NEWPLAYER);
}

// The exit button reacts to the pointer inside its hover picture, whatever the
// fader or the pause screen do; only an open popup blocks it.
void exitButton(mivoTSceneMainmenu& menu) {
  const float x = mivoTSceneMainmenu::_MENUBUTTON_X, y = mivoTSceneMainmenu::_MENUBUTTON_Y;
  menu._imgExitButton.PaintXY(x, y);
  // While a popup is open the button is still painted, but the pointer and clicks are ignored.
  if (popupHandler.runtime != 0) return;
  const float hw = menu._imgExitButtonHover.W / 2, hh = menu._imgExitButtonHover.H / 2;
  const float px = mousePointer._x, py = mousePointer._y;
  // Outside half the hover picture's size, tested with strict bounds, no highlight is drawn and
  // clicks are ignored: a 60-pixel-wide hover picture reacts only for x strictly between 937 and
  // 997.
  if (!(px > x - hw && px < x + hw && py > y - hh && py < y + hh)) return;
  menu._imgExitButtonHover.PaintXY(x, y);
  if (g_input._MausFireLeft == 1) popupHandler.pop(POPUP_QUIT);
}

}  // namespace

String g_welcomeLine() {
  // Slots 0 to 8 take the roster's name, even an empty one; any other index, such as -1, takes the
  // default player's text.
  String who = g_currentPlayer >= 0 && g_currentPlayer <= 8 ? g_players[g_currentPlayer].name
                                                             : g_lang.getValue(u"defaultplayer");
  return Upper(g_lang.getValue(u"welcome") + u" " + who);
}

void g_onPlayerButton() {
  // Only the returned value picks the popup, and only the new-player path plays the sound.
  if (g_startFirstPlayer() != 0) {
    soundHandler.PlayS(mivoTSoundHandler::SOUND_BUTTON1, 512);
    popupHandler.pop(POPUP_NEWPLAYER);
  } else {
    popupHandler.pop(POPUP_MANAGER);
  }
}

int mivoTSceneMainmenu::_reloadBG() {
  _imgBackground.Unload();
  _imgBackground.LoadFromDisk(u"data/bg/menubg.jpg", 0, -1);
  return 1;
}

int mivoTSceneMainmenu::Prepare() {
  _runtime = 0;
  g_previousScene = g_currentScene;
  // The previous scene is left before the menu loads its own pictures; any other value leaves
  // nothing.
  switch (g_currentScene) {
    case SCENE_LOADSCREEN: g_sceneLoadscreen.Leave(); break;
    case SCENE_ROADMAP: g_sceneRoadmap.Leave(); break;
    case SCENE_STORY: g_sceneStory.Leave(); break;
    case SCENE_MATCH3: g_sceneMatch3.Leave(); break;
    default: break;
  }
  _imgTopBar.LoadFromDisk(u"data/ui/menuborderup.png", 0, -1);
  _imgBottomBar.LoadFromDisk(u"data/ui/menuborderdown.png", 0, -1);
  _imgBackground.LoadFromDisk(u"data/bg/menubg.jpg", 0, -1);
  _imgExitButton.LoadFromDisk(u"data/match3/menu.png", 1, -1);
  _imgExitButtonHover.LoadFromDisk(u"data/match3/menuhover.png", 1, -1);
  // Flush with the bottom of the 768-pixel screen.
  _imgBottomBar.setXY(0, 768 - _imgBottomBar.H);
  _imgBackground.setXY(0, 0);

  g_helpPage = 1;
  g_input._MausOK = 1;  // the mouse is polled from here on, for the rest of the run
  popupHandler.runtime = 0;
  g_paused = -1;
  // From the map or the loading screen the title music is already playing.
  if (g_currentScene != SCENE_ROADMAP && g_currentScene != SCENE_LOADSCREEN) {
    g_config.musiklaut = 0;
    soundHandler.play_music(u"titel.ogg");
  }
  // The loading screen has faded itself out; the menu appears at full colour.
  if (g_currentScene != SCENE_LOADSCREEN) sceneHandler.fade_in();
  g_currentScene = SCENE_MAINMENU;
  return 1;
}

int mivoTSceneMainmenu::Update() {
  _runtime += 1;
  g_sceneAlpha = 1.0f;
  _imgBackground.PaintXY(0, 0);
  _imgTopBar.Paint();
  _imgBottomBar.Paint();
  SetScale(1, 1);
  SetBlend(ALPHABLEND);
  SetRotation(0);
  SetAlpha(1.0f);
  // This is decided before the buttons from this frame's popup state.
  g_buttonLayer = popupHandler.runtime > 0 ? 2 : 1;

  if (buttonClicked(925, Upper(g_lang.getValue(u"startgame")))) onStartButton();
  SetScale(1, 1);
  g_drawTextCentered(g_welcomeLine(), FontTitle, 512, 0);
  SetAlpha(1.0f);
  if (buttonClicked(95, g_lang.getValue(u"player"))) g_onPlayerButton();
  if (buttonClicked(355, g_lang.getValue(u"champions"))) popupHandler.pop(POPUP_CHAMP);
  if (buttonClicked(665, Upper(g_lang.getValue(u"options")))) popupHandler.pop(POPUP_OPTIONS);
  exitButton(*this);

  // Called after all of the menu's own drawing and buttons.
  popupHandler.ingameScreenMainmenu_show();
  return 1;
}

int mivoTSceneMainmenu::Leave() {
  _imgExitButton.Unload();
  _imgExitButtonHover.Unload();
  _runtime = 0;
  // malloc_trim(0) asks glibc to return free heap memory to the system, keeping no padding.
  malloc_trim(0);
  return 1;
}
