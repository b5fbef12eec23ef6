#include "text/language.h"

#include "platform/log.h"
#include "platform/files.h"

LanguageFile g_lang;

void ParseLanguageText(const String& text, const String& delimiter, std::map<String, String>& into) {
  // Lines end at carriage returns; the line feed after one is trimmed away
  // with the blanks, so a file with bare line feeds reads as one line.
  for (const String& piece : Split(text, u"\r")) {
    String line = Trim(piece);
    if (!line.empty() && line[0] == u'#') continue;
    size_t at = delimiter.empty() ? String::npos : line.find(delimiter);
    if (at == String::npos) {
      into[String()] = line;
      continue;
    }
    into[Trim(line.substr(0, at))] = Trim(line.substr(at + delimiter.size()));
  }
}

int LanguageFile::LoadFile(const String& path, const String& newDelimiter) {
  delimiter = newDelimiter;
  if (FileType(path) != 1) {
    if (FileType(path) == 2) g_log(u"Language file is a folder: " + path);
    return 0;
  }
  bool ok = false;
  std::vector<uint8_t> bytes = LoadBytes(path, &ok);
  if (!ok) {
    g_log(u"Language file cannot be read: " + path);
    return 0;
  }
  filePath = path;
  ParseLanguageText(DecodeText(bytes), delimiter, textByKey);
  return 1;
}

int LanguageFile::Reload() {
  textByKey.clear();
  return LoadFile(filePath, delimiter);
}

String LanguageFile::GetText(const String& key) const {
  auto it = textByKey.find(key);
  if (it == textByKey.end() || it->second.empty()) return undefined + key;
  return it->second;
}
