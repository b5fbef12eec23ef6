// The sign to the last goal: which goal it points at, that it comes only
// after a long rest, that it lights what is left, and that it is drawing only.
#include <cstdlib>
#include <string>

#include "level/board_state.h"
#include "platform/pixmap.h"
#include "platform/timing.h"
#include "player/profile.h"
#include "scenes/match3_guidance.h"
#include "scenes/match3_scene.h"
#include "support/game_harness.h"

namespace {

struct LastGoalCase {
  const char* name;
  int moss;
  int left[6];  // gems of each kind still wanted
  bool pointsAtMoss;
  int pointsAtKind;
};

class LastGoal : public ::testing::TestWithParam<LastGoalCase> {};

// Targets of 40 for gem kinds 1 to 5 with 40 minus left destroyed leave exactly left of each kind
// wanted: left 4 for kind 3 means 36 of 40 destroyed, and the case expects the sign on kind 3.
TEST_P(LastGoal, IsMossAloneOrAFewGemsOfOneKind) {
  const LastGoalCase& c = GetParam();
  Board board;
  board.mossCount = c.moss;
  PlayerProfile player;
  player.Create();
  player.Level = 7;
  for (int k = 1; k <= 5; ++k) {
    player.itemTargets[7][k] = 40;
    player.itemsDestroyed[k] = 40 - c.left[k];
  }
  // The table expects a sign only when one goal alone remains: moss with no gems, or gems of just
  // one kind and no more than kGuidanceFewGems of them. Otherwise moss is false and gemKind 0.
  const GoalGuidance g = g_lastGoal(board, player);
  EXPECT_EQ(g.moss, c.pointsAtMoss);
  EXPECT_EQ(g.gemKind, c.pointsAtKind);
}

// ManyGemsOfOneKind sits one above kGuidanceFewGems to mark where a few gems stop counting; each
// row's name becomes its test's name.
INSTANTIATE_TEST_SUITE_P(
    Goals, LastGoal,
    ::testing::Values(LastGoalCase{"OnlyMossLeft", 3, {0, 0, 0, 0, 0, 0}, true, 0},
                      LastGoalCase{"AFewGemsOfOneKind", 0, {0, 0, 0, 4, 0, 0}, false, 3},
                      LastGoalCase{"ManyGemsOfOneKind", 0, {0, 0, 0, kGuidanceFewGems + 1, 0, 0}, false, 0},
                      LastGoalCase{"TwoKindsLeft", 0, {0, 2, 0, 4, 0, 0}, false, 0},
                      LastGoalCase{"MossAndGemsLeft", 1, {0, 0, 0, 4, 0, 0}, false, 0},
                      LastGoalCase{"NothingLeft", 0, {0, 0, 0, 0, 0, 0}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The glow is zero through the rest, near full halfway into a pulse, zero again once the pulse
// ends, and comes back one kGuidancePulseEvery later.
TEST(GoalGuidanceGlow, ComesAfterTheRestAndPulsesBriefly) {
  EXPECT_EQ(g_guidanceGlow(0), 0);
  EXPECT_EQ(g_guidanceGlow(kGuidanceRestFrames - 1), 0);
  EXPECT_GT(g_guidanceGlow(kGuidanceRestFrames + kGuidancePulseFrames / 2), 0.95f);
  EXPECT_EQ(g_guidanceGlow(kGuidanceRestFrames + kGuidancePulseFrames), 0) << "a brief glow, not a lasting one";
  EXPECT_GT(g_guidanceGlow(kGuidanceRestFrames + kGuidancePulseEvery + kGuidancePulseFrames / 2), 0.95f)
      << "and again while the player rests";
}

// The sum of the pixel's first three bytes, from 0 to 765.
int Brightness(const Pixmap& p, int x, int y) {
  const uint8_t* c = p.Pixel(x, y);
  return int(c[0]) + int(c[1]) + int(c[2]);
}

// Level 6 (no help page opens) with its gem goals met and its moss left: a player who rests sees
// the moss glow, and the glow draws no random number.
TEST(GoalGuidance, AfterALongRestTheMossLeftGlows) {
  GameHarness game({"--level", "6", "--data-dir", VELMORA_BINARY_DIR});
  ASSERT_TRUE(game.Boot());
  game.Move(1010, 760);  // out of the way
  ASSERT_TRUE(game.Step(200));
  PlayerProfile& p = g_playerInPlay();
  // With every gem goal met only the moss is left, the case the table marks OnlyMossLeft.
  for (int k = 1; k <= 5; ++k) p.itemsDestroyed[k] = p.itemTargets[p.Level][k];
  int mossCell = 0;
  // Cells are searched from 1 to 260, and the loop stops at the first one in use with moss on it.
  for (int c = 1; c <= 260 && mossCell == 0; ++c)
    if (g_match3.board.cellInUse[c] > 0 && g_match3.board.cellMoss[c] == 1) mossCell = c;
  ASSERT_GT(mossCell, 0) << "level 6 has moss";
  const int x = int(g_match3.board.cellX[mossCell]), y = int(g_match3.board.cellY[mossCell]) + 18;

  // Steps one frame at a time until the board has rested the given number of frames, giving up
  // after twice the rest.
  const auto restUntil = [&](int frames) {
    for (int limit = 0; g_match3.restingFrames < frames && limit < 2 * kGuidanceRestFrames; ++limit)
      ASSERT_TRUE(game.Step());
    ASSERT_EQ(g_match3.restingFrames, frames) << "the board did not rest";
  };
  // The first sample is one frame before the glow may start, the second halfway into the first
  // pulse.
  restUntil(kGuidanceRestFrames - 1);
  const int before = Brightness(*game.Screen(), x, y);
  restUntil(kGuidanceRestFrames + kGuidancePulseFrames / 2);
  const PixmapPtr lit = game.Screen();
  EXPECT_GT(Brightness(*lit, x, y), before + 60) << "the moss cell at " << x << "," << y << " does not glow";
  if (const char* folder = std::getenv("VELMORA_GUIDANCE_SHOT"); folder && folder[0]) {
    EXPECT_TRUE(SavePixmapPNG(*lit, FromUtf8(std::string(folder) + "/goal-hint.png")));
  }

  const std::string random = SaveRandomState();
  for (int frames = 0; frames < 2 * kGuidancePulseEvery; ++frames) {
    // The resting count is set directly across two pulse periods, so both drawing calls run at
    // every point of the pulse without stepping the game.
    g_match3.restingFrames = kGuidanceRestFrames + frames;
    g_match3.DrawGoalGuidance();
    g_match3.DrawOpenGoalGlow();
  }
  EXPECT_EQ(SaveRandomState(), random) << "the sign drew a random number";
}

}  // namespace
