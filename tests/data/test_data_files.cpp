// Every file of the data folder that the game opens by name from the
// interface, board, effect, power-up, roadmap, text and font folders exists
// and decodes with the game's own loaders.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "text/bitmap_font.h"

namespace fs = std::filesystem;
using datatest::DataRoot;

namespace {

// The folders checked here; the map picture of the roadmap is a background
// made elsewhere, its waypoints are interface pictures.
const char* const kFolders[] = {"data/UI/",       "data/ui/",      "data/match3/", "data/effects/",
                                "data/powerups/", "data/roadmap/", "data/texts/",  "data/fonts/"};
const char* const kLeftOut[] = {"data/roadmap/roadmap.png"};

std::vector<std::string> CheckedFiles() {
  std::vector<std::string> files;
  for (const std::string& path : datatest::ReadList("data-files.txt")) {
    bool inFolder = false, leftOut = false;
    for (const char* folder : kFolders) inFolder = inFolder || path.rfind(folder, 0) == 0;
    for (const char* skip : kLeftOut) leftOut = leftOut || path == skip;
    if (inFolder && !leftOut) files.push_back(path);
  }
  return files;
}

// Sprites drawn over the scene with a shape of their own: they must carry
// an alpha channel that is really used. Bars, strips, panels, hit probes and
// the moss tiles (drawn solid in the level preview) may be plain rectangles.
const char* const kSprites[] = {
    "data/UI/buttonlarge.png",
    "data/UI/buttonsmall.png",
    "data/UI/buttonlargefocus.png",
    "data/UI/buttonsmallfocus.png",
    "data/UI/watchbutton",
    "data/UI/popup",
    "data/UI/h.png",
    "data/UI/helptileexpl.png",
    "data/UI/helpstoneexpl.png",
    "data/ui/bnmove2.png",
    "data/ui/cursor.png",
    "data/ui/key.png",
    "data/roadmap/",
    "data/effects/",
    "data/powerups/",
    "data/match3/item",
    "data/match3/border",
    "data/match3/arrow",
    "data/match3/cellmark.png",
    "data/match3/keycursor.png",
    "data/match3/menu",
    "data/texts/gameon.png",
};

bool IsSprite(const std::string& path) {
  for (const char* prefix : kSprites)
    if (path.rfind(prefix, 0) == 0) return true;
  return false;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class DataFiles : public DataRoot, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(DataFiles, ExistsAndDecodes) {
  const std::string path = GetParam();
  const String gamePath = FromUtf8(path);
  const fs::path real = ResolvePath(gamePath);
  ASSERT_TRUE(fs::is_regular_file(real)) << path << " is missing (looked for " << real << ")";
  ASSERT_GT(fs::file_size(real), 0u) << path << " is empty";

  if (EndsWith(path, ".png")) {
    PixmapPtr pix = LoadPixmap(gamePath);
    ASSERT_TRUE(pix) << path << " does not decode as a picture";
    EXPECT_GT(pix->width, 0);
    EXPECT_GT(pix->height, 0);
    if (IsSprite(path)) {
      ASSERT_TRUE(pix->HasAlpha()) << path << " has no alpha channel";
      int transparent = 0, visible = 0;
      for (int y = 0; y < pix->height; ++y)
        for (int x = 0; x < pix->width; ++x) {
          const uint8_t a = pix->Pixel(x, y)[3];
          transparent += a < 255;
          visible += a > 0;
        }
      EXPECT_GT(transparent, 0) << path << " is an opaque rectangle";
      EXPECT_GT(visible, 0) << path << " is fully transparent";
    }
  } else if (EndsWith(path, ".fmf")) {
    BitmapFont font;
    try {
      font.Load(gamePath, kFilteredImage);
    } catch (const BitmapFontLoadException& e) {
      FAIL() << path << ": " << e.what();
    }
    ASSERT_EQ(font.FontLoaded(), 1) << path;
    EXPECT_GT(font.GetFontHeight(), 0) << path << " has no line height";
    std::vector<int> codes;
    for (int c = 32; c <= 126; ++c) codes.push_back(c);
    for (char16_t c : std::u16string(u"éüßÄÖÜàçñÉ")) codes.push_back(c);
    for (int c : codes) {
      SCOPED_TRACE("character " + std::to_string(c));
      const BitmapGlyph* face = font.PrivateData.Face[size_t(c)].get();
      ASSERT_TRUE(face && face->Image()) << path << " has no face picture";
      EXPECT_GT(face->PenAdvance, 0);
      EXPECT_TRUE(font.PrivateData.Border[size_t(c)]->Image());
      EXPECT_TRUE(font.PrivateData.Shadow[size_t(c)]->Image());
    }
  } else if (EndsWith(path, ".txt")) {
    LanguageFile texts;
    ASSERT_EQ(texts.LoadFile(gamePath, u"="), 1) << path;
    EXPECT_GT(texts.textByKey.size(), 50u) << path << " holds hardly any texts";
  } else {
    ADD_FAILURE() << path << ": no check for this kind of file";
  }
}

INSTANTIATE_TEST_SUITE_P(Folder, DataFiles, ::testing::ValuesIn(CheckedFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return datatest::NameOf(info.param);
                         });
