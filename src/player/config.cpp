#include "player/config.h"

#include "app/globals.h"
#include "app/log.h"
#include "app/mouse_pointer.h"
#include "platform/files.h"
#include "player/save_file.h"

GameSettings g_config;

int GameSettings::SetFilePath(const String& path) {
  filePath = path;
  return 1;
}

// Settings that cannot be used at all: the defaults of a first start, written
// afresh once the old file is safely out of the way.
int GameSettings::startOver(bool setAside) {
  const bool keep = !setAside || !g_setAsideBadFile(filePath).empty();
  Reset();
  if (keep) SaveToDisk();
  currentMusicVolume = musicVolume;
  return 0;
}

int GameSettings::LoadFromDisk() {
  if (filePath.empty()) return 0;
  StreamPtr in = ReadFile(filePath);
  if (!in && FileType(filePath) == 0) {
    g_log(u"Settings missing, written afresh: " + filePath);
    return startOver(false);
  }
  // An empty file holds no setting at all: the trace of a lost write, not a choice.
  if (!in || in->Size() == 0) {
    CloseFile(in);
    g_log(u"Settings cannot be read: " + filePath);
    return startOver(true);
  }
  // A short file reads as 0 for every missing line.
  fullscreen = TextToInt(ReadLine(*in));
  musicVolume = TextToInt(ReadLine(*in));
  effectsVolume = TextToInt(ReadLine(*in));
  g_currentPlayer = TextToInt(ReadLine(*in));
  languageNumber = TextToInt(ReadLine(*in));
  ReadLine(*in);  // the music volume in effect: the game starts at the chosen one
  windowWidth = TextToInt(ReadLine(*in));
  windowHeight = TextToInt(ReadLine(*in));
  CloseFile(in);
  if (!IsUsableWindowSize(windowWidth, windowHeight)) {
    if (windowWidth != 0 || windowHeight != 0)
      g_log("Settings: window size " + std::to_string(windowWidth) + " x " + std::to_string(windowHeight) + " ignored");
    windowWidth = windowHeight = 0;
  }
  if (g_currentPlayer < -1 || g_currentPlayer == 0 || g_currentPlayer > 8) {
    g_log("Settings: no valid player " + std::to_string(g_currentPlayer));
    g_currentPlayer = -1;
  }
  currentMusicVolume = musicVolume;
  return 1;
}

bool IsUsableWindowSize(int width, int height) {
  return width >= kSmallestWindowWidth && width <= kLargestWindowSide && height >= kSmallestWindowHeight &&
         height <= kLargestWindowSide;
}

int GameSettings::Reset() {
  g_log("Reset der Konfiguration");
  fullscreen = 1;
  musicVolume = 140;
  effectsVolume = 210;
  windowWidth = windowHeight = 0;
  mousePointer.EnableOwnPointer();
  g_currentPlayer = -1;
  return 1;
}

int GameSettings::SaveToDisk() {
  if (g_savesHeld()) return 1;
  g_log("config wird gespeichert");
  StreamPtr out = filePath.empty() ? nullptr : WriteFile(filePath);
  if (out) {
    for (int v : {fullscreen, musicVolume, effectsVolume, g_currentPlayer, languageNumber, currentMusicVolume})
      WriteLine(*out, IntToText(v));
    // Only a window the player has sized adds its lines.
    if (windowWidth != 0 || windowHeight != 0) {
      WriteLine(*out, IntToText(windowWidth));
      WriteLine(*out, IntToText(windowHeight));
    }
  }
  return g_commitSave(out, filePath);
}
