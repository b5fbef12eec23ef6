#include "player/roster.h"

#include <utility>

#include "player/current_player.h"
#include "platform/log.h"
#include "player/best_run.h"
#include "player/config.h"
#include "player/profile.h"

int g_playerOrder[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
int g_nameLength = 0;
int g_newPlayerEntry = 0;
int g_previousPlayer = -1;
String g_rankName[17];
int g_rankLevel[17] = {};
int g_rankPoints[17] = {};

namespace {

// The roster never fills slot 8 and never chooses slot 0. The very first
// player takes slot 1; the player menu's new players start looking at slot 2.
constexpr int kFirstRosterSlot = 1;
constexpr int kFirstNewPlayerSlot = 2;
constexpr int kLastRosterSlot = 7;

bool isPlayerSlot(int slot) {
  return slot >= 1 && slot <= 8;
}

// The first slot the roster plays that holds a player, 0 when none does.
int firstHeldSlot() {
  for (int s = kFirstRosterSlot; s <= kLastRosterSlot; ++s)
    if (!g_players[s].name.empty()) return s;
  return 0;
}

// The first slot from `from` on that holds no player, 0 when all are taken.
int firstFreeSlot(int from) {
  for (int s = from; s <= kLastRosterSlot; ++s)
    if (g_players[s].name.empty()) return s;
  return 0;
}

}  // namespace

int g_countPlayers() {
  int n = 0;
  for (int s = 1; s <= 8; ++s)
    if (!g_players[s].name.empty()) ++n;
  return n;
}

int g_startFirstPlayer() {
  if (g_currentPlayer != -1) return 0;
  // Players kept on disk outlive a lost settings file, which is all that
  // remembers who was chosen: they are listed, never written over.
  if (firstHeldSlot() != 0) return 0;
  const int slot = firstFreeSlot(kFirstRosterSlot);
  if (slot == 0) return 0;
  g_currentPlayer = slot;
  g_players[slot].name.clear();
  g_nameLength = 0;
  g_newPlayerEntry = 1;
  return 1;
}

int g_startNewPlayer() {
  const int slot = firstFreeSlot(kFirstNewPlayerSlot);
  if (slot == 0) return 0;
  g_previousPlayer = g_currentPlayer;
  g_currentPlayer = slot;
  g_players[slot].name.clear();
  g_nameLength = 0;
  return slot;
}

int g_confirmPlayerName(const String& nonameText, int viaOkButton) {
  if (!isPlayerSlot(g_currentPlayer)) return 0;
  PlayerProfile& p = g_players[g_currentPlayer];
  p.name = Trim(p.name);
  if (p.name.empty()) p.name = Trim(nonameText);
  g_nameLength = 0;
  g_newPlayerEntry = 0;
  g_config.SaveToDisk();
  if (viaOkButton)
    g_savePlayer(g_currentPlayer);
  else
    p.SaveToDisk();
  return 1;
}

int g_leaveNameEntry() {
  if (isPlayerSlot(g_currentPlayer)) g_players[g_currentPlayer].name.clear();
  if (g_newPlayerEntry == 1) {
    g_currentPlayer = -1;
    g_previousPlayer = -1;
    g_newPlayerEntry = 0;
    return 0;
  }
  g_currentPlayer = g_previousPlayer;
  g_config.SaveToDisk();
  return 1;
}

int g_choosePlayer(int slot) {
  if (!isPlayerSlot(slot) || g_players[slot].name.empty()) return 0;
  g_currentPlayer = slot;
  return 1;
}

int g_deleteCurrentPlayer() {
  if (!isPlayerSlot(g_currentPlayer)) return 0;
  g_log(u"Deleting player: " + IntToText(g_currentPlayer));
  PlayerProfile& p = g_players[g_currentPlayer];
  p.Erase();
  p.SaveToDisk();
  // Its kept runs go too: the slot may be a new player's next.
  g_deleteBestRuns(g_userFolder, g_currentPlayer);
  const int next = firstHeldSlot();
  g_currentPlayer = next == 0 ? -1 : next;
  g_config.SaveToDisk();
  return g_currentPlayer == -1 ? 0 : 1;
}

void g_sortPlayersByPoints() {
  for (int i = 1; i <= 8; ++i) g_playerOrder[i] = i;
  // Bubble sort swapping only when the left has fewer points: equal points keep slot order.
  for (int pass = 1; pass < 8; ++pass) {
    for (int i = 1; i < 8; ++i) {
      if (g_players[g_playerOrder[i]].StoryPoints < g_players[g_playerOrder[i + 1]].StoryPoints)
        std::swap(g_playerOrder[i], g_playerOrder[i + 1]);
    }
  }
}

void g_buildChampionsRanking() {
  for (int i = 1; i <= 8; ++i) {
    g_rankName[i].clear();
    g_rankLevel[i] = -1;
    g_rankPoints[i] = 0;
  }
  int n = 0;
  for (int v = 121; v >= 0; --v) {
    for (int s = 1; s <= 8; ++s) {
      const PlayerProfile& p = g_players[s];
      // A free slot is nobody: it takes no row of the ranking.
      if (p.StoryLevel != v || p.name.empty()) continue;
      ++n;
      g_rankName[n] = p.name;
      g_rankLevel[n] = p.StoryLevel;
      g_rankPoints[n] = p.StoryPoints;
    }
  }
}

void g_resetRosterState() {
  for (int i = 0; i <= 8; ++i) g_playerOrder[i] = i;
  g_nameLength = 0;
  g_newPlayerEntry = 0;
  g_previousPlayer = -1;
  for (int i = 0; i < 17; ++i) {
    g_rankName[i].clear();
    g_rankLevel[i] = 0;
    g_rankPoints[i] = 0;
  }
}

void (*g_parkLevelInPlay)(int slot, PlayerProfile& into) = nullptr;

void g_savePlayer(int slot) {
  if (slot < 0 || slot > 8) return;
  if (g_parkLevelInPlay) g_parkLevelInPlay(slot, g_players[slot]);
  g_players[slot].SaveToDisk();
}

void g_savePlayerAsItStands(int slot) {
  if (slot < 0 || slot > 8) return;
  PlayerProfile copy = g_players[slot];
  if (g_parkLevelInPlay) g_parkLevelInPlay(slot, copy);
  copy.SaveToDisk();
}
