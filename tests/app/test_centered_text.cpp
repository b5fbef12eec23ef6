#include <gtest/gtest.h>

#include "text/centered_text.h"
#include "support/draw_fixture.h"
#include "text/font_fixture.h"

using CenteredTextTest = DrawTest;

// "A" is a 10 x 12 white block advancing 10; lines are 12 high plus 2 of vertical kerning.
TEST_F(CenteredTextTest, EachLineIsCentredAndTheKerningAddedOnce) {
  BitmapFont font;
  LoadFontBytes(font, FontBytes(std::vector<TestGlyph>{{32, u"FACE", 1, 12, 0, 0, 0},
                                                       {65, u"FACE", 10, 12}}));
  ASSERT_EQ(font.FontLoaded(), 1);
  font.SetDrawShadow(0);
  font.SetDrawBorder(0);
  font.Kerning.SetVKerning(2);
  ClearScreen();
  g_drawTextCentered(u" A %nAAA", font, 200, 100);
  PixmapPtr shot = Present();
  // Line 1 "A" (blanks trimmed): 10 wide, starts at 195, top 102.
  EXPECT_RGB_NEAR(At(shot, 195, 102), 255, 255, 255);
  EXPECT_RGB_NEAR(At(shot, 204, 113), 255, 255, 255);
  EXPECT_RGB_NEAR(At(shot, 194, 105), 0, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 200, 101), 0, 0, 0);
  // Line 2 "AAA": 30 wide, starts at 185, top 100 + 12 + 2.
  EXPECT_RGB_NEAR(At(shot, 185, 114), 255, 255, 255);
  EXPECT_RGB_NEAR(At(shot, 214, 125), 255, 255, 255);
  EXPECT_RGB_NEAR(At(shot, 184, 118), 0, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 215, 118), 0, 0, 0);
}
