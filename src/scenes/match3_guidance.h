// The gentle sign to the last goal. A player who has met all but one goal and
// stops finding it (the hint arrow shows any legal swap, not one that helps)
// sees, after a longer rest, what is left glow for a moment: the moss cells
// when only moss is left, or the gems of the one kind still wanted when only a
// few of them are. The goal bar's open goals glow with them.
//
// It is drawing only: it reads the board and the player, draws no random
// number and changes nothing.
#pragma once

struct Board;
class PlayerProfile;

// What the sign points at.
struct GoalGuidance {
  bool moss = false;  // the moss cells
  int gemKind = 0;    // the gems of this kind; 0 = none
  bool Any() const { return moss || gemKind != 0; }
};

// The last goal, when only one is left and it is small enough to point at.
GoalGuidance g_lastGoal(const Board& board, const PlayerProfile& player);

// Frames the board must rest, with no gem removed, before the first glow,
// and the rhythm of the glows after it.
constexpr int kGuidanceRestFrames = 800;  // 20 seconds, twice the hint's wait
constexpr int kGuidancePulseEvery = 240;
constexpr int kGuidancePulseFrames = 60;
// At most this many gems of the last kind are pointed at.
constexpr int kGuidanceFewGems = 12;

// How strongly the sign glows after `restingFrames` at rest: 0 to 1.
float g_guidanceGlow(int restingFrames);
