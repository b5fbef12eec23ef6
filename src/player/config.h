// The machine-wide settings, kept in "settings.txt" in the user's folder:
// lines of one decimal number each (full screen, music volume, effects volume,
// the chosen player, the language number, the music volume in effect, then,
// once the player has sized the window, its width and height). Earlier
// builds wrote only the first six lines and read only the first five.
#pragma once

#include "platform/text.h"

class GameSettings {
 public:
  int musicVolume = 0;         // music volume chosen, 0 to 280
  int currentMusicVolume = 0;  // music volume in effect; the sound handler moves it towards musicVolume
  int effectsVolume = 0;       // effects volume, 0 to 280
  int effectsVolumeTarget = 0;
  int languageNumber = 0;
  int fullscreen = 0;
  // The window's inside as the player sized it; 0 x 0: the picture's own size.
  int windowWidth = 0;
  int windowHeight = 0;
  String filePath;

  int SetFilePath(const String& path);
  // 1 when the file was read. A missing file is written afresh with the reset
  // values; an unreadable or empty one, or one whose first five lines are not
  // all whole numbers, is kept as ".bad" first (0 both times).
  // A player other than -1 or 1 to 8 reads as none chosen (-1).
  int LoadFromDisk();
  int Reset();
  // 1 when written; a failed save is logged and the old file kept.
  int SaveToDisk();

 private:
  int startOver(bool setAside);
};

extern GameSettings g_config;

// A remembered window size worth restoring: at least half the picture's
// size each way, and no larger than any display.
constexpr int kSmallestWindowWidth = 512;
constexpr int kSmallestWindowHeight = 384;
constexpr int kLargestWindowSide = 16384;
bool IsUsableWindowSize(int width, int height);
