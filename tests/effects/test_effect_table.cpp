// The effect table: installation, the pass over all slots and what it leaves
// behind, codes nobody handles, and loading the pictures.
#include <limits>

#include "effects_fixture.h"
#include "platform/files.h"

namespace {

using EffectTable = EffectsTest;

// Installation happens only for a strictly positive y: 0, -3 and NaN return slot 0 and add
// nothing, while 0.5 and 767 land in slot 1 of a freshly reset table.
TEST_F(EffectTable, InstallsOnlyBelowTheTopEdge) {
  struct {
    float y;
    int slot;
  } const cases[] = {{0.0f, 0}, {0.5f, 1}, {-3.0f, 0}, {767.0f, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const auto& c : cases) {
    g_resetEffects();
    EXPECT_EQ(g_installEffect(100, c.y, 300, 0, 0), c.slot) << "y = " << c.y;
    EXPECT_EQ(Count(300), c.slot == 0 ? 0 : 1) << "y = " << c.y;
  }
}

// Slot 1 is dirtied first so the test proves installation overwrites every field, including
// runtime, target and targeted. Otherwise a new effect would inherit the previous occupant's age
// or target.
TEST_F(EffectTable, InstallationFillsTheRecordAfresh) {
  EffectRecord& old = g_effects[1];
  old.runtime = 77;
  old.target = 9;
  old.targeted = 4;
  ASSERT_EQ(g_installEffect(10.5f, 20, 2000, 1.5f, -2), 1);
  EXPECT_EQ(old.id, 2000);
  EXPECT_FLOAT_EQ(old.x, 10.5f);
  EXPECT_FLOAT_EQ(old.y, 20);
  EXPECT_FLOAT_EQ(old.lx, 1.5f);
  EXPECT_FLOAT_EQ(old.ly, -2);
  EXPECT_EQ(old.runtime, 0);
  EXPECT_EQ(old.target, 0);
  EXPECT_EQ(old.targeted, 0);
}

// Codes 2, 101 and 199 sample the spark range. Over 2000 installs the starting runtime must reach
// both 0 and 50. Other codes, including ones nobody handles, always start at 0.
TEST_F(EffectTable, SparksStartAtARandomAgeFrom0To50AndOthersAt0) {
  for (int id : {2, 101, 199}) {
    g_resetEffects();
    int lowest = 1000, highest = -1;
    // No pass runs here, so the 2000 records simply pile up in the table, which has room for them.
    for (int i = 0; i < 2000; ++i) {
      const int s = g_installEffect(50, 50, id, 0, 0);
      ASSERT_GT(s, 0);
      lowest = std::min(lowest, g_effects[s].runtime);
      highest = std::max(highest, g_effects[s].runtime);
    }
    EXPECT_EQ(lowest, 0) << "code " << id;
    EXPECT_EQ(highest, 50) << "code " << id;
  }
  for (int id : {200, 300, 2000, 95803}) {
    g_resetEffects();
    for (int i = 0; i < 50; ++i) EXPECT_EQ(g_effects[g_installEffect(50, 50, id, 0, 0)].runtime, 0) << "code " << id;
  }
}

// Installation scans upward from slot 1 and takes the first slot with id 0. Clearing slot 2 by
// hand therefore makes it the next slot handed out, ahead of slot 4.
TEST_F(EffectTable, TakesTheLowestFreeSlot) {
  EXPECT_EQ(g_installEffect(1, 1, 300, 0, 0), 1);
  EXPECT_EQ(g_installEffect(1, 1, 301, 0, 0), 2);
  EXPECT_EQ(g_installEffect(1, 1, 302, 0, 0), 3);
  g_effects[2].id = 0;
  EXPECT_EQ(g_installEffect(1, 1, 303, 0, 0), 2);
  EXPECT_EQ(g_installEffect(1, 1, 304, 0, 0), 4);
  // A glow burst retiring on its own frees its slot for the next one.
  g_effects[1].runtime = 96;
  // An age of 96 is close enough to the end of a glow burst's life that this one pass retires it.
  Pass();
  EXPECT_EQ(g_effects[1].id, 0);
  EXPECT_EQ(g_installEffect(1, 1, 305, 0, 0), 1);
}

// Installation only searches slots 1 to kEffectInstallSlots, so filling those makes it return 0
// even though slot kEffectSlots is empty. Code 200 is the filler because passes leave such records
// alone.
TEST_F(EffectTable, IsFullWithSlots1To9999BusyThoughSlot10000IsFree) {
  for (int s = 1; s <= kEffectInstallSlots; ++s) g_effects[s].id = 200;  // a code nobody handles
  EXPECT_EQ(g_installEffect(100, 100, 300, 0, 0), 0);
  EXPECT_EQ(g_effects[kEffectSlots].id, 0);

  // The pass still runs an effect placed in the last slot by hand.
  g_effects[kEffectSlots].id = 301;
  g_effects[kEffectSlots].y = 100;
  std::vector<Drawn> drawn = Pass();
  // The pass does reach slot kEffectSlots. A glow burst ages by 4 per pass, so a runtime of 0
  // becomes 4.
  EXPECT_EQ(g_effects[kEffectSlots].runtime, 4);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].picture, "glo1");
}

// The codes sit beside handled codes and ranges, for example 299 and 400 around the glow bursts
// and 13204 and 13206 around the explosive, so any off-by-one in a range check would show up here.
TEST_F(EffectTable, UnknownCodesStayUntouchedUntilReset) {
  const int codes[] = {-5, 200, 299, 400, 999, 1100, 1299, 1400, 1999, 2001, 10000, 10100,
                       13204, 13206, 95699, 95799, 95899, 105009, 105011, 2000000};
  std::vector<EffectRecord> before;
  for (int id : codes) {
    const int s = g_installEffect(100, 200, id, 3, 4);
    ASSERT_GT(s, 0);
    before.push_back(g_effects[s]);
  }
  // Five passes must draw nothing and must leave these records unchanged, meaning unknown codes
  // are neither aged nor retired.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Pass().empty()) << "something was drawn";
  for (size_t i = 0; i < before.size(); ++i) {
    // The installs filled slots 1 to N in order, so record i is in slot i + 1.
    const EffectRecord& e = g_effects[i + 1];
    SCOPED_TRACE("code " + std::to_string(codes[i]));
    EXPECT_EQ(e.id, before[i].id);
    EXPECT_EQ(e.runtime, before[i].runtime);
    EXPECT_EQ(e.x, before[i].x);
    EXPECT_EQ(e.y, before[i].y);
    EXPECT_EQ(e.lx, before[i].lx);
    EXPECT_EQ(e.ly, before[i].ly);
  }
  g_resetEffects();
  // Reset clears every slot up to kEffectSlots, including the last one, which installation never
  // hands out.
  for (int s = 1; s <= kEffectSlots; ++s) ASSERT_EQ(g_effects[s].id, 0) << "slot " << s;
}

// Whatever the caller set before the pass and whatever the effects change during it, afterwards
// the scale is 1, the alpha is g_sceneAlpha, alpha blending is on and the viewport is the full
// 1024x768. The empty-table round shows this reset happens even when nothing draws.
TEST_F(EffectTable, PassLeavesScaleOneSceneAlphaAlphaBlendAndTheWholeScreen) {
  g_sceneAlpha = 0.6f;
  g_installEffect(300, 300, 2000, 0, 0);  // the flare changes blend and rotation
  g_installEffect(300, 300, 1301, 0, 0);
  g_installEffect(300, 300, 95802, 0, -15);  // leaves its own alpha
  for (bool withEffects : {true, false}) {
    if (!withEffects) g_resetEffects();
    SetScale(3, 2);
    SetAlpha(0.1f);
    SetBlend(kLightBlend);
    SetViewport(10, 20, 100, 200);
    Pass();
    float sx, sy;
    GetScale(sx, sy);
    int vx, vy, vw, vh;
    GetViewport(vx, vy, vw, vh);
    SCOPED_TRACE(withEffects ? "with effects" : "empty table");
    EXPECT_EQ(sx, 1.0f);
    EXPECT_EQ(sy, 1.0f);
    EXPECT_FLOAT_EQ(GetAlpha(), 0.6f);
    EXPECT_EQ(GetBlend(), kAlphaBlend);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(vy, 0);
    EXPECT_EQ(vw, 1024);
    EXPECT_EQ(vh, 768);
  }
}

// Only the explosive and the guide spark write log lines on install. The explosive writes two, the
// second listing x, y, lx and ly through FloatToText. The guide spark's line ends with the slot it
// received. The numeric prefix keeps counting after log_ is cleared, so it is not the vector's
// index.
TEST_F(EffectTable, TracesTheThrownExplosiveAndTheGuideSpark) {
  g_installEffect(10, 10, 300, 0, 0);
  g_installEffect(10, 10, 2, 0, 0);
  EXPECT_TRUE(log_.empty());

  g_installEffect(100.5f, 200, kEffectExplosive, 3, -4);
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_EQ(log_[0], "1: Throw explosive installedt, effect-id: 13205");
  EXPECT_EQ(log_[1], "2: x,y,lx,ly: " + ToUtf8(FloatToText(100.5) + u"," + FloatToText(200) + u"," +
                                                FloatToText(3) + u"," + FloatToText(-4)));
  log_.clear();
  const int slot = g_installEffect(940, 718, kEffectGuideSpark, 0, 0);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0], "3: effecthandler: leo effect installiet, effect-id: " + std::to_string(slot));
}

// The file root points at the build directory only while loading, and the old root is restored so
// later tests read from the usual place. Each numbered set uses entries 1 to 9 and leaves entry 0
// unloaded. Every picture checked here, numbered or single, is loaded centred.
TEST_F(EffectTable, LoadsItsPicturesCentredFromTheDataFolder) {
  const std::string root = FileRoot();
  SetFileRoot(std::string(VELMORA_BINARY_DIR));
  g_loadEffectImages();
  SetFileRoot(root);

  for (Picture* set : {g_effectPictures.sparks, g_effectPictures.glows, g_effectPictures.debris}) {
    EXPECT_EQ(set[0].isLoaded, 0);
    for (int n = 1; n <= 9; ++n) {
      EXPECT_EQ(set[n].isLoaded, 1) << ToUtf8(set[n].filePath);
      EXPECT_EQ(set[n].isCentered, 1) << ToUtf8(set[n].filePath);
    }
  }
  EXPECT_EQ(ToUtf8(g_effectPictures.sparks[4].filePath), "data/effects/glb4.png");
  EXPECT_EQ(ToUtf8(g_effectPictures.glows[9].filePath), "data/effects/glo9.png");
  EXPECT_EQ(ToUtf8(g_effectPictures.debris[1].filePath), "data/effects/dirt1.png");
  for (Picture* single : {&g_effectPictures.bombFlare, &g_effectPictures.glowStar, &g_imgExplosive}) {
    EXPECT_EQ(single->isLoaded, 1) << ToUtf8(single->filePath);
    EXPECT_EQ(single->isCentered, 1) << ToUtf8(single->filePath);
  }
}

// With a root that has no data folder every load fails. A spark (code 5) and a flare (2000) can
// still be installed and run through a pass with nothing to draw.
TEST_F(EffectTable, MissingPicturesAreLeftOut) {
  const std::string root = FileRoot();
  SetFileRoot("/nonexistent-velmora-root");
  g_loadEffectImages();
  SetFileRoot(root);
  EXPECT_EQ(g_effectPictures.sparks[1].isLoaded, 0);
  EXPECT_EQ(g_imgExplosive.isLoaded, 0);
  // Drawing with them does no harm.
  g_installEffect(100, 100, 5, 0, 0);
  g_installEffect(100, 100, 2000, 0, 0);
  Pass();
}

}  // namespace
