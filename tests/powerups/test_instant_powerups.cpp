// Throw Explosive and Replace all items: the two that act at once on a
// click, without a target chosen by the player.
#include <cmath>
#include <set>
#include <utility>

#include "common/item_kinds.h"
#include "platform/timing.h"
#include "powerup_fixture.h"

namespace poweruptest {

namespace {

// An effect code outside every kind of effect: the table leaves it alone.
constexpr int kInertEffect = 250;

// Three stones and nothing else to aim at.
const Map kStonesOnly = {"", "", "", "  sss"};

// Five by three cells around the middle of the screen, columns 9 to 13 and
// rows 7 to 9, where no line of three can form. The gem in column 11, row 8
// lies 20 pixels from the middle, the next ones more than 50.
const Map kWaveBoard = {"", "", "", "", "", "", "        ooooo", "        ooooo", "        osdos"};
// The kinds for the cells of kWaveBoard, laid out in the same grid; among them the wave test
// counts seven gems and eight other items.
const Map kWaveKinds = {"", "", "", "", "", "", "        1B2P3", "        B45BP", "        1..2"};

std::vector<int> SlotsWithId(int id) {
  std::vector<int> slots;
  // Searches slots 1 to kEffectSlots, so slot 0, which the refund test checks apart, is never
  // returned.
  for (int s = 1; s <= kEffectSlots; ++s)
    if (g_effects[s].id == id) slots.push_back(s);
  return slots;
}

}  // namespace

using ThrowExplosiveTest = PowerUpTest;

TEST_F(ThrowExplosiveTest, AimsOnlyAtItemsOnCellsInsideThePlayfield) {
  struct {
    const char* name;
    int slot, kind;
    float x, y;
    int cell;
    bool target;
  } const items[] = {
      {"gem", 3, 2, 200, 200, 5, true},
      {"bomb", 7, kItemBomb, 248, 200, 6, true},
      {"mushroom", 9, kItemMushroom, 296, 200, 7, true},
      {"door", 11, kItemDoor, 344, 200, 8, true},
      {"gem just inside the corner", 12, 4, 31, 51, 9, true},
      {"stone", 14, kItemStone, 392, 200, 10, false},
      {"brake", 15, kItemBrake, 200, 248, 11, false},
      {"falling gem without a cell", 16, 1, 440, 200, 0, false},
      {"gem at x 30", 17, 3, 30, 200, 12, false},
      {"gem at y 50", 18, 5, 200, 50, 13, false},
  };
  for (const auto& it : items) {
    m.board.itemKind[it.slot] = it.kind;
    m.board.itemX[it.slot] = it.x;
    m.board.itemY[it.slot] = it.y;
    m.board.itemCell[it.slot] = it.cell;
  }
  std::set<int> chosen;
  // chooseTarget picks at random, so 3000 draws are taken to be sure every candidate shows up at
  // least once.
  for (int n = 0; n < 3000; ++n) chosen.insert(g_throwExplosivePowerUp.chooseTarget());
  // Gems, bombs, mushrooms and doors are chosen, and so is a gem at 31,51. Stones, brakes, items
  // with cell 0, and gems at x 30 or y 50 are never chosen.
  for (const auto& it : items) EXPECT_EQ(chosen.count(it.slot), it.target ? 1u : 0u) << it.name;
  // Five means no item outside the list is ever chosen.
  EXPECT_EQ(chosen.size(), 5u) << "nothing but the listed targets";

  for (const auto& it : items)
    if (it.target) m.board.itemKind[it.slot] = 0;
  EXPECT_EQ(g_throwExplosivePowerUp.chooseTarget(), 0) << "no candidate left";
}

TEST_F(ThrowExplosiveTest, ThrowsOnceRightAfterTheClickAndStopsOnTheFiftiethWorkFrame) {
  ThrowExplosivePowerUp& throwExplosive = g_throwExplosivePowerUp;
  Start(kTwoRows);
  Give(throwExplosive);
  ClickButton(throwExplosive);
  EXPECT_EQ(throwExplosive.isRunning, 1);
  EXPECT_TRUE(Played(GameSounds::kSoundThrowExplosiveStart));
  EXPECT_TRUE(Played(GameSounds::kSoundSwooshUp));
  const std::vector<int> thrown = SlotsWithId(kEffectExplosive);
  ASSERT_EQ(thrown.size(), 1u) << "thrown by the work that follows the click in the same frame";
  const EffectRecord& e = g_effects[thrown[0]];
  const int t = e.target;
  ASSERT_GT(t, 0);
  EXPECT_GT(m.board.itemKind[t], kItemNone);
  EXPECT_NE(m.board.itemKind[t], kItemStone);
  EXPECT_LT(m.board.itemKind[t], kItemBrake);
  EXPECT_GT(m.board.itemCell[t], 0);
  // From just right of and above the button, a thirty-third of the way a frame.
  EXPECT_FLOAT_EQ(e.x, 692);
  EXPECT_FLOAT_EQ(e.y, 703);
  EXPECT_NEAR(e.lx, (m.board.itemX[t] - 692) * 0.03f, 1e-3);
  EXPECT_NEAR(e.ly, (m.board.itemY[t] - 703) * 0.03f, 1e-3);

  int ended = -1;
  // Ticks until isRunning drops, at most 60. Every tick checks that no second explosive appears
  // and that the launch swoosh is not played again.
  for (int tick = 1; tick <= 60 && ended < 0; ++tick) {
    Tick();
    for (int s : SlotsWithId(kEffectExplosive)) EXPECT_EQ(s, thrown[0]) << "a second throw on tick " << tick;
    EXPECT_FALSE(Played(GameSounds::kSoundSwooshUp)) << "tick " << tick;
    if (throwExplosive.isRunning == 0) ended = tick;
  }
  // Work frames 2 (with the click) to 50.
  EXPECT_EQ(ended, 48);
  EXPECT_EQ(throwExplosive.isSelected, 0);
}

struct RefundCase {
  const char* name;
  bool tableFull;  // else the board has nothing to aim at
  bool paid;       // else the free first use
};

// GoogleTest prints a parameter through PrintTo, so failures name the case.
void PrintTo(const RefundCase& c, std::ostream* os) { *os << c.name; }

class ThrowExplosiveRefundTest : public PowerUpTest, public ::testing::WithParamInterface<RefundCase> {};

TEST_P(ThrowExplosiveRefundTest, GivesTheUseBackWhenNoThrowCanBeMade) {
  const RefundCase& c = GetParam();
  ThrowExplosivePowerUp& throwExplosive = g_throwExplosivePowerUp;
  // kTwoRows offers targets; kStonesOnly offers only stones, which are never aimed at.
  Start(c.tableFull ? match3test::Map(kTwoRows) : kStonesOnly);
  Give(throwExplosive);
  // Marking the first use as spent makes this use a paid one.
  if (c.paid) throwExplosive.isFirstTime = 0;
  // Enough points for a paid use; an unchanged total afterwards shows the use was given back.
  P().StoryPoints = 10000;
  // The click; the throw would follow in the same frame.
  PointAtButton(throwExplosive);
  // Frame and Step are run apart, not through Tick, so the effect table can be filled between the
  // click and the power-up step that would throw.
  g_input.leftClicks = 1;
  Frame();
  if (c.tableFull)
    for (int s = 1; s <= kEffectInstallSlots; ++s) g_effects[s].id = kInertEffect;
  Step();
  EXPECT_TRUE(Played(GameSounds::kSoundThrowExplosiveStart)) << "the use was made";
  EXPECT_EQ(throwExplosive.isRunning, 0);
  EXPECT_EQ(throwExplosive.isSelected, 0);
  EXPECT_EQ(LiveEffects(kEffectExplosive), 0);
  EXPECT_FALSE(Played(GameSounds::kSoundSwooshUp));
  // A throw that found no room must not land in slot 0 either.
  EXPECT_EQ(g_effects[0].id, 0);
  EXPECT_EQ(g_effects[0].target, 0);
  EXPECT_EQ(P().StoryPoints, 10000);
  // A free use stays free when it is given back; a paid one stays paid.
  EXPECT_EQ(throwExplosive.isFirstTime, c.paid ? 0 : 1);

  // With the table emptied, the next frame shows the button usable again.
  g_resetEffects();
  Tick();
  EXPECT_EQ(throwExplosive.isReady, 1) << "usable again";
}

INSTANTIATE_TEST_SUITE_P(NoThrow, ThrowExplosiveRefundTest,
                         ::testing::Values(RefundCase{"NothingToAimAtFreeUse", false, false},
                                           RefundCase{"NothingToAimAtPaidUse", false, true},
                                           RefundCase{"EffectTableFullFreeUse", true, false},
                                           RefundCase{"EffectTableFullPaidUse", true, true}),
                         [](const ::testing::TestParamInfo<RefundCase>& info) { return info.param.name; });

class ReplaceAllItemsTest : public PowerUpTest {
 protected:
  void SetUp() override {
    PowerUpTest::SetUp();
    Start(kWaveBoard);
    Kinds(kWaveKinds);
    Give(replaceAll);
    // The comet's dot picture, not loaded: its drawing reports where it went.
    g_effectPictures.sparks[2].filePath = u"gl2";
  }
  ReplaceAllItemsPowerUp& replaceAll = g_replaceAllItemsPowerUp;
};

TEST_F(ReplaceAllItemsTest, CometPathBendsFromTheButtonTowardsTheMiddleWithoutReachingIt) {
  struct {
    int steps;
    float x, y;
  } const cases[] = {{1, 958.8f, 737}, {341, 691.8f, 397}, {360, 682.9f, 378}};
  for (const auto& c : cases) {
    float x = 0, y = 0;
    replaceAll.pathPoint(c.steps, x, y);
    EXPECT_NEAR(x, c.x, 0.05) << c.steps << " steps";
    EXPECT_NEAR(y, c.y, 0.05) << c.steps << " steps";
  }
}

TEST_F(ReplaceAllItemsTest, CometFliesFiftyFourFramesThenStartsTheWaveWithAGlowAndARingOfSparks) {
  ClickButton(replaceAll);  // work frame 1
  EXPECT_EQ(replaceAll.isRunning, 1);
  EXPECT_TRUE(Played(GameSounds::kSoundReplaceAllItemsStart));
  EXPECT_EQ(g_powerUpWorking, 1);
  const std::vector<int> guide = SlotsWithId(kEffectGuideSpark);
  ASSERT_EQ(guide.size(), 1u);
  // The guide spark starts at 940,718, left of and above the path's first step at 958.8,737.
  EXPECT_FLOAT_EQ(g_effects[guide[0]].x, 940);
  EXPECT_FLOAT_EQ(g_effects[guide[0]].y, 718);

  for (int frame = 2; frame <= 54; ++frame) {
    SCOPED_TRACE("work frame " + std::to_string(frame));
    Tick();
    const std::vector<Drawn> dots = DrawnPictures("gl2");
    if (frame < 20) {
      EXPECT_TRUE(dots.empty());
    }
    if (frame == 20) {
      // Only the head, a dot either side of the path's first step.
      ASSERT_EQ(dots.size(), 2u);
      // Dots come in pairs 5 pixels either side of the path point: step 1 is at x 958.8, so the
      // pair is at 953.8 and 963.8.
      EXPECT_NEAR(dots[0].x, 953.8, 0.05);
      EXPECT_NEAR(dots[1].x, 963.8, 0.05);
      EXPECT_NEAR(dots[0].y, 737, 0.05);
    }
    if (frame == 54) {
      // The head at step 341 and a tail of seven more pairs.
      EXPECT_EQ(dots.size(), 16u);
      bool head = false;
      // Looks for the head pair anywhere in the list: step 341 is at 691.8,397, so its dots are at
      // 686.8 and 696.8.
      for (size_t k = 0; k + 1 < dots.size(); ++k)
        head = head || (std::fabs(dots[k].x - 686.8f) < 0.05f && std::fabs(dots[k + 1].x - 696.8f) < 0.05f &&
                        std::fabs(dots[k].y - 397) < 0.05f);
      EXPECT_TRUE(head);
    }
    if (frame < 54) {
      ASSERT_EQ(replaceAll.isRunning, 1);
      // The wave waits at radius 0 until the comet's last frame.
      ASSERT_EQ(m.board.waveRadius, 0);
    }
  }
  EXPECT_EQ(replaceAll.isRunning, 0);
  EXPECT_EQ(replaceAll.isSelected, 0);
  EXPECT_EQ(m.board.waveRadius, 1);

  const std::vector<int> glow = SlotsWithId(kEffectClearingGlow);
  ASSERT_EQ(glow.size(), 1u);
  EXPECT_FLOAT_EQ(g_effects[glow[0]].x, 512);
  EXPECT_FLOAT_EQ(g_effects[glow[0]].y, 384);
  // Sixty sparks, one every 6 degrees around the circle, each axis 4 to 8 times the direction.
  const std::vector<int> sparks = SlotsWithId(kEffectWaveRingSpark);
  ASSERT_EQ(sparks.size(), 60u);
  for (int i = 1; i <= 60; ++i) {
    SCOPED_TRACE("spark " + std::to_string(i));
    const EffectRecord& s = g_effects[sparks[size_t(i - 1)]];
    EXPECT_FLOAT_EQ(s.x, 512);
    EXPECT_FLOAT_EQ(s.y, 384);
    // Spark i points at 6i degrees. Spark 15, at 90 degrees, has a cosine near 0, so its lx must
    // be under 0.5; its sine is 1, so its ly must be a whole number from 4 to 8.
    const std::pair<double, float> axes[] = {{CosDeg(6.0 * i), s.lx}, {SinDeg(6.0 * i), s.ly}};
    for (const auto& [direction, speed] : axes) {
      if (std::fabs(direction) < 0.05) {
        EXPECT_LT(std::fabs(speed), 0.5f);
        continue;
      }
      const double times = speed / direction;
      EXPECT_NEAR(times, std::round(times), 1e-3);
      EXPECT_GE(std::round(times), 4);
      EXPECT_LE(std::round(times), 8);
    }
  }
}

TEST_F(ReplaceAllItemsTest, WaveFromTheMiddleRedrawsTheGemsItPassesAndSparesObstacles) {
  struct Placed {
    int slot, kind;
    float x, y;
  };
  std::vector<Placed> gems, others;
  for (int r = 7; r <= 9; ++r)
    for (int c = 9; c <= 13; ++c) {
      // Every cell of the 5 by 3 block holds an item; isGem sorts them into the items the wave may
      // redraw and those it must leave.
      const int i = ItemAt(c, r);
      ASSERT_GT(i, 0);
      (isGem(m.board.itemKind[i]) ? gems : others)
          .push_back({i, m.board.itemKind[i], m.board.itemX[i], m.board.itemY[i]});
    }
  ASSERT_EQ(gems.size(), 7u);
  ASSERT_EQ(others.size(), 8u) << "three bombs, two mushrooms, two stones, a door";

  // Where a re-drawn item lights up this frame.
  const auto pulses = [] {
    // Only pulses on their first frame count, so each redraw is seen once, on the tick it happens.
    std::set<std::pair<float, float>> at;
    for (int s = 1; s <= kEffectSlots; ++s)
      if (g_effects[s].id >= kEffectGlowPulseFirst && g_effects[s].id <= kEffectGlowPulseLast &&
          g_effects[s].runtime == 1)
        at.insert({g_effects[s].x, g_effects[s].y});
    return at;
  };

  ClickButton(replaceAll);
  Ticks(53);
  // The click and 53 ticks make work frame 54, the frame the wave starts at radius 1.
  ASSERT_EQ(m.board.waveRadius, 1);
  Tick();
  const std::set<std::pair<float, float>> first = pulses();
  // On the wave's first tick only the gem 20 pixels from the middle lights up; the other gems lie
  // more than 50 pixels away.
  EXPECT_EQ(first, (std::set<std::pair<float, float>>{{ColX(11), RowY(8)}}))
      << "only the gem within 50 pixels of the middle";

  std::set<std::pair<float, float>> redrawn = first;
  // Runs until the wave radius falls back to 0, with at most 60 ticks.
  for (int t = 0; t < 60 && m.board.waveRadius != 0; ++t) {
    Tick();
    for (const auto& p : pulses()) redrawn.insert(p);
  }
  ASSERT_EQ(m.board.waveRadius, 0) << "the wave ran out";
  std::set<std::pair<float, float>> gemPlaces;
  for (const Placed& g : gems) gemPlaces.insert({g.x, g.y});
  // Every gem lit up, and no other item did.
  EXPECT_EQ(redrawn, gemPlaces);

  for (const Placed& g : gems) {
    EXPECT_GE(m.board.itemKind[g.slot], kItemGemFirst);
    EXPECT_LE(m.board.itemKind[g.slot], kItemGemLast);
    // A gem may change kind but stays a gem in its own cell.
    EXPECT_EQ(ItemAt(ColumnOf(g.x), RowOf(g.y)), g.slot);
  }
  for (const Placed& o : others) {
    // Bombs, mushrooms, stones and the door keep both their kind and their cell.
    EXPECT_EQ(m.board.itemKind[o.slot], o.kind) << "slot " << o.slot;
    EXPECT_EQ(ItemAt(ColumnOf(o.x), RowOf(o.y)), o.slot);
  }
}

}  // namespace poweruptest
