// The purely visual effect kinds: how long each lives, which picture it draws
// and with what drawing state, and what state it hands on to the next slot.
#include <cmath>

#include "effects_fixture.h"

namespace {

using VisualEffects = EffectsTest;

// Each code must still be alive after frames - 1 passes and gone after one more. Glow bursts live
// 25 passes, the flare and glow pulse 20, item shrink 10 and rising items 60.
TEST_F(VisualEffects, EachKindLivesItsNumberOfFrames) {
  struct {
    int id;
    int frames;
  } const cases[] = {{301, 25}, {309, 25}, {2000, 20}, {10001, 10}, {10012, 10}, {1301, 20}, {95801, 60}, {95898, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.id));
    g_resetEffects();
    const int s = g_installEffect(400, 400, c.id, 0, -1);
    Passes(c.frames - 1);
    EXPECT_EQ(g_effects[s].id, c.id) << "gone too early";
    Pass();
    EXPECT_EQ(g_effects[s].id, 0) << "still there";
  }
}

// Sparks retire once their age reaches 100. Codes below 100 age by 1 or 2 per pass and codes above
// 100 by 2 or 4. The ages 97/99 and 95/98 are chosen so the result is the same whichever step is
// drawn.
TEST_F(VisualEffects, SparksRetireAtAge100) {
  struct {
    int id;
    int age;
    bool alive;  // after one more frame
  } const cases[] = {{1, 97, true},    {1, 99, false},   {99, 97, true},   {101, 95, true},
                     {101, 98, false}, {151, 95, true},  {151, 98, false}, {199, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.id) + " at age " + std::to_string(c.age));
    g_resetEffects();
    const int s = g_installEffect(400, 400, c.id, 0, 0);
    g_effects[s].runtime = c.age;
    Pass();
    EXPECT_EQ(g_effects[s].id != 0, c.alive);
  }
}

// Below 10 fps, including 0, sparks 1 to 199 retire in their first pass without drawing, while
// other kinds stay. At exactly 10 fps all six draw.
TEST_F(VisualEffects, SparksRetireAtOnceBelow10FramesPerSecond) {
  for (int fps : {9, 0, 10}) {
    SCOPED_TRACE("fps " + std::to_string(fps));
    g_resetEffects();
    g_fps = fps;
    const int sparks[] = {g_installEffect(400, 400, 1, 0, 0), g_installEffect(400, 400, 100, 0, 0),
                          g_installEffect(400, 400, 199, 0, 0)};
    const int others[] = {g_installEffect(400, 400, 301, 0, 0), g_installEffect(400, 400, 1001, 0, 0),
                          g_installEffect(400, 400, 2000, 0, 0)};
    std::vector<Drawn> drawn = Pass();
    for (int s : sparks) EXPECT_EQ(g_effects[s].id == 0, fps < 10) << "slot " << s;
    for (int s : others) EXPECT_NE(g_effects[s].id, 0) << "slot " << s;
    EXPECT_EQ(drawn.size(), fps < 10 ? 3u : 6u);
  }
}

// Within each band, a code whose offset is 1 to 9 draws that numbered entry, and any other offset
// falls back to entry 1. For example, 5 draws gl5, but 10 and 12 draw gl1.
TEST_F(VisualEffects, DrawTheirPictureEntry) {
  struct {
    int id;
    const char* picture;
  } const cases[] = {{5, "gl5"},     {12, "gl1"},     {9, "gl9"},      {10, "gl1"},    {105, "gl5"},
                     {112, "gl1"},   {155, "gl5"},    {162, "gl1"},    {305, "glo5"},  {315, "glo1"},
                     {1305, "glo5"}, {1399, "glo1"},  {1003, "dirt3"}, {1050, "dirt1"}, {2000, "flare"},
                     {10004, "item4"}, {95802, "item2"}};
  for (const auto& c : cases) {
    g_resetEffects();
    g_installEffect(400, 400, c.id, 0, 0);
    std::vector<Drawn> drawn = Pass();
    ASSERT_EQ(drawn.size(), 1u) << "code " << c.id;
    EXPECT_EQ(drawn[0].picture, c.picture) << "code " << c.id;
  }
}

// Codes whose item number has no picture draw nothing, yet they still age by one per pass.
TEST_F(VisualEffects, ItemKindsWithoutAPictureDrawNothing) {
  g_installEffect(400, 400, 10099, 0, 0);
  g_installEffect(400, 400, 95898, 0, 0);
  EXPECT_TRUE(Pass().empty());
  EXPECT_EQ(g_effects[1].runtime, 1);
  EXPECT_EQ(g_effects[2].runtime, 1);
}

// The kinds without chance: one frame from age 0 with the scene at half
// alpha and a drawing state of scale (2, 3), alpha 0.37, no rotation.
TEST_F(VisualEffects, DeterministicKindsDrawWithTheirState) {
  struct Case {
    int id;
    float ly;
    float x, y;
    float alpha, scaleX, scaleY, rotation;
    int blend;
  };
  // After one pass a glow pulse is at age 1, and its scale uses 9 degrees per age, hence sin 9.
  const float sin9 = float(std::sin(9.0 * M_PI / 180.0));
  // One pass traced: a glow burst at age 4 has scale (1 - 0.04) * 1.6. The flare uses 0.95 alpha,
  // light blending and rotation frame count 7 * 10 = 70. Item shrink at age 1 is 0.9. The rising
  // item moves by ly -15, uses alpha 1 - 0.1 and keeps scale (2, 3).
  const Case cases[] = {
      {301, 0, 400, 400, 0.37f, 0.96f * 1.6f, 0.96f * 1.6f, 0, kAlphaBlend},  // glow burst: alpha untouched
      {1302, 0, 400, 400, 0.35f, sin9 * 1.2f, sin9 * 1.2f, 0, kAlphaBlend},   // glow pulse
      {2000, 0, 400, 400, 0.95f, 0.45f, 0.45f, 70, kLightBlend},              // flare at frame count 7
      {10004, 0, 400, 400, 0.37f, 0.9f, 0.9f, 0, kAlphaBlend},                // item shrink
      {95803, -15, 400, 385, 0.9f, 2, 3, 0, kAlphaBlend},                     // rising item: own alpha, scale kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.id));
    g_resetEffects();
    g_sceneAlpha = 0.5f;
    g_frameCount = 7;
    SetScale(2, 3);
    SetAlpha(0.37f);
    SetBlend(kAlphaBlend);
    SetRotation(0);
    g_installEffect(400, 400, c.id, 0, c.ly);
    std::vector<Drawn> drawn = Pass();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].x, c.x);
    EXPECT_FLOAT_EQ(drawn[0].y, c.y);
    EXPECT_NEAR(drawn[0].alpha, c.alpha, 1e-5);
    EXPECT_NEAR(drawn[0].scaleX, c.scaleX, 1e-5);
    EXPECT_NEAR(drawn[0].scaleY, c.scaleY, 1e-5);
    EXPECT_NEAR(drawn[0].rotation, c.rotation, 1e-4);
    EXPECT_EQ(drawn[0].blend, c.blend);
    // Effects that rotate must set rotation back to 0 before the next slot draws.
    EXPECT_EQ(GetRotation(), 0.0f) << "rotation not put back";
  }
}

// The scale is 1.2 * sin(9 degrees * age), so age 10 peaks at 1.2 and age 20 returns to 0.
TEST_F(VisualEffects, GlowPulseGrowsAndShrinksBack) {
  g_installEffect(400, 400, 1301, 0, 0);
  std::vector<float> sizes;
  for (int i = 0; i < 20; ++i) sizes.push_back(Pass().at(0).scaleX);
  EXPECT_NEAR(sizes[9], 1.2f, 1e-5);  // sin 90 at age 10
  EXPECT_LT(sizes[0], sizes[4]);
  EXPECT_GT(sizes[14], sizes[18]);
  EXPECT_NEAR(sizes[19], 0.0f, 1e-5);  // sin 180 at age 20
}

// A spark ages by 1 or 2 per pass. Its alpha is age * 0.1 * sceneAlpha below age 10 and sceneAlpha
// * (100 - age) * 0.01 after that. Its position lands within 0.5 of x + lx, y + ly, but the stored
// speeds stay as given. The global alpha is left at the scene alpha.
TEST_F(VisualEffects, SparkFadesInThenOutAndWobbles) {
  g_sceneAlpha = 0.8f;
  for (int age : {2, 50}) {
    SCOPED_TRACE("age " + std::to_string(age));
    for (int i = 0; i < 20; ++i) {
      g_resetEffects();
      const int s = g_installEffect(400, 300, 7, 2, -1);
      g_effects[s].runtime = age;
      std::vector<Drawn> drawn = Pass();
      ASSERT_EQ(drawn.size(), 1u);
      const EffectRecord& e = g_effects[s];
      const int rt = e.runtime;
      ASSERT_TRUE(rt == age + 1 || rt == age + 2);
      const float alpha = rt < 10 ? rt * 0.1f * 0.8f : 0.8f * (100 - rt) * 0.01f;
      EXPECT_NEAR(drawn[0].alpha, alpha, 1e-5);
      const float size = (1 - rt * 0.01f) * 0.7f;
      EXPECT_GE(drawn[0].scaleX, 0.0f);
      EXPECT_LE(drawn[0].scaleX, size + 1e-5f);
      EXPECT_LE(drawn[0].scaleY, size + 1e-5f);
      EXPECT_NEAR(e.x, 402, 0.5 + 1e-4);
      EXPECT_NEAR(e.y, 299, 0.5 + 1e-4);
      EXPECT_EQ(e.lx, 2.0f);  // the wobble is not kept
      EXPECT_EQ(e.ly, -1.0f);
      EXPECT_FLOAT_EQ(GetAlpha(), 0.8f);
    }
  }
}

// Falling sparks gain 0.3 in ly per pass (2 becomes 2.3) and age by 2 or 4. Code 101 sets alpha to
// age * 0.2 * sceneAlpha only when young; at age 10, and for code 151 at any age, the caller's
// 0.33 stays. The size factor is 0.7 for code 101 and 1.3 for code 151.
TEST_F(VisualEffects, FallingSparksFallFadeInAndKeepAlpha) {
  g_sceneAlpha = 0.5f;
  struct {
    int id;
    int age;
    bool setsAlpha;
    float size;
  } const cases[] = {{101, 0, true, 0.7f}, {101, 10, false, 0.7f}, {151, 0, false, 1.3f}};
  for (const auto& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.id) + " at age " + std::to_string(c.age));
    g_resetEffects();
    const int s = g_installEffect(400, 300, c.id, 1, 2);
    g_effects[s].runtime = c.age;
    SetAlpha(0.33f);
    std::vector<Drawn> drawn = Pass();
    ASSERT_EQ(drawn.size(), 1u);
    const EffectRecord& e = g_effects[s];
    const int rt = e.runtime;
    ASSERT_TRUE(rt == c.age + 2 || rt == c.age + 4);
    EXPECT_FLOAT_EQ(e.ly, 2.3f);
    EXPECT_FLOAT_EQ(e.lx, 1.0f);
    EXPECT_NEAR(e.y, 302.3f, 0.5 + 1e-4);
    EXPECT_NEAR(drawn[0].alpha, c.setsAlpha ? rt * 0.2f * 0.5f : 0.33f, 1e-5);
    EXPECT_NEAR(drawn[0].scaleX, (1 - rt * 0.01f) * c.size, 1e-5);
    EXPECT_NEAR(drawn[0].scaleY, (1 - rt * 0.01f) * c.size, 1e-5);
  }
}

// Three identical dirt pieces still tumble at different rates because rotation is (age + slot) *
// (slot % 4 + 4). Their speeds shrink to (3.8, -1.77), alpha is 0.35 at scene alpha 0.5 and scale
// is 1 - age/100.
TEST_F(VisualEffects, DirtTumblesBySlotAndSlowsDown) {
  g_sceneAlpha = 0.5f;
  for (int i = 0; i < 3; ++i) g_installEffect(400, 300, 1002, 4, -2);
  std::vector<Drawn> drawn = Pass();
  ASSERT_EQ(drawn.size(), 3u);
  for (int s = 1; s <= 3; ++s) {
    SCOPED_TRACE("slot " + std::to_string(s));
    const EffectRecord& e = g_effects[s];
    const Drawn& d = drawn[size_t(s - 1)];
    EXPECT_FLOAT_EQ(e.lx, 3.8f);
    EXPECT_FLOAT_EQ(e.ly, -1.77f);
    EXPECT_NEAR(d.rotation, float((e.runtime + s) * (s % 4 + 4)), 1e-4);
    EXPECT_NEAR(d.alpha, 0.35f, 1e-6);
    EXPECT_NEAR(d.scaleX, 1 - e.runtime * 0.01f, 1e-6);
  }
  EXPECT_EQ(GetRotation(), 0.0f);
}

// A rising item does not set the scale itself. It draws with whatever scale the falling spark in
// the previous slot left behind.
TEST_F(VisualEffects, RisingItemAfterAFallingSparkTakesTheSparksScale) {
  g_installEffect(400, 300, 101, 0, 0);
  g_installEffect(400, 300, 95802, 0, -15);
  std::vector<Drawn> drawn = Pass();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].picture, "item2");
  EXPECT_NE(drawn[0].scaleX, 1.0f);
  EXPECT_EQ(drawn[1].scaleX, drawn[0].scaleX);
  EXPECT_EQ(drawn[1].scaleY, drawn[0].scaleY);
}

// Alpha is 1 - 0.1 * frame and y rises 15 per frame, so from frame 10 on the item is still drawn
// but with alpha 0 or less.
TEST_F(VisualEffects, RisingItemIsVisibleOnlyInItsFirstNineFrames) {
  g_sceneAlpha = 0.4f;  // not applied to the rising item
  g_installEffect(400, 600, 95801, 0, -15);
  for (int frame = 1; frame <= 12; ++frame) {
    std::vector<Drawn> drawn = Pass();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].alpha, 1 - frame * 0.1f, 1e-5) << "frame " << frame;
    EXPECT_FLOAT_EQ(drawn[0].y, 600 - 15 * frame);
    EXPECT_EQ(drawn[0].alpha > 1e-6f, frame < 10) << "frame " << frame;
  }
}

}  // namespace
