#include "player/config.h"

#include "player/current_player.h"
#include "platform/log.h"
#include "engine/mouse_pointer.h"
#include "platform/files.h"
#include "player/save_file.h"

GameSettings g_config;

namespace {

// The lines a settings file holds at most (later ones are not read), and the
// first ones, the player's choices, that must be numbers.
constexpr int kSettingsLines = 8;
constexpr int kCheckedLines = 5;
// Longer than any number the game writes: a line this long is not ours.
constexpr size_t kLongestNumberLine = 12;

// Blanks, an optional minus sign and at least one digit, as the game writes them.
bool isWholeNumber(const String& line) {
  const String text = Trim(line);
  if (text.empty() || text.size() > kLongestNumberLine) return false;
  size_t at = text[0] == u'-' ? 1 : 0;
  if (at == text.size()) return false;
  for (; at < text.size(); ++at)
    if (text[at] < u'0' || text[at] > u'9') return false;
  return true;
}

}  // namespace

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
  // The game writes one whole number a line. Anything else among the choices
  // is damage (a disk error, another program's file), not a choice worth
  // reading as zeros: the file is kept aside and the defaults apply. A short
  // file still reads as 0 for every missing line, as earlier builds wrote
  // fewer lines; a window size that is not a number is only ignored.
  int values[kSettingsLines] = {};
  for (int i = 0; i < kSettingsLines; ++i) {
    if (StreamAtEnd(*in)) break;
    const String line = ReadLine(*in);
    values[i] = TextToInt(line);
    if (i >= kCheckedLines || isWholeNumber(line)) continue;
    CloseFile(in);
    g_log(u"Settings damaged, a line is not a number: " + filePath);
    return startOver(true);
  }
  CloseFile(in);
  fullscreen = values[0];
  musicVolume = values[1];
  effectsVolume = values[2];
  g_currentPlayer = values[3];
  languageNumber = values[4];
  // values[5], the music volume in effect, is not read: the game starts at the chosen one.
  windowWidth = values[6];
  windowHeight = values[7];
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
