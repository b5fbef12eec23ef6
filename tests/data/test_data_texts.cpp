// The language file: every key the game asks for has a text, the file reads
// the way the game's loader splits it, and every character can be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "data/data_fixture.h"

using datatest::DataFolder;

namespace {

// The language-file tests, with g_lang and the data folder ready.
class DataTexts : public DataFolder {};

// Reads the file byte for byte; a file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST_F(DataTexts, EveryKeyTheGameAsksForHasAText) {
  const std::vector<std::string> keys = datatest::ReadList("text-keys.txt");
  // More than 80 keys guards against a short or empty key list.
  ASSERT_GT(keys.size(), 80u);
  for (const std::string& key : keys) {
    const String value = datatest::Text(key.c_str());
    // A text starting with "_UNDEF_" marks a key with no text.
    EXPECT_NE(value.rfind(u"_UNDEF_", 0), 0u) << "no text for \"" << key << "\"";
    // A text made only of "%n" and spaces counts as blank.
    EXPECT_FALSE(Trim(Replace(value, u"%n", u"")).empty()) << "blank text for \"" << key << "\"";
  }
}

TEST_F(DataTexts, TheFileHasAByteOrderMarkAndCarriageReturnLineEnds) {
  // The generated file the game reads, as opposed to the source below.
  const std::string bytes = ReadBytes(ResolvePath(u"data/texts/codetexts.txt"));
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF") << "without the mark accents read as Latin-1";
  size_t lines = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    ++lines;
    // Each line feed must follow a carriage return; one at the very first byte fails too.
    ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a bare line feed at byte " << i << " joins two lines";
  }
  EXPECT_GT(lines, 80u);
}

TEST_F(DataTexts, TheSourceIsUtf8WithLineFeedsOnly) {
  // The source copy the generated file is built from.
  const std::string bytes = ReadBytes(datatest::ContentFile("texts/codetexts.txt"));
  ASSERT_FALSE(bytes.empty());
  EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << "the generator adds the mark";
  EXPECT_EQ(bytes.find('\r'), std::string::npos) << "the source keeps LF line ends";
  // The text must come back byte for byte after a round trip through UTF-16.
  EXPECT_EQ(ToUtf8(FromUtf8(bytes)), bytes) << "the source is not valid UTF-8";
}

TEST_F(DataTexts, EveryCharacterHasAGlyphInEveryFont) {
  ASSERT_FALSE(g_lang.textByKey.empty());
  for (const auto& [key, value] : g_lang.textByKey) {
    for (char16_t c : value) {
      // Only printable ASCII and 160 to 255 are allowed; the first other character stops the test.
      ASSERT_TRUE((c >= 32 && c <= 126) || (c >= 160 && c <= 255))
          << "\"" << ToUtf8(key) << "\" holds character " << int(c) << ", which the fonts do not have";
      for (const datatest::FontEntry& f : datatest::GameFonts())
        EXPECT_GT(f.font->GetCharOffset(uint8_t(c)), 0) << f.name << " font lacks character " << int(c);
    }
  }
}

TEST_F(DataTexts, OnlyTextsDrawnLineByLineBreakLines) {
  // Everything else is drawn in one piece, where "%n" would show as is.
  const std::vector<std::string> multiLine = {"creditstext",
                                              "clicktocontinue",
                                              "helproadmaptext",
                                              "helpdirttext",
                                              "helpbombstext",
                                              "helpstonetext",
                                              "helppowerupremovelinetext",
                                              "helppowerupremovesameitemstext",
                                              "helppowerupthrowexplosivetext",
                                              "helppowerupreplaceallitemstext"};
  for (const auto& [key, value] : g_lang.textByKey) {
    const std::string k = ToUtf8(key);
    // The listed texts are split at "%n" by their screens.
    if (std::find(multiLine.begin(), multiLine.end(), k) != multiLine.end()) continue;
    EXPECT_EQ(value.find(u"%n"), String::npos) << "\"" << k << "\" is drawn as one line";
  }
}
