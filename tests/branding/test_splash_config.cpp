// The intro's reading of splashconfig.txt, on bytes in memory and on the file
// the asset generator writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "scenes/splash_config.h"

namespace {

TSplashConfig Read(const std::string& text) {
  StreamPtr s = OpenMemoryStream(std::vector<uint8_t>(text.begin(), text.end()));
  return g_readSplashConfig(*s);
}

TEST(SplashConfig, TwoPagesWithCrLf) {
  TSplashConfig c = Read("file=logo.png\r\ntime=120\r\nskip=true\r\n;---\r\nfile=libs.jpg\r\ntime=80\r\nskip=false\r\n");
  EXPECT_EQ(c._pages, 2);
  EXPECT_EQ(c._lastPage, 2);
  EXPECT_EQ(c._path[1], u"logo.png");
  EXPECT_EQ(c._frames[1], 120);
  EXPECT_EQ(c._skip[1], 1);
  EXPECT_EQ(c._path[2], u"libs.jpg");
  EXPECT_EQ(c._frames[2], 80);
  EXPECT_EQ(c._skip[2], 0);
  EXPECT_EQ(c._Position[1], 1);
  EXPECT_EQ(c._Position[2], 2);
}

TEST(SplashConfig, LineFeedsAloneWorkToo) {
  TSplashConfig c = Read("file=a.png\ntime=40\n;---\nfile=b.png\n");
  EXPECT_EQ(c._pages, 2);
  EXPECT_EQ(c._path[1], u"a.png");
  EXPECT_EQ(c._path[2], u"b.png");
}

TEST(SplashConfig, FifthCharacterIsNotExamined) {
  EXPECT_EQ(Read("file:logo.png\r\n")._path[1], u"logo.png");
  EXPECT_EQ(Read("file=logo.png\r\n")._path[1], u"logo.png");
  EXPECT_EQ(Read("file#logo.png\r\n")._path[1], u"logo.png");
  // Blanks around the separator stay in the value: that names no file.
  EXPECT_EQ(Read("file = logo.png\r\n")._path[1], u"= logo.png");
}

TEST(SplashConfig, SkipIsTrueInAnyCaseAndNothingElse) {
  EXPECT_EQ(Read("skip=TrUe\r\n")._skip[1], 1);
  EXPECT_EQ(Read("skip=TRUE\r\n")._skip[1], 1);
  EXPECT_EQ(Read("skip=yes\r\n")._skip[1], 0);
  EXPECT_EQ(Read("skip=true \r\n")._skip[1], 0);  // not trimmed
  EXPECT_EQ(Read("skip=\r\n")._skip[1], 0);
}

TEST(SplashConfig, TimeReadsAsTextToInteger) {
  EXPECT_EQ(Read("time= 80\r\n")._frames[1], 80);
  EXPECT_EQ(Read("time=120 frames\r\n")._frames[1], 120);
  EXPECT_EQ(Read("time=$50\r\n")._frames[1], 80);
  EXPECT_EQ(Read("time=soon\r\n")._frames[1], 0);
}

TEST(SplashConfig, NonePagesAreNotCounted) {
  TSplashConfig c = Read("file=a.png\r\n;---\r\nfile=b.png\r\n;---\r\nfile=none\r\n");
  EXPECT_EQ(c._lastPage, 3);
  EXPECT_EQ(c._pages, 2);
}

TEST(SplashConfig, CountsRatherThanSkipsANonePageInTheMiddle) {
  // Pages 1 and 3 count, so pages 1 and 2 are the ones shown.
  TSplashConfig c = Read("file=a.png\r\n;---\r\nfile=none\r\n;---\r\nfile=c.png\r\n");
  EXPECT_EQ(c._pages, 2);
  EXPECT_EQ(c._path[2], u"none");
}

TEST(SplashConfig, ATrailingSeparatorBeginsAnEmptyPage) {
  TSplashConfig c = Read("file=a.png\r\ntime=120\r\n;---\r\n");
  EXPECT_EQ(c._lastPage, 2);
  EXPECT_EQ(c._pages, 2);
  EXPECT_EQ(c._path[2], u"");
}

TEST(SplashConfig, OtherKeywordsAndShortLinesAreIgnored) {
  TSplashConfig c = Read("page=1\r\n\r\nfil\r\nFILE=upper.png\r\n# note\r\nfile=a.png\r\n");
  EXPECT_EQ(c._pages, 1);
  EXPECT_EQ(c._path[1], u"a.png");
  EXPECT_EQ(c._frames[1], 0);
}

TEST(SplashConfig, OnlyTheFirst29LinesAreRead) {
  std::string text;
  for (int i = 0; i < 28; ++i) text += "page=filler\r\n";
  text += "time=80\r\n";    // line 29: read
  text += "skip=true\r\n";  // line 30: ignored
  text += ";---\r\nfile=late.png\r\n";
  TSplashConfig c = Read(text);
  EXPECT_EQ(c._frames[1], 80);
  EXPECT_EQ(c._skip[1], 0);
  EXPECT_EQ(c._lastPage, 1);
}

TEST(SplashConfig, PagesBeyondSixAreDropped) {
  std::string text;
  for (int p = 1; p <= 8; ++p) text += (p > 1 ? ";---\r\n" : "") + std::string("file=p") + std::to_string(p) + ".png\r\n";
  TSplashConfig c = Read(text);
  EXPECT_EQ(c._lastPage, SPLASH_MAX_PAGES);
  EXPECT_EQ(c._pages, SPLASH_MAX_PAGES);
  EXPECT_EQ(c._path[6], u"p6.png");
}

TEST(SplashConfig, MissingFileGivesNoPages) {
  std::string old = FileRoot();
  SetFileRoot("/nonexistent-velmora-folder");
  TSplashConfig c;
  EXPECT_EQ(g_readSplashConfigFile(c), 0);
  EXPECT_EQ(c._pages, 0);
  SetFileRoot(old);
}

// The generated data folder.
class GeneratedBranding : public ::testing::Test {
 protected:
  std::string oldRoot;
  void SetUp() override {
    oldRoot = FileRoot();
    SetFileRoot(VELMORA_BINARY_DIR);
    ForgetFolderCache();
  }
  void TearDown() override { SetFileRoot(oldRoot); }
};

TEST_F(GeneratedBranding, TitleAndCreditsPagesEachAboutThreeSecondsAndSkippable) {
  TSplashConfig c;
  ASSERT_EQ(g_readSplashConfigFile(c), 1);
  ASSERT_EQ(c._pages, 2);
  EXPECT_EQ(c._lastPage, 2);
  for (int p = 1; p <= c._pages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p));
    EXPECT_FALSE(c._path[size_t(p)].empty());
    EXPECT_NE(c._path[size_t(p)], u"none");
    EXPECT_GE(c._frames[size_t(p)], 100);  // 40 frames a second
    EXPECT_LE(c._frames[size_t(p)], 140);
    EXPECT_EQ(c._skip[size_t(p)], 1);
  }
  EXPECT_NE(c._path[1], c._path[2]);
}

TEST_F(GeneratedBranding, PicturesAreFullScreenAndOpaque) {
  TSplashConfig c;
  ASSERT_EQ(g_readSplashConfigFile(c), 1);
  for (int p = 1; p <= c._pages; ++p) {
    String path = u"data/branding/" + c._path[size_t(p)];
    SCOPED_TRACE(ToUtf8(path));
    EXPECT_EQ(FileType(path), 1);
    PixmapPtr pix = LoadPixmap(path);
    ASSERT_TRUE(pix);
    EXPECT_EQ(pix->width, 1024);
    EXPECT_EQ(pix->height, 768);
    if (pix->HasAlpha()) {
      for (int y = 0; y < pix->height; y += 16)
        for (int x = 0; x < pix->width; x += 16) ASSERT_EQ(pix->Pixel(x, y)[3], 255);
    }
    // Not a blank page: the middle holds more than one colour.
    int lo = 255, hi = 0;
    for (int x = 200; x < 824; x += 4) {
      const uint8_t* px = pix->Pixel(x, 384);
      int lum = (px[0] + px[1] + px[2]) / 3;
      lo = std::min(lo, lum);
      hi = std::max(hi, lum);
    }
    EXPECT_GT(hi - lo, 60);
  }
}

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
