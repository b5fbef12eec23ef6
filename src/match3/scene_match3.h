// The match-3 level: one scene object that owns the whole board of the level
// being played and every rule that acts on it.
//
// The board is two pools of numbered slots, not a grid: cells (the fixed
// places, slots 1 to 260) and items (the things that lie in cells, fall, match
// and vanish; slots 1 to 150 are filled, loops run to _item_Max). Slot 0 is
// never used, creation takes the lowest free slot, and loops run in ascending
// slot order, which decides every tie. Positions are screen pixels; two cells
// or items are neighbours when their centres differ by exactly 48 on one axis.
//
// The rules are spread over one source file per topic: level set-up, board
// model, swapping and matching, falling, hints, obstacles, goals and clock.
#pragma once

#include <vector>

#include "app/scene.h"
#include "engine/bild.h"
#include "match3/border_pieces.h"
#include "platform/text.h"

class TSpieler;

// Slot counts of the board arrays (index 0 unused).
constexpr int kBoardSlots = 260;
constexpr int kItemPoolSlots = 150;  // the only item slots that are ever filled
constexpr int kLevelFileValues = 260;
constexpr int kLevelFileBytes = kLevelFileValues * 4;
// Levels with preview tables: 0 to 120 exist, the campaign's 1 to 80 are filled.
constexpr int kPreviewLevels = 121;

// The miniature of one level for the campaign map's preview, in its own
// coordinates (cell centres at 48 x, 48 y, without the board's offsets).
struct mivoTLevelPreview {
  float _preview_cellx[261] = {}, _preview_celly[261] = {};
  int _preview_cella[261] = {};  // cell code; 0 = free slot
  int _preview_cellmoss[261] = {}, _preview_cellstone[261] = {}, _preview_celldoor[261] = {};
  int _preview_cellbug[261] = {}, _preview_cellbord[261] = {};
  float _preview_itemx[261] = {}, _preview_itemy[261] = {};
  int _preview_itema[261] = {};  // gem 1-5 or stone 7; 0 = free slot
  int _preview_itemkaefcol[261] = {};
  int _preview_m3rowcount[31] = {}, _preview_m3rowx[31] = {}, _preview_m3rowy[31] = {};
};

class mivoTSceneMatch3 : public mivoTScene {
 public:
  // Item kinds.
  static constexpr int _bug = 6;  // beetle: switched off in this game, never placed
  static constexpr int _ITEM_XSTEIN = 7;
  static constexpr int _ITEM_BOMB = 10;
  static constexpr int _ITEM_SPRENGPILZ = 12;
  static constexpr int _ITEM_PU1 = 13, _ITEM_PU2 = 14, _ITEM_PU3 = 15, _ITEM_PU4 = 16;
  static constexpr int _ITEM_XDOOR = 18;
  static constexpr int _ITEM_BRAKE = 999;
  // Level-file cell codes (stored value + 1).
  static constexpr int _ITEM_MOSS = 4;
  static constexpr int _ITEM_STONE = 5;
  static constexpr int _ITEM_DOOR = 6;

  static constexpr float _CELLOFFSETX = -16.0f;
  static constexpr float _CELLOFFSETY = -20.0f;

  static constexpr int _GAMETYPE_NONE = 0, _GAMETYPE_CHAIN = 1, _GAMETYPE_GROUP = 2, _GAMETYPE_SWAP = 3,
                       _GAMETYPE_BUTTON_SWAP = 5, _GAMETYPE_BUTTON_CHAIN = 6, _GAMETYPE_BUTTON_GROUP = 7;
  static constexpr int _TIMEMODE_RELAXED = 0, _TIMEMODE_ATTACK = 1, _TIMEMODE_HIGHSCORE = 2;

  static constexpr float _GEMBAR_XOFFSET = 387.0f;
  static constexpr float _GEMBAR_YOFFSET = 24.0f;
  static constexpr float _MENUBUTTON_X = 967.0f;
  static constexpr float _MENUBUTTON_Y = 29.0f;
  static constexpr int _BONUS_GOLD = 2000, _BONUS_SILVER = 1500, _BONUS_BRONZE = 1000;

  mivoTSceneMatch3();

  int _gemPoints = 5;        // per removed item
  int _obstaclePoints = 25;  // per broken stone or opened door
  int _mossPoints = 10;      // per cleared moss cell, paid at the win
  int _timeMode = _TIMEMODE_ATTACK;

  // The level previews, by level (kPreviewLevels of them).
  std::vector<mivoTLevelPreview> _preview;

  // Column statistics, by grid column 1 to 30.
  int _m3rowcount[31] = {};
  float _m3rowx[31] = {};
  float _m3rowy[31] = {};

  // Cells.
  float _CellX[261] = {}, _CellY[261] = {};
  int _CellA[261] = {};      // 1 = in use
  int _cellMoss[261] = {};   // 1 = covered with moss
  int _cellStone[261] = {};  // 1 = holds a stone
  int _cellDoor[261] = {};   // 1 = holds a door
  int _cellBord[261] = {};   // border piece 0 to 24

  // Items.
  float _itemX[261] = {}, _itemY[261] = {};
  int _itemA[261] = {};        // kind; 0 = free slot
  int _itemCell[261] = {};     // cell the item rests in this frame, 0 = none
  int _itemKaefCol[261] = {};  // -1 for every created item; only -1 and 0 are drawn
  int _itemBef[261] = {};      // 1 = in the removal list being processed

  int _winrun = 0;      // 0 while playing; counts the frames of the win sequence
  int _wholeglow = 0;   // x of the moss glitter sweep

  // Board pictures, loaded once by preloadImages.
  mivoTBild _imgGameUIMatch3Longbar, _imgLogoGlow, _imgCell, _imgMoss, _imgCellMask, _imgCellMark,
      _imgGameUIMatch3, _imgGameUIMenuButton, _imgGameUIMenuButtonHover, _imgPlaysign;
  mivoTBild _imgRow[15];
  mivoTBild _imgCellBorder[31];
  mivoTBild _imgItem[30];
  mivoTBild _imgCellArrow[7];
  mivoTBild _imgBackground, _imgLevel, _imgVictory;

  // Effect pictures, loaded by g_loadEffectImages; entry 0 of each set stays empty.
  mivoTBild _imgBombflares, _imgGlowStar;
  mivoTBild _imgGl[10], _imgDirt[10], _imgGlo[10];

  // Per-cell state.
  int _cellGlow[261] = {};  // frames of light overlay left
  int _cellFumm[261] = {};  // removal mark, 1 to 5 while it fades in
  int _cellri[261] = {};    // hint arrow: 1 right, 2 left, 3 down, 4 up
  int _cellitem[261] = {};  // item resting in the cell this frame, 0 = none

  // Per-item state.
  int _Item_Tipp[261] = {};         // hint wobble counter
  int _Item_f[261] = {};            // 1 = falling or not yet found at rest
  int _Item_Alter[261] = {};        // age, up to 20 (fade-in)
  int _Item_FallDynamic[261] = {};  // -1 falling, 6..0 landing bump
  int _Item_Rumble[261] = {};       // shaking frames left after a blast
  int _Item_New[261] = {};          // stone/door: items to drop in when destroyed
  int _Item_bombspreng[261] = {};   // 1 = this bomb has exploded

  int _item_Max = 0;  // bound of every item loop; 259 from the first frame on

  // The removal list.
  int _fummcount = 0;
  int _fummpipe[261] = {};
  int _abwahl = 0;  // 1 = a removal list is ready in this frame
  int _erstfumm = 0, _fummcol = 0, _letztfumm = 0;

  int _mosscount = 0;  // moss cells, recounted every frame

  int _inruhe = 0;         // board at rest (always 1 after the first slide)
  int _swapping = 0;       // radius of the replacement wave, 0 = none
  int _sprengpilzrun = 0;  // always 0 in this game
  int _makeno3d = 0;       // passes of the last clean-first-board run

  int _doorcheck = 0;         // 1 when the last _stonecheck opened a door
  float _stonesoundx = 0.0f;  // x of the last broken stone this frame, -1 none
  float _mosssoundx = 0.0f;   // x of the last cleared moss this frame, -1 none

  int _hla[502] = {};  // cell codes of the level file (stored value + 1)

  // Move search and hints.
  int _zugpointer = 0, _zugpointer2 = 0;
  int _nixdo = 0;     // idle frames
  int _geholfen = 0;  // 1 = the rescue bomb has been given

  // Swap state.
  int _gt3_partner1 = 0, _gt3_partner2 = 0;
  int _gt3_swap = 0, _gt3_swapdir = 0;
  float _gt3_swaplx1 = 0.0f, _gt3_swaply1 = 0.0f, _gt3_swaplx2 = 0.0f, _gt3_swaply2 = 0.0f;
  int _gt3_partner1fumm = 0, _gt3_partner2fumm = 0;

  int PU_add = 0;

  // Win sequence.
  int _bonuspunkte = 0, VictoryRuntime = 0, ScoreboardRuntime = 0;

  int Prepare() override;
  int Update() override;
  int Leave() override;

  // 1 when the level file of the level being played was read; 0 when the
  // board is empty because it could not be, and the player is sent back.
  int _levelLoaded = 0;

  // Drawing of the board.
  int _draw_cells();
  int _draw_items();
  int _predrawings();
  int _predraw_level();
  int _playsign();
  int _gameUI_drawMenuButton();
  int _draw_pu();
  int destroyMoss(int c);

  // The win sequence.
  int _screenWin();
  int setVictoryScreen();

  // The level previews, read once at start.
  int loadLevelPreviewData();
  int _previewcell_preview(int level, float X, float Y, int a, int moss, int beetle, int stone, int door);
  int _previewitem_prepare(int level, float X, float Y, int kind);

  // Loads the board pictures once for the whole run; the help pages draw with them too.
  int preloadImages();
  int unloadPreloadedImages();

  // Level set-up: reads the current player's level file and builds the board.
  // Returns 1 when the level file was read, 0 when it is missing or short: the
  // board is then left empty and the caller sends the player back.
  int _preparelevelmatch3();

  // Board model.
  int _instcell(float X, float Y, int a, int moss, int beetle, int stone, int door);
  int _item_prepare(float X, float Y, int kind, int f);
  int _itemauswahl(int a);

  // Picking, swapping, matching and removal.
  int _make_swaps();
  int _gt3_swappen();
  int _gt3_checkmove(int a);
  int _remove_items();
  int _draw_gt3partner();
  int _incpoints(float x, float y, int points);

  // Falling, the clean first board and the replacement wave.
  int _item_slide();
  int _makeno3groups();
  int _gt1_gt2_gt3_swapping();

  // Move search, hint and rescue bomb.
  int _gt3_tipp();
  int _gt1_gt2_tipp();

  // Obstacles.
  int _mosscheck(int i);
  int _mosscheckpu3(int c);
  int _stonecheck(int i);
  int _bombcheck(int i, int source);

  // Goals.
  int _checkWinCondition();
  int _gameUI_drawLeveltexts(int a);
  int _draw_goalbar();

  // Whether the pointer touches item i: the cell mask on the item and the
  // pointer's probe overlap in a pixel.
  bool pointerOverItem(int i) const;

  // The picture of an item kind in the current level; none for a kind
  // without a picture entry.
  mivoTBild* itemPicture(int kind);

  // The rules of one frame of play, in their fixed order: gravity, picking,
  // hints, the swap, the replacement wave, the removal step.
  int _play_rules();

 private:
  static TSpieler& player();
  // The item resting exactly at (x, y) among slots 1.._item_Max with the given
  // kind in the copy `kinds`, at rest, highest slot; 0 when none.
  int restingMatchAt(const int* kinds, int kind, float x, float y) const;
  // Moss of cell c goes, with its glow and debris at (x, y).
  void clearMoss(int c, float x, float y, int debrisKind);
  // Item k leaves the board paying `points`: a replacement drops into its
  // column, the item flies to the goal bar (or rises when its target is met),
  // and with `shrink` its picture also shrinks away on the spot.
  void takeItemOffBoard(int k, int points, bool shrink);
};

extern mivoTSceneMatch3 g_sceneMatch3;

// The background picture of the level's chapter.
String g_getCurrentBG(int level);
// The file of a level: "data/levels/lvla" and the number with three digits.
String g_levelFileName(int level);
// The border piece of cell j among the cells of slots 1 to 260 whose inUse is above 0.
int g_borderPieceOfCell(int j, const float* cellX, const float* cellY, const int* inUse);
