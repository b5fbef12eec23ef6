// The main menu in the whole game, headless, entered the way the loading
// screen leaves it: its buttons, the welcome line, the exit button, where
// "start game" leads and a player named with the keys alone.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "player/config.h"
#include "player/profile.h"
#include "player/roster.h"
#include "scenes/frontend_fixture.h"
#include "text/language.h"
#include "ui/popup.h"

namespace {

using frontendtest::FrontendGame;

constexpr int kButtonY = 740;

void MakePlayer(int slot, const std::u16string& name, int level) {
  PlayerProfile& p = g_players[slot];
  p.Reset();
  p.name = name;
  p.Level = p.StoryLevel = p.suspendedLevel = level;
  g_currentPlayer = slot;
}

void ClickAt(FrontendGame& game, int x, int y, int clicks = 1) {
  game.Game().Move(x, y);
  for (int i = 0; i < clicks; ++i) game.Game().Click();
  game.Step();
}

struct MenuButton {
  const char* name;
  int x;
  bool havePlayer;
  int popup;
  int playerAfter;  // g_currentPlayer after the click
};

class MainMenuButtons : public ::testing::TestWithParam<MenuButton> {};

TEST_P(MainMenuButtons, OpenTheirPopup) {
  const MenuButton& b = GetParam();
  FrontendGame game;
  game.ToMainMenu();
  if (b.havePlayer) MakePlayer(2, u"Ann", 3);
  ClickAt(game, b.x, kButtonY);
  EXPECT_EQ(popupHandler.shownPopup, b.popup);
  EXPECT_EQ(popupHandler.runtime, 2);  // opened, and its first frame run
  EXPECT_EQ(g_currentPlayer, b.playerAfter);
  if (b.popup == kPopupNewPlayer) {
    // The very first player, named in slot 1.
    EXPECT_TRUE(g_players[1].name.empty());
    EXPECT_EQ(g_nameLength, 0);
    EXPECT_EQ(g_newPlayerEntry, 1);
  }
  // Open, the popup holds the menu's buttons: another click does nothing.
  game.Step(16);
  ClickAt(game, b.x == 355 ? 665 : 355, kButtonY);
  EXPECT_EQ(popupHandler.shownPopup, b.popup);
}

INSTANTIATE_TEST_SUITE_P(Buttons, MainMenuButtons,
                         ::testing::Values(MenuButton{"PlayerWithNobodyChosen", 95, false, kPopupNewPlayer, 1},
                                           MenuButton{"PlayerWithAPlayer", 95, true, kPopupPlayerMenu, 2},
                                           MenuButton{"Champions", 355, true, kPopupChampions, 2},
                                           MenuButton{"Options", 665, false, kPopupOptions, -1},
                                           MenuButton{"StartWithAPlayer", 925, true, kPopupResume, 2},
                                           MenuButton{"StartWithNobodyChosen", 925, false, kPopupNewPlayer, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenu, WelcomesThePlayerByNameOrTheDefaultPlayer) {
  FrontendGame game;
  game.ToMainMenu();
  EXPECT_EQ(g_welcomeLine(), Upper(g_lang.GetText(u"welcome") + u" " + g_lang.GetText(u"defaultplayer")));
  MakePlayer(2, u"Ann", 1);
  EXPECT_EQ(g_welcomeLine(), Upper(g_lang.GetText(u"welcome") + u" Ann"));
  EXPECT_NE(g_welcomeLine().find(u"ANN"), String::npos);
  // While a new player types a name, an empty one greets the default player.
  g_players[2].name.clear();
  EXPECT_EQ(g_welcomeLine(), Upper(g_lang.GetText(u"welcome") + u" " + g_lang.GetText(u"defaultplayer")));
  g_players[2].name = u"Ann";

  // The line is drawn along the top: another name changes only the top rows.
  game.Step();
  PixmapPtr ann = game.Game().Screen();
  g_players[2].name = u"Bob";
  game.Step();
  PixmapPtr bob = game.Game().Screen();
  ASSERT_TRUE(ann && bob);
  int firstRow = -1, lastRow = -1;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x)
      if (std::memcmp(ann->Pixel(x, y), bob->Pixel(x, y), 3) != 0) {
        if (firstRow < 0) firstRow = y;
        lastRow = y;
        break;
      }
  EXPECT_GE(firstRow, 0) << "the name is not drawn";
  EXPECT_LT(lastRow, 60) << "the welcome line belongs at the top";
}

enum class ExitSetup { None, FadingIn, Paused, PopupOpen };

struct ExitClick {
  const char* name;
  int dx, dy;  // from the button's centre, in halves of the hover picture's size
  int clicks;
  ExitSetup setup;
  int popupAfter;
};

class MainMenuExitButton : public ::testing::TestWithParam<ExitClick> {};

TEST_P(MainMenuExitButton, AsksTheQuitQuestionOnlyForOneClickInsideWithNoPopupOpen) {
  const ExitClick& c = GetParam();
  FrontendGame game;
  game.ToMainMenu();
  const Picture& hover = g_mainMenuScene.imgExitButtonHover;
  ASSERT_GT(hover.W, 0);
  switch (c.setup) {
    case ExitSetup::None:
      break;
    case ExitSetup::FadingIn:
      sceneHandler.FadeIn();
      break;
    case ExitSetup::Paused:
      g_paused = 1;
      break;
    case ExitSetup::PopupOpen:
      popupHandler.pop(kPopupOptions);
      game.Step(16);
      break;
  }
  const int x = int(MainMenuScene::kMenuButtonX + float(c.dx) * hover.W / 2);
  const int y = int(MainMenuScene::kMenuButtonY + float(c.dy) * hover.H / 2);
  ClickAt(game, x, y, c.clicks);
  EXPECT_EQ(popupHandler.shownPopup, c.popupAfter);
  if (c.setup == ExitSetup::Paused) {
    EXPECT_EQ(g_paused, -1) << "the same click ends the pause";
  }
}

INSTANTIATE_TEST_SUITE_P(Clicks, MainMenuExitButton,
                         ::testing::Values(ExitClick{"Inside", 0, 0, 1, ExitSetup::None, kPopupQuit},
                                           ExitClick{"OnTheRightEdge", 1, 0, 1, ExitSetup::None, 0},
                                           ExitClick{"OnTheBottomEdge", 0, 1, 1, ExitSetup::None, 0},
                                           ExitClick{"TwoClicksInOneFrame", 0, 0, 2, ExitSetup::None, 0},
                                           ExitClick{"WhileTheMenuFadesIn", 0, 0, 1, ExitSetup::FadingIn, kPopupQuit},
                                           ExitClick{"OnThePauseScreen", 0, 0, 1, ExitSetup::Paused, kPopupQuit},
                                           ExitClick{"WhileAPopupIsOpen", 0, 0, 1, ExitSetup::PopupOpen,
                                                     kPopupOptions}),
                         [](const auto& info) { return std::string(info.param.name); });

struct StartGame {
  const char* name;
  int level;
  int scene;
};

class MainMenuStartGame : public ::testing::TestWithParam<StartGame> {};

// Start game asks whether to go on; going on leads to the story at the
// campaign's start and to the map of the levels otherwise.
TEST_P(MainMenuStartGame, GoingOnLeadsToTheStoryAtLevelOneElseToTheLevels) {
  const StartGame& s = GetParam();
  FrontendGame game;
  game.ToMainMenu();
  MakePlayer(1, u"Ann", s.level);
  ClickAt(game, 925, kButtonY);
  ASSERT_EQ(popupHandler.shownPopup, kPopupResume);
  game.Step(15);
  ASSERT_EQ(popupHandler.runtime, 16);
  ClickAt(game, 597, 504);  // "ResumeQuestion"
  EXPECT_EQ(sceneHandler.fadeDirection, SceneHandler::kFadeOut);
  EXPECT_GT(game.StepUntil([] { return g_currentScene != kSceneMainMenu; }, 20), 0);
  EXPECT_EQ(g_currentScene, s.scene);
  EXPECT_EQ(g_previousScene, kSceneMainMenu);
  if (s.scene == kSceneStory) {
    EXPECT_EQ(g_storyScene.currentPage, 1);
  }
  EXPECT_EQ(g_players[1].Level, s.level);
}

INSTANTIATE_TEST_SUITE_P(Levels, MainMenuStartGame,
                         ::testing::Values(StartGame{"LevelOne", 1, kSceneStory}, StartGame{"LevelFive", 5, kSceneMap}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MainMenu, EnteredFromTheMapKeepsTheMusicFromAStoryPageRestartsIt) {
  FrontendGame game;
  game.ToMainMenu();
  MakePlayer(1, u"Ann", 5);
  for (int from : {kSceneMap, kSceneStory}) {
    SCOPED_TRACE(from);
    sceneHandler.FadeOut(from, 0, 0);
    game.Step(9);
    ASSERT_EQ(g_currentScene, from);
    game.Step(10);
    g_config.currentMusicVolume = 200;
    sceneHandler.FadeOut(kSceneMainMenu, 0, 0);
    ASSERT_GT(game.StepUntil([] { return g_currentScene == kSceneMainMenu; }, 20), 0);
    EXPECT_EQ(g_previousScene, from);
    if (from == kSceneMap)
      EXPECT_GT(g_config.currentMusicVolume, 100) << "the title music goes on";
    else
      EXPECT_LT(g_config.currentMusicVolume, 100) << "the title music starts again from silence";
    EXPECT_EQ(g_mainMenuScene.imgExitButton.isLoaded, 1);
  }
}

// Who was chosen lives only in the settings file. With it lost, the players
// kept on disk must still be there: PLAY and PLAYER list them, and a new
// player takes a free slot instead of the first player's.
TEST(MainMenu, PlayersOutliveALostSettingsFile) {
  for (int button : {95, 925}) {
    SCOPED_TRACE(button == 95 ? "PLAYER" : "PLAY");
    FrontendGame game;
    const std::filesystem::path folder = game.Game().UserDir();
    std::filesystem::create_directories(folder);
    PlayerProfile ada;
    ada.SetFilePath(FromUtf8((folder / "players1.ppp").string()));
    ada.Erase();
    ada.name = u"Ada";
    ada.Level = ada.StoryLevel = 3;
    ASSERT_EQ(ada.SaveToDisk(), 1);
    // No settings.txt: the game starts with nobody chosen.
    game.ToMainMenu();
    ASSERT_EQ(g_currentPlayer, -1);
    ASSERT_EQ(g_players[1].name, u"Ada");

    ClickAt(game, button, kButtonY);
    EXPECT_EQ(popupHandler.shownPopup, kPopupPlayerMenu);
    EXPECT_EQ(g_players[1].name, u"Ada");
    game.Step(16);
    ClickAt(game, 671, 564);  // DELETE: nobody is chosen, so nobody is deleted
    EXPECT_EQ(popupHandler.shownPopup, kPopupPlayerMenu);
    ClickAt(game, 353, 564);  // NEW HERO
    ASSERT_EQ(popupHandler.shownPopup, kPopupNewPlayer);
    EXPECT_EQ(g_currentPlayer, 2);
    game.Step(16);
    InputEvent typed = InputEvent::Of(InputEvent::Text);
    typed.text = u"Mira";
    InjectEvent(typed);
    game.Step();
    game.Game().Key(13);
    game.Step(20);

    PlayerProfile first, second;
    first.SetFilePath(ada.filePath);
    second.SetFilePath(FromUtf8((folder / "players2.ppp").string()));
    ASSERT_EQ(first.LoadFromDisk(), 1);
    ASSERT_EQ(second.LoadFromDisk(), 1);
    EXPECT_EQ(first.name, u"Ada");
    EXPECT_EQ(first.StoryLevel, 3);
    EXPECT_EQ(second.name, u"Mira");
    std::ifstream in(folder / "settings.txt", std::ios::binary);
    std::stringstream settings;
    settings << in.rdbuf();
    EXPECT_EQ(settings.str().substr(0, 16), "1\r\n140\r\n210\r\n2\r\n") << "the new player is chosen";
  }
}

}  // namespace

// The keys alone name a player, from a fresh user folder: the focus is taken
// to PLAYER (the first player) or to the player menu's NEW HERO (another
// one), pressed with Enter or Space as a real keyboard sends them, a name is
// typed and Enter takes it. Keys typed on the menu before and the press that
// opened the entry are no part of the name.
struct KeyNaming {
  const char* name;
  bool newHero;  // through the player menu's NEW HERO, with a player already made
  int pressKey;
};

class MainMenuKeyNaming : public ::testing::TestWithParam<KeyNaming> {};

TEST_P(MainMenuKeyNaming, TheTypedNameIsTheWholeName) {
  const KeyNaming& c = GetParam();
  FrontendGame game;
  game.ToMainMenu();
  GameHarness& g = game.Game();
  // A key press as a keyboard sends it: Space is typed text as well.
  const auto press = [&](int key) {
    g.Key(key);
    if (key == kKeySpace) {
      InputEvent typed = InputEvent::Of(InputEvent::Text);
      typed.text = u" ";
      InjectEvent(typed);
    }
    ASSERT_TRUE(game.Step());
  };
  const auto type = [&](const std::string& text) {
    InputEvent typed = InputEvent::Of(InputEvent::Text);
    typed.text = FromUtf8(text);
    InjectEvent(typed);
  };
  const auto untilOpen = [&](int popup) {
    return game.StepUntil([popup] { return popupHandler.shownPopup == popup && popupHandler.runtime == 16; }, 40) > 0;
  };

  int slot = 1;
  if (c.newHero) {
    MakePlayer(1, u"Ann", 1);
    ASSERT_EQ(g_players[1].SaveToDisk(), 1);
    slot = 2;
  }
  type("xy");  // typed on the menu, before any name entry
  ASSERT_TRUE(game.Step());
  press(kKeyTab);  // shows the focus on Start
  for (int i = 0; i < 3; ++i) press(kKeyLeft);
  ASSERT_TRUE(g_keyboardFocus.Marked(95, kButtonY)) << "the focus is on PLAYER";
  if (c.newHero) {
    press(kKeyEnter);
    ASSERT_TRUE(untilOpen(kPopupPlayerMenu));
    press(kKeyTab);   // the player's row
    press(kKeyDown);  // OK below it
    press(kKeyLeft);  // NEW HERO
    ASSERT_TRUE(g_keyboardFocus.Marked(353, 564)) << "the focus is on NEW HERO";
  }
  press(c.pressKey);
  ASSERT_TRUE(untilOpen(kPopupNewPlayer)) << "the name entry stays open for the name";
  ASSERT_EQ(g_currentPlayer, slot);
  EXPECT_TRUE(g_players[slot].name.empty()) << "the entry starts empty";

  type("Mira");
  ASSERT_TRUE(game.Step(6));
  press(kKeyEnter);
  ASSERT_TRUE(game.Step(20));
  EXPECT_EQ(g_players[slot].name, u"Mira");
  EXPECT_EQ(popupHandler.runtime, 0);
  PlayerProfile saved;
  saved.SetFilePath(FromUtf8((g.UserDir() / ("players" + std::to_string(slot) + ".ppp")).string()));
  ASSERT_EQ(saved.LoadFromDisk(), 1);
  EXPECT_EQ(saved.name, u"Mira");
}

INSTANTIATE_TEST_SUITE_P(Keys, MainMenuKeyNaming,
                         ::testing::Values(KeyNaming{"PlayerWithEnter", false, kKeyEnter},
                                           KeyNaming{"PlayerWithSpace", false, kKeySpace},
                                           KeyNaming{"NewHeroWithEnter", true, kKeyEnter},
                                           KeyNaming{"NewHeroWithSpace", true, kKeySpace}),
                         [](const auto& info) { return std::string(info.param.name); });
