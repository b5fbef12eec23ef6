// A player profile. Slots 1 to 7 of g_players can hold players; each slot has
// its own file "players<slot>.ppp" in the user's folder.
#pragma once

#include "platform/text.h"

class TSpieler {
 public:
  int StoryLevel = 0;
  int Level = 0;
  int StoryPoints = 0;
  String url;

  int setUrl(const String& path);
  int Reset();
  int LoadFromDisk();
  int SaveToDisk();
  // Stores the running level so the player can resume it.
  int SuspendLevel();
};

extern TSpieler g_players[9];
