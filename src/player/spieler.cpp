#include "player/spieler.h"

#include "app/log.h"

TSpieler g_players[9];

int TSpieler::setUrl(const String& path) {
  url = path;
  return 1;
}

int TSpieler::Reset() {
  StoryLevel = 0;
  Level = 0;
  StoryPoints = 0;
  return 1;
}

// The profile file format is not written yet: report that nothing was stored
// rather than pretend.
int TSpieler::LoadFromDisk() { return 0; }
int TSpieler::SaveToDisk() {
  g_log(u"TSpieler: nicht gespeichert: " + url);
  return 0;
}
int TSpieler::SuspendLevel() { return 0; }
