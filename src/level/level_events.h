// What the rules of a level want shown or heard. The rules change the board
// and report each of these at the moment it happens; the level's scene turns
// them into sparks, sounds and floating points there and then, so whatever it
// draws at random follows the rules' own draws in the same order.
#pragma once

enum class LevelEventKind {
  kWaveShuffles,     // the replacement wave is starting out from the middle
  kGemRedrawnByWave, // the wave passed a gem at (x, y) and gave it a new kind
  kMossCleared,      // moss went at (x, y); underItem: under an item, else off a bare cell
  kStoneBreaks,      // a stone at (x, y) broke
  kDoorOpens,        // a door at (x, y) opened
  kItemShrinks,      // an item of `kind` vanishes on the spot at (x, y)
  kItemCollected,    // an item of `kind` left the board at (x, y); targetMet: its goal was already met
  kPointsScored,     // `points` were scored at (x, y)
  kBombExplodes,     // a bomb at (x, y) went off
  kSwapStarts,       // the picked gem at x starts to swap
  kSwapRefused,      // the swap of the gem at x made no line and goes back
  kLinesCleared,     // a removal step with its first item at x
  kBombForms,        // bomb gems in a line of five made a bomb at (x, y)
  kHintShown,        // an idle player is shown a move at x
  kRescueBombGiven,  // no move was left: a gem at (x, y) became a bomb
};

struct LevelEvent {
  LevelEventKind kind;
  float x = 0, y = 0;
  int itemKind = 0;  // kItemShrinks, kItemCollected
  int points = 0;    // kPointsScored
  bool flag = false; // kMossCleared: underItem; kItemCollected: targetMet
};
