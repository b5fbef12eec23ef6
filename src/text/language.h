// Every visible text of the game, looked up by key in one file of
// "key = value" lines. A key the file does not define shows up on screen as
// "_UNDEF_" + key, so a missing translation is easy to spot.
#pragma once

#include <map>

#include "platform/text.h"

class LanguageFile {
 public:
  std::map<String, String> textByKey;
  String delimiter;
  String filePath;
  String undefined = u"_UNDEF_";

  // 1 when the file was read; 0 when it is missing, a folder or unreadable.
  int LoadFile(const String& path, const String& delimiter);
  int Reload();
  String GetText(const String& key) const;
};

extern LanguageFile g_lang;

// Reads the language text of a file's contents (for the loader and tests).
void ParseLanguageText(const String& text, const String& delimiter, std::map<String, String>& into);
