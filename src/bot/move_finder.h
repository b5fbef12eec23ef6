// What the bot can do on a board, and what each choice is worth.
//
// A swap is legal when exchanging two neighbouring gems makes a line of three
// or more anywhere through either of them; every such pair is found, not only
// the few patterns the game's own hint looks for. A bomb can always be set
// off by clicking it. Each choice is scored by what a player wants from it:
// moss cleared, stones and doors broken, gems the level still asks for,
// longer lines; the board's lower part breaks up more, so it wins ties.
// Moss goes only with a line through its own cell, and an item changes only
// when something at or below it goes: lines near the moss are what stir it
// up, so the nearer a line, the better, and once the gems are all done
// nearness is what counts most.
#pragma once

#include <optional>
#include <vector>

#include "bot/board_view.h"

struct BotMove {
  enum Kind { Swap, Bomb };
  Kind kind = Swap;
  int column = 0, row = 0;          // the gem picked first, or the bomb
  int toColumn = 0, toRow = 0;      // the neighbour it swaps with (swaps only)
  int lineItems = 0;                // items the swap removes at once
  double score = 0;
};

// What the parts of a result are worth, in one place so they can be weighed.
struct MoveWeights {
  static constexpr double kItem = 1;
  static constexpr double kMoss = 20;
  static constexpr double kStone = 25;          // a stone or door broken
  static constexpr double kStoneBlocked = 4;    // per cell it kept empty
  static constexpr double kGoalGem = 8;         // per gem the level still asks for
  static constexpr double kLineOfFour = 4;
  static constexpr double kLineOfFive = 10;     // and a bomb when the gems are of kind 4
  static constexpr double kChainBomb = 5;       // another bomb caught in a blast
  static constexpr double kRowBonus = 0.01;     // per row down the board
  static constexpr double kMossNearness = 0.3;  // per cell closer to the nearest moss
  static constexpr double kMossFocus = 3;       // the same once moss is all the level still asks for
};

// Every legal swap on the board, scored.
std::vector<BotMove> g_findSwaps(const BoardView& board);
// Every bomb that lies in a cell, scored by its blast.
std::vector<BotMove> g_findBombs(const BoardView& board);
// The best thing to do, or nothing when the board offers nothing.
std::optional<BotMove> g_chooseMove(const BoardView& board);
