// The effect table: short-lived animations (sparks, glows, dirt, the bomb
// flare, shrinking and rising items) in one fixed table of records. Anything
// installs an effect by kind code, position and velocity; one pass per frame
// moves, ages, draws and retires them all.
//
// Slots 1 to 10000 exist for the whole run; installation takes the lowest free
// slot of 1 to 9999 and never allocates. The pass runs in ascending slot order
// and every kind draws with the drawing state the previous one left, except
// for what that kind sets itself.
#pragma once

#include "engine/picture.h"

class Level;

class EffectRecord {
 public:
  float x = 0, y = 0;
  int id = 0;  // kind code; 0 = free slot
  int runtime = 0;
  float lx = 0, ly = 0;  // velocity per frame
  int rotationAngle = 0, d = 0;
  int target = 0;  // item aimed at (the thrown explosive)
  int targeted = 0;
};

constexpr int kEffectSlots = 10000;
constexpr int kEffectInstallSlots = 9999;

// Kind codes. Most kinds are a range: its first code plus the entry of the
// kind's picture set (1 to 9), or plus an item kind.
//
// Codes 1 to 99: a glittering spark, picture = code.
constexpr int kEffectSparkFirst = 0;
constexpr int kEffectGoldSpark = kEffectSparkFirst + 2;
// Codes 100 to 199: a spark falling under gravity; the large ones from 150 on.
constexpr int kEffectFallingSparkFirst = 100;
constexpr int kEffectLargeFallingSparkFirst = 150;
constexpr int kEffectSparkCodesEnd = 200;                             // every code below is a spark
constexpr int kEffectExplosiveSpark = kEffectFallingSparkFirst + 1;   // the thrown explosive's blast
constexpr int kEffectGuideSparkBurst = kEffectFallingSparkFirst + 2;  // the guide spark's arrival
constexpr int kEffectBombSpark = kEffectFallingSparkFirst + 9;
constexpr int kEffectWaveRingSpark = kEffectLargeFallingSparkFirst + 2;  // the replacement wave's ring
// Codes 300 to 399: a glow shrinking away on the spot.
constexpr int kEffectGlowBurstFirst = 300, kEffectGlowBurstLast = 399;
constexpr int kEffectClearingGlow = kEffectGlowBurstFirst + 2;  // moss cleared, the wave setting out
constexpr int kEffectDoorGlow = kEffectGlowBurstFirst + 6;
constexpr int kEffectStoneGlow = kEffectGlowBurstFirst + 7;
constexpr int kEffectBombFormedGlow = kEffectGlowBurstFirst + 9;
// Codes 1000 to 1099: a tumbling fragment of moss, stone or door.
constexpr int kEffectDebrisFirst = 1000, kEffectDebrisLast = 1099;
constexpr int kEffectCellMossDebris = kEffectDebrisFirst + 1;  // moss cleared from a cell directly
constexpr int kEffectItemMossDebris = kEffectDebrisFirst + 2;  // moss under a removed item
constexpr int kEffectDoorDebris = kEffectDebrisFirst + 6;
constexpr int kEffectStoneDebris = kEffectDebrisFirst + 7;
// Codes 1300 to 1399: a glow swelling and shrinking back.
constexpr int kEffectGlowPulseFirst = 1300, kEffectGlowPulseLast = 1399;
constexpr int kEffectBlastFlare = 2000;  // the spinning light flare of a blast
// The item effects: first code + item kind, within this many codes.
constexpr int kEffectItemCodeSpan = 99;
constexpr int kEffectShrinkingItemFirst = 10000;  // kinds 1 to 99
constexpr int kEffectGoalItemFirst = 95700;       // kinds 0 to 98
constexpr int kEffectRisingItemFirst = 95800;     // kinds 0 to 98
// Single kinds that change the game (gameplay_effects.h).
constexpr int kEffectExplosive = 13205;
constexpr int kEffectGuideSpark = 105010;

extern EffectRecord g_effects[kEffectSlots + 1];

// The pictures the effects draw with, loaded by g_loadEffectImages; entry 0
// of each numbered set stays empty.
struct EffectPictures {
  Picture sparks[10], glows[10], debris[10];
  Picture bombFlare, glowStar;
};
extern EffectPictures g_effectPictures;

// Fade factor of the current scene's pictures; effects that fade with the
// scene multiply by it.
extern float g_sceneAlpha;

// Loads the spark, glow, dirt and flare pictures into the match-3 scene and the
// thrown explosive's picture.
void g_loadEffectImages();
// Frees every slot.
void g_resetEffects();
// Installs one effect in the lowest free slot and returns the slot; 0 when y is
// not below the top edge or the table is full.
int g_installEffect(float x, float y, int id, float lx, float ly);
// Moves, ages, draws and retires every effect, then leaves scale 1, the scene
// alpha, alpha blending and the whole screen as viewport. The item effects
// that change the game act on the board of `level`.
void g_updateEffects(Level& level);
// Draws the board picture of item kind k centred at (x, y) with the current
// drawing state; a kind without a picture draws nothing.
void g_drawEffectItem(int kind, float x, float y);
