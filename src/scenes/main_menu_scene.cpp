/*
 * Draws and runs the main menu. Prepare leaves whichever scene was current, loads the border,
 * background and exit button pictures, and resets the help page, popup and pause state. It records
 * the menu as current only at the end, so its music and fade checks still see the scene it came
 * from. Each Update paints the pictures, handles the four bottom buttons and the exit button, each
 * of which opens a popup, and runs the open popup last. Leave unloads only the exit button's
 * pictures.
 */
#include "scenes/main_menu_scene.h"
#include "platform/memory.h"


#include "text/centered_text.h"
#include "engine/game_flow.h"
#include "player/current_player.h"
#include "platform/input_snapshot.h"
#include "engine/mouse_pointer.h"
#include "engine/scene_handler.h"
#include "effects/effects.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "player/config.h"
#include "player/profile.h"
#include "player/roster.h"
#include "scenes/loading_scene.h"
#include "scenes/map_scene.h"
#include "scenes/story.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

MainMenuScene g_mainMenuScene;

namespace {

constexpr int kButtonY = 740;
constexpr int kSmallButton = 3;
constexpr int kSceneLayer = 1;

bool buttonClicked(float x, const String& label, FocusRole role = FocusRole::kPlain) {
  return g_button(x, kButtonY, kSmallButton, kSceneLayer, label, role) == kButtonClicked;
}

void onStartButton() {
  soundHandler.PlayEffect(SoundHandler::kSoundButton, 400);
  // With a player chosen, the resume popup opens; otherwise g_startFirstPlayer's result decides
  // between naming a new player and the player menu.
  if (g_currentPlayer > -1)
    popupHandler.pop(kPopupResume);
  else if (g_startFirstPlayer() != 0)
    popupHandler.pop(kPopupNewPlayer);
  else
    popupHandler.pop(kPopupPlayerMenu);  // players are kept, but none is chosen
}

// The exit button reacts to the pointer inside its hover picture, whatever the
// fader or the pause screen do; only an open popup blocks it.
void exitButton(MainMenuScene& menu) {
  const float x = MainMenuScene::kMenuButtonX, y = MainMenuScene::kMenuButtonY;
  menu.imgExitButton.PaintXY(x, y);
  // While a popup is open the button is still painted, but neither the pointer nor the keyboard
  // reaches it.
  if (popupHandler.runtime != 0) return;
  // The button is offered to keyboard focus before the hover test, so a key press works with the
  // pointer anywhere.
  const bool keyPressed = g_keyboardFocus.Control({x, y, kSceneLayer}) == FocusAction::kPress;
  const float hw = menu.imgExitButtonHover.W / 2, hh = menu.imgExitButtonHover.H / 2;
  const float px = mousePointer.posX, py = mousePointer.posY;
  // The bounds are strict, half the hover picture's size each way: a 60-pixel-wide hover picture
  // reacts only for x strictly between 937 and 997.
  const bool hovered = px > x - hw && px < x + hw && py > y - hh && py < y + hh;
  if (hovered || g_keyboardFocus.Marked(x, y)) menu.imgExitButtonHover.PaintXY(x, y);
  if ((hovered && g_input.leftClicks == 1) || keyPressed) popupHandler.pop(kPopupQuit);
}

}  // namespace

String g_welcomeLine() {
  // Slots 0 to 8 are read from the roster; any other index, such as -1 for nobody chosen, gives an
  // empty name.
  String who = g_currentPlayer >= 0 && g_currentPlayer <= 8 ? g_players[g_currentPlayer].name : String();
  // A new player's name is still empty before the first letter is typed.
  if (who.empty()) who = g_lang.GetText(u"defaultplayer");
  // The whole line is upper-cased, so a player named "ann" shows as the welcome text followed by "
  // ANN".
  return Upper(g_lang.GetText(u"welcome") + u" " + who);
}

void g_onPlayerButton() {
  // Only the returned value picks the popup, and only the new-player path plays the button sound.
  if (g_startFirstPlayer() != 0) {
    soundHandler.PlayEffect(SoundHandler::kSoundButton, 512);
    popupHandler.pop(kPopupNewPlayer);
  } else {
    popupHandler.pop(kPopupPlayerMenu);
  }
}

int MainMenuScene::ReloadBackground() {
  // The old background is unloaded before the file is read again.
  imgBackground.Unload();
  imgBackground.LoadFromDisk(u"data/bg/menubg.jpg", 0, -1);
  return 1;
}

int MainMenuScene::Prepare() {
  elapsedFrames = 0;
  g_previousScene = g_currentScene;
  // The previous scene is left before the menu loads its own pictures; any scene not listed is
  // left as it is.
  switch (g_currentScene) {
    case kSceneLoading:
      g_loadingScene.Leave();
      break;
    case kSceneMap:
      g_mapScene.Leave();
      break;
    case kSceneStory:
      g_storyScene.Leave();
      break;
    case kSceneMatch3:
      g_match3.Leave();
      break;
    default:
      break;
  }
  imgTopBar.LoadFromDisk(u"data/ui/menuborderup.png", 0, -1);
  imgBottomBar.LoadFromDisk(u"data/ui/menuborderdown.png", 0, -1);
  imgBackground.LoadFromDisk(u"data/bg/menubg.jpg", 0, -1);
  imgExitButton.LoadFromDisk(u"data/match3/menu.png", 1, -1);
  imgExitButtonHover.LoadFromDisk(u"data/match3/menuhover.png", 1, -1);
  // Flush with the bottom of the 768-pixel screen.
  imgBottomBar.SetPosition(0, 768 - imgBottomBar.H);
  imgBackground.SetPosition(0, 0);

  g_helpPage = 1;
  g_input.mouseEnabled = 1;  // the mouse is polled from here on, for the rest of the run
  popupHandler.runtime = 0;
  g_paused = -1;
  // From the map or the loading screen the title music is already playing.
  if (g_currentScene != kSceneMap && g_currentScene != kSceneLoading) {
    g_config.currentMusicVolume = 0;
    soundHandler.PlayMusic(u"titel.ogg");
  }
  // The loading screen has faded itself out; the menu appears at full colour.
  if (g_currentScene != kSceneLoading) sceneHandler.FadeIn();
  g_currentScene = kSceneMainMenu;
  return 1;
}

int MainMenuScene::Update() {
  elapsedFrames += 1;
  g_sceneAlpha = 1.0f;
  imgBackground.PaintXY(0, 0);
  imgTopBar.Paint();
  imgBottomBar.Paint();
  SetScale(1, 1);
  SetBlend(kAlphaBlend);
  SetRotation(0);
  SetAlpha(1.0f);
  // This is set before the buttons from this frame's popup state, so the buttons switch layers in
  // the same frame a popup opens.
  g_buttonLayer = popupHandler.runtime > 0 ? 2 : 1;

  // The start button is the preferred keyboard focus target; the other three are plain.
  if (buttonClicked(925, Upper(g_lang.GetText(u"startgame")), FocusRole::kPreferred)) onStartButton();
  SetScale(1, 1);
  g_drawTextCentered(g_welcomeLine(), FontTitle, 512, 0);
  SetAlpha(1.0f);
  if (buttonClicked(95, g_lang.GetText(u"player"))) g_onPlayerButton();
  if (buttonClicked(355, g_lang.GetText(u"champions"))) popupHandler.pop(kPopupChampions);
  if (buttonClicked(665, Upper(g_lang.GetText(u"options")))) popupHandler.pop(kPopupOptions);
  exitButton(*this);

  // Runs after all of the menu's own drawing, so the open popup lies over the menu.
  popupHandler.UpdateOpenPopup();
  return 1;
}

int MainMenuScene::Leave() {
  imgExitButton.Unload();
  imgExitButtonHover.Unload();
  elapsedFrames = 0;
  ReturnFreedMemory();
  return 1;
}
