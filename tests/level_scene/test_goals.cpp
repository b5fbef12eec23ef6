// Level goals, the win condition and the level clock.
#include <memory>

#include "board_fixture.h"
#include "scenes/match3_goals.h"

namespace match3test {

// Adds a way to set the five per-kind targets of the level in play.
class GoalTest : public BoardTest {
 protected:
  void SetTargets(int k1, int k2, int k3, int k4, int k5) {
    // Index 0 is a placeholder so that targets[k] belongs to kind k.
    const int targets[] = {0, k1, k2, k3, k4, k5};
    for (int k = 1; k <= 5; ++k) P().itemTargets[P().Level][k] = targets[k];
  }
};

TEST_F(GoalTest, ClockText) {
  const struct {
    int seconds;
    const char16_t* text;
  } cases[] = {{0, u"00:00:00"},     {59, u"00:00:59"},      {60, u"00:01:00"},
               {3725, u"01:02:05"}, {36000, u"10:00:00"}, {360000, u"100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(g_formatClock(c.seconds), String(c.text)) << c.seconds;
}

TEST_F(GoalTest, TheClockCountsEachSecondOnceAndNotDuringTheWin) {
  UseVirtualClock(true);
  g_secondTimer = std::make_unique<Timer>(1);
  P().time = 0;
  // Before the virtual clock moves, a tick adds nothing; after one advance the second tick adds
  // nothing more.
  g_tickLevelClock();
  EXPECT_EQ(P().time, 0);
  AdvanceVirtualClock(1000000);
  g_tickLevelClock();
  g_tickLevelClock();
  EXPECT_EQ(P().time, 1);
  // Three seconds unseen add only one.
  AdvanceVirtualClock(3000000);
  g_tickLevelClock();
  EXPECT_EQ(P().time, 2);
  // While the win sequence runs, the clock stops counting.
  m.winSequenceFrame = 1;
  AdvanceVirtualClock(1000000);
  g_tickLevelClock();
  EXPECT_EQ(P().time, 2);
}

TEST_F(GoalTest, ALevelWithoutMossAndTargetsIsWonInItsFirstFrame) {
  g_currentScene = kSceneMatch3;
  // With every target 0 and no 'm' cell, the first frame already starts the win.
  SetTargets(0, 0, 0, 0, 0);
  ASSERT_EQ(Load({"", "", "  ooo"}), 1);
  Frame();
  EXPECT_EQ(m.winSequenceFrame, 1);
  EXPECT_TRUE(Logged("Level 12 abgeschlossen!"));
}

TEST_F(GoalTest, MossLeftOrAnotherSceneKeepsTheLevelGoing) {
  SetTargets(0, 0, 0, 0, 0);
  g_currentScene = kSceneMatch3;
  // The 'm' cell keeps the level from being won; the second load has none, but the map scene keeps
  // that frame from starting a win.
  ASSERT_EQ(Load({"", "", "  oom"}), 1);
  Frame();
  EXPECT_EQ(m.winSequenceFrame, 0);
  g_currentScene = kSceneMap;
  ASSERT_EQ(Load({"", "", "  ooo"}), 1);
  Frame();
  EXPECT_EQ(m.winSequenceFrame, 0);
}

TEST_F(GoalTest, AnItemCountsOnlyWhenItsFlightReachesTheGoalBar) {
  g_currentScene = kSceneMatch3;
  SetTargets(3, 0, 0, 0, 0);
  Start({"", "", "  ooooo", "  ooooo", "  ooooo"});
  Kinds({"", "", "  23232", "  11132", "  23223"});
  Frame();  // the line of three 1s goes and the flights take their first step
  EXPECT_EQ(P().itemsRemoved, 3);
  EXPECT_EQ(LiveEffects(kEffectGoalItemFirst + 1), 3);
  // Frames 2 to 39 count nothing and start no win; the flights arrive in frame 40.
  for (int f = 2; f < 40; ++f) {
    Frame();
    ASSERT_EQ(P().itemsDestroyed[1], 0) << "frame " << f;
    ASSERT_EQ(m.winSequenceFrame, 0);
  }
  Frame();
  EXPECT_EQ(P().itemsDestroyed[1], 3);
  // The last one arrived in this frame's effect pass; the win follows in it.
  EXPECT_EQ(m.winSequenceFrame, 1);
}

TEST_F(GoalTest, AnItemOfAMetTargetRisesAndIsNotCounted) {
  // Kind 1's target is 0, so it counts as met from the start; removed 1s rise instead of flying to
  // the goal bar.
  SetTargets(0, 5, 0, 0, 0);
  Start({"", "", "  ooooo", "  ooooo", "  ooooo"});
  Kinds({"", "", "  23232", "  11132", "  23223"});
  Frame();
  EXPECT_EQ(LiveEffects(kEffectRisingItemFirst + 1), 3);
  EXPECT_EQ(LiveEffects(kEffectGoalItemFirst + 1), 0);
  Frames(60);
  EXPECT_EQ(P().itemsDestroyed[1], 0);
}

}  // namespace match3test

namespace match3test {

// The time medal: gold up to 1:30, silver up to 2:00, bronze up to 2:30, each
// paying its bonus. The celebration that shows it draws no random number.
struct MedalCase {
  const char* name;
  int seconds;
  TimeMedal medal;
  int bonus;
};

class WinMedal : public GoalTest, public ::testing::WithParamInterface<MedalCase> {};

TEST_P(WinMedal, FollowsTheTimeAndItsCelebrationDrawsNoRandomNumber) {
  const MedalCase& c = GetParam();
  g_currentScene = kSceneMatch3;
  SetTargets(0, 0, 0, 0, 0);
  ASSERT_EQ(Load({"", "", "  ooo"}), 1);
  // The time is set before the frame that starts the win, so the medal is based on it.
  P().time = c.seconds;
  Frame();
  ASSERT_EQ(m.winSequenceFrame, 1);
  const int pointsBefore = P().StoryPoints;
  m.UpdateWinSequence();
  EXPECT_EQ(m.earnedMedal, c.medal);
  EXPECT_EQ(m.timeBonus, c.bonus);
  EXPECT_EQ(P().StoryPoints - pointsBefore, c.bonus);

  // The random state is saved as text before the celebration and compared after 400 drawn frames.
  const std::string before = SaveRandomState();
  for (int frame = 1; frame <= 400; ++frame) m.DrawCelebration(frame, 240);
  EXPECT_EQ(SaveRandomState(), before);
}

// The cases sit on both sides of each limit: 90 and 91 seconds, then 150 and 151.
INSTANTIATE_TEST_SUITE_P(Times, WinMedal,
                         ::testing::Values(MedalCase{"GoldUpToNinetySeconds", 90, kGoldMedal, 2000},
                                           MedalCase{"SilverFromTheNextSecond", 91, kSilverMedal, 1500},
                                           MedalCase{"BronzeUpToTwoAndAHalfMinutes", 150, kBronzeMedal, 1000},
                                           MedalCase{"NoneAfterThat", 151, kNoMedal, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace match3test
