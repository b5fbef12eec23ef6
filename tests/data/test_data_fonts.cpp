// The eight generated fonts: their metrics describe their pictures, so the
// game's measuring matches what it draws, and their lines fit the places
// the screens draw them at.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "data/data_fixture.h"
#include "support/draw_fixture.h"

using datatest::DataFolder;
using datatest::FontEntry;

namespace {

class DataFonts : public DataFolder, public ::testing::WithParamInterface<FontEntry> {};

std::string FontName(const ::testing::TestParamInfo<FontEntry>& info) {
  return info.param.name;
}

std::vector<int> VisibleCodes() {
  std::vector<int> codes;
  for (int c = 33; c <= 126; ++c) codes.push_back(c);
  for (int c = 161; c <= 255; ++c)
    if (c != 173) codes.push_back(c);  // the soft hyphen may be blank
  return codes;
}

Pixmap Pixels(const ImagePtr& image) {
  const PixmapPtr pixels = ImagePixels(image);
  return pixels ? *pixels : Pixmap();
}

// Rows of the face picture that hold ink, over the given characters.
std::pair<int, int> InkRows(const BitmapFont& font, const std::u16string& chars) {
  int top = INT_MAX, bottom = INT_MIN;
  for (char16_t c : chars) {
    const Pixmap& pix = Pixels(font.PrivateData.Face[c]->Image());
    for (int y = 0; y < pix.height; ++y)
      for (int x = 0; x < pix.width; ++x)
        if (pix.Pixel(x, y)[3] > 32) top = std::min(top, y), bottom = std::max(bottom, y + 1);
  }
  return {top, bottom};
}

}  // namespace

TEST_P(DataFonts, MetricsDescribeThePictures) {
  const BitmapFont& font = *GetParam().font;
  ASSERT_EQ(font.FontLoaded(), 1);
  for (int c : VisibleCodes()) {
    SCOPED_TRACE("character " + std::to_string(c));
    const BitmapGlyph* face = font.PrivateData.Face[size_t(c)].get();
    const BitmapGlyph* border = font.PrivateData.Border[size_t(c)].get();
    const BitmapGlyph* shadow = font.PrivateData.Shadow[size_t(c)].get();
    ASSERT_TRUE(face && border && shadow && face->Image() && border->Image() && shadow->Image());
    // GetTextWidth ends a text with the last picture's width.
    EXPECT_EQ(face->DrawWidth, ImageWidth(face->Image()));
    EXPECT_EQ(face->DrawHeight, ImageHeight(face->Image()));
    EXPECT_EQ(border->DrawWidth, ImageWidth(border->Image()));
    EXPECT_EQ(border->DrawHeight, ImageHeight(border->Image()));
    EXPECT_LE(border->DrawOffsetX + border->DrawWidth, face->DrawWidth) << "the border sticks out past the width";
    EXPECT_GE(face->PenAdvance, 1);

    // Every face pixel lies on the border, which surrounds it.
    const Pixmap& pix = Pixels(face->Image());
    int inked = 0;
    for (int y = 0; y < pix.height; ++y)
      for (int x = 0; x < pix.width; ++x) {
        if (pix.Pixel(x, y)[3] == 0) continue;
        ++inked;
        ASSERT_TRUE(x >= border->DrawOffsetX && x < border->DrawOffsetX + border->DrawWidth &&
                    y >= border->DrawOffsetY && y < border->DrawOffsetY + border->DrawHeight)
            << "face pixel (" << x << ", " << y << ") outside the border";
      }
    EXPECT_GT(inked, 0) << "the face is blank";

    // The shadow falls down and to the right.
    EXPECT_GT(2 * shadow->DrawOffsetX + shadow->DrawWidth, 2 * border->DrawOffsetX + border->DrawWidth);
    EXPECT_GT(2 * shadow->DrawOffsetY + shadow->DrawHeight, 2 * border->DrawOffsetY + border->DrawHeight);
  }
}

TEST_P(DataFonts, LinesOfTextDoNotRunIntoEachOther) {
  const BitmapFont& font = *GetParam().font;
  const auto [top, bottom] = InkRows(font, u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  const float step = float(font.GetFontHeight()) + font.Kerning.GetVKerning();
  EXPECT_GE(step, float(bottom - top + 2)) << "letters reach from row " << top << " to " << bottom;
  // Not so loose that a paragraph falls apart.
  EXPECT_LE(step, 2.0f * float(bottom - top));
}

TEST_P(DataFonts, BlanksAdvanceWithoutInk) {
  const BitmapFont& font = *GetParam().font;
  for (int c : {32, 160}) {
    SCOPED_TRACE("character " + std::to_string(c));
    EXPECT_GT(font.GetCharOffset(uint8_t(c)), 0);
    EXPECT_LT(font.GetCharOffset(uint8_t(c)), font.GetCharOffset('M'));
    const Pixmap& pix = Pixels(font.PrivateData.Face[size_t(c)]->Image());
    for (int y = 0; y < pix.height; ++y)
      for (int x = 0; x < pix.width; ++x) EXPECT_EQ(pix.Pixel(x, y)[3], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Font, DataFonts, ::testing::ValuesIn(datatest::GameFonts()), FontName);

namespace {

class DataFontsPlacement : public DataFolder {};

// Middle of the capitals below the pen, the y a screen draws a text at.
float CapitalMiddle(const BitmapFont& font) {
  const auto [top, bottom] = InkRows(font, u"HEIT");
  return (top + bottom) / 2.0f;
}

}  // namespace

TEST_F(DataFontsPlacement, LabelsSitInTheMiddleOfTheirButtons) {
  // A button draws its label 26 pixels above its middle.
  EXPECT_NEAR(CapitalMiddle(FontButton), 26.0f, 3.0f);
}

TEST_F(DataFontsPlacement, PlayerRowsSitOnTheHighlightBar) {
  // The player menu's rows are 0.8 line heights apart, the bar centred
  // 11 pixels above the next row's text line.
  const float row = 0.8f * float(FontText.GetFontHeight());
  EXPECT_NEAR(CapitalMiddle(FontText), row - 11.0f, 4.0f);
  const auto [top, bottom] = InkRows(FontText, u"Hgy");
  EXPECT_GE(row, float(bottom - top)) << "rows overlap";
}

namespace {

class DataFontsDraw : public DrawTest {
 protected:
  static void SetUpTestSuite() {
    DrawTest::SetUpTestSuite();
    datatest::OpenData();
  }
  static void TearDownTestSuite() {
    datatest::CloseData();
    DrawTest::TearDownTestSuite();
  }
};

}  // namespace

TEST_F(DataFontsDraw, DrawnTextCoversTheMeasuredWidth) {
  // Without shadows, a text's ink starts at the pen and ends where
  // GetTextWidth says: what centres texts on every screen.
  const String text = u"Velmora Wäldchen";
  SetClearColor(0, 0, 0);
  ClearScreen();
  SetBlend(kAlphaBlend);
  std::vector<int> shadows;
  const auto& fonts = datatest::GameFonts();
  for (size_t i = 0; i < fonts.size(); ++i) {
    shadows.push_back(fonts[i].font->GetDrawShadow());
    fonts[i].font->SetDrawShadow(0);
    fonts[i].font->DrawText(text, 100, 8 + 94 * float(i), 1, 0);
  }
  PixmapPtr shot = Present();
  for (size_t i = 0; i < fonts.size(); ++i) fonts[i].font->SetDrawShadow(shadows[i]);
  ASSERT_TRUE(shot);

  for (size_t i = 0; i < fonts.size(); ++i) {
    SCOPED_TRACE(fonts[i].name);
    const int y0 = 8 + 94 * int(i);
    int left = INT_MAX, right = INT_MIN, top = INT_MAX;
    for (int y = y0; y < y0 + 90; ++y)
      for (int x = 0; x < 1024; ++x) {
        const auto rgb = At(shot, x, y);
        if (rgb[0] + rgb[1] + rgb[2] < 60) continue;
        left = std::min(left, x), right = std::max(right, x + 1), top = std::min(top, y);
      }
    ASSERT_NE(left, INT_MAX) << "nothing drawn";
    EXPECT_NEAR(left, 100, 2);
    // The measure keeps the kerning after the last letter.
    const float kerning = fonts[i].font->Kerning.GetHKerning();
    EXPECT_NEAR(right, 100 + fonts[i].font->GetTextWidth(text) - kerning, 2);
    EXPECT_GE(top, y0) << "ink above the pen";
  }
}
