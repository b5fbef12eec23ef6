// The match-3 level: one scene object that owns the whole board of the level
// being played and every rule that acts on it.
//
// The board is two pools of numbered slots, not a grid: cells (the fixed
// places, slots 1 to 260) and items (the things that lie in cells, fall, match
// and vanish; slots 1 to 150 are filled, loops run to lastItemSlot). Slot 0 is
// never used, creation takes the lowest free slot, and loops run in ascending
// slot order, which decides every tie. Positions are screen pixels; two cells
// or items are neighbours when their centres differ by exactly 48 on one axis.
//
// The rules are spread over one source file per topic: level set-up, board
// model, swapping and matching, falling, hints, obstacles, goals and clock.
#pragma once

#include <vector>

#include "engine/scene.h"
#include "common/item_kinds.h"
#include "engine/picture.h"
#include "match3/board_cursor.h"
#include "match3/board_state.h"
#include "match3/border_pieces.h"
#include "match3/grid.h"
#include "match3/level_file.h"
#include "platform/text.h"
#include "player/campaign_files.h"

class PlayerProfile;

// Slot counts of the board arrays (index 0 unused).
constexpr int kBoardSlots = 260;
constexpr int kItemPoolSlots = 150;  // the only item slots that are ever filled
// Levels with preview tables: 0 to 120 exist, the campaign's 1 to 80 are filled.
constexpr int kPreviewLevels = 121;

// The miniature of one level for the campaign map's preview, in its own
// coordinates (cell centres at 48 x, 48 y, without the board's offsets).
struct LevelMiniature {
  float cellX[261] = {}, cellY[261] = {};
  int cellCode[261] = {};  // cell code; 0 = free slot
  int cellMoss[261] = {}, cellStone[261] = {}, cellDoor[261] = {};
  int cellBeetle[261] = {}, cellBorderPiece[261] = {};
  float itemX[261] = {}, itemY[261] = {};
  int itemKind[261] = {};  // gem 1-5 or stone 7; 0 = free slot
  int itemBeetleColour[261] = {};
  int columnCellCount[kColumnSlots + 1] = {}, columnX[kColumnSlots + 1] = {}, columnTopY[kColumnSlots + 1] = {};
};

class Match3Scene : public GameScene {
 public:
  static constexpr int kGameTypeNone = 0, kGameTypeChain = 1, kGameTypeGroup = 2, kGameTypeSwap = 3,
                       kGameTypeButtonSwap = 5, kGameTypeButtonChain = 6, kGameTypeButtonGroup = 7;
  static constexpr int kTimeModeRelaxed = 0, kTimeModeAttack = 1, kTimeModeHighscore = 2;

  static constexpr float kGemBarOffsetX = 387.0f;
  static constexpr float kGemBarY = 24.0f;
  static constexpr float kMenuButtonX = 967.0f;
  static constexpr float kMenuButtonY = 29.0f;
  static constexpr int kTimeBonusGold = 2000, kTimeBonusSilver = 1500, kTimeBonusBronze = 1000;
  // Moves and the hover light start once a level has run this many frames;
  // the menu button a little earlier.
  static constexpr int kFramesBeforePlay = 150;
  static constexpr int kFramesBeforeMenuButton = 140;

  Match3Scene();

  int gemPoints = 5;        // per removed item
  int obstaclePoints = 25;  // per broken stone or opened door
  int mossPoints = 10;      // per cleared moss cell, paid at the win
  int timeMode = kTimeModeAttack;

  // The level previews, by level (kPreviewLevels of them).
  std::vector<LevelMiniature> levelMiniatures;

  // The board of the level being played.
  Board board;
  // The keyboard's cursor on that board.
  BoardCursor keyCursor;

  int winSequenceFrame = 0;  // 0 while playing; counts the frames of the win sequence
  int mossGlitterX = 0;      // x of the moss glitter sweep

  // Board pictures, loaded once by PreloadImages.
  Picture imgLevelBottomBar, imgBombGlow, imgCellLight, imgMoss, imgCellMask, imgRemovalMark, imgLevelTopBar,
      imgMenuButton, imgMenuButtonHover, imgStartSign;
  Picture imgColumnStrips[15];
  Picture imgBorderPieces[31];
  Picture imgItems[30];
  Picture imgHintArrows[7];
  Picture imgBackground, imgLevelPicture, imgChapterVictory;
  Picture imgKeyboardCursor;

  float stoneSoundX = 0.0f;  // x of the last broken stone this frame, -1 none
  float mossSoundX = 0.0f;   // x of the last cleared moss this frame, -1 none

  int powerUpBonus = 0;

  // Win sequence.
  int timeBonus = 0, victoryPictureFrames = 0, scoreboardFrames = 0;

  int Prepare() override;
  int Update() override;
  int Leave() override;

  // 1 when the level file of the level being played was read; 0 when the
  // board is empty because it could not be, and the player is sent back.
  int levelLoaded = 0;

  // Drawing of the board.
  int DrawCells();
  int DrawItems();
  int PrepareLevelDrawing();
  int ComposeLevelPicture();
  int DrawStartSign();
  int DrawMenuButton();
  int UpdatePowerUpButtons();
  int DestroyMoss(int c);

  // The win sequence.
  int UpdateWinSequence();
  int LoadChapterVictory();

  // The level previews, read once at start.
  int LoadLevelMiniatures();
  int AddMiniatureCell(int level, float X, float Y, int a, int moss, int beetle, int stone, int door);
  int AddMiniatureItem(int level, float X, float Y, int kind);

  // Parks the running level in profile p: its board goes into the profile's
  // suspended arrays (positions truncated to whole pixels), then the profile
  // marks the level as parked. The caller saves.
  void ParkLevel(PlayerProfile& p) const;
  // Puts the board parked in profile p over the freshly built one.
  void RestoreParkedBoard(const PlayerProfile& p);

  // Loads the board pictures once for the whole run; the help pages draw with them too.
  int PreloadImages();
  int UnloadPreloadedImages();

  // Level set-up: reads the current player's level file and builds the board.
  // Returns 1 when the level file was read, 0 when it is missing or short: the
  // board is then left empty and the caller sends the player back.
  int SetUpLevel();

  // Board model.
  int AddCell(float X, float Y, int a, int moss, int beetle, int stone, int door);
  int AddItem(float X, float Y, int kind, int f);
  int DrawGemKind(int a);

  // Picking, swapping, matching and removal.
  // Whether a press on the board is taken now: the level is in play, no
  // popup, no power-up at work, no swap or replacement wave running.
  bool CanPickNow() const;
  int PickAndStartSwap();
  // A press on item i, as the held left button makes it over the item: picks
  // a gem, swaps it with a picked neighbour, drops a pick, or sets a bomb off.
  // freshPress is the first frame of the press: only then does a press on
  // the picked gem itself drop it. Items that cannot be picked are ignored.
  int PressItem(int i, bool freshPress);
  int UpdateSwap();
  int FindLines(int a);
  int RemoveMarkedItems();
  int DrawSwapPartners();
  int AddPoints(float x, float y, int points);

  // Falling, the clean first board and the replacement wave.
  int UpdateFalling();
  int CleanFirstBoard();
  int UpdateReplacementWave();

  // Playing from the keyboard: the arrows walk the cursor over the cells,
  // Space or Enter press the item under it as the left button would, an
  // arrow swaps a picked gem with that neighbour, the digits 1 to 4 press
  // the power-up buttons and confirm or cancel their aim, Escape steps back.
  // Keys are read only while the level is in play and no popup is open.
  int PlayFromKeyboard();
  int DrawKeyboardCursor();

  // Move search, hint and rescue bomb.
  int SearchMoveAndHint();
  int HintOtherGameTypes();

  // Obstacles.
  int ClearMossUnderItem(int i);
  int ClearMossOfCell(int c);
  int BreakObstacle(int i);
  int ExplodeBomb(int i, int source);

  // Goals.
  int CheckWinCondition();
  int DrawTopBarTexts(int a);
  int DrawGoalBar();

  // Whether the pointer touches item i: the cell mask on the item and the
  // pointer's probe overlap in a pixel.
  bool PointerOverItem(int i) const;

  // The picture of an item kind in the current level; none for a kind
  // without a picture entry.
  Picture* ItemPicture(int kind);

  // The rules of one frame of play, in their fixed order: gravity, picking,
  // hints, the swap, the replacement wave, the removal step.
  int ApplyFrameRules();

 private:
  static PlayerProfile& player();
  // Shows the hidden cursor, under the pointer when that is on a cell.
  void bringCursorBack();
  // An arrow: the cursor walks, or a picked gem swaps with that neighbour.
  void moveCursorOrSwap(CursorStep step);
  // Space or Enter: confirms a power-up's aim, or presses the item under the cursor.
  void pressAtCursor();
  // The item resting exactly at (x, y) among slots 1..lastItemSlot with the given
  // kind in the copy `kinds`, at rest, highest slot; 0 when none.
  int restingMatchAt(const int* kinds, int kind, float x, float y) const;
  // Moss of cell c goes, with its glow and debris at (x, y).
  void clearMoss(int c, float x, float y, int debrisKind);
  // Item k leaves the board paying `points`: a replacement drops into its
  // column, the item flies to the goal bar (or rises when its target is met),
  // and with `shrink` its picture also shrinks away on the spot.
  void takeItemOffBoard(int k, int points, bool shrink);
};

extern Match3Scene g_match3;

// The background picture of the level's chapter.
String g_chapterBackgroundPath(int level);
// The border piece of cell j among the cells of slots 1 to 260 whose inUse is above 0.
int g_borderPieceOfCell(int j, const float* cellX, const float* cellY, const int* inUse);
