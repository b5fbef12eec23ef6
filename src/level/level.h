// The rules of one level, apart from its drawing: the board and the level's
// parameters (points, time mode, the win), set up from the level file, and
// every rule that changes them: picking and swapping, lines, removal,
// falling, obstacles, bombs, hints and the win test. No picture, no sound and
// no screen: what the rules want shown or heard they report as LevelEvents
// to Report, which the level's scene overrides. The player whose level it is
// is the player in play; the random numbers are the game's one sequence, so
// a seeded run draws them in the same order whoever runs the rules.
//
// The board is two pools of numbered slots, not a grid: cells (the fixed
// places, slots 1 to 260) and items (the things that lie in cells, fall, match
// and vanish; slots 1 to 150 are filled, loops run to lastItemSlot). Slot 0 is
// never used, creation takes the lowest free slot, and loops run in ascending
// slot order, which decides every tie. Positions are screen pixels; two cells
// or items are neighbours when their centres differ by exactly 48 on one axis.
#pragma once

#include "level/board_state.h"
#include "level/level_events.h"

class PlayerProfile;

// Slot counts of the board arrays (index 0 unused).
constexpr int kBoardSlots = 260;
constexpr int kItemPoolSlots = 150;  // the only item slots that are ever filled

class Level {
 public:
  static constexpr int kGameTypeNone = 0, kGameTypeChain = 1, kGameTypeGroup = 2, kGameTypeSwap = 3,
                       kGameTypeButtonSwap = 5, kGameTypeButtonChain = 6, kGameTypeButtonGroup = 7;
  static constexpr int kTimeModeRelaxed = 0, kTimeModeAttack = 1, kTimeModeHighscore = 2;
  // Items hold still for this many frames of a level; lines are looked for
  // and moves taken after kFramesBeforePlay.
  static constexpr int kFramesBeforeFalling = 50;
  static constexpr int kFramesBeforePlay = 150;

  virtual ~Level() = default;

  int gemPoints = 5;        // per removed item
  int obstaclePoints = 25;  // per broken stone or opened door
  int mossPoints = 10;      // per cleared moss cell, paid at the win
  int timeMode = kTimeModeAttack;

  // The board of the level being played.
  Board board;

  int winSequenceFrame = 0;  // 0 while playing; counts the frames of the win sequence
  float stoneSoundX = 0.0f;  // x of the last broken stone this frame, -1 none
  float mossSoundX = 0.0f;   // x of the last cleared moss this frame, -1 none
  int powerUpBonus = 0;

  // 1 when the level file of the level being played was read; 0 when the
  // board is empty because it could not be, and the player is sent back.
  int levelLoaded = 0;

  // Level set-up: reads the current player's level file and builds the board.
  // Returns 1 when the level file was read, 0 when it is missing or short: the
  // board is then left empty and the caller sends the player back.
  int SetUpLevel();
  // Parks the running level in profile p: its board goes into the profile's
  // suspended arrays (positions truncated to whole pixels), then the profile
  // marks the level as parked. The caller saves.
  void ParkLevel(PlayerProfile& p) const;
  // Puts the board parked in profile p over the freshly built one.
  void RestoreParkedBoard(const PlayerProfile& p);

  // Board model.
  int AddCell(float X, float Y, int a, int moss, int beetle, int stone, int door);
  int AddItem(float X, float Y, int kind, int f);
  int DrawGemKind(int a);

  // A press on item i: picks a gem, swaps it with a picked neighbour, drops a
  // pick, or sets a bomb off. freshPress is the first frame of the press:
  // only then does a press on the picked gem itself drop it. Items that
  // cannot be picked are ignored.
  void PressItem(int i, bool freshPress);
  // The swap's frame; framesPlayed: the frames of the level so far.
  void UpdateSwap(int framesPlayed);
  // Marks every line of three or more on the board (with a swap that has met,
  // as the swap would leave it) for removal; true when it found one.
  bool FindLines();
  void RemoveMarkedItems();
  void AddPoints(float x, float y, int points);

  // Falling (items hold still in the level's first frames), the clean first
  // board and the replacement wave.
  void UpdateFalling(int framesPlayed);
  void CleanFirstBoard();
  void UpdateReplacementWave();

  // Move search, hint and rescue bomb. searchDue: this frame the board looks
  // for a move (every 150 frames, while nothing else holds the player up).
  void SearchMoveAndHint(bool searchDue);

  // Obstacles.
  // Clears the moss of the cell item i rests in; false when it rests in no
  // cell this frame or the cell has no moss.
  bool ClearMossUnderItem(int i);
  void ClearMossOfCell(int c);
  void BreakObstacle(int i);
  void ExplodeBomb(int i, int source);

  // The win: every moss cell cleared and every item target met starts the
  // win sequence.
  void CheckWinCondition();

 protected:
  static PlayerProfile& player();
  // What the rules want shown or heard, as it happens.
  virtual void Report(const LevelEvent& event) { (void)event; }
  // Moss of cell c goes at (x, y), under an item or off a bare cell.
  void clearMoss(int c, float x, float y, bool underItem);

 private:
  // The item resting exactly at (x, y) among slots 1..lastItemSlot with the given
  // kind in the copy `kinds`, at rest, highest slot; 0 when none.
  int restingMatchAt(const int* kinds, int kind, float x, float y) const;
  // Item k leaves the board paying `points`: a replacement drops into its
  // column, the item flies to the goal bar (or rises when its target is met),
  // and with `shrink` its picture also shrinks away on the spot.
  void takeItemOffBoard(int k, int points, bool shrink);
  void report(LevelEventKind kind, float x, float y) { Report(LevelEvent{kind, x, y}); }
  void itemShrinks(float x, float y, int kind) {
    LevelEvent shrinks{LevelEventKind::kItemShrinks, x, y};
    shrinks.itemKind = kind;
    Report(shrinks);
  }
};

// The border piece of cell j among the cells of slots 1 to 260 whose inUse is above 0.
int g_borderPieceOfCell(int j, const float* cellX, const float* cellY, const int* inUse);
