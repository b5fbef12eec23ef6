// The intro's reading of splashconfig.txt, on bytes in memory and on the file
// the asset generator writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "branding/generated_root.h"
#include "platform/files.h"
#include "platform/pixmap.h"
#include "scenes/splash_config.h"

namespace {

// Wraps the text in a memory stream so the parser runs on exact bytes without touching any file.
// The page arrays it returns are read from index 1, not 0.
BrandingPages Read(const std::string& text) {
  StreamPtr s = OpenMemoryStream(std::vector<uint8_t>(text.begin(), text.end()));
  return g_readSplashConfig(*s);
}

// A line ";---" closes one page and begins the next, and the "\r" of each line end is dropped from
// the values. "true" reads as 1 and "false" as 0, and pageNumbers maps each shown page, counted
// from 1, to its page index.
TEST(SplashConfig, TwoPagesWithCrLf) {
  BrandingPages c =
      Read("file=logo.png\r\ntime=120\r\nskip=true\r\n;---\r\nfile=libs.jpg\r\ntime=80\r\nskip=false\r\n");
  EXPECT_EQ(c.pagesToShow, 2);
  EXPECT_EQ(c.lastPageBegun, 2);
  EXPECT_EQ(c.pagePaths[1], u"logo.png");
  EXPECT_EQ(c.pageFrames[1], 120);
  EXPECT_EQ(c.pageSkippable[1], 1);
  EXPECT_EQ(c.pagePaths[2], u"libs.jpg");
  EXPECT_EQ(c.pageFrames[2], 80);
  EXPECT_EQ(c.pageSkippable[2], 0);
  EXPECT_EQ(c.pageNumbers[1], 1);
  EXPECT_EQ(c.pageNumbers[2], 2);
}

TEST(SplashConfig, LineFeedsAloneWorkToo) {
  BrandingPages c = Read("file=a.png\ntime=40\n;---\nfile=b.png\n");
  EXPECT_EQ(c.pagesToShow, 2);
  EXPECT_EQ(c.pagePaths[1], u"a.png");
  EXPECT_EQ(c.pagePaths[2], u"b.png");
}

// Only the first four characters name the keyword and the value starts at the sixth, so any
// separator works and nothing after it is trimmed.
TEST(SplashConfig, FifthCharacterIsNotExamined) {
  EXPECT_EQ(Read("file:logo.png\r\n").pagePaths[1], u"logo.png");
  EXPECT_EQ(Read("file=logo.png\r\n").pagePaths[1], u"logo.png");
  EXPECT_EQ(Read("file#logo.png\r\n").pagePaths[1], u"logo.png");
  // Blanks around the separator stay in the value: that names no file.
  EXPECT_EQ(Read("file = logo.png\r\n").pagePaths[1], u"= logo.png");
}

// Only the whole value "true", matched without regard to case, gives 1; a trailing blank, another
// word or an empty value gives 0.
TEST(SplashConfig, SkipIsTrueInAnyCaseAndNothingElse) {
  EXPECT_EQ(Read("skip=TrUe\r\n").pageSkippable[1], 1);
  EXPECT_EQ(Read("skip=TRUE\r\n").pageSkippable[1], 1);
  EXPECT_EQ(Read("skip=yes\r\n").pageSkippable[1], 0);
  EXPECT_EQ(Read("skip=true \r\n").pageSkippable[1], 0);  // not trimmed
  EXPECT_EQ(Read("skip=\r\n").pageSkippable[1], 0);
}

// Leading blanks are passed over, text after the digits is ignored, and a value that is not a
// number gives 0.
TEST(SplashConfig, TimeReadsAsTextToInteger) {
  EXPECT_EQ(Read("time= 80\r\n").pageFrames[1], 80);
  EXPECT_EQ(Read("time=120 frames\r\n").pageFrames[1], 120);
  EXPECT_EQ(Read("time=$50\r\n").pageFrames[1], 80);
  EXPECT_EQ(Read("time=soon\r\n").pageFrames[1], 0);
}

// Three pages are begun but the one named "none" is left out of the count, so lastPageBegun is 3
// and pagesToShow is 2.
TEST(SplashConfig, NonePagesAreNotCounted) {
  BrandingPages c = Read("file=a.png\r\n;---\r\nfile=b.png\r\n;---\r\nfile=none\r\n");
  EXPECT_EQ(c.lastPageBegun, 3);
  EXPECT_EQ(c.pagesToShow, 2);
}

TEST(SplashConfig, CountsRatherThanSkipsANonePageInTheMiddle) {
  // Pages 1 and 3 count, so pages 1 and 2 are the ones shown.
  BrandingPages c = Read("file=a.png\r\n;---\r\nfile=none\r\n;---\r\nfile=c.png\r\n");
  EXPECT_EQ(c.pagesToShow, 2);
  EXPECT_EQ(c.pagePaths[2], u"none");
}

// The separator begins page 2 with an empty path. It is not "none", so it counts as a page to
// show, which is why the generated file must not end with a separator.
TEST(SplashConfig, ATrailingSeparatorBeginsAnEmptyPage) {
  BrandingPages c = Read("file=a.png\r\ntime=120\r\n;---\r\n");
  EXPECT_EQ(c.lastPageBegun, 2);
  EXPECT_EQ(c.pagesToShow, 2);
  EXPECT_EQ(c.pagePaths[2], u"");
}

// Keywords match only in lower case. Blank lines, lines shorter than a keyword, comments and
// unknown keywords change nothing, and time stays 0 when no time line is given.
TEST(SplashConfig, OtherKeywordsAndShortLinesAreIgnored) {
  BrandingPages c = Read("page=1\r\n\r\nfil\r\nFILE=upper.png\r\n# note\r\nfile=a.png\r\n");
  EXPECT_EQ(c.pagesToShow, 1);
  EXPECT_EQ(c.pagePaths[1], u"a.png");
  EXPECT_EQ(c.pageFrames[1], 0);
}

// The 28 filler lines plus the time line make 29 read lines. The skip line and the separator after
// it are never reached, so page 2 is never begun.
TEST(SplashConfig, OnlyTheFirst29LinesAreRead) {
  std::string text;
  for (int i = 0; i < 28; ++i) text += "page=filler\r\n";
  text += "time=80\r\n";    // line 29: read
  text += "skip=true\r\n";  // line 30: ignored
  text += ";---\r\nfile=late.png\r\n";
  BrandingPages c = Read(text);
  EXPECT_EQ(c.pageFrames[1], 80);
  EXPECT_EQ(c.pageSkippable[1], 0);
  EXPECT_EQ(c.lastPageBegun, 1);
}

// Eight pages are begun, but reading stops at the kSplashMaxPages cap, and the last page kept
// still has its own path.
TEST(SplashConfig, PagesBeyondSixAreDropped) {
  std::string text;
  for (int p = 1; p <= 8; ++p) text += (p > 1 ? ";---\r\n" : "") + std::string("file=p") + std::to_string(p) + ".png\r\n";
  BrandingPages c = Read(text);
  EXPECT_EQ(c.lastPageBegun, kSplashMaxPages);
  EXPECT_EQ(c.pagesToShow, kSplashMaxPages);
  EXPECT_EQ(c.pagePaths[6], u"p6.png");
}

// EXPECT rather than ASSERT, so SetFileRoot(old) is always reached and later tests get the root
// back. With no file found, the reader returns 0 and leaves no pages.
TEST(SplashConfig, MissingFileGivesNoPages) {
  std::string old = FileRoot();
  SetFileRoot("/nonexistent-velmora-folder");
  BrandingPages c;
  EXPECT_EQ(g_readSplashConfigFile(c), 0);
  EXPECT_EQ(c.pagesToShow, 0);
  SetFileRoot(old);
}

// The generated data folder.
class GeneratedBranding : public ::testing::Test {
 protected:
  GeneratedDataRoot generatedRoot_;
};

// On the generated file the reader returns 1. At 40 frames a second, 100 to 140 frames is 2.5 to
// 3.5 seconds a page.
TEST_F(GeneratedBranding, TitleAndCreditsPagesEachAboutThreeSecondsAndSkippable) {
  BrandingPages c;
  ASSERT_EQ(g_readSplashConfigFile(c), 1);
  ASSERT_EQ(c.pagesToShow, 2);
  EXPECT_EQ(c.lastPageBegun, 2);
  for (int p = 1; p <= c.pagesToShow; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    EXPECT_FALSE(c.pagePaths[size_t(p)].empty());
    EXPECT_NE(c.pagePaths[size_t(p)], u"none");
    EXPECT_GE(c.pageFrames[size_t(p)], 100);  // 40 frames a second
    EXPECT_LE(c.pageFrames[size_t(p)], 140);
    EXPECT_EQ(c.pageSkippable[size_t(p)], 1);
  }
  EXPECT_NE(c.pagePaths[1], c.pagePaths[2]);
}

// Page paths are relative to data/branding.
TEST_F(GeneratedBranding, PicturesAreFullScreenAndOpaque) {
  BrandingPages c;
  ASSERT_EQ(g_readSplashConfigFile(c), 1);
  for (int p = 1; p <= c.pagesToShow; ++p) {
    String path = u"data/branding/" + c.pagePaths[size_t(p)];
    SCOPED_TRACE(ToUtf8(path));
    EXPECT_EQ(FileType(path), 1);
    PixmapPtr pix = LoadPixmap(path);
    ASSERT_TRUE(pix);
    EXPECT_EQ(pix->width, 1024);
    EXPECT_EQ(pix->height, 768);
    // Alpha is checked on a 16-pixel grid, and only when the picture has an alpha channel.
    if (pix->HasAlpha()) {
      for (int y = 0; y < pix->height; y += 16)
        for (int x = 0; x < pix->width; x += 16) ASSERT_EQ(pix->Pixel(x, y)[3], 255);
    }
    // Not a blank page: the middle holds more than one colour.
    int lo = 255, hi = 0;
    // The brightness spread along the middle row, from x 200 to 823 in steps of 4, must exceed 60.
    for (int x = 200; x < 824; x += 4) {
      const uint8_t* px = pix->Pixel(x, 384);
      int lum = (px[0] + px[1] + px[2]) / 3;
      lo = std::min(lo, lum);
      hi = std::max(hi, lum);
    }
    EXPECT_GT(hi - lo, 60);
  }
}

// Trailing line ends are stripped first, so a separator followed by blank lines is still caught as
// the last line.
TEST_F(GeneratedBranding, FileDoesNotEndWithASeparator) {
  bool ok = false;
  std::vector<uint8_t> bytes = LoadBytes(u"data/branding/splashconfig.txt", &ok);
  ASSERT_TRUE(ok);
  std::string text(bytes.begin(), bytes.end());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  size_t last = text.rfind('\n');
  std::string lastLine = last == std::string::npos ? text : text.substr(last + 1);
  EXPECT_NE(lastLine.substr(0, 4), ";---");
}

}  // namespace
