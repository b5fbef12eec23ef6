/*
 * Checks LanguageFile: LoadFile splits lines into key and value at a delimiter, GetText answers a
 * missing key with "_UNDEF_" plus the key, and Reload reads the stored filePath again. Each test
 * writes its input into a fresh temporary folder. Utf16 builds UTF-16 input that starts with a
 * byte order mark.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/files.h"
#include "text/language.h"

namespace fs = std::filesystem;

namespace {

class LanguageTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    std::random_device rd;
    dir = fs::temp_directory_path() / ("velmora-lang-" + std::to_string(rd()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The folder cache is dropped after every write so that LoadFile sees the new or rewritten file.
  String Write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    ForgetFolderCache();
    return FromUtf8((dir / name).string());
  }

  // Each code unit is split into its high and low byte. For example, 'Ω' (0x03A9) becomes 03 A9 in
  // big endian and A9 03 in little endian.
  static std::string Utf16(const String& text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
      char hi = char(c >> 8), lo = char(c & 0xFF);
      out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
  }
};

}  // namespace

// The split is at the first delimiter and both sides are trimmed, so the title line gives "Hello =
// World". Lines starting with # are skipped, an empty value stays undefined, and a line without a
// delimiter is ignored.
TEST_F(LanguageTest, LinesAreSplitTrimmedAndTheLaterKeyWins) {
  LanguageFile f;
  String path = Write("t.txt",
                      "  title  =  Hello = World  \r\n"
                      "# pause = not me\r\n"
                      "   #  also = a comment\r\n"
                      "pause=Pause\r\n"
                      "pause=Paused\r\n"
                      "empty =   \r\n"
                      "no delimiter here\r\n"
                      "\r\n");
  ASSERT_EQ(f.LoadFile(path, u"="), 1);
  EXPECT_EQ(f.GetText(u"title"), u"Hello = World");
  EXPECT_EQ(f.GetText(u"pause"), u"Paused");
  EXPECT_EQ(f.GetText(u"Pause"), u"_UNDEF_Pause");  // keys are case-sensitive
  EXPECT_EQ(f.GetText(u"empty"), u"_UNDEF_empty");
  EXPECT_EQ(f.GetText(u"# pause"), u"_UNDEF_# pause");
  EXPECT_EQ(f.filePath, path);
}

TEST_F(LanguageTest, TheByteOrderMarkDecidesTheEncoding) {
  const String text = u"welcome = Grüß dich, Ωmega\r\nyes = Ja\r\n";
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"utf8", "\xEF\xBB\xBF" + ToUtf8(text)},
      {"utf16le", Utf16(text, false)},
      {"utf16be", Utf16(text, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LanguageFile f;
    ASSERT_EQ(f.LoadFile(Write(c.name, c.bytes), u"="), 1);
    EXPECT_EQ(f.GetText(u"welcome"), u"Grüß dich, Ωmega");
    EXPECT_EQ(f.GetText(u"yes"), u"Ja");
  }
  // Without a mark every byte is one character.
  LanguageFile latin;
  latin.LoadFile(Write("latin", "yes = \xE4\r\n"), u"=");
  EXPECT_EQ(latin.GetText(u"yes"), u"ä");
}

// Only CRLF ends a line. The final bare \n is trimmed away, but the inner one stays in the value.
TEST_F(LanguageTest, LineFeedsAloneMakeOneLine) {
  LanguageFile f;
  f.LoadFile(Write("lf.txt", "a = 1\nb = 2\n"), u"=");
  EXPECT_EQ(f.textByKey.size(), 1u);
  EXPECT_EQ(f.GetText(u"a"), u"1\nb = 2");
}

TEST_F(LanguageTest, AMissingFileOrAFolderLeavesEveryTextUndefined) {
  LanguageFile f;
  EXPECT_EQ(f.LoadFile(FromUtf8((dir / "none.txt").string()), u"="), 0);
  // The delimiter is stored even when loading fails.
  EXPECT_EQ(f.delimiter, u"=");
  EXPECT_EQ(f.LoadFile(FromUtf8(dir.string()), u"="), 0);
  EXPECT_TRUE(f.textByKey.empty());
  EXPECT_EQ(f.GetText(u"pause"), u"_UNDEF_pause");
}

TEST_F(LanguageTest, ReloadReadsTheFileAgain) {
  LanguageFile f;
  String path = Write("r.txt", "ok = OK\r\nold = gone\r\n");
  f.LoadFile(path, u"=");
  Write("r.txt", "ok = Fine\r\n");
  EXPECT_EQ(f.Reload(), 1);
  EXPECT_EQ(f.GetText(u"ok"), u"Fine");
  // Reload drops keys that are no longer in the file.
  EXPECT_EQ(f.GetText(u"old"), u"_UNDEF_old");
}
