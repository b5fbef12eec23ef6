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

extern EffectRecord g_effects[kEffectSlots + 1];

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
// alpha, alpha blending and the whole screen as viewport.
void g_updateEffects();
// Draws the board picture of item kind k centred at (x, y) with the current
// drawing state; a kind without a picture draws nothing.
void g_drawEffectItem(int kind, float x, float y);
