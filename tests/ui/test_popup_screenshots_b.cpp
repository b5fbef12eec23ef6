// Pictures of the player popups and the help pages over the main menu, for
// looking at the layout. Runs only when VELMORA_POPUP_SHOTS names a folder;
// each test writes <popup>.png there.
#include <cstdlib>
#include <string>

#include "platform/window.h"
#include "popup_fixture.h"
#include "scenes/main_menu_scene.h"

namespace popuptest {

namespace {

const char* ShotFolder() {
  const char* folder = std::getenv("VELMORA_POPUP_SHOTS");
  return folder && *folder ? folder : nullptr;
}

}  // namespace

class PopupShotsB : public PopupTest {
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
    PopupTest::SetUp();
    ResetDrawState(1024, 768);
    SetColor(255, 255, 255);
    SetAlpha(1);
    g_mainMenuScene.ReloadBackground();
    ASSERT_TRUE(g_mainMenuScene.imgBackground.isLoaded);
  }

  // Three players; the free slots as the game starts them.
  void ThreePlayers() {
    for (int s = 1; s <= 8; ++s) g_players[s].Reset();
    MakePlayer(1, u"Ann", 1250, 4);
    MakePlayer(2, u"Bartholomew", 3400, 9);
    MakePlayer(3, u"Cid", 800, 2);
    g_currentPlayer = 2;
  }

  // The menu background, then the open popup as the dispatcher draws it.
  void Shoot(const std::string& name) {
    ASSERT_EQ(popupHandler.runtime, 16);
    ClearScreen();
    SetBlend(kAlphaBlend);
    g_mainMenuScene.imgBackground.PaintXY(0, 0);
    popupHandler.UpdateOpenPopup();
    Flip(1);
    PixmapPtr shot = CaptureFrame();
    ASSERT_TRUE(shot);
    const std::string path = std::string(ShotFolder()) + "/" + name + ".png";
    EXPECT_TRUE(SavePixmapPNG(*shot, FromUtf8(path))) << path;
  }
};

TEST_F(PopupShotsB, PlayerMenu) {
  ThreePlayers();
  Open(kPopupPlayerMenu);
  Shoot("playermenu");
}

TEST_F(PopupShotsB, NameEntry) {
  ThreePlayers();
  ASSERT_NE(g_startNewPlayer(), 0);
  Open(kPopupNewPlayer);
  Type("Mira");
  Frames(4);
  Shoot("nameentry");
}

TEST_F(PopupShotsB, DeleteConfirmation) {
  ThreePlayers();
  Open(kPopupDeletePlayer);
  Shoot("deleteplayer");
}

TEST_F(PopupShotsB, Champions) {
  ThreePlayers();
  Open(kPopupChampions);
  Shoot("champions");
}

class HelpShotsB : public PopupShotsB, public ::testing::WithParamInterface<int> {};

TEST_P(HelpShotsB, HelpPage) {
  g_helpPage = GetParam();
  g_helpFromMenu = 1;
  Open(kPopupInstructions);
  Shoot("help" + std::to_string(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Pages, HelpShotsB, ::testing::Range(1, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "page" + std::to_string(info.param); });

}  // namespace popuptest
