// The player menu, the name entry, the delete confirmation and the champions.
#include <fstream>
#include <string>
#include <vector>

#include "popup_fixture.h"
#include "scenes/main_menu_scene.h"

namespace popuptest {

namespace {

// Enter, backspace and escape as their ASCII control codes, the values the tests pass to Key and
// PressKey.
constexpr int kEnter = 13, kBackspace = 8, kEscape = 27;

// Button places of the player menu and of the name entry / delete confirmation.
constexpr float kMenuButtonsY = 564, kOkX = 512, kNewPlayerX = 353, kDeleteX = 671;
// The back and confirm buttons share this row in both the name entry and the delete confirmation.
constexpr float kDialogButtonsY = 484, kBackX = 422, kConfirmX = 602;
// The champions OK button sits at kOkX on this row, lower than the player menu's buttons.
constexpr float kChampionsOkY = 586;

}  // namespace

// Adds helpers that read the settings and player files back from disk, find the rows of the player
// menu, and feed keys and characters one frame at a time.
class PlayerPopupTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    g_config.SetFilePath(g_userFolder + u"settings.txt");
  }

  // Line n (1-based) of the settings file, empty when there is none.
  std::string SettingsLine(int n) const {
    std::ifstream in(user_ / "settings.txt");
    std::string line;
    // The loop ends early when the file has fewer than n lines or cannot be opened, and an n of
    // zero or less never enters it, so all these cases return the empty string.
    for (int i = 1; i <= n && std::getline(in, line); ++i) {
      if (i == n) {
        // A trailing carriage return is dropped so a line ending in CR LF still compares equal to
        // plain text such as "2".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
      }
    }
    return {};
  }

  // The name stored in a player's file.
  String SavedName(int slot) const {
    PlayerProfile p;
    // A fresh profile is loaded from the slot's file, for example players3.ppp for slot 3, so the
    // result shows what was written to disk rather than the entry in g_players.
    p.Create();
    p.SetFilePath(g_userFolder + u"players" + IntToText(slot) + u".ppp");
    p.LoadFromDisk();
    return p.name;
  }

  // The vertical middle of the band where row n of the player menu reacts.
  static float RowY(int n) {
    // The menu picture is centred on y 384. Row n reacts from yTop + rh*n + 5 down to yTop +
    // rh*(n+1). With a 400 px picture and a 30 px font, yTop is 184 and rh is 24, so row 1 gives
    // (213 + 232) / 2 = 222.5.
    const float yTop = 384 - g_imgPlayerMenu.H / 2;
    const float rh = 0.8f * float(FontText.GetFontHeight());
    return (yTop + rh * n + 5 + yTop + rh * (n + 1)) / 2;
  }

  // Types characters one frame each, as the entry takes one per frame.
  void TypeEach(const std::string& s) {
    for (char c : s) {
      // Each character costs a Type and a full Frame, so a string of n characters runs n frames.
      Type(std::string(1, c));
      Frame();
    }
  }
  void PressKey(int code) {
    // The frame runs after the key so the popup has reacted before the test checks any state.
    Key(code);
    Frame();
  }
  // Opens the name entry for the very first player.
  void StartFirstPlayer() {
    // The new player must land in slot 1, because the tests read that slot back with SavedName(1).
    ASSERT_EQ(g_startFirstPlayer(), 1);
    Open(kPopupNewPlayer);
  }
  // Reads the in-memory name, so g_currentPlayer must be a valid slot when this is called.
  String Name() const { return g_players[g_currentPlayer].name; }
};

// ----- player menu -----

TEST_F(PlayerPopupTest, MenuListsPlayersByPointsAndARowClickChoosesThatPlayerAtOnce) {
  // Points decide the order: Bob and Cid tie on 300 and are asserted in slot order, 2 before 3, so
  // rows 1, 2 and 3 map to slots 2, 3 and 1.
  MakePlayer(1, u"Ann", 100);
  MakePlayer(2, u"Bob", 300);
  MakePlayer(3, u"Cid", 300);
  struct Case {
    int row, slot;
  } cases[] = {{1, 2}, {2, 3}, {3, 1}};
  for (const Case& c : cases) {
    // The current player starts as someone other than the row's target, so a pass proves that the
    // click changed it.
    g_currentPlayer = c.slot == 1 ? 2 : 1;
    Open(kPopupPlayerMenu);
    ASSERT_EQ(g_playerOrder[1], 2);
    ASSERT_EQ(g_playerOrder[2], 3);
    ASSERT_EQ(g_playerOrder[3], 1);
    ClickAt(600, RowY(c.row));
    Frame();
    EXPECT_EQ(g_currentPlayer, c.slot) << "row " << c.row;
    EXPECT_EQ(g_input.leftClicks, 0) << "the click is used up";
    EXPECT_EQ(popupHandler.shownPopup, kPopupPlayerMenu) << "the menu stays open";
  }
}

TEST_F(PlayerPopupTest, ClicksBesideTheRowsChooseNobody) {
  MakePlayer(1, u"Ann", 100);
  MakePlayer(2, u"Bob", 300);
  g_currentPlayer = 1;
  Open(kPopupPlayerMenu);
  // There are three misses: row 3 when only two players exist, 4 px left of the menu picture on
  // row 1, and row 0, the band above the first player.
  const float beside[][2] = {{600, RowY(3)}, {512 - g_imgPlayerMenu.W / 2 - 4, RowY(1)}, {600, RowY(0)}};
  for (const auto& p : beside) {
    ClickAt(p[0], p[1]);
    Frame();
    EXPECT_EQ(g_currentPlayer, 1) << p[0] << "/" << p[1];
  }
}

// Ann's 300 points outrank Bob's 100, so row 2 is Bob in slot 2.
TEST_F(PlayerPopupTest, EscapeClosesTheMenuAndStoresTheChoiceInTheSettings) {
  MakePlayer(1, u"Ann", 300);
  MakePlayer(2, u"Bob", 100);
  g_currentPlayer = 1;
  Open(kPopupPlayerMenu);
  ClickAt(600, RowY(2));
  Frame();
  ASSERT_EQ(g_currentPlayer, 2);
  EXPECT_EQ(SettingsLine(4), "") << "not stored before the menu is left";
  PressKey(kEscape);
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_EQ(SettingsLine(4), "2");
  EXPECT_TRUE(g_mainMenuScene.imgBackground.isLoaded) << "the main menu background is reloaded";
}

TEST_F(PlayerPopupTest, KeysDoNotCloseTheMenuWhileItOpens) {
  MakePlayer(1, u"Ann");
  g_currentPlayer = 1;
  // Unlike Open, pop leaves the menu in its opening phase, so this Escape must neither start the
  // close nor write the settings.
  popupHandler.pop(kPopupPlayerMenu);
  Key(kEscape);
  Frame();
  EXPECT_EQ(popupHandler.direction, 1);
  EXPECT_EQ(SettingsLine(4), "");
}

TEST_F(PlayerPopupTest, OkStoresTheChoice) {
  MakePlayer(1, u"Ann");
  MakePlayer(3, u"Cid");
  g_currentPlayer = 3;
  Open(kPopupPlayerMenu);
  ClickAt(kOkX, kMenuButtonsY);
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_EQ(SettingsLine(4), "3");
}

// Slot 1 is never offered and no slot past 7 is used. With slots 2 to 7 taken the click changes
// nothing, even though slot 1 is free, and with three players slot 4 is taken.
TEST_F(PlayerPopupTest, NewPlayerButtonTakesTheFirstFreeSlotFromTwoOn) {
  struct Case {
    const char* what;
    std::vector<int> slots;
    int expectState, expectPlayer;
  } cases[] = {
      {"three players", {1, 2, 3}, kPopupNewPlayer, 4},
      {"slot 1 free, 2 to 7 taken", {2, 3, 4, 5, 6, 7}, kPopupPlayerMenu, 2},
      {"seven players: button dimmed", {1, 2, 3, 4, 5, 6, 7}, kPopupPlayerMenu, 2},
  };
  for (const Case& c : cases) {
    // Slots 1 to 8 are emptied so that players from the previous case do not linger.
    for (int s = 1; s <= 8; ++s) g_players[s].Reset();
    for (int s : c.slots) MakePlayer(s, IntToText(s) + u"P", 10 * s);
    g_currentPlayer = 2;
    Open(kPopupPlayerMenu);
    ClickAt(kNewPlayerX, kMenuButtonsY);
    Frame();
    EXPECT_EQ(popupHandler.shownPopup, c.expectState) << c.what;
    // A runtime of 16 right after the click means the next popup shows fully open, skipping its
    // opening phase.
    EXPECT_EQ(popupHandler.runtime, 16) << c.what << ": no opening phase";
    EXPECT_EQ(g_currentPlayer, c.expectPlayer) << c.what;
    if (c.expectState == kPopupNewPlayer) {
      EXPECT_EQ(g_previousPlayer, 2) << c.what;
      EXPECT_TRUE(g_players[c.expectPlayer].name.empty());
      EXPECT_EQ(g_nameLength, 0);
    }
    // The popup state is cleared by hand so the next case's Open starts from nothing.
    popupHandler.shownPopup = popupHandler.runtime = popupHandler.direction = 0;
  }
}

// Back cancels the new player: slot 2 is emptied and the previous choice, slot 1, comes back.
TEST_F(PlayerPopupTest, BackFromANewPlayersNameEntryReturnsToTheMenu) {
  MakePlayer(1, u"Ann");
  g_currentPlayer = 1;
  Open(kPopupPlayerMenu);
  ClickAt(kNewPlayerX, kMenuButtonsY);
  Frame();
  ASSERT_EQ(popupHandler.shownPopup, kPopupNewPlayer);
  TypeEach("Zo");
  ClickAt(kBackX, kDialogButtonsY);
  Frame();
  EXPECT_EQ(popupHandler.shownPopup, kPopupPlayerMenu);
  EXPECT_EQ(g_currentPlayer, 1);
  EXPECT_TRUE(g_players[2].name.empty()) << "the slot is free again";
}

// ----- name entry -----

TEST_F(PlayerPopupTest, NameEntryTakesCharactersBackspaceAndEnter) {
  StartFirstPlayer();
  TypeEach("Mira");
  EXPECT_EQ(Name(), u"Mira");
  EXPECT_EQ(g_nameLength, 4);
  PressKey(kBackspace);
  EXPECT_EQ(Name(), u"Mir");
  EXPECT_EQ(g_nameLength, 3);
  PressKey(kEnter);
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_EQ(g_newPlayerEntry, 0);
  EXPECT_EQ(g_nameLength, 0);
  EXPECT_EQ(SavedName(1), u"Mir");
  EXPECT_EQ(SettingsLine(4), "1");
}

TEST_F(PlayerPopupTest, NameEntryRefusesCharactersTheProfileCannotStoreOrTheFontsDraw) {
  StartFirstPlayer();
  // Latin-1 letters are taken, others refused. The entry reads one UTF-16
  // unit a frame, so the emoji's two halves take two frames.
  for (const char* typed : {"L", "\u674e", "\u00e9", "\u20ac", "\U0001F600", "\u5c0f", "a"}) {
    // Two frames per string let both halves of a surrogate pair be read. Only the three Latin-1
    // characters survive, giving "Léa".
    Type(typed);
    Frame();
    Frame();
  }
  EXPECT_EQ(Name(), u"L\u00e9a");
  EXPECT_EQ(g_nameLength, 3) << "a refused character takes no room";
}

TEST_F(PlayerPopupTest, ConfirmingABlankNameGivesTheNonameText) {
  for (bool viaOk : {false, true}) {
    // Each round names the very first player: the roster starts empty.
    g_currentPlayer = -1;
    g_players[1].name.clear();
    StartFirstPlayer();
    // A name of only spaces trims to blank, so the trimmed "noname" text is saved instead.
    TypeEach("  ");
    if (viaOk) {
      ClickAt(kConfirmX, kDialogButtonsY);
      Frame();
    } else {
      PressKey(kEnter);
    }
    EXPECT_EQ(popupHandler.direction, 2) << viaOk;
    EXPECT_EQ(SavedName(1), Trim(Text(u"noname"))) << viaOk;
    // Sixteen frames let the closing phase end before the next round opens the entry again.
    Frames(16);
  }
}

TEST_F(PlayerPopupTest, BackspaceOnAnEmptyNameKeepsTheCountAndTwelveCharactersStayTheLimit) {
  const std::string narrow(13, 'i');
  // If twelve characters already reached 140 px, the width rule would refuse the 13th, and the
  // count limit would go untested.
  ASSERT_LT(FontText.GetTextWidth(FromUtf8(narrow.substr(0, 12))), 140) << "needs a narrow character";
  StartFirstPlayer();
  // Backspace on an empty name keeps the count at 0 rather than going negative.
  for (int i = 0; i < 3; ++i) PressKey(kBackspace);
  EXPECT_EQ(g_nameLength, 0);
  EXPECT_TRUE(Name().empty());
  TypeEach(narrow);
  EXPECT_EQ(Name(), FromUtf8(narrow.substr(0, 12))) << "the 13th character is refused";
  EXPECT_EQ(g_nameLength, 12);
}

TEST_F(PlayerPopupTest, ANameReaching140PixelsTakesNoMoreButBackspaceStillWorks) {
  StartFirstPlayer();
  TypeEach("WWWWWWWWWWWW");
  const String full = Name();
  ASSERT_LT(full.size(), 12u) << "W must be wide enough to reach the width first";
  EXPECT_GE(FontText.GetTextWidth(full), 140);
  EXPECT_LT(FontText.GetTextWidth(full.substr(0, full.size() - 1)), 140);
  // Once the width reaches 140 px, even a narrow character is refused.
  TypeEach("i");
  EXPECT_EQ(Name(), full);
  PressKey(kBackspace);
  EXPECT_EQ(Name().size(), full.size() - 1);
  EXPECT_EQ(g_nameLength, int(full.size()) - 1);
}

// Back on the first player's entry closes the popup instead of returning to the menu, and nobody
// stays chosen.
TEST_F(PlayerPopupTest, BackFromTheFirstPlayersNameEntryLeavesNobodyChosen) {
  StartFirstPlayer();
  TypeEach("Al");
  ClickAt(kBackX, kDialogButtonsY);
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_EQ(g_currentPlayer, -1);
  EXPECT_TRUE(g_players[1].name.empty());
}

// With no current player, typing and backspace change nothing, and Enter still closes.
TEST_F(PlayerPopupTest, NameEntryWithNobodyChosenIgnoresTypingAndDoesNotCrash) {
  g_currentPlayer = -1;
  Open(kPopupNewPlayer);
  TypeEach("abc");
  PressKey(kBackspace);
  EXPECT_EQ(g_nameLength, 0);
  PressKey(kEnter);
  EXPECT_EQ(popupHandler.direction, 2);
  EXPECT_EQ(g_currentPlayer, -1);
}

// ----- delete confirmation -----

TEST_F(PlayerPopupTest, DeletingThePlayerReturnsToTheMenuOrClosesWhenNobodyIsLeft) {
  // Deleting the only player closes the confirmation (direction 2) and chooses -1; deleting slot 2
  // of {2, 5} returns to the menu fully open and moves the choice to slot 5.
  struct Case {
    const char* what;
    std::vector<int> slots;
    int current, expectState, expectDirection, expectPlayer;
  } cases[] = {
      {"the only player", {1}, 1, kPopupDeletePlayer, 2, -1},
      {"one of two", {2, 5}, 2, kPopupPlayerMenu, 1, 5},
  };
  for (const Case& c : cases) {
    for (int s = 1; s <= 8; ++s) g_players[s].Reset();
    for (int s : c.slots) MakePlayer(s, IntToText(s) + u"P");
    g_currentPlayer = c.current;
    Open(kPopupPlayerMenu);
    ClickAt(kDeleteX, kMenuButtonsY);
    Frame();
    ASSERT_EQ(popupHandler.shownPopup, kPopupDeletePlayer) << c.what;
    ASSERT_EQ(popupHandler.runtime, 16) << c.what;
    ClickAt(kConfirmX, kDialogButtonsY);
    Frame();
    // The deletion is checked through the logged call text.
    EXPECT_TRUE(Logged("fn delplayer()"));
    EXPECT_EQ(popupHandler.shownPopup, c.expectState) << c.what;
    EXPECT_EQ(popupHandler.direction, c.expectDirection) << c.what;
    EXPECT_EQ(g_currentPlayer, c.expectPlayer) << c.what;
    EXPECT_TRUE(g_players[c.current].name.empty()) << c.what;
    EXPECT_TRUE(SavedName(c.current).empty()) << c.what << ": the emptied profile is saved";
    EXPECT_EQ(SettingsLine(4), std::to_string(c.expectPlayer)) << c.what;
    Frames(16);
  }
}

TEST_F(PlayerPopupTest, BackFromTheDeleteConfirmationKeepsThePlayer) {
  MakePlayer(1, u"Ann");
  g_currentPlayer = 1;
  Open(kPopupDeletePlayer);
  ClickAt(kBackX, kDialogButtonsY);
  Frame();
  EXPECT_EQ(popupHandler.shownPopup, kPopupPlayerMenu);
  // Back returns to the menu fully open, with no opening phase.
  EXPECT_EQ(popupHandler.runtime, 16);
  EXPECT_EQ(g_players[1].name, u"Ann");
  EXPECT_EQ(g_currentPlayer, 1);
}

// ----- champions -----

TEST_F(PlayerPopupTest, ChampionsWithOnePlayerShowThatPlayerFirst) {
  // Slots are reset first so that free slots look as they do at game start; ranks 2 to 7 must then
  // stay empty with level -1.
  for (int s = 1; s <= 8; ++s) g_players[s].Reset();  // free slots as the game starts them
  MakePlayer(3, u"Solo", 420, 5);
  g_currentPlayer = 3;
  Open(kPopupChampions);
  EXPECT_EQ(g_rankName[1], u"Solo");
  EXPECT_EQ(g_rankLevel[1], 5);
  EXPECT_EQ(g_rankPoints[1], 420);
  for (int r = 2; r <= 7; ++r) {
    EXPECT_TRUE(g_rankName[r].empty()) << r;
    EXPECT_EQ(g_rankLevel[r], -1) << r << ": free slots take no row";
  }
  ClickAt(kOkX, kChampionsOkY);
  Frame();
  EXPECT_EQ(popupHandler.direction, 2);
}

TEST_F(PlayerPopupTest, ChampionsFollowChangesWhileOpenAndCloseByKey) {
  MakePlayer(1, u"Ann", 10, 2);
  Open(kPopupChampions);
  // Bob is added after the popup opens, and his 20 points beat Ann's 10 after a single frame.
  MakePlayer(2, u"Bob", 20, 9);
  Frame();
  EXPECT_EQ(g_rankName[1], u"Bob") << "the ranking is rebuilt every frame";
  PressKey(kEscape);
  EXPECT_EQ(popupHandler.direction, 2);
}

// ----- text fit -----

namespace {

// A language key paired with the font its text is drawn in.
struct Fit {
  const char16_t* key;
  BitmapFont* font;
};

// Every text must fit the popup's box less 24 px each side; narrow boxes are 60 % wide.
void ExpectTextsFit(const Picture& box, bool narrow, const std::vector<Fit>& texts) {
  ASSERT_GT(box.W, 0);
  // A narrow 500 px box gives int(500 * 0.6) - 48 = 252 px of room.
  const int room = int(box.W * (narrow ? 0.6f : 1.0f)) - 2 * 24;
  for (const Fit& t : texts) {
    // A text may hold several lines split at "%n", and each line is trimmed and measured on its
    // own.
    for (const String& line : Split(g_lang.GetText(t.key), u"%n")) {
      const int w = t.font->GetTextWidth(Trim(line));
      EXPECT_LE(w, room) << "text '" << ToUtf8(t.key) << "' is " << w << " px, room " << room;
    }
  }
}

// Button labels must fit the small button picture less 10 px each side.
void ExpectLabelsFit(const std::vector<const char16_t*>& keys) {
  // Room is the width of button picture 3 less 20; a 160 px button leaves 140 px.
  const int room = int(g_imgButton[3].W) - 2 * 10;
  ASSERT_GT(room, 0);
  for (const char16_t* key : keys) {
    const int w = FontButton.GetTextWidth(g_lang.GetText(key));
    EXPECT_LE(w, room) << "label '" << ToUtf8(key) << "' is " << w << " px, room " << room;
  }
}

}  // namespace

TEST_F(PlayerPopupTest, PlayerMenuTextsFit) {
  // The player menu and the champions use the large box at 60 % width, while the name entry and
  // the delete confirmation use the small box at full width.
  ExpectTextsFit(popupHandler.imgPopupLarge, true,
                 {{u"playermenu", &FontDialog48}, {u"player", &FontDialog}, {u"game", &FontDialog},
                  {u"points", &FontDialog}, {u"noname", &FontText}});
  ExpectLabelsFit({u"ok", u"newplayer", u"delete"});
}

TEST_F(PlayerPopupTest, NameEntryTextsFit) {
  ExpectTextsFit(popupHandler.imgPopupSmall, false,
                 {{u"newplayer", &FontDialog48}, {u"enterplayername", &FontText}, {u"noname", &FontButton}});
  ExpectLabelsFit({u"back", u"ok"});
}

TEST_F(PlayerPopupTest, DeleteConfirmationTextsFit) {
  ExpectTextsFit(popupHandler.imgPopupSmall, false,
                 {{u"delete", &FontDialog48}, {u"delplayersure", &FontText}, {u"delplayersure2", &FontText}});
  ExpectLabelsFit({u"back", u"ok"});
}

TEST_F(PlayerPopupTest, ChampionsTextsFit) {
  ExpectTextsFit(popupHandler.imgPopupLarge, true,
                 {{u"champions", &FontDialog48}, {u"rank", &FontDialog}, {u"name", &FontDialog},
                  {u"points", &FontDialog}, {u"level", &FontDialog}});
  ExpectLabelsFit({u"ok"});
}

}  // namespace popuptest
