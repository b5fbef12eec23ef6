// The machine-wide settings, kept in "settings.txt" in the user's folder: six
// lines of one decimal number each (full screen, music volume, effects volume,
// the chosen player, the language number, the music volume in effect).
#pragma once

#include "platform/text.h"

class TConfig {
 public:
  int musiklautsoll = 0;  // music volume chosen, 0 to 280
  int musiklaut = 0;      // music volume in effect; the sound handler moves it towards musiklautsoll
  int soundlaut = 0;      // effects volume, 0 to 280
  int soundlautsoll = 0;
  int sprache = 0;
  int fullscreen = 0;
  String url;

  int setUrl(const String& path);
  int LoadFromDisk();
  int Reset();
  int SaveToDisk();
};

extern TConfig g_config;
