// The in-game menu, the quit question, the resume question and the new-game confirmation.
#include "popup_fixture.h"

namespace popuptest {
namespace {

class FlowTest : public PopupTest {
 protected:
  // Pointing the settings file at g_userFolder keeps any settings save the popups make there, and
  // g_paused starts at -1, the value the Escape test expects to see again once the menu has
  // closed.
  void SetUp() override {
    PopupTest::SetUp();
    g_config.SetFilePath(g_userFolder + u"settings.txt");
    g_paused = -1;
  }

  // A player in slot 2, chosen, playing `level`, with no file yet (so a save shows).
  void ChoosePlayer(int level = 7) {
    MakePlayer(2, u"Ada", 500, level);
    g_currentPlayer = 2;
    // Removing the file means that if it exists later, the code under test saved it; fs::remove on
    // a missing file just returns false.
    fs::remove(PlayerFile(2));
  }
  // This names the same file that Reloaded reads through the game's own path string, built from
  // the slot number: slot 2 gives players2.ppp.
  fs::path PlayerFile(int slot) const { return user_ / ("players" + std::to_string(slot) + ".ppp"); }
  // Slots 0 to 8 are all checked, so a save into any of them counts, not only a save into slot 2.
  bool AnyPlayerFile() const {
    for (int s = 0; s <= 8; ++s)
      if (fs::exists(PlayerFile(s))) return true;
    return false;
  }
  // The profile as the game reads it back from its file.
  PlayerProfile Reloaded(int slot) const {
    // A fresh profile is created and filled only from disk, so the assertions see what the game
    // wrote rather than what sits in g_players.
    PlayerProfile p;
    p.Create();
    p.SetFilePath(g_userFolder + u"players" + IntToText(slot) + u".ppp");
    p.LoadFromDisk();
    return p;
  }

  // Only the key-down is sent, so Enter stays held across frames until LetGoEnter; this lets tests
  // check that a held key acts only once.
  static void HoldEnter() { InjectEvent(InputEvent::Of(InputEvent::KeyDown, kKeyEnter)); }
  static void LetGoEnter() { InjectEvent(InputEvent::Of(InputEvent::KeyUp, kKeyEnter)); }

  // A scene change shows up as the fader going out toward its target, and NotFading treats the
  // fade-in direction as no change under way.
  static bool FadingTo(int scene) {
    return sceneHandler.fadeDirection == SceneHandler::kFadeOut && sceneHandler.targetScene == scene;
  }
  static bool NotFading() { return sceneHandler.fadeDirection == SceneHandler::kFadeIn; }
};

// ---- In-game menu ----

TEST_F(FlowTest, MenuExitParksTheLevelAndGoesToTheMap) {
  ChoosePlayer(7);
  g_players[2].LevelPoints = 123;
  g_currentScene = kSceneMatch3;
  Open(kPopupIngameMenu);
  // This is the menu's lower-left button; the MenuButtons cases put Help, Options and Continue at
  // the other three places. Level 7 and 123 points must come back from the file as suspended level
  // 7 with 123 points.
  ClickAt(427, 454);
  Frame();

  EXPECT_TRUE(FadingTo(kSceneMap));
  EXPECT_EQ(g_players[2].hasSuspendedLevel, 1);
  ASSERT_TRUE(fs::exists(PlayerFile(2)));
  const PlayerProfile stored = Reloaded(2);
  EXPECT_EQ(stored.hasSuspendedLevel, 1);
  EXPECT_EQ(stored.suspendedLevel, 7);
  EXPECT_EQ(stored.suspendedLevelPoints, 123);
}

TEST_F(FlowTest, MenuExitWithoutPlayerStillLeavesAndWritesNothing) {
  // With no player chosen, exit must still fade to the map, but it must not write any player file
  // or suspend slot 0.
  g_currentPlayer = -1;
  Open(kPopupIngameMenu);
  ClickAt(427, 454);
  Frame();
  EXPECT_TRUE(FadingTo(kSceneMap));
  EXPECT_FALSE(AnyPlayerFile());
  EXPECT_EQ(g_players[0].hasSuspendedLevel, 0);
}

// One menu button: where to click it, and the popup and direction expected after one frame.
struct MenuCase {
  const char* name;
  float x, y;
  int state;      // shownPopup after the click
  int direction;  // 2: closing
};

class MenuButtons : public FlowTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuButtons, LeadWhereTheirLabelsSay) {
  // Help must set the page to 1 and mark the help as opened from the menu, so both start at other
  // values to prove that the click wrote them.
  g_helpPage = 5;
  g_helpFromMenu = 0;
  Open(kPopupIngameMenu);
  ClickAt(GetParam().x, GetParam().y);
  Frame();
  EXPECT_EQ(popupHandler.shownPopup, GetParam().state);
  EXPECT_EQ(popupHandler.direction, GetParam().direction);
  // None of these buttons changes scene; Continue only starts the menu's closing, direction 2,
  // while the menu is still shown.
  EXPECT_TRUE(NotFading());
  if (GetParam().state == kPopupInstructions) {
    EXPECT_EQ(g_helpPage, 1);
    EXPECT_EQ(g_helpFromMenu, 1);
  }
}

// The name generator turns each case's name into its test name, so a failure reads as
// Menu/MenuButtons.LeadWhereTheirLabelsSay/Help.
INSTANTIATE_TEST_SUITE_P(Menu, MenuButtons,
                         ::testing::Values(MenuCase{"Help", 427, 374, kPopupInstructions, 1},
                                           MenuCase{"Options", 597, 374, kPopupOptions, 1},
                                           MenuCase{"Continue", 597, 454, kPopupIngameMenu, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, EscapeClosesTheMenuEvenWhileItOpens) {
  // pop starts the opening without running it out, unlike Open, which the other tests click into
  // at once; after two frames the menu is still opening when Escape arrives.
  popupHandler.pop(kPopupIngameMenu);
  Frames(2);
  g_paused = 1;
  Key(kKeyEscape);
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_EQ(g_paused, -1);
  EXPECT_EQ(g_input.escapePressed, 0) << "the key is used up";
  // Seventeen frames run the closing phase out, after which no popup is shown.
  Frames(17);
  EXPECT_EQ(popupHandler.shownPopup, 0);
}

TEST_F(FlowTest, MenuButtonsDoNothingWhileItOpens) {
  // Three frames into the opening, the exit button must not react: there is no fade and the menu
  // keeps opening.
  popupHandler.pop(kPopupIngameMenu);
  Frames(3);
  ClickAt(427, 454);
  Frame();
  EXPECT_TRUE(NotFading());
  EXPECT_EQ(popupHandler.shownPopup, kPopupIngameMenu);
  EXPECT_EQ(popupHandler.direction, 1);
}

// ---- Quit question ----

struct QuitCase {
  const char* name;
  bool player;
  bool byEnter;
};

class QuitOk : public FlowTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitOk, EndsTheProgramSavingOnlyAChosenPlayer) {
  if (GetParam().player) ChoosePlayer(9);
  Open(kPopupQuit);
  ASSERT_FALSE(AnyPlayerFile()) << "in the main menu opening the question saves no player";
  // OK is the right-hand button at 597, 504, and holding Enter must do the same.
  if (GetParam().byEnter)
    HoldEnter();
  else
    ClickAt(597, 504);
  Frame();

  // Quitting always fades to the quit scene. Slot 2's file appears only when a player was chosen,
  // and it must hold the level 9 that player was on; slot 0 is never written.
  EXPECT_TRUE(FadingTo(kSceneQuit));
  EXPECT_EQ(fs::exists(PlayerFile(2)), GetParam().player);
  if (GetParam().player) {
    EXPECT_EQ(Reloaded(2).Level, 9);
  }
  EXPECT_FALSE(fs::exists(PlayerFile(0)));
}

INSTANTIATE_TEST_SUITE_P(Quit, QuitOk,
                         ::testing::Values(QuitCase{"NoPlayerButton", false, false},
                                           QuitCase{"NoPlayerEnter", false, true},
                                           QuitCase{"PlayerButton", true, false},
                                           QuitCase{"PlayerEnter", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BackCase {
  const char* name;
  bool byEscape;
};

class QuitBack : public FlowTest, public ::testing::WithParamInterface<BackCase> {};

// Back, the left button at 427, 504, and Escape must both only close the question: there is no
// fade and the chosen player is not saved.
TEST_P(QuitBack, ClosesTheQuestionAndStays) {
  ChoosePlayer();
  Open(kPopupQuit);
  if (GetParam().byEscape)
    Key(kKeyEscape);
  else
    ClickAt(427, 504);
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_TRUE(NotFading());
  EXPECT_FALSE(AnyPlayerFile());
}

INSTANTIATE_TEST_SUITE_P(Quit, QuitBack, ::testing::Values(BackCase{"BackButton", false}, BackCase{"Escape", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, QuitKeysDoNothingWhileTheQuestionOpens) {
  // Two frames in, the question is still opening; Enter held and Escape pressed at that point,
  // followed by three more frames, must neither quit nor close it.
  popupHandler.pop(kPopupQuit);
  Frames(2);
  HoldEnter();
  Key(kKeyEscape);
  Frames(3);
  EXPECT_TRUE(NotFading());
  EXPECT_EQ(popupHandler.direction, 1);
}

// ---- Resume question and new-game confirmation ----

TEST_F(FlowTest, EnterAnswersNoThenClosesTheResumeQuestion) {
  // The player is at level 7, and the left button of the resume question opens the new-game
  // confirmation.
  ChoosePlayer();
  Open(kPopupResume);
  ClickAt(427, 504);  // "newgame"
  Frame();
  ASSERT_EQ(popupHandler.shownPopup, kPopupNewGame);

  // Enter held over several frames answers once: back to the resume question, which stays.
  HoldEnter();
  Frames(4);
  EXPECT_EQ(popupHandler.shownPopup, kPopupResume);
  EXPECT_EQ(popupHandler.direction, 1);
  // Runtime 16 is the fully open value, so the resume question comes back open instead of
  // replaying its opening.
  EXPECT_EQ(popupHandler.runtime, 16);
  // Enter must be seen released for one frame before the next press counts as a new one.
  LetGoEnter();
  Frame();

  // On the resume question, Enter closes it without starting or resuming anything, so the level
  // stays 7.
  HoldEnter();
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_TRUE(NotFading());
  EXPECT_EQ(g_players[2].Level, 7) << "nothing was started over";
}

TEST_F(FlowTest, NewGameNoAndEscapeReturnToTheResumeQuestion) {
  // The right button of the confirmation is No, and it leads back to the resume question.
  Open(kPopupNewGame);
  ClickAt(597, 504);
  Frame();
  EXPECT_EQ(popupHandler.shownPopup, kPopupResume);
  // Setting the popup directly puts the confirmation back without a new opening, so Escape meets
  // it fully open.
  popupHandler.shownPopup = kPopupNewGame;
  Key(kKeyEscape);
  Frame();
  EXPECT_EQ(popupHandler.shownPopup, kPopupResume);
  EXPECT_EQ(popupHandler.direction, 1);
}

// level is where the player stands, suspendedLevel is the parked level to resume, and scene is
// where the fader must head.
struct ResumeCase {
  const char* name;
  int level, suspendedLevel;
  int scene;  // where the fader goes
};

class ResumeButton : public FlowTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeButton, ContinuesAtTheParkedLevel) {
  // The right button of the resume question resumes: Level becomes the parked level and the fader
  // heads for the case's scene.
  ChoosePlayer(GetParam().level);
  g_players[2].hasSuspendedLevel = 1;
  g_players[2].suspendedLevel = GetParam().suspendedLevel;
  Open(kPopupResume);
  ClickAt(597, 504);
  Frame();
  EXPECT_EQ(g_players[2].Level, GetParam().suspendedLevel);
  EXPECT_TRUE(FadingTo(GetParam().scene)) << "fader goes to " << sceneHandler.targetScene;
}

// The story page due is the one of the level reached before resuming.
INSTANTIATE_TEST_SUITE_P(Resume, ResumeButton,
                         ::testing::Values(ResumeCase{"ToMap", 5, 6, kSceneMap},
                                           ResumeCase{"ToStoryAfterLevelOne", 1, 2, kSceneStory},
                                           ResumeCase{"ToStoryAtAChapterStart", 11, 12, kSceneStory}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlowTest, ResumeDoesNotShowAChaptersPagesASecondTime) {
  // The pages of chapter two were shown when level 11 was started from the map.
  ChoosePlayer(11);
  // With StoryLevel already 11 and a page index set, resuming the parked level 11 must head for
  // the map and leave storyPageDue at 0.
  g_players[2].StoryLevel = 11;
  g_players[2].StoryPage = 3;
  g_players[2].hasSuspendedLevel = 1;
  g_players[2].suspendedLevel = 11;
  Open(kPopupResume);
  ClickAt(597, 504);
  Frame();
  EXPECT_TRUE(FadingTo(kSceneMap)) << "fader goes to " << sceneHandler.targetScene;
  EXPECT_EQ(g_players[2].storyPageDue, 0);
}

TEST_F(FlowTest, ResumeWithoutPlayerGoesToTheMapUnharmed) {
  // With no player chosen, resume still leads to the map, and slot 0's Level stays 0.
  g_currentPlayer = -1;
  Open(kPopupResume);
  ClickAt(597, 504);
  Frame();
  EXPECT_TRUE(FadingTo(kSceneMap));
  EXPECT_EQ(g_players[0].Level, 0);
}

TEST_F(FlowTest, NewGameYesStartsTheCampaignOverWithTheStory) {
  // The player has level 23, story progress and a parked level. Yes, the confirmation's left
  // button, must reset all three and queue story page 1 while keeping the name.
  ChoosePlayer(23);
  g_players[2].StoryLevel = 23;
  g_players[2].hasSuspendedLevel = 1;
  Open(kPopupNewGame);
  ClickAt(427, 504);
  Frame();
  EXPECT_TRUE(FadingTo(kSceneStory));
  EXPECT_EQ(g_players[2].Level, 1);
  EXPECT_EQ(g_players[2].StoryLevel, 1);
  EXPECT_EQ(g_players[2].hasSuspendedLevel, 0);
  EXPECT_EQ(g_players[2].storyPageDue, 1);
  EXPECT_EQ(g_players[2].name, u"Ada") << "the player stays, only the campaign starts over";
}

TEST_F(FlowTest, ResumeBackButtonCloses) {
  // Back sits centred above the two answer buttons, at 512, 439.
  Open(kPopupResume);
  ClickAt(512, 439);
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_TRUE(NotFading());
}

// ---- Text fit ----

struct Label {
  const char16_t* key;
  BitmapFont* font;
};

// One popup's texts, its background picture and the labels of its buttons.
struct FitCase {
  const char* name;
  Picture* background;
  float widthScale;  // 1.3 for the widened quit question
  std::vector<Label> texts;
  std::vector<const char16_t*> buttons;
};

class FlowTextFit : public PopupTest, public ::testing::WithParamInterface<FitCase> {};

// All texts here are centred at x = 512: each line must be narrower than the
// box less 24 pixels each side, each button label than its picture less 10.
TEST_P(FlowTextFit, EveryTextFitsThePopup) {
  const FitCase& c = GetParam();
  // Room is the scaled box width less 24 pixels on each side; a 400-pixel box widened by 1.3 would
  // give 520 - 48 = 472.
  const float room = c.background->W * c.widthScale - 48;
  ASSERT_GT(room, 0);
  for (const Label& t : c.texts) {
    const String value = g_lang.GetText(t.key);
    // A text holding _UNDEF_ counts as a missing key and stops the case before any measuring.
    ASSERT_EQ(value.find(u"_UNDEF_"), String::npos) << ToUtf8(t.key);
    // Lines are split at %n and trimmed, so spaces at their ends do not count toward the width.
    for (const String& line : Split(value, u"%n")) {
      const int w = t.font->GetTextWidth(Trim(line));
      EXPECT_LE(float(w), room) << c.name << ": \"" << ToUtf8(line) << "\" (" << ToUtf8(t.key) << ") width " << w
                                << ", room " << room;
    }
  }
  // Button labels are measured whole, against the width of g_imgButton[3] less 10 on each side.
  const float buttonRoom = g_imgButton[3].W - 20;
  for (const char16_t* key : c.buttons) {
    const int w = FontButton.GetTextWidth(g_lang.GetText(key));
    EXPECT_LE(float(w), buttonRoom) << c.name << ": button \"" << ToUtf8(key) << "\" width " << w << ", room "
                                    << buttonRoom;
  }
}

// Every case uses the small popup picture, and only the quit question is widened, by 1.3.
INSTANTIATE_TEST_SUITE_P(
    Flow, FlowTextFit,
    ::testing::Values(
        FitCase{"Menu",
                &popupHandler.imgPopupSmall,
                1.0f,
                {{u"menu", &FontDialog48}},
                {u"help", u"exit", u"options", u"continue"}},
        FitCase{"Quit",
                &popupHandler.imgPopupSmall,
                1.3f,
                {{u"exitquestion", &FontDialog48}, {u"exitsure", &FontText}, {u"exitsave", &FontText}},
                {u"back", u"ok"}},
        FitCase{"Resume",
                &popupHandler.imgPopupSmall,
                1.0f,
                {{u"resumegame", &FontDialog48}, {u"wantresume", &FontText}, {u"wantresume2", &FontText}},
                {u"back", u"newgame", u"resumegame"}},
        FitCase{
            "NewGame",
            &popupHandler.imgPopupSmall,
            1.0f,
            {{u"newgame", &FontDialog48}, {u"newgame2", &FontText}, {u"newgame3", &FontText}, {u"newgame4", &FontText}},
            {u"yes", u"no"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace popuptest
