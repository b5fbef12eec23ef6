// The dialogs of the game, drawn over whatever scene is current; at most one
// is open. pop(id) opens one; from then on the scene calls the dispatcher
// UpdateOpenPopup() once per frame, which runs the 16-frame opening
// and closing phase and the routine of the open popup. Popups are modal by
// convention: while one is shown the scene sets g_buttonLayer to 2, so only
// the popup's buttons (layer 2) react and the scene's are drawn dimmed.
//
// Each popup routine draws its whole popup every frame and handles its
// buttons in the same pass. "Close" sets direction 2; a routine may switch to
// another popup by setting shownPopup, which keeps the open phase. Key shortcuts
// act only while runtime is 16; buttons react while runtime is 0 or 16.
#pragma once

#include "engine/picture.h"
#include "platform/text.h"
#include "ui/keyboard_focus.h"

// Popup numbers. Those without a routine are reserved and show nothing.
constexpr int kPopupQuit = 99;
constexpr int kPopupOptions = 100;
constexpr int kPopupCredits = 101;
constexpr int kPopupHelp = 102;
constexpr int kPopupPlayerMenu = 103;
constexpr int kPopupScores = 104;
constexpr int kPopupNewPlayer = 105;
constexpr int kPopupDeletePlayer = 106;
constexpr int kPopupResume = 107;
constexpr int kPopupMap = 108;
constexpr int kPopupSingleHelp = 109;
constexpr int kPopupBackgroundShowEnd = 110;
constexpr int kPopupChampions = 111;
constexpr int kPopupMapHelp = 112;
constexpr int kPopupIngameMenu = 298;
constexpr int kPopupNewGame = 432;
constexpr int kPopupInstructions = 447;
constexpr int kPopupLevelOutro = 448;
constexpr int kPopupSkip = 550;
constexpr int kPopupLevelPreview = 551;
constexpr int kPopupPictureHelp = 552;
constexpr int kPopupSkipFull = 553;
constexpr int kPopupStoneSet = 554;

// Box sizes.
constexpr int kBoxSmall = 0;
constexpr int kBoxMedium = 1;
constexpr int kBoxLarge = 2;
constexpr int kBoxMini = 3;

// Results of the buttons.
constexpr int kButtonIdle = 0;
constexpr int kButtonHover = 2;
constexpr int kButtonClicked = 3;
constexpr int kButtonHeld = 4;

class PopupHandler {
 public:
  // The box backgrounds, loaded centred with the common pictures.
  Picture imgPopupSmall, imgPopupMedium, imgPopupLarge, imgPopupMini, imgPaperCanvas;
  // Loads the frames above, with the common pictures at start.
  void LoadFrames();
  int shownPopup = 0;  // the open popup, 0 = none
  int direction = 0;  // 1 opening or open, 2 closing
  int runtime = 0;    // 0 closed, 1-15 fading, 16 fully open
  int id = 0;

  // Opens popup `id`.
  int pop(int id);
  // Draws a popup background of the given size, centred on the screen, with its title.
  int box(int size, const String& title, int narrow);
  void IngameOptions();
  void NewPlayer();
  void Champions();
  void Credits();
  void QuitQuestion();
  void MapHelp();
  // The per-frame dispatcher.
  int UpdateOpenPopup();
  // The player menu (shownPopup 103).
  void PlayerMenuPopup();

  // Closes the open popup.
  void close() { direction = 2; }
  // Whether a key shortcut may act: only while fully open.
  bool IsFullyOpen() const { return runtime == 16; }
};

extern PopupHandler popupHandler;

// The scenes' own popups (the in-game menu, the new game and resume
// questions, the help pages, the level preview) stand above the popup
// framework: each scene registers the routine that draws its popup, and the
// dispatcher runs it while that popup is open.
using PopupRoutine = int (*)();
void g_registerPopup(int id, PopupRoutine routine);
// What the scene behind the player list does when the list's OK closes it
// (the main menu loads its background again); nothing when none is set.
extern void (*g_playerListClosed)();

// The layer whose buttons react: 1 the scene's, 2 a popup's.
extern int g_buttonLayer;

// Whether the controls of `layer` react now: theirs is the reacting layer, the
// scene is not fading out, the game is not paused and no popup is half open.
bool g_controlsReact(int layer);

// A text button on button picture `index` (1 large, 3 small): returns
// kButtonIdle, kButtonHover or kButtonClicked (the click is used up). The
// keyboard focus reaches it too; `role` marks the screen's back button
// (Escape presses it) or the one the keyboard starts at.
int g_button(float x, float y, int index, int layer, const String& label, FocusRole role = FocusRole::kPlain);
// An image button with a pixel-exact hit test: kButtonIdle, kButtonHover,
// kButtonClicked, or kButtonHeld for a slider knob held down.
int g_imageButton(float x, float y, int index, int layer);

// The middle of the player menu's row 1, 2, ... (the players as listed).
float g_playerMenuRowMiddle(int row);

// The delete confirmation (shownPopup 106).
int g_deletePlayerQuestion();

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
