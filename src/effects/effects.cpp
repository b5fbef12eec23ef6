#include "effects/effects.h"

#include "platform/frame_clock.h"
#include "engine/common_pictures.h"
#include "platform/log.h"
#include "effects/gameplay_effects.h"
#include "effects/board_pictures.h"
#include "level/level.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "platform/timing.h"

EffectRecord g_effects[kEffectSlots + 1];
EffectPictures g_effectPictures;
float g_sceneAlpha = 0.0f;

namespace {

constexpr int kPictureEntries = 10;  // entries 0 to 9 of each effect picture set

// The entry of a picture set for a computed number: anything above 9 falls
// back to entry 1. Installers never ask for entry 0 (it holds no picture), and
// a negative number cannot come out of the code ranges.
int pictureEntry(int n) {
  if (n >= kPictureEntries) return 1;
  return n < 0 ? 0 : n;
}

// One more step of age with probability 3 in 10.
int extraStep(int step) {
  return RandomInt(1, 10) < 4 ? step : 0;
}

// The shaky move of the sparks and the dirt: the stored velocity plus a small
// random wobble that is not kept.
void jitteredMove(EffectRecord& e) {
  e.x += e.lx + float(RandomInt(-10, 10)) * 0.05f;
  e.y += e.ly + float(RandomInt(-10, 10)) * 0.05f;
}

// Codes 1 to 99: a glittering spark that fades in, shrinks and fades out.
void updateSpark(EffectRecord& e) {
  e.runtime += 1 + extraStep(1);
  jitteredMove(e);
  const int rt = e.runtime;
  const float a = g_sceneAlpha;
  const float size = (1.0f - float(rt) * 0.01f) * 0.7f;
  const float sx = size * (0.5f + float(RandomInt(-10, 10)) * 0.05f);
  const float sy = size * (0.5f + float(RandomInt(-10, 10)) * 0.05f);
  SetScale(sx, sy);
  SetAlpha(rt < 10 ? float(rt) * 0.1f * a : a * float(100 - rt) * 0.01f);
  g_effectPictures.sparks[pictureEntry(e.id)].PaintXY(e.x, e.y);
  SetAlpha(a);
  if (rt >= 100) e.id = 0;
}

// Codes 100 to 199: sparks that fall under gravity; the large ones from 150 on.
void updateFallingSpark(EffectRecord& e, bool large) {
  e.runtime += 2 + extraStep(2);
  e.ly += 0.3f;
  jitteredMove(e);
  const int rt = e.runtime;
  const float size = (1.0f - float(rt) * 0.01f) * (large ? 1.3f : 0.7f);
  SetScale(size, size);
  // The small ones fade in and then keep whatever alpha is current.
  if (!large && rt < 5) SetAlpha(float(rt) * 0.2f * g_sceneAlpha);
  g_effectPictures.sparks[pictureEntry(e.id - (large ? kEffectLargeFallingSparkFirst : kEffectFallingSparkFirst))].PaintXY(
      e.x, e.y);
  if (rt >= 100) e.id = 0;
}

// Codes 300 to 399: a glow that shrinks away on the spot in 25 frames.
void updateGlowBurst(EffectRecord& e) {
  e.runtime += 4;
  const float size = (1.0f - float(e.runtime) * 0.01f) * 1.6f;
  SetScale(size, size);
  g_effectPictures.glows[pictureEntry(e.id - kEffectGlowBurstFirst)].PaintXY(e.x, e.y);
  if (e.runtime >= 100) e.id = 0;
}

// Codes 1000 to 1099: a tumbling fragment of moss or stone.
void updateDirt(EffectRecord& e, int s) {
  e.runtime += 1 + extraStep(1);
  e.lx *= 0.95f;
  e.ly += 0.23f;
  jitteredMove(e);
  const int rt = e.runtime;
  const float a = g_sceneAlpha;
  const float size = 1.0f - float(rt) * 0.01f;
  SetScale(size, size);
  SetAlpha(0.7f * a);
  SetRotation(float(rt + s) * float(s % 4 + 4));
  g_effectPictures.debris[pictureEntry(e.id - kEffectDebrisFirst)].PaintXY(e.x, e.y);
  SetRotation(0);
  SetAlpha(a);
  if (rt >= 100) e.id = 0;
}

// Codes 1300 to 1399: a glow that swells and shrinks back in 20 frames.
void updateGlowPulse(EffectRecord& e) {
  e.runtime += 1;
  const float a = g_sceneAlpha;
  const float size = float(SinDeg(double(e.runtime) * 9.0)) * 1.2f;
  SetScale(size, size);
  SetAlpha(0.7f * a);
  g_effectPictures.glows[pictureEntry(e.id - kEffectGlowPulseFirst)].PaintXY(e.x, e.y);
  SetAlpha(a);
  if (e.runtime >= 20) e.id = 0;
}

// Code 2000: the spinning light flare of a blast, 20 frames.
void updateFlare(EffectRecord& e) {
  e.runtime += 5;
  const int rt = e.runtime;
  const float a = g_sceneAlpha;
  const float size = 0.4f + float(rt) * 0.01f;
  SetScale(size, size);
  SetAlpha(float(100 - rt) * 0.02f * a);
  SetRotation(float(g_frameCount) * 10.0f);
  SetBlend(kLightBlend);
  g_effectPictures.bombFlare.PaintXY(e.x, e.y);
  SetAlpha(a);
  SetBlend(kAlphaBlend);
  SetRotation(0);
  if (rt >= 100) e.id = 0;
}

// Codes 10001 to 10099: a removed item (or obstacle) shrinking away, 10 frames.
void updateItemShrink(EffectRecord& e) {
  e.runtime += 1;
  const float size = 1.0f - float(e.runtime) * 0.1f;
  SetScale(size, size);
  g_drawEffectItem(e.id - kEffectShrinkingItemFirst, e.x, e.y);
  SetRotation(0);
  SetScale(1, 1);
  if (e.runtime >= 10) e.id = 0;
}

// Codes 95800 to 95898: an item rising off the board. It is visible for its
// first 9 frames only and keeps its slot for 60.
void updateRisingItem(EffectRecord& e) {
  e.runtime += 1;
  e.y += e.ly;
  SetAlpha(1.0f - float(e.runtime) * 0.1f);
  g_drawEffectItem(e.id - kEffectRisingItemFirst, e.x, e.y);
  if (e.runtime >= 60) e.id = 0;
}

// One frame of the effect in slot s. Codes outside every range are left alone.
void updateOne(EffectRecord& e, int s, Level& level) {
  const int id = e.id;
  if (id < kEffectSparkCodesEnd) {
    // The sparks are the first thing to give up when the game runs slowly.
    if (g_fps < 10) {
      e.id = 0;
      return;
    }
    if (id < kEffectFallingSparkFirst)
      updateSpark(e);
    else
      updateFallingSpark(e, id >= kEffectLargeFallingSparkFirst);
  } else if (id >= kEffectGlowBurstFirst && id <= kEffectGlowBurstLast) {
    updateGlowBurst(e);
  } else if (id >= kEffectDebrisFirst && id <= kEffectDebrisLast) {
    updateDirt(e, s);
  } else if (id >= kEffectGlowPulseFirst && id <= kEffectGlowPulseLast) {
    updateGlowPulse(e);
  } else if (id == kEffectBlastFlare) {
    updateFlare(e);
  } else if (id > kEffectShrinkingItemFirst && id <= kEffectShrinkingItemFirst + kEffectItemCodeSpan) {
    updateItemShrink(e);
  } else if (id >= kEffectRisingItemFirst && id < kEffectRisingItemFirst + kEffectItemCodeSpan) {
    updateRisingItem(e);
  } else if (id >= kEffectGoalItemFirst && id < kEffectGoalItemFirst + kEffectItemCodeSpan) {
    g_updateGoalItemEffect(e, s);
  } else if (id == kEffectGuideSpark) {
    g_updateGuideSparkEffect(e, s);
  } else if (id == kEffectExplosive) {
    g_updateExplosiveEffect(e, s, level);
  }
}

void loadSet(Picture* set, const char16_t* stem) {
  for (int n = 1; n < kPictureEntries; ++n)
    set[n].LoadFromDisk(u"data/effects/" + String(stem) + IntToText(n) + u".png", 1, -1);
}

}  // namespace

void g_loadEffectImages() {
  loadSet(g_effectPictures.sparks, u"glb");
  loadSet(g_effectPictures.glows, u"glo");
  loadSet(g_effectPictures.debris, u"dirt");
  g_effectPictures.bombFlare.LoadFromDisk(u"data/effects/bombflare.png", 1, -1);
  g_effectPictures.glowStar.LoadFromDisk(u"data/effects/glowstar.png", 1, -1);
  g_imgExplosive.LoadFromDisk(u"data/effects/explosive.png", 1, -1);
  // The hundreds of sparks and glows of a cascade are drawn from a few
  // pictures; the pages live as long as the pictures drawn from them.
  PictureAtlas atlas(-1);
  for (Picture* set : {g_effectPictures.sparks, g_effectPictures.glows, g_effectPictures.debris})
    for (int n = 1; n < kPictureEntries; ++n) set[n].MoveInto(atlas);
  for (Picture* one : {&g_effectPictures.bombFlare, &g_effectPictures.glowStar, &g_imgExplosive}) one->MoveInto(atlas);
}

void g_resetEffects() {
  for (int s = 1; s <= kEffectSlots; ++s) g_effects[s].id = 0;
}

int g_installEffect(float x, float y, int id, float lx, float ly) {
  // Nothing starts on or above the top edge (this also turns away a NaN).
  if (!(y > 0)) return 0;
  int s = 1;
  while (s <= kEffectInstallSlots && g_effects[s].id != 0) ++s;
  if (s > kEffectInstallSlots) return 0;

  EffectRecord& e = g_effects[s];
  e.id = id;
  e.x = x;
  e.y = y;
  e.lx = lx;
  e.ly = ly;
  e.runtime = 0;
  e.target = 0;
  e.targeted = 0;
  // Sparks start at a random age so a burst does not die out all at once.
  if (id < kEffectSparkCodesEnd) e.runtime = RandomInt(0, 50);

  if (id == kEffectExplosive) {
    g_log(u"Throw explosive installedt, effect-id: " + IntToText(id));
    g_log(u"x,y,lx,ly: " + FloatToText(x) + u"," + FloatToText(y) + u"," + FloatToText(lx) + u"," +
          FloatToText(ly));
  } else if (id == kEffectGuideSpark) {
    g_log(u"effecthandler: leo effect installiet, effect-id: " + IntToText(s));
  }
  return s;
}

void g_updateEffects(Level& level) {
  // Most slots are free most of the time: one compare per free slot.
  for (int s = 1; s <= kEffectSlots; ++s) {
    if (g_effects[s].id > 0) updateOne(g_effects[s], s, level);
  }
  SetScale(1, 1);
  SetAlpha(g_sceneAlpha);
  SetBlend(kAlphaBlend);
  SetViewport(0, 0, 1024, 768);
}

void g_drawEffectItem(int kind, float x, float y) {
  if (Picture* picture = g_itemPicture(kind)) picture->PaintXY(x, y);
}
