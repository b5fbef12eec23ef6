#include "player/config.h"

#include "app/globals.h"
#include "app/log.h"
#include "app/mouse_pointer.h"
#include "platform/files.h"

TConfig g_config;

int TConfig::setUrl(const String& path) {
  url = path;
  return 1;
}

int TConfig::LoadFromDisk() {
  StreamPtr in = ReadFile(url);
  if (!in) {
    // Keep the values in force; the next save writes the file again.
    g_log(u"config nicht lesbar: " + url);
    return 0;
  }
  // A short file reads as 0 for every missing line.
  fullscreen = TextToInt(ReadLine(*in));
  musiklautsoll = TextToInt(ReadLine(*in));
  soundlaut = TextToInt(ReadLine(*in));
  g_currentPlayer = TextToInt(ReadLine(*in));
  sprache = TextToInt(ReadLine(*in));
  CloseFile(in);
  if (g_currentPlayer < -1 || g_currentPlayer == 0 || g_currentPlayer > 8) {
    g_log("config: kein gueltiger Spieler " + std::to_string(g_currentPlayer));
    g_currentPlayer = -1;
  }
  musiklaut = musiklautsoll;
  return 1;
}

int TConfig::Reset() {
  g_log("Reset der Konfiguration");
  fullscreen = 1;
  musiklautsoll = 140;
  soundlaut = 210;
  mousePointer.enableGFXMode();
  g_currentPlayer = -1;
  return 1;
}

int TConfig::SaveToDisk() {
  g_log("config wird gespeichert");
  StreamPtr out = WriteFile(url);
  if (!out) {
    g_log(u"config kann nicht gespeichert werden: " + url);
    return 0;
  }
  for (int v : {fullscreen, musiklautsoll, soundlaut, g_currentPlayer, sprache, musiklaut})
    WriteLine(*out, IntToText(v));
  if (!CloseFile(out)) {
    g_log(u"config kann nicht gespeichert werden: " + url);
    return 0;
  }
  return 1;
}
