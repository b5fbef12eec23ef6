/*
 * Lends the rules the player in play and starts the win sequence once all moss is gone and every
 * target met.
 */
#include "level/level.h"

#include "platform/log.h"
#include "player/profile.h"

PlayerProfile& Level::player() {
  return g_playerInPlay();
}

void Level::CheckWinCondition() {
  PlayerProfile& p = player();
  if (board.mossCount == 0 && winSequenceFrame == 0 && p.AllTargetsReached(p.Level) == 1) {
    winSequenceFrame = 1;
    g_log(u"Level " + IntToText(p.Level) + u" abgeschlossen!");
  }
}
