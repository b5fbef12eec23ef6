#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "ui/display.h"
#include "app/globals.h"
#include "platform/input_snapshot.h"
#include "effects/messages.h"
#include "ui/notices.h"
#include "engine/scene_handler.h"
#include "player/config.h"
#include "player/profile.h"
#include "scenes/scenes.h"
#include "support/game_harness.h"
#include "text/bitmap_font.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs frames until the main menu is up (the mouse is polled from then on).
void ToMainMenu(GameHarness& game) {
  for (int i = 0; i < 1000 && !(g_currentScene == kSceneMainMenu && g_input.mouseEnabled == 1); ++i) game.Step();
  ASSERT_EQ(g_currentScene, kSceneMainMenu);
}

void ToScene(GameHarness& game, int scene) {
  sceneHandler.FadeOut(scene, 0, 0);
  game.Step(9);
  ASSERT_EQ(g_currentScene, scene);
}

}  // namespace

TEST(Session, FirstStartCreatesTheUserFolderWithFreshSettings) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  EXPECT_EQ(g_userFolder, FromUtf8(game.UserDir().string() + "/"));
  EXPECT_EQ(ReadAll(game.UserDir() / "settings.txt"), "1\r\n140\r\n210\r\n-1\r\n0\r\n0\r\n");
  EXPECT_EQ(g_currentScene, kSceneIntro);
  ToMainMenu(game);
  EXPECT_EQ(g_paused, -1);
}

TEST(Session, ALaterStartReadsTheSettings) {
  GameHarness game;
  std::filesystem::create_directories(game.UserDir());
  std::ofstream(game.UserDir() / "settings.txt", std::ios::binary) << "0\r\n200\r\n90\r\n3\r\n0\r\n5\r\n";
  // The chosen player must exist for the choice to hold.
  PlayerProfile ann;
  ann.SetFilePath(FromUtf8((game.UserDir() / "players3.ppp").string()));
  ann.Erase();
  ann.name = u"Ann";
  ASSERT_EQ(ann.SaveToDisk(), 1);
  ASSERT_TRUE(game.Boot());
  EXPECT_EQ(g_config.fullscreen, 0);
  EXPECT_EQ(g_config.musicVolume, 200);
  EXPECT_EQ(g_config.currentMusicVolume, 200);  // starts at the chosen volume, line 6 is not read
  EXPECT_EQ(g_config.effectsVolume, 90);
  EXPECT_EQ(g_currentPlayer, 3);
}

TEST(Session, AnUnusableUserFolderFallsBackBelowTheDataFolder) {
  auto dataRoot = std::filesystem::temp_directory_path() / ("velmora-root-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dataRoot);
  {
    GameHarness probe;
    // A file where the folder should be: it can be neither opened nor created.
    std::ofstream(probe.UserDir()) << "not a folder";
    GameHarness game({"--data-dir", dataRoot.string(), "--user-dir", (probe.UserDir() / "inner").string()});
    ASSERT_TRUE(game.Boot());
    EXPECT_EQ(g_userFolder, u"data/saves/");
    EXPECT_TRUE(std::filesystem::exists(dataRoot / "data" / "saves"));
    std::filesystem::remove(probe.UserDir());
  }
  std::filesystem::remove_all(dataRoot);
}

TEST(Session, TheWindowCloseButtonEndsTheGameThroughTheFader) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  ToMainMenu(game);
  game.Close();
  // The quit question opens; Enter answers it once it is fully open.
  game.Step(16);
  ASSERT_EQ(popupHandler.shownPopup, kPopupQuit);
  ASSERT_EQ(popupHandler.runtime, 16);
  EXPECT_EQ(g_quitRequested, 0);
  game.Press(13);
  int frames = 0;
  while (frames < 100 && game.Step()) ++frames;
  EXPECT_EQ(frames, 9);  // the frame that takes the answer, then the fade ends with its ninth frame
  EXPECT_EQ(g_quitRequested, 1);
}

TEST(Session, SwitchingTheDisplayPausesUntilAClick) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  ToMainMenu(game);
  int before = g_config.fullscreen;
  g_toggleFullscreen();
  g_toggleFullscreen();
  EXPECT_EQ(g_config.fullscreen, before);
  EXPECT_EQ(g_paused, 1);
  game.Step(5);
  EXPECT_EQ(g_paused, 1);
  game.Move(500, 400);
  game.Click();
  game.Step();
  EXPECT_EQ(g_paused, -1);
}

TEST(Session, LosingTheFocusInALevelPausesSavesAndWaits) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  ToMainMenu(game);
  ToScene(game, kSceneMatch3);
  std::filesystem::remove(game.UserDir() / "settings.txt");
  game.Focus(false);
  game.Step();
  EXPECT_EQ(g_paused, 1);
  EXPECT_EQ(g_appSuspended, 2);
  EXPECT_TRUE(std::filesystem::exists(game.UserDir() / "settings.txt"));
  game.Focus(true);
  game.Step(3);
  EXPECT_EQ(g_paused, 1);
  game.Click();
  game.Step();
  EXPECT_EQ(g_paused, -1);
}

// Every line of text a font is asked to draw.
class DrawnLines : public TextRenderEffect {
 public:
  std::vector<String> lines;
  void DrawTextBegin(DrawTextAction& action) override { lines.push_back(action.Text); }
  bool Has(const String& text) const { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
};

// The frame after the window loses the focus already says the game is
// paused and how to go on, over the hidden board.
TEST(Session, LosingTheFocusShowsThePauseInTheNextFrame) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  ToMainMenu(game);
  ToScene(game, kSceneMatch3);
  auto title = std::make_shared<DrawnLines>();
  auto text = std::make_shared<DrawnLines>();
  FontDialog48.RenderFX = title;
  FontText.RenderFX = text;
  game.Step();
  ASSERT_FALSE(title->Has(g_lang.GetText(u"pause")));

  game.Focus(false);
  game.Step();
  EXPECT_EQ(g_appSuspended, 2);
  EXPECT_TRUE(title->Has(g_lang.GetText(u"pause")));
  EXPECT_TRUE(text->Has(g_lang.GetText(u"clicktocontinue")));

  game.Focus(true);
  game.Step();
  EXPECT_EQ(g_paused, 1);
  game.Click();
  game.Step();
  EXPECT_EQ(g_paused, -1);
  FontDialog48.RenderFX.reset();
  FontText.RenderFX.reset();
}

// A pause ends with a click, or, for a player without a mouse, with Space or
// Enter; another key leaves it waiting.
TEST(Session, APauseEndsWithAClickSpaceOrEnterInTheMenuAndInALevel) {
  struct Way {
    const char* name;
    std::function<void(GameHarness&)> press;
    bool ends;
  };
  const Way ways[] = {{"click", [](GameHarness& g) { g.Click(); }, true},
                      {"Space", [](GameHarness& g) { g.Key(kKeySpace); }, true},
                      {"Enter", [](GameHarness& g) { g.Key(kKeyEnter); }, true},
                      {"Tab", [](GameHarness& g) { g.Key(kKeyTab); }, false}};
  for (int scene : {kSceneMainMenu, kSceneMatch3})
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.name) + " in scene " + std::to_string(scene));
      GameHarness game;
      ASSERT_TRUE(game.Boot());
      ToMainMenu(game);
      if (scene == kSceneMatch3) ToScene(game, kSceneMatch3);
      game.Focus(false);
      game.Step();
      game.Focus(true);
      game.Step(3);
      ASSERT_EQ(g_paused, 1);
      way.press(game);
      game.Step();
      EXPECT_EQ(g_paused, way.ends ? -1 : 1);
    }
}

// The old files stay as they were, but the player must know that the latest
// progress is not stored, and why: a notice names the file and the system's
// reason and stays until the player dismisses it, in the menus as in a
// level, and the terminal hears the same at once.
TEST(Session, AFailedSaveIsToldUntilDismissedWithItsCause) {
  for (int scene : {kSceneMainMenu, kSceneMatch3}) {
    SCOPED_TRACE(scene);
    GameHarness game;
    ASSERT_TRUE(game.Boot());
    ToMainMenu(game);
    if (scene != kSceneMainMenu) ToScene(game, scene);
    game.Step(50);
    ASSERT_EQ(g_notices.Shown(), nullptr);
    // The user folder is gone (a removed disk, a cleaner run amok): the save on losing the focus fails.
    std::filesystem::remove_all(game.UserDir());
    ::testing::internal::CaptureStderr();
    game.Focus(false);
    game.Step();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        err.find("velmora: could not save " + (game.UserDir() / "settings.txt").string() + ": the folder is gone\n"),
        std::string::npos)
        << err;
    game.Focus(true);
    game.Step();
    const Notice* shown = g_notices.Shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, g_lang.GetText(u"savefailed"));
    ASSERT_EQ(shown->lines.size(), 3u);
    EXPECT_EQ(shown->lines[1], g_lang.GetText(u"savefoldergone"));
    const int told = int(g_notices.Waiting());
    EXPECT_GE(told, 1);
    // Unread, it stays, and a click at once does not sweep it away.
    game.Move(512, 600);
    game.Click();
    game.Step(200);
    EXPECT_EQ(g_notices.Shown(), shown);
    EXPECT_EQ(g_paused, 1);
    // Each file's notice is dismissed in turn; then the game goes on.
    for (int i = 0; i < told; ++i) {
      ASSERT_NE(g_notices.Shown(), nullptr) << i;
      EXPECT_EQ(g_notices.Shown()->title, g_lang.GetText(u"savefailed"));
      game.Key(32);
      game.Step(30);
    }
    EXPECT_EQ(g_notices.Shown(), nullptr);
    EXPECT_EQ(g_paused, -1);
    game.Step(10);
    EXPECT_EQ(g_notices.Shown(), nullptr) << "told again for the same failure";
  }
}

TEST(Session, DebugKeysOnlyActInDebugMode) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  ToMainMenu(game);
  g_currentPlayer = 1;
  ToScene(game, kSceneMatch3);
  game.Press(kKeyF2);
  game.Step(4);
  EXPECT_EQ(g_players[1].StoryPoints, 0);
  g_debugMode = 1;
  game.Step(40);  // held for a second
  game.Release(kKeyF2);
  game.Step();
  EXPECT_EQ(g_players[1].StoryPoints, 80000);
  EXPECT_EQ(g_match3.winSequenceFrame, 0);
  game.Press(kKeyF4);
  game.Step();
  EXPECT_EQ(g_match3.winSequenceFrame, 1);
  EXPECT_EQ(g_players[1].StoryLevel, 79);
  EXPECT_EQ(g_players[1].Level, 79);
}

TEST(Session, TheFrameIsDrawnWithTheFadeColour) {
  GameHarness game;
  ASSERT_TRUE(game.Boot());
  ToMainMenu(game);
  game.Step(20);
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_EQ(r, 256);  // at rest the fader keeps one step above full colour
  sceneHandler.FadeOut(kSceneMap, 0, 0);
  game.Step(3);
  GetColor(r, g, b);
  EXPECT_EQ(r, 160);
  PixmapPtr shot = game.Screen();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 1024);
  EXPECT_EQ(shot->height, 768);
}
