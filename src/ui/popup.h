// The dialogs of the game, drawn over whatever scene is current; at most one
// is open. pop(id) opens one; from then on the scene calls the dispatcher
// ingameScreenMainmenu_show() once per frame, which runs the 16-frame opening
// and closing phase and the routine of the open popup. Popups are modal by
// convention: while one is shown the scene sets g_buttonLayer to 2, so only
// the popup's buttons (layer 2) react and the scene's are drawn dimmed.
//
// Each popup routine draws its whole popup every frame and handles its
// buttons in the same pass. "Close" sets direction 2; a routine may switch to
// another popup by setting State, which keeps the open phase. Key shortcuts
// act only while runtime is 16; buttons react while runtime is 0 or 16.
#pragma once

#include "engine/bild.h"
#include "platform/text.h"

// Popup numbers. Those without a routine are reserved and show nothing.
constexpr int POPUP_QUIT = 99;
constexpr int POPUP_OPTIONS = 100;
constexpr int POPUP_CREDITS = 101;
constexpr int POPUP_HELP = 102;
constexpr int POPUP_MANAGER = 103;
constexpr int POPUP_SCORES = 104;
constexpr int POPUP_NEWPLAYER = 105;
constexpr int POPUP_DELETEPLAYER = 106;
constexpr int POPUP_RESUME = 107;
constexpr int POPUP_MAP = 108;
constexpr int POPUP_SINGLEHELP = 109;
constexpr int POPUP_BGSHOWEND = 110;
constexpr int POPUP_CHAMP = 111;
constexpr int POPUP_ROADMAPHELP = 112;
constexpr int POPUP_INGAME = 298;
constexpr int POPUP_NEWGAME = 432;
constexpr int POPUP_INSTRUCTIONS = 447;
constexpr int POPUP_LEVELOUTRO = 448;
constexpr int POPUP_SKIP = 550;
constexpr int POPUP_STAGE = 551;
constexpr int POPUP_PICTUREHELP = 552;
constexpr int POPUP_SKIPFULL = 553;
constexpr int POPUP_STONESET = 554;

// Box sizes.
constexpr int POPUP_SIZE_SMALL = 0;
constexpr int POPUP_SIZE_MEDIUM = 1;
constexpr int POPUP_SIZE_LARGE = 2;
constexpr int POPUP_SIZE_MINI = 3;

// Results of the buttons.
constexpr int BUTTON_IDLE = 0;
constexpr int BUTTON_HOVER = 2;
constexpr int BUTTON_CLICKED = 3;
constexpr int BUTTON_HELD = 4;

class mivoTPopup {
 public:
  // The box backgrounds, loaded centred with the common pictures.
  mivoTBild imgPopupSmall, imgPopupMedium, imgPopupLarge, imgPopupMini, imgPaperCanvas;
  int State = 0;      // the open popup, 0 = none
  int direction = 0;  // 1 opening or open, 2 closing
  int runtime = 0;    // 0 closed, 1-15 fading, 16 fully open
  int id = 0;

  // Opens popup `id`.
  int pop(int id);
  // Draws a popup background of the given size, centred on the screen, with its title.
  int box(int size, const String& title, int narrow);
  int IngameOptions();
  int NewPlayer();
  int Champions();
  int NewGame();
  int Credits();
  int show_quit();
  int RoadmapHelp();
  int IngameMenu();
  int resumegame();
  // The per-frame dispatcher.
  int ingameScreenMainmenu_show();
  int showinstructions();
  // The player menu (State 103).
  int playerMenu();

  // Closes the open popup.
  void close() { direction = 2; }
  // Whether a key shortcut may act: only while fully open.
  bool fullyOpen() const { return runtime == 16; }
};

extern mivoTPopup popupHandler;

// The layer whose buttons react: 1 the scene's, 2 a popup's.
extern int g_buttonLayer;

// A text button on button picture `index` (1 large, 3 small): returns
// BUTTON_IDLE, BUTTON_HOVER or BUTTON_CLICKED (the click is used up).
int g_button(float x, float y, int index, int layer, const String& label);
// An image button with a pixel-exact hit test: BUTTON_IDLE, BUTTON_HOVER,
// BUTTON_CLICKED, or BUTTON_HELD for a slider knob held down.
int g_imageButton(float x, float y, int index, int layer);

// The delete confirmation (State 106).
int delplayer();

// Which volume knob of the options is being dragged.
extern int g_sliderDragSound;
extern int g_sliderDragMusic;

// The help page shown, 1 to 7, and whether the help came from the in-game menu.
extern int g_helpPage;
extern int g_helpFromMenu;

// A 3 x 3 excerpt of a board centred at (x, y), drawn with the board's own
// pictures: items, marks and floor hold the nine cells in row order, arrows the
// twelve inner edges, pointerCell 1 to 9 a pointer on that cell.
void g_drawHelpBoard(float x, float y, const int items[9], const int marks[9], const int floor[9],
                     const int arrows[12], int pointerCell);

// The popup variables as at program start.
void g_resetPopupState();
