/*
 * Scatters bursts of short-lived effects from one point, installing each into the shared effect
 * table with its own random velocity.
 */
#include "effects/bursts.h"

#include "effects/effects.h"
#include "platform/draw.h"
#include "platform/timing.h"

void g_installBombSparks(float x, float y, int n) {
  for (int m = 0; m < n; ++m) {
    const float lx = float(RandomInt(-7, 7));
    const float ly = float(RandomInt(-7, 7));
    g_installEffect(x, y, kEffectBombSpark, lx, ly);
  }
}

void g_installDebrisRing(float x, float y, int kind, int n) {
  for (int m = 1; m <= n; ++m) {
    // Fragments lie 36 degrees apart, so ten make one full ring; each axis draws its own speed.
    const float lx = float(RandomInt(1, 7) * CosDeg(36.0 * m));
    const float ly = float(RandomInt(1, 7) * SinDeg(36.0 * m));
    g_installEffect(x, y, kind, lx, ly);
  }
}
