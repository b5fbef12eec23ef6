#include "player/config.h"

#include "app/globals.h"
#include "app/log.h"
#include "app/mouse_pointer.h"
#include "platform/files.h"
#include "player/save_file.h"

TConfig g_config;

int TConfig::setUrl(const String& path) {
  url = path;
  return 1;
}

// Settings that cannot be used at all: the defaults of a first start, written
// afresh once the old file is safely out of the way.
int TConfig::startOver(bool setAside) {
  const bool keep = !setAside || !g_setAsideBadFile(url).empty();
  Reset();
  if (keep) SaveToDisk();
  musiklaut = musiklautsoll;
  return 0;
}

int TConfig::LoadFromDisk() {
  if (url.empty()) return 0;
  StreamPtr in = ReadFile(url);
  if (!in && FileType(url) == 0) {
    g_log(u"config fehlt, wird neu angelegt: " + url);
    return startOver(false);
  }
  // An empty file holds no setting at all: the trace of a lost write, not a choice.
  if (!in || in->Size() == 0) {
    CloseFile(in);
    g_log(u"config nicht lesbar: " + url);
    return startOver(true);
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
  StreamPtr out = url.empty() ? nullptr : WriteFile(url);
  if (out) {
    for (int v : {fullscreen, musiklautsoll, soundlaut, g_currentPlayer, sprache, musiklaut})
      WriteLine(*out, IntToText(v));
  }
  return g_commitSave(out, url);
}
