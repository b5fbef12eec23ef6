// Pictures of the options, credits, map help, in-game menu, quit, resume and
// new-game popups over the main menu, for looking at their layout. They are
// taken only when VELMORA_POPUP_SHOTS names a folder to write them to.
#include <cstdlib>

#include "platform/window.h"
#include "popup_fixture.h"

namespace popuptest {
namespace {

const char* ShotFolder() {
  const char* folder = std::getenv("VELMORA_POPUP_SHOTS");
  return folder && folder[0] ? folder : nullptr;
}

struct Shot {
  const char* name;
  int popup;
};

class PopupShotsA : public PopupTest, public ::testing::WithParamInterface<Shot> {
 protected:
  static void SetUpTestSuite() {
    if (!ShotFolder()) return;
    ASSERT_NO_FATAL_FAILURE(OpenHeadlessScreen());
  }
  static void TearDownTestSuite() {
    if (ShotFolder()) ShutdownVideo();
  }
  void SetUp() override {
    if (!ShotFolder()) GTEST_SKIP() << "set VELMORA_POPUP_SHOTS to a folder to take the pictures";
    ResetDrawState(1024, 768);
    PopupTest::SetUp();
  }
};

TEST_P(PopupShotsA, DrawsOverTheMainMenu) {
  // A player with help switched on, so every part of the popups shows.
  MakePlayer(1, u"Ada", 1200, 4);
  g_players[1].helpEnabled = 1;
  g_currentPlayer = 1;
  g_config.SetFilePath(g_userFolder + u"settings.txt");
  Picture background;
  background.LoadFromDisk(u"data/bg/menubg.jpg", 0, -1);
  ASSERT_EQ(background.isLoaded, 1);

  Open(GetParam().popup);
  ASSERT_EQ(popupHandler.runtime, 16);
  ClearScreen();
  SetColor(255, 255, 255);
  SetAlpha(1);
  SetBlend(kAlphaBlend);
  background.PaintXY(0, 0);
  g_buttonLayer = 2;
  popupHandler.UpdateOpenPopup();
  Flip(1);
  PixmapPtr shot = CaptureFrame();
  ASSERT_TRUE(shot);
  const fs::path file = fs::path(ShotFolder()) / (std::string(GetParam().name) + ".png");
  EXPECT_TRUE(SavePixmapPNG(*shot, FromUtf8(file.string()))) << file;
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupShotsA,
                         ::testing::Values(Shot{"options", kPopupOptions}, Shot{"credits", kPopupCredits},
                                           Shot{"roadmaphelp", kPopupMapHelp}, Shot{"ingamemenu", kPopupIngameMenu},
                                           Shot{"quit", kPopupQuit}, Shot{"resume", kPopupResume},
                                           Shot{"newgame", kPopupNewGame}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace popuptest
