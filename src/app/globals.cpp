/*
 * Clears game flow, clock, player choice, folder, window and common images.
 */
#include "app/globals.h"

void g_resetSharedState() {
  g_resetGameFlow();
  g_resetFrameClock();
  g_currentPlayer = -1;
  g_userFolder.clear();
  g_window = nullptr;
  g_resetCommonImages();
}
