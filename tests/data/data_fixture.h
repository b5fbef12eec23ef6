// The generated data folder of the build, as the game sees it: paths resolved
// without regard to case from the build folder, the eight fonts and the
// language file loaded by the game's own loaders.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "text/game_fonts.h"
#include "text/language.h"

namespace datatest {

inline std::string ContentFile(const std::string& name) {
  return std::string(VELMORA_TEST_SOURCE_DIR) + "/../content/" + name;
}

// The lines of a list in content/, without blank lines and "#" comments.
inline std::vector<std::string> ReadList(const std::string& name) {
  std::vector<std::string> lines;
  std::ifstream in(ContentFile(name));
  for (std::string line; std::getline(in, line);) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

// A test name made of the letters and digits of a path.
inline std::string NameOf(const std::string& path) {
  std::string name;
  for (char c : path) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

struct FontEntry {
  BitmapFont* font;
  const char* name;
};

inline void PrintTo(const FontEntry& f, std::ostream* os) {
  *os << f.name;
}

inline const std::vector<FontEntry>& GameFonts() {
  static const std::vector<FontEntry> fonts = {
      {&FontTitle, "title"},       {&FontButton, "button"}, {&FontText, "text"},     {&FontDialog, "dialog"},
      {&FontDialog48, "dialog48"}, {&FontWin, "win"},       {&FontText24, "text24"}, {&FontHeadbar, "headbar"},
  };
  return fonts;
}

// Points the game's files at the build folder; with fonts, also loads the
// eight fonts and the language file from there, as start-up does.
// CloseData puts everything back.
inline std::string& SavedRoot() {
  static std::string root;
  return root;
}

inline void OpenData(bool fonts = true) {
  SavedRoot() = FileRoot();
  SetFileRoot(VELMORA_BINARY_DIR);
  ForgetFolderCache();
  if (!fonts) return;
  ResetFonts();
  LoadFonts();
  g_lang = LanguageFile();
  g_lang.LoadFile(u"data/texts/codetexts.txt", u"=");
}

inline void CloseData() {
  ResetFonts();
  g_lang = LanguageFile();
  SetFileRoot(SavedRoot());
  ForgetFolderCache();
}

// Suites that read the data folder without the fonts.
class DataRoot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { OpenData(false); }
  static void TearDownTestSuite() { CloseData(); }
};

// Suites that measure with the game's fonts and texts.
class DataFolder : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { OpenData(); }
  static void TearDownTestSuite() { CloseData(); }
};

inline String Text(const char* key) {
  return g_lang.GetText(FromUtf8(key));
}

// Width and height of a picture of the data folder; none when it is
// missing or does not decode (cached: the suites ask for the same ones).
inline std::optional<std::pair<int, int>> PictureSize(const std::string& path) {
  static std::map<std::string, std::optional<std::pair<int, int>>> cache;
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::optional<std::pair<int, int>> size;
  if (PixmapPtr pix = LoadPixmap(FromUtf8(path))) size = std::make_pair(pix->width, pix->height);
  return cache[path] = size;
}

}  // namespace datatest
