// The intro's branding pages in the whole game, on small splash
// configurations of the tests' own beside the generated pictures.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scenes/frontend_fixture.h"

namespace {

using frontendtest::BrandingDataRoot;
using frontendtest::FrontendGame;

// Character codes that Press sends for the three keys a skippable page accepts.
constexpr int kEscape = 27, kEnter = 13, kSpace = 32;

// True only while the fader fades out toward the given scene; a fade in, or a fade out to another
// scene, gives false.
bool FadingTo(int target) {
  return sceneHandler.fadeDirection == SceneHandler::kFadeOut && sceneHandler.targetScene == target;
}

// Frames until the page on show starts fading out, or -1.
int FramesUntilFadeOut(FrontendGame& game, int maxFrames) {
  return game.StepUntil([] { return sceneHandler.fadeDirection == SceneHandler::kFadeOut; }, maxFrames);
}

// Page 1 lasts 80 frames and cannot be skipped, so Escape held from frame 10 must neither end it
// early nor keep it from ending.
TEST(IntroPages, AnUnskippablePageEndsOnItsOwnUpdateAndIgnoresEscape) {
  BrandingDataRoot data("file=velmora.jpg\r\ntime=80\r\nskip=false\r\n;---\r\nfile=madewith.jpg\r\ntime=40\r\n");
  FrontendGame game(data.Root());
  ASSERT_TRUE(game.Boot());
  ASSERT_EQ(g_currentScene, kSceneIntro);
  ASSERT_EQ(g_introScene.currentPage, 1);
  game.Step(10);
  game.Game().Press(kEscape);  // held from here on
  // The 80 frames less the 10 already stepped, so the page's time counts from boot, not from the
  // key.
  EXPECT_EQ(FramesUntilFadeOut(game, 200), 70);
  EXPECT_EQ(g_introScene.ElapsedFrames(), 80);
  EXPECT_TRUE(FadingTo(kSceneIntro));
  EXPECT_EQ(sceneHandler.targetPage, 2);
  // Nine frames of fade out, after which page 2 is current.
  game.Step(9);
  EXPECT_EQ(g_introScene.currentPage, 2);
}

struct SkipKey {
  const char* name;
  int key;
};

class IntroSkipKeys : public ::testing::TestWithParam<SkipKey> {};

TEST_P(IntroSkipKeys, SkipTrueInAnyCaseEndsThePageInTheFrameTheKeyIsDown) {
  // The skip value is read in any letter case, and time=400 is long enough that only the key can
  // end the page within the test.
  BrandingDataRoot data("file=velmora.jpg\r\ntime=400\r\nskip=TrUe\r\n;---\r\nfile=madewith.jpg\r\n");
  FrontendGame game(data.Root());
  ASSERT_TRUE(game.Boot());
  game.Step(4);
  // The key arrives while the page is still fading in, yet the very next frame starts the fade to
  // page 2.
  EXPECT_EQ(sceneHandler.fadeDirection, SceneHandler::kFadeIn);
  game.Game().Press(GetParam().key);
  game.Step();
  EXPECT_TRUE(FadingTo(kSceneIntro));
  EXPECT_EQ(sceneHandler.targetPage, 2);
}

// Each case is named after its name field, so a failure names the key.
INSTANTIATE_TEST_SUITE_P(Keys, IntroSkipKeys,
                         ::testing::Values(SkipKey{"Escape", kEscape}, SkipKey{"Enter", kEnter},
                                           SkipKey{"Space", kSpace}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntroPages, AKeyHeldThroughAFadeDoesNotSkipTheNextPage) {
  BrandingDataRoot data("file=velmora.jpg\r\ntime=400\r\nskip=true\r\n;---\r\nfile=madewith.jpg\r\ntime=60\r\nskip=true\r\n");
  FrontendGame game(data.Root());
  ASSERT_TRUE(game.Boot());
  // Escape goes down on frame 3 of page 1 and is never released.
  game.Step(2);
  game.Game().Press(kEscape);
  game.Step();
  ASSERT_TRUE(FadingTo(kSceneIntro));
  // Nine frames of fade bring page 2 in with the key still down.
  game.Step(9);
  ASSERT_EQ(g_introScene.currentPage, 2);
  // Still held, but the fade swallowed it: page 2 runs its whole time.
  EXPECT_GT(FramesUntilFadeOut(game, 200), 0);
  // Page 2 ended on its own time of 60 frames, not on the held key.
  EXPECT_EQ(g_introScene.ElapsedFrames(), 60);
  EXPECT_TRUE(FadingTo(kSceneLoading));
}

TEST(IntroPages, ANonePageIsNotShownAndTheLastPageLeadsToTheLoadingScreen) {
  BrandingDataRoot data(
      "file=velmora.jpg\r\ntime=10\r\nskip=false\r\n;---\r\n"
      "file=madewith.jpg\r\ntime=10\r\nskip=false\r\n;---\r\n"
      "file=none\r\n");
  FrontendGame game(data.Root());
  ASSERT_TRUE(game.Boot());
  // The third page, file=none, is not counted.
  EXPECT_EQ(g_introScene.pagesToShow, 2);
  // The page on show at boot is recorded first; the predicate then adds each page seen while the
  // intro is current, until the loading scene takes over.
  std::set<int> shown{g_introScene.currentPage};
  int frames = game.StepUntil(
      [&] {
        if (g_currentScene == kSceneIntro) shown.insert(g_introScene.currentPage);
        return g_currentScene == kSceneLoading;
      },
      200);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(shown, (std::set<int>{1, 2}));
}

// Nothing to show: the intro fades to the loading screen in its first frame,
// with a line in the log.
struct NoPages {
  const char* name;
  const char* text;
  bool present;
  const char* logged;
};

class IntroWithoutPages : public ::testing::TestWithParam<NoPages> {};

TEST_P(IntroWithoutPages, GoesStraightToTheLoadingScreen) {
  const NoPages& c = GetParam();
  // With present false no splash file is written, which gives the MissingFile case its log line.
  BrandingDataRoot data(c.text, c.present);
  FrontendGame game(data.Root());
  ASSERT_TRUE(game.Boot());
  EXPECT_EQ(g_currentScene, kSceneIntro);
  EXPECT_TRUE(game.Logged(c.logged)) << "log lacks: " << c.logged;
  game.Step();
  EXPECT_TRUE(FadingTo(kSceneLoading));
  // The fade's nine frames, the last of which prepares the loading screen.
  EXPECT_EQ(game.StepUntil([] { return g_currentScene == kSceneLoading; }, 100), 9);
  game.Step(20);
  EXPECT_EQ(g_currentScene, kSceneLoading);
}

INSTANTIATE_TEST_SUITE_P(Configs, IntroWithoutPages,
                         ::testing::Values(NoPages{"MissingFile", "", false, "splashconfig.txt cannot be opened"},
                                           NoPages{"OnlyANonePage", "file=none\r\n", true, "no branding pages"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IntroPages, SevenPagesShowTheFirstSix) {
  std::string text;
  // Seven identical five-frame pages, joined by ";---" lines; the first page has no separator in
  // front of it.
  for (int p = 1; p <= 7; ++p) text += (p > 1 ? ";---\r\n" : "") + std::string("file=velmora.jpg\r\ntime=5\r\n");
  BrandingDataRoot data(text);
  FrontendGame game(data.Root());
  ASSERT_TRUE(game.Boot());
  // Only six pages are kept, and the extra one is reported in the log.
  EXPECT_EQ(g_introScene.pagesToShow, 6);
  EXPECT_TRUE(game.Logged("more than 6 pages"));
  int lastPage = 0;
  game.StepUntil(
      [&] {
        // Records the last page that was current before the intro hands over to the loading
        // screen.
        if (g_currentScene == kSceneIntro) lastPage = g_introScene.currentPage;
        return g_currentScene == kSceneLoading;
      },
      400);
  EXPECT_EQ(lastPage, 6);
}

TEST(IntroPages, APageThatWouldNeverEndGetsThreeSeconds) {
  // A time of 0 with skipping off could never end, so the page gets kSplashDefaultFrames instead,
  // with a log line.
  BrandingDataRoot data("file=velmora.jpg\r\ntime=0\r\nskip=false\r\n");
  FrontendGame game(data.Root());
  ASSERT_TRUE(game.Boot());
  EXPECT_EQ(g_introScene.pageFrames[1], kSplashDefaultFrames);
  EXPECT_TRUE(game.Logged("has no time and cannot be skipped"));
  EXPECT_EQ(FramesUntilFadeOut(game, 400), kSplashDefaultFrames);
  EXPECT_TRUE(FadingTo(kSceneLoading));
}

TEST(IntroPages, AGeneratedPageFillsTheScreenAsItsPictureIs) {
  // With no data root given, the game boots on the generated pictures and their own splash
  // configuration.
  FrontendGame game;
  ASSERT_TRUE(game.Boot());
  game.Step(20);  // past the fade-in
  PixmapPtr shot = game.Game().Screen();
  PixmapPtr page = LoadPixmap(u"data/branding/" + g_introScene.pagePaths[1]);
  ASSERT_TRUE(shot && page);
  // The picture is as wide as the 1024-pixel screen, so its pixels line up one to one with the
  // screen's.
  ASSERT_EQ(page->width, 1024);
  // Centred on (512, 384): every sampled pixel is the picture's own.
  for (int y = 8; y < 768; y += 95)
    for (int x = 8; x < 1024; x += 101)
      for (int c = 0; c < 3; ++c)
        ASSERT_NEAR(shot->Pixel(x, y)[c], page->Pixel(x, y)[c], 3) << "at " << x << "," << y;
}

}  // namespace
