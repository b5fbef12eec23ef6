// The effects that change the game: items flying to the goal bar and counting
// on arrival, the thrown explosive, and the guide spark of the board-wide
// replacement.
#include "effects_fixture.h"
#include "player/config.h"
#include "powerups/powerups.h"
#include "sound/sound_handler.h"

namespace {

// Goal slot k lies at x = 400 + 40k, y = 24, and player 1 has five target kinds. Counted exposes
// player 1's per-kind counts, which an arriving item increments.
class GoalItemEffect : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    for (int k = 0; k < 20; ++k) {
      g_goalSlotX[k] = 400.0f + 40.0f * k;
      g_goalSlotY[k] = 24.0f;
    }
    g_players[1].targetKindCount = 5;
  }
  static const int* Counted() { return g_players[1].itemsDestroyed; }
};

// A goal item flies for 40 passes. After 39 it is alive and uncounted. The 40th pass draws it on
// slot 3 at (520, 24), counts kind 3 once and retires it.
TEST_F(GoalItemEffect, CountsOnlyOnArrivalAfter40Frames) {
  const int s = g_installEffect(300, 400, kEffectGoalItemFirst + 3, 0, 0);
  Passes(39);
  EXPECT_EQ(Counted()[3], 0);
  EXPECT_EQ(g_effects[s].id, kEffectGoalItemFirst + 3);
  std::vector<Drawn> drawn = Pass();
  EXPECT_EQ(Counted()[3], 1);
  EXPECT_EQ(g_effects[s].id, 0);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].picture, "item3");
  EXPECT_FLOAT_EQ(drawn[0].x, g_goalSlotX[3]);
  EXPECT_FLOAT_EQ(drawn[0].y, 24);
}

// Each item counts on its own arrival. The first arrives after its 40th pass (count 1), and the
// second, installed 10 passes later, arrives 10 passes after that (count 2).
TEST_F(GoalItemEffect, TwoOfTheSameKindCountTwiceEachOnItsArrival) {
  g_installEffect(300, 400, kEffectGoalItemFirst + 2, 0, 0);
  Passes(10);
  g_installEffect(500, 500, kEffectGoalItemFirst + 2, 0, 0);
  Passes(30);
  EXPECT_EQ(Counted()[2], 1);
  Passes(10);
  EXPECT_EQ(Counted()[2], 2);
  EXPECT_EQ(Count(kEffectGoalItemFirst + 2), 0);
}

// With targetKindCount 3, kinds 3, 4, 12, 19 and 98 all fly and retire after 40 passes. Only kind
// 3 is counted; kind 4 and above are not.
TEST_F(GoalItemEffect, KindsBeyondTheTargetKindsFlyButDoNotCount) {
  g_players[1].targetKindCount = 3;
  for (int k : {3, 4, 12, 19, 98}) g_installEffect(300, 400, kEffectGoalItemFirst + k, 0, 0);
  Passes(40);
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(Counted()[k], k == 3 ? 1 : 0) << "kind " << k;
  for (int s = 1; s <= 5; ++s) EXPECT_EQ(g_effects[s].id, 0) << "slot " << s;
}

// For a current player of -1, 9 or 1000 the item still retires after 40 passes, but no profile's
// count changes.
TEST_F(GoalItemEffect, WithoutAValidPlayerNothingIsCounted) {
  for (int player : {-1, 9, 1000}) {
    g_currentPlayer = player;
    g_installEffect(300, 400, kEffectGoalItemFirst + 1, 0, 0);
    Passes(40);
    EXPECT_EQ(Count(kEffectGoalItemFirst + 1), 0) << "player " << player;
  }
  for (const PlayerProfile& p : g_players) EXPECT_EQ(p.itemsDestroyed[1], 0);
}

// The cases fix position and rotation at frames 20 and 40 for starts on either side of the slot,
// level with the bar, above it and on the slot's x. For example, kind 5 from (300, 424) is at
// (450, 224) halfway and lands on (600, 24). The draw also uses g_sceneAlpha and scale 1, and
// rotation is reset afterwards.
TEST_F(GoalItemEffect, SpinsAlongItsPathToTheSlot) {
  g_sceneAlpha = 0.7f;
  struct Case {
    const char* name;
    float x0, y0;
    int kind;  // slot x 400 + 40 * kind
    int frame;
    float px, py, rotation;
  };
  const Case cases[] = {
      {"from the left, half way", 300, 424, 5, 20, 450, 224, 240},
      {"from the left, arrived", 300, 424, 5, 40, 600, 24, 120},
      {"from the right, half way", 700, 424, 0, 20, 550, 224, 240},
      {"from the right, arrived", 700, 424, 0, 40, 400, 24, 120},
      {"level with the bar, to its left", 300, 24, 5, 20, 150, 24, 120},
      {"level with the bar, arrived", 300, 24, 5, 40, 0, 24, 240},
      {"above the bar goes further up", 300, 10, 5, 40, 600, -4, 120},
      {"on its slot stays put", 600, 424, 5, 40, 600, 24, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_resetEffects();
    g_installEffect(c.x0, c.y0, kEffectGoalItemFirst + c.kind, 0, 0);
    // After frame - 1 passes the next pass draws frame number c.frame. The scale 3 and alpha 0.1
    // set just before it must be overridden by the effect.
    Passes(c.frame - 1);
    SetScale(3, 3);
    SetAlpha(0.1f);
    std::vector<Drawn> drawn = Pass();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].x, c.px, 1e-3);
    EXPECT_NEAR(drawn[0].y, c.py, 1e-3);
    EXPECT_NEAR(drawn[0].rotation, c.rotation, 1e-3);
    EXPECT_FLOAT_EQ(drawn[0].alpha, 0.7f);
    EXPECT_EQ(drawn[0].scaleX, 1.0f);
    EXPECT_EQ(GetRotation(), 0.0f);
  }
}

// A board with one gem (item 5) at (300, 400) on cell 10, which has moss.
class ExplosiveEffect : public EffectsTest {
 protected:
  static constexpr int kTarget = 5;
  static constexpr int kCell = 10;
  void SetUp() override {
    EffectsTest::SetUp();
    PlaceTarget();
  }
  // The scene is rebuilt from a fresh Match3Scene, so each loop case starts with the gem, the moss
  // and rescueBombGiven back in place.
  static void PlaceTarget() {
    g_match3 = Match3Scene();
    NamePictures();
    Match3Scene& m = g_match3;
    m.board.cellInUse[kCell] = 1;
    m.board.cellX[kCell] = 300;
    m.board.cellY[kCell] = 400;
    m.board.cellMoss[kCell] = 1;
    m.board.itemKind[kTarget] = 2;
    m.board.itemX[kTarget] = 300;
    m.board.itemY[kTarget] = 400;
    m.board.itemCell[kTarget] = kCell;
    m.board.cellItem[kCell] = kTarget;
    m.board.rescueBombGiven = 1;
  }
  // Installation clears target to 0, so the target has to be assigned after the install.
  static int Throw(float x, float y, float lx, float ly, int target = kTarget) {
    const int s = g_installEffect(x, y, kEffectExplosive, lx, ly);
    g_effects[s].target = target;
    return s;
  }
};

// If the target gem's kind is 0, or the target index is 0, -3, 261 or 5000, the first pass retires
// the explosive with no sparks, no flare and no change to the moss.
TEST_F(ExplosiveEffect, WhoseTargetIsGoneVanishesWithoutBurst) {
  for (int target : {kTarget, 0, -3, 261, 5000}) {
    SCOPED_TRACE("target " + std::to_string(target));
    g_resetEffects();
    g_match3.board.itemKind[kTarget] = 0;
    const int s = Throw(295, 395, 1, 1, target);
    Pass();
    EXPECT_EQ(g_effects[s].id, 0);
    EXPECT_EQ(Count(kEffectExplosiveSpark), 0);
    EXPECT_EQ(Count(kEffectBlastFlare), 0);
    EXPECT_EQ(g_match3.board.cellMoss[kCell], 1);
  }
}

// Starting at (290, 390) and moving (1, 1), the explosive reaches (291, 391), inside the box. The
// hit clears the target and marks it exploded, clears rescueBombGiven, adds one blast flare and
// removes the moss. It also puts a new gem of kind 1 to 5 in item slot 1 at the column's x with y
// -20, and bursts sparks evenly around the moved position.
TEST_F(ExplosiveEffect, HittingTurnsTheTargetIntoABombThatGoesOff) {
  const int s = Throw(290, 390, 1, 1);
  g_updateExplosiveEffect(g_effects[s], s, g_match3);
  const Match3Scene& m = g_match3;
  EXPECT_EQ(g_effects[s].id, 0);
  EXPECT_EQ(m.board.itemKind[kTarget], 0);
  EXPECT_EQ(m.board.itemExploded[kTarget], 1) << "the bomb did not go off";
  EXPECT_EQ(m.board.rescueBombGiven, 0);
  EXPECT_EQ(Count(kEffectBlastFlare), 1) << "no flare of the blast";
  EXPECT_EQ(m.board.cellMoss[kCell], 0) << "the moss under the target stayed";
  // A new gem starts above the column.
  EXPECT_GE(m.board.itemKind[1], 1);
  EXPECT_LE(m.board.itemKind[1], 5);
  EXPECT_FLOAT_EQ(m.board.itemX[1], 300);
  EXPECT_FLOAT_EQ(m.board.itemY[1], -20);
  ExpectEvenBurst(kEffectExplosiveSpark, 291, 391);
}

// The start is offset by (-2, +1) so that after moving (2, -1) the explosive sits exactly at (dx,
// dy) from the target. Offsets up to 27.9 on an axis hit and 28 or more miss. A hit makes 20
// sparks. A miss leaves the explosive alive at runtime 1 and puts the scale of 4 back to 1.
TEST_F(ExplosiveEffect, HitsOnlyWithinTheBoxAroundItsTarget) {
  struct {
    float dx, dy;  // from the target after the move
    bool hits;
  } const cases[] = {{27.5f, 0, true}, {0, -27.9f, true}, {-27, 27, true},
                     {28, 0, false},   {0, 28, false},    {-28.5f, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("offset " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
    g_resetEffects();
    PlaceTarget();
    const int s = Throw(300 + c.dx - 2, 400 + c.dy + 1, 2, -1);
    SetScale(4, 4);
    g_updateExplosiveEffect(g_effects[s], s, g_match3);
    EXPECT_EQ(g_effects[s].id == 0, c.hits);
    EXPECT_EQ(g_match3.board.itemKind[kTarget] == 0, c.hits);
    EXPECT_EQ(Count(kEffectExplosiveSpark), c.hits ? 20 : 0);
    if (!c.hits) {
      EXPECT_EQ(g_effects[s].runtime, 1);
      float sx, sy;
      GetScale(sx, sy);
      EXPECT_EQ(sx, 1.0f);
    }
  }
}

// The bounds check uses the moved position: x from -100 to 1124 and y from -100 to 868 survive.
// For example, 1120 + 4 stays alive while 1120 + 5 retires. Either way the explosive is drawn that
// frame, at scale 0.5 and rotation 2 * slot * 10 at age 0.
TEST_F(ExplosiveEffect, FliesSpinningAndRetiresOutsideTheArea) {
  struct {
    float x, y, lx, ly;
    bool alive;
  } const cases[] = {{1120, 400, 4, 0, true},   {1120, 400, 5, 0, false}, {-96, 400, -4, 0, true},
                     {-96, 400, -5, 0, false},  {600, 864, 0, 4, true},   {600, 864, 0, 5, false},
                     {600, 10, 0, -110, true},  {600, 10, 0, -111, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.x) + ", " + std::to_string(c.y));
    g_resetEffects();
    const int s = Throw(c.x, c.y, c.lx, c.ly);
    std::vector<Drawn> drawn = Pass();
    EXPECT_EQ(g_effects[s].id != 0, c.alive);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].picture, "explosive");
    EXPECT_FLOAT_EQ(drawn[0].x, c.x + c.lx);
    EXPECT_NEAR(drawn[0].scaleX, 0.5f, 1e-6);  // 0.5 + 0.5 sin 0 at age 0
    EXPECT_NEAR(drawn[0].rotation, 2 * s * 10.0f, 1e-4);
  }
}

// At age 29 the scale is 0.5 + 0.5 sin(3 * 29 = 87 degrees) and the rotation is (29 + 2 * slot) *
// 10. The age then rises by 1 to 30.
TEST_F(ExplosiveEffect, PulsesWithItsAge) {
  const int s = Throw(100, 100, 0.5f, 0);
  Passes(29);
  std::vector<Drawn> drawn = Pass();  // age 29 before this frame
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].scaleX, 0.5f + 0.5f * std::sin(87.0 * M_PI / 180.0), 1e-5);
  EXPECT_NEAR(drawn[0].rotation, (29 + 2 * s) * 10.0f, 1e-3);
  EXPECT_EQ(g_effects[s].runtime, 30);
}

class GuideSparkEffect : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    g_config.effectsVolume = 280;
  }
  // Bx and By read the replace-all power-up's position, which is where the guide spark steers.
  static float Bx() { return g_replaceAllItemsPowerUp.getX(); }
  static float By() { return g_replaceAllItemsPowerUp.getY(); }
};

// Installed on its button, one direct update counts as arrival. It retires the guide spark, plays
// the spark-burst sound once, leaves one gold trail spark and an even burst around the button, and
// restores scale and rotation.
TEST_F(GuideSparkEffect, AtItsButtonArrivesInItsFirstFrame) {
  const int s = g_installEffect(Bx(), By(), kEffectGuideSpark, 0, 0);
  g_updateGuideSparkEffect(g_effects[s], s);
  EXPECT_EQ(g_effects[s].id, 0);
  EXPECT_EQ(soundHandler.playedThisFrame[SoundHandler::kSoundSparkBurst], 1);
  EXPECT_EQ(Count(kEffectGoldSpark), 1) << "one trail spark at 40 frames per second";
  ExpectEvenBurst(kEffectGuideSparkBurst, Bx(), By());
  float sx, sy;
  GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(GetRotation(), 0.0f);
}

// When arrival happens inside a pass, the 20 burst sparks remain in the table afterwards, and the
// pass still draws, its first picture being gl2.
TEST_F(GuideSparkEffect, ArrivesThroughThePassAndItsSparksFlyOn) {
  g_installEffect(Bx(), By(), kEffectGuideSpark, 0, 0);
  std::vector<Drawn> drawn = Pass();
  EXPECT_EQ(Count(kEffectGuideSpark), 0);
  EXPECT_EQ(Count(kEffectGuideSparkBurst), 20);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0].picture, "gl2");
}

// At (100, 100) the spark does not arrive, so it stays and no sound plays. The cases pin whether a
// trail spark appears for a given frame rate and frame count. For example, at 25 fps frame 7 gets
// one and frame 8 does not, and at 10 fps neither frame 5 nor frame 9 does.
TEST_F(GuideSparkEffect, TrailThinsOutAsTheFrameRateDrops) {
  struct {
    int fps, frameCount, trail;
  } const cases[] = {{40, 8, 1}, {31, 8, 1}, {25, 7, 1}, {25, 8, 0}, {30, 9, 1}, {30, 10, 0},
                     {15, 5, 1}, {15, 7, 0}, {20, 6, 0}, {11, 9, 1}, {10, 5, 0}, {10, 9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("fps " + std::to_string(c.fps) + ", frame " + std::to_string(c.frameCount));
    g_resetEffects();
    g_fps = c.fps;
    g_frameCount = c.frameCount;
    const int s = g_installEffect(100, 100, kEffectGuideSpark, 0, 0);
    Pass();
    EXPECT_EQ(g_effects[s].id, kEffectGuideSpark);
    EXPECT_EQ(Count(kEffectGoldSpark), c.trail);
    EXPECT_EQ(soundHandler.playedThisFrame[SoundHandler::kSoundSparkBurst], 0);
  }
}

// Each pass nudges the speed towards the button, then clamps lx to -6..6 and ly to -3..3, then
// moves by the new speed. For example, (9, -8) becomes (6, -3), and (100, 100) at rest becomes
// (0.1, 0.2).
TEST_F(GuideSparkEffect, SteersTowardsTheButtonWithinItsSpeedLimits) {
  struct {
    float x, y, lx, ly;
    float lxAfter, lyAfter;
  } const cases[] = {
      {100, 100, 0, 0, 0.1f, 0.2f},     // up and left of the button
      {100, 900, 0, 0, 0.1f, -0.1f},    // below it
      {1000, 100, -6, 3, -6, 3},        // at the limits already
      {1000, 100, 9, -8, 6, -3},        // too fast: clamped after steering
  };
  for (const auto& c : cases) {
    g_resetEffects();
    const int s = g_installEffect(c.x, c.y, kEffectGuideSpark, c.lx, c.ly);
    Pass();
    const EffectRecord& e = g_effects[s];
    EXPECT_NEAR(e.lx, c.lxAfter, 1e-5);
    EXPECT_NEAR(e.ly, c.lyAfter, 1e-5);
    EXPECT_NEAR(e.x, c.x + c.lxAfter, 1e-3);
    EXPECT_NEAR(e.y, c.y + c.lyAfter, 1e-3);
  }
}

// One pass takes age 998 to 999 and the spark stays. The next reaches 1000 and retires it without
// the arrival burst.
TEST_F(GuideSparkEffect, GivesUpAtAge1000) {
  const int s = g_installEffect(100, 100, kEffectGuideSpark, 0, 0);
  g_effects[s].runtime = 998;
  Pass();
  EXPECT_EQ(g_effects[s].id, kEffectGuideSpark);
  Pass();
  EXPECT_EQ(g_effects[s].id, 0);
  EXPECT_EQ(Count(kEffectGuideSparkBurst), 0) << "burst without arriving";
}

}  // namespace
