// Spark bursts shared by the board's rules.
#pragma once

// n sparks flying apart from (x, y), as a bomb forms, is given or explodes.
void g_installBombSparks(float x, float y, int n);
// n dirt or stone fragments thrown out evenly around (x, y), each at its own speed.
void g_installDebrisRing(float x, float y, int kind, int n);
