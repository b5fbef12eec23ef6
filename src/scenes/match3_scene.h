// The level as a scene: it owns the rules of the level being played (the
// Level it is), draws their state, routes the pointer and the keys to them,
// and turns what the rules report into sparks, sounds and floating points.
// It also holds the level previews of the campaign map and runs the win
// sequence and the score board.
#pragma once

#include <vector>

#include "common/item_kinds.h"
#include "effects/board_pictures.h"
#include "engine/picture.h"
#include "engine/scene.h"
#include "level/board_cursor.h"
#include "level/border_pieces.h"
#include "level/grid.h"
#include "level/level.h"
#include "level/time_medal.h"
#include "level/level_file.h"
#include "platform/text.h"
#include "player/campaign_files.h"

class PlayerProfile;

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

class Match3Scene : public GameScene, public Level {
 public:

  static constexpr float kGemBarOffsetX = 387.0f;
  static constexpr float kGemBarY = 24.0f;
  static constexpr float kMenuButtonX = 967.0f;
  static constexpr float kMenuButtonY = 29.0f;
  // The menu button reacts a little before moves are taken.
  static constexpr int kFramesBeforeMenuButton = 140;
  // The "Game on!" sign grows into view from this frame of the level.
  static constexpr int kStartSignFirstFrame = 51;

  Match3Scene();

  // The level previews, by level (kPreviewLevels of them).
  std::vector<LevelMiniature> levelMiniatures;

  // The keyboard's cursor on the board.
  BoardCursor keyCursor;

  int mossGlitterX = 0;  // x of the moss glitter sweep

  // The pictures of the level being played (the board's own are g_boardPictures).
  Picture imgBackground, imgLevelPicture, imgChapterVictory;

  // Win sequence.
  int timeBonus = 0, victoryPictureFrames = 0, scoreboardFrames = 0;
  TimeMedal earnedMedal = kNoMedal;
  // The celebration over it: the banner with the level's result and the medal.
  Picture imgWinBanner, imgWinMedal;

  int Prepare() override;
  int Update() override;
  int Leave() override;

  // Drawing of the board.
  void DrawCells();
  void DrawItems();
  void PrepareLevelDrawing();
  int ComposeLevelPicture();
  void DrawStartSign();
  // The medals' time limits under the clock; one whose time has passed is dimmed.
  void DrawMedalLimits();
  // The win's banner, medal and sparks, over the win sequence's frame `frame`;
  // the score board shows from frame scoreBoardFrom on.
  void LoadCelebration();
  void DrawCelebration(int frame, int scoreBoardFrom);
  // The sign to the last goal (match3_guidance.h): frames the board has
  // rested with nothing removed, the glow over the board, the goal bar's glow.
  int restingFrames = 0, restingItemsRemoved = 0, restingPickedItem = 0;
  void CountRestingFrames();
  void DrawGoalGuidance();
  void DrawOpenGoalGlow();
  void DrawMenuButton();
  void UpdatePowerUpButtons();
  void DestroyMoss(int c);

  // The win sequence.
  void UpdateWinSequence();
  int LoadChapterVictory();

  // The level previews, read once at start.
  void LoadLevelMiniatures();
  int AddMiniatureCell(int level, float X, float Y, int a, int moss, int beetle, int stone, int door);
  int AddMiniatureItem(int level, float X, float Y, int kind);

  // Loads the board pictures once for the whole run; the help pages draw with them too.
  void PreloadImages();
  void UnloadPreloadedImages();

  // The rules' set-up of the level, which also starts the scene's frame count.
  int SetUpLevel();

  // Picking and swapping with the pointer.
  // Whether a press on the board is taken now: the level is in play, no
  // popup, no power-up at work, no swap or replacement wave running.
  bool CanPickNow() const;
  void PickAndStartSwap();
  void DrawSwapPartners();

  // The frame rules that count the level's frames, at this scene's count.
  void UpdateSwap();
  void UpdateFalling();

  // Playing from the keyboard: the arrows walk the cursor over the cells,
  // Space or Enter press the item under it as the left button would, an
  // arrow swaps a picked gem with that neighbour, the digits 1 to 4 press
  // the power-up buttons and confirm or cancel their aim, Escape steps back.
  // Keys are read only while the level is in play and no popup is open.
  void PlayFromKeyboard();
  void DrawKeyboardCursor();

  // The move search, due every 150 frames while no popup, power-up or pause
  // holds the player up.
  void SearchMoveAndHint();

  // The win test, only while this scene is the one shown.
  void CheckWinCondition();
  // The top bar and the goal bar.
  void DrawTopBarTexts(int a);
  int DrawGoalBar();

  // Whether the pointer touches item i: the cell mask on the item and the
  // pointer's probe overlap in a pixel.
  bool PointerOverItem(int i) const;

  // The picture of an item kind in the current level; none for a kind
  // without a picture entry.
  Picture* ItemPicture(int kind) { return g_itemPicture(kind); }

  // The rules of one frame of play, in their fixed order: gravity, picking,
  // hints, the swap, the replacement wave, the removal step.
  void ApplyFrameRules();

 protected:
  // Turns what the rules report into sparks, sounds and floating points.
  void Report(const LevelEvent& event) override;

 private:
  // Shows the hidden cursor, under the pointer when that is on a cell.
  void bringCursorBack();
  // An arrow: the cursor walks, or a picked gem swaps with that neighbour.
  void moveCursorOrSwap(CursorStep step);
  // Space or Enter: confirms a power-up's aim, or presses the item under the cursor.
  void pressAtCursor();
};

extern Match3Scene g_match3;

// The background picture of the level's chapter.
String g_chapterBackgroundPath(int level);
