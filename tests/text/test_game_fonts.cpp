/*
 * Checks that LoadFonts reads the eight game fonts from data/fonts under a temporary file root,
 * logs one line for each damaged file, and gives every font its fixed shadow, border and kerning
 * settings whether or not its file loaded; ResetFonts then clears them. SetUp points the file root
 * at a fresh folder, resets the fonts and captures debug log lines, and TearDown undoes these
 * steps in reverse order. WriteFont goes through the platform file layer, so its path is resolved
 * against that root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/log.h"
#include "text/font_fixture.h"
#include "text/game_fonts.h"

namespace fs = std::filesystem;

namespace {

// One row per global font: the file LoadFonts reads for it and the settings it must have
// afterwards.
struct GameFont {
  BitmapFont* font;
  const char* file;
  int shadow, border;
  float hKerning, vKerning;
};

// The expected log is built in this array's order, so the order of rows must match the order in
// which LoadFonts reads the files.
const GameFont kFonts[] = {
    {&FontTitle, "me_titel.fmf", 1, 1, 3, 0},       {&FontButton, "me_button2.fmf", 0, 1, 0, 0},
    {&FontText, "me_text.fmf", 1, 1, 0, 2},         {&FontDialog, "me_dialog.fmf", 0, 1, 1, 0},
    {&FontDialog48, "me_dialog48.fmf", 0, 1, 1, 0}, {&FontWin, "me_win.fmf", 1, 1, 0, 0},
    {&FontText24, "me_text_24.fmf", 1, 1, 1, 0},    {&FontHeadbar, "me_headbar.fmf", 0, 1, 1, 0},
};

class FontGame : public ::testing::Test {
 protected:
  fs::path root;
  std::string oldRoot;
  std::vector<std::string> log;

  void SetUp() override {
    std::random_device rd;
    // A random suffix keeps separate runs from sharing a folder.
    root = fs::temp_directory_path() / ("velmora-fonts-" + std::to_string(rd()));
    fs::create_directories(root / "data" / "fonts");
    // Saved so TearDown can restore the root that earlier code set.
    oldRoot = FileRoot();
    SetFileRoot(root.string());
    ResetFonts();
    // Only the text after the first ": " is kept, so the expected lines carry no prefix.
    SetDebugLogSink([this](const std::string& line) { log.push_back(line.substr(line.find(": ") + 2)); });
  }
  void TearDown() override {
    SetDebugLogSink(nullptr);
    ResetFonts();
    SetFileRoot(oldRoot);
    fs::remove_all(root);
  }
  void WriteFont(const std::string& file, const std::vector<uint8_t>& bytes) {
    StreamPtr out = WriteFile(u"data/fonts/" + FromUtf8(file));
    ASSERT_TRUE(out);
    out->Write(bytes.data(), bytes.size());
    // CloseFile reports a successful write with 1.
    ASSERT_EQ(CloseFile(out), 1);
  }
};

// Its draw height of 30 becomes the font height that each font reports.
const TestGlyph kSpace{.code = 32, .layer = u"FACE", .drawHeight = 30};

}  // namespace

TEST_F(FontGame, LoadFontsLoadsEachFileInOrderLogsDamagedOnesAndAppliesTheSettings) {
  // The title font is whole; every other one breaks after its space glyph.
  WriteFont(kFonts[0].file, FontBytes({kSpace}));
  // The extra record after a valid space glyph makes the loader give up, while the space glyph is
  // already read.
  for (size_t i = 1; i < std::size(kFonts); ++i)
    WriteFont(kFonts[i].file, Concat(FontBytes({kSpace}), RawRecord(65, "face\n", {}, {0, 0, 0, 0, 0})));

  LoadFonts();

  std::vector<std::string> expected;
  // Starting at index 1 leaves out the title font, which loads whole and logs nothing.
  for (size_t i = 1; i < std::size(kFonts); ++i)
    expected.push_back(std::string("Font data/fonts/") + kFonts[i].file +
                       ": Unable to load the bitmapfont due to corrupted or unsuported file format");
  EXPECT_EQ(log, expected);
  for (const GameFont& f : kFonts) {
    SCOPED_TRACE(f.file);
    EXPECT_EQ(f.font->FontLoaded(), f.font == &FontTitle ? 1 : 0);
    EXPECT_EQ(f.font->GetFontHeight(), 30);  // what was read before the damage stays
    EXPECT_EQ(f.font->GetDrawShadow(), f.shadow);
    EXPECT_EQ(f.font->GetDrawBorder(), f.border);
    EXPECT_FLOAT_EQ(f.font->Kerning.GetHKerning(), f.hKerning);
    EXPECT_FLOAT_EQ(f.font->Kerning.GetVKerning(), f.vKerning);
    EXPECT_EQ(f.font->UseMask, 0);
    EXPECT_EQ(f.font->snapToDevicePixels, 0);
  }

  // Reset puts every font back to no height, a shadow of 1 and zero kerning.
  ResetFonts();
  for (const GameFont& f : kFonts) {
    SCOPED_TRACE(f.file);
    EXPECT_EQ(f.font->FontLoaded(), 0);
    EXPECT_EQ(f.font->GetFontHeight(), 0);
    EXPECT_EQ(f.font->GetDrawShadow(), 1);
    EXPECT_FLOAT_EQ(f.font->Kerning.GetHKerning(), 0);
    EXPECT_FLOAT_EQ(f.font->Kerning.GetVKerning(), 0);
  }
}

// The settings still apply without a file: the button font gets its shadow of 0.
TEST_F(FontGame, MissingFontFilesLeaveTheFontsEmptyWithoutALogLine) {
  LoadFonts();
  EXPECT_TRUE(log.empty());
  for (const GameFont& f : kFonts) {
    EXPECT_EQ(f.font->FontLoaded(), 0) << f.file;
    EXPECT_EQ(f.font->GetTextWidth(u"Velmora"), 0) << f.file;
  }
  EXPECT_EQ(FontButton.GetDrawShadow(), 0);
}
