/*
 * Tests the roster built on the global profile slots 0 to 8: the player menu's order, the naming
 * of a first or new player, choosing, deleting and the champions ranking. The settings file's
 * fourth line records the chosen player, and the roster rewrites it after confirming, leaving or
 * deleting. Slots 1 to 7 hold the roster's players, while slot 8 is never chosen and never counts
 * as a player; slot 0 never ranks.
 */
#include "player/config.h"
#include "player/profile.h"
#include "player/roster.h"
#include "player_fixture.h"

namespace {

// Nine erased profiles with their files in the test folder; the settings too.
class Roster : public PlayerFolderTest {
 protected:
  // Each slot gets its own file in the test folder and starts erased, so every test begins with an
  // empty roster.
  void SetUp() override {
    PlayerFolderTest::SetUp();
    g_config.SetFilePath(FilePath("settings.txt"));
    for (int s = 0; s <= 8; ++s) {
      g_players[s].SetFilePath(FilePath("players" + std::to_string(s) + ".ppp"));
      g_players[s].Erase();
    }
  }

  // Changes only the profile in memory; nothing is saved here.
  static void Add(int slot, const char16_t* name, int points = 0) {
    g_players[slot].name = name;
    g_players[slot].StoryPoints = points;
  }

  // The name stored in a slot's file.
  String NameOnDisk(int slot) {
    // Reads the slot's file through a separate profile, so the check sees what was written to disk
    // and not the slot in memory.
    PlayerProfile p;
    p.SetFilePath(g_players[slot].filePath);
    EXPECT_EQ(p.LoadFromDisk(), 1);
    return p.name;
  }

  // Line 4 of the settings file: the chosen player.
  std::string PlayerInSettings() {
    Bytes b = ReadBytes(At("settings.txt"));
    std::string text(b.begin(), b.end());
    size_t at = 0;
    for (int line = 1; line < 4; ++line) at = text.find("\r\n", at) + 2;
    return text.substr(at, text.find("\r\n", at) - at);
  }

  // The menu order is held in g_playerOrder[1] to g_playerOrder[8].
  static std::vector<int> Order() { return std::vector<int>(g_playerOrder + 1, g_playerOrder + 9); }
};

// Sorted by points, highest first, with equal points in slot order; in the first case slots 2 and
// 3 with 300 come before slot 1 with 100, then slots 4 to 8.
TEST_F(Roster, ThePlayerMenuListsByPointsWithTiesInSlotOrder) {
  struct Case {
    std::vector<int> points;  // slots 1 to 8
    std::vector<int> order;
  };
  const Case cases[] = {
      {{100, 300, 300, 0, 0, 0, 0, 0}, {2, 3, 1, 4, 5, 6, 7, 8}},
      {{0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {{1, 2, 3, 4, 5, 6, 7, 8}, {8, 7, 6, 5, 4, 3, 2, 1}},
      {{5, 9, 5, 9, 5, 9, 5, 9}, {2, 4, 6, 8, 1, 3, 5, 7}},
  };
  for (const Case& c : cases) {
    for (int s = 1; s <= 8; ++s) g_players[s].StoryPoints = c.points[s - 1];
    g_sortPlayersByPoints();
    EXPECT_EQ(Order(), c.order) << testing::PrintToString(c.points);
  }
}

// The settings file is all that remembers who was chosen; when it is lost,
// the players kept on disk must be listed, never written over.
TEST_F(Roster, TheFirstPlayerIsNamedInSlotOneOnlyWhenTheRosterIsEmpty) {
  // Slot 1 is started for naming only when no slot from 1 to 7 holds a name and no player is
  // chosen; otherwise nothing changes and the player menu is used.
  struct Case {
    const char* what;
    std::vector<int> taken;
    int chosen;
    int result;  // 1: name the first player in slot 1; 0: the player menu
  };
  const Case cases[] = {
      {"nobody kept", {}, -1, 1},
      {"slot 8 is not the roster's", {8}, -1, 1},
      {"slot 1 kept, none chosen", {1}, -1, 0},
      {"slot 3 kept, none chosen", {3}, -1, 0},
      {"a player chosen", {1}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int s = 1; s <= 8; ++s) g_players[s].name.clear();
    for (int s : c.taken) Add(s, u"Old");
    g_currentPlayer = c.chosen;
    g_newPlayerEntry = 0;
    g_nameLength = 4;
    EXPECT_EQ(g_startFirstPlayer(), c.result);
    // Names that are kept on disk are never written over.
    for (int s : c.taken) EXPECT_EQ(g_players[s].name, u"Old") << "slot " << s;
    if (c.result == 1) {
      EXPECT_EQ(g_currentPlayer, 1);
      EXPECT_EQ(g_players[1].name, u"");
      EXPECT_EQ(g_newPlayerEntry, 1);
      EXPECT_EQ(g_nameLength, 0);
    } else {
      EXPECT_EQ(g_currentPlayer, c.chosen);
      EXPECT_EQ(g_newPlayerEntry, 0);
    }
  }
}

// The search covers slots 2 to 7 only and returns 0 when none is free. On success the new slot
// becomes current, the previous player is remembered and the typed length starts at 0.
TEST_F(Roster, ANewPlayerTakesTheFirstFreeSlotFromTwoToSeven) {
  struct Case {
    const char* what;
    std::vector<int> taken;
    int slot;
  };
  const Case cases[] = {
      {"slot 1 only", {1}, 2},
      {"a gap", {1, 2, 4}, 3},
      {"slot 1 free is not searched", {2, 3, 4, 5, 6, 7}, 0},
      {"all seven taken", {1, 2, 3, 4, 5, 6, 7}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int s = 1; s <= 8; ++s) g_players[s].name.clear();
    for (int s : c.taken) Add(s, u"P");
    g_currentPlayer = c.taken.front();
    g_previousPlayer = -1;
    g_nameLength = 5;
    EXPECT_EQ(g_startNewPlayer(), c.slot);
    if (c.slot == 0) {
      EXPECT_EQ(g_currentPlayer, c.taken.front());
      EXPECT_EQ(g_previousPlayer, -1);
      // Slot 8 is never handed out, even when the search finds nothing.
      EXPECT_FALSE(g_players[8].name.size());
    } else {
      EXPECT_EQ(g_currentPlayer, c.slot);
      EXPECT_EQ(g_previousPlayer, c.taken.front());
      EXPECT_EQ(g_nameLength, 0);
    }
  }
}

// Confirming trims the typed name, uses the trimmed fallback text when nothing is left, saves the
// slot's file and the settings, and leaves entry mode; both values of viaOk behave the same.
TEST_F(Roster, ConfirmingTrimsTheNameAndFallsBackToTheNonameText) {
  struct Case {
    String typed;
    String stored;
  };
  const Case cases[] = {{u"", u"Namenlos"}, {u"    ", u"Namenlos"}, {u"  Bob ", u"Bob"}, {u"Ann", u"Ann"}};
  for (int viaOk : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "ok button " << viaOk << " name '" << ToUtf8(c.typed) << "'");
      g_currentPlayer = 2;
      g_players[2].name = c.typed;
      g_nameLength = 4;
      g_newPlayerEntry = 1;
      // The fallback text is passed with blanks around it, so the stored result also shows it was
      // trimmed.
      EXPECT_EQ(g_confirmPlayerName(u"  Namenlos ", viaOk), 1);
      EXPECT_EQ(g_players[2].name, c.stored);
      EXPECT_EQ(g_nameLength, 0);
      EXPECT_EQ(g_newPlayerEntry, 0);
      EXPECT_EQ(NameOnDisk(2), c.stored);
      EXPECT_EQ(PlayerInSettings(), "2");
      // Removed so each case checks a settings file written anew.
      fs::remove(At("settings.txt"));
    }
  }
}

// Leaving the name entry clears the half-typed name. It returns 0 with no player when the very
// first player was being named, and 1 after going back to the previous player when coming from the
// menu.
TEST_F(Roster, LeavingTheNameEntryFreesTheSlotAndGoesBack) {
  // Naming the very first player: back to no player at all.
  g_startFirstPlayer();
  g_players[1].name = u"Half";
  EXPECT_EQ(g_leaveNameEntry(), 0);
  EXPECT_EQ(g_players[1].name, u"");
  EXPECT_EQ(g_currentPlayer, -1);
  EXPECT_EQ(g_previousPlayer, -1);
  EXPECT_EQ(g_newPlayerEntry, 0);

  // From the player menu: back to the player chosen before.
  Add(1, u"Ann");
  g_currentPlayer = 1;
  ASSERT_EQ(g_startNewPlayer(), 2);
  g_players[2].name = u"Half";
  EXPECT_EQ(g_leaveNameEntry(), 1);
  EXPECT_EQ(g_players[2].name, u"");
  EXPECT_EQ(g_currentPlayer, 1);
  EXPECT_EQ(PlayerInSettings(), "1");
}

// An empty slot or one outside 1 to 8 returns 0 and keeps the current player.
TEST_F(Roster, OnlySlotsHoldingAPlayerCanBeChosen) {
  Add(3, u"Cid");
  g_currentPlayer = 3;
  EXPECT_EQ(g_choosePlayer(2), 0);
  EXPECT_EQ(g_choosePlayer(0), 0);
  EXPECT_EQ(g_choosePlayer(9), 0);
  EXPECT_EQ(g_currentPlayer, 3);
  Add(5, u"Eve");
  EXPECT_EQ(g_choosePlayer(5), 1);
  EXPECT_EQ(g_currentPlayer, 5);
}

// Deleting the last player returns 0, chooses nobody, rewrites slot 1's file in the reset state
// and stores -1 in the settings, after which slot 1 can be started again.
TEST_F(Roster, DeletingTheOnlyPlayerLeavesNoneChosenAndFreesSlotOne) {
  Add(1, u"Ann", 400);
  g_players[1].StoryLevel = 20;
  ASSERT_EQ(g_players[1].SaveToDisk(), 1);
  g_currentPlayer = 1;
  EXPECT_EQ(g_deleteCurrentPlayer(), 0);  // the menu closes
  EXPECT_EQ(g_currentPlayer, -1);
  EXPECT_EQ(g_players[1].name, u"");
  Bytes file = ReadBytes(At("players1.ppp"));
  ASSERT_EQ(file.size(), 7436u);
  EXPECT_EQ(IntAt(file, 4), 1);
  EXPECT_EQ(IntAt(file, 8), 0);
  EXPECT_EQ(PlayerInSettings(), "-1");
  // The main menu's player button then starts over in slot 1.
  EXPECT_EQ(g_startFirstPlayer(), 1);
  EXPECT_EQ(g_currentPlayer, 1);
}

// After a deletion, the first slot from 1 upward that still holds a name is chosen, leaving out
// slot 8; deleting slot 1 picks slot 3, and the other cases pick slot 1.
TEST_F(Roster, AfterDeletingTheFirstRemainingPlayerIsChosen) {
  struct Case {
    int deleted;
    int next;
  };
  for (const Case& c : {Case{1, 3}, Case{3, 1}, Case{7, 1}}) {
    SCOPED_TRACE(c.deleted);
    for (int s = 1; s <= 8; ++s) g_players[s].Erase();
    Add(1, u"Ann");
    Add(3, u"Cid");
    Add(7, u"Gus");
    Add(8, u"Hal");  // slot 8 is never chosen by the roster
    g_currentPlayer = c.deleted;
    EXPECT_EQ(g_deleteCurrentPlayer(), 1);
    EXPECT_EQ(g_currentPlayer, c.next);
    EXPECT_EQ(PlayerInSettings(), std::to_string(c.next));
  }
}

// With only slot 8 still named, the delete behaves as if the roster were empty.
TEST_F(Roster, OnlySlotEightLeftCountsAsNobody) {
  Add(2, u"Bo");
  Add(8, u"Hal");
  g_currentPlayer = 2;
  EXPECT_EQ(g_deleteCurrentPlayer(), 0);
  EXPECT_EQ(g_currentPlayer, -1);
}

// Rows are filled by story level, highest first; rows with no player get an empty name, level -1
// and 0 points.
TEST_F(Roster, ChampionsRankByStoryLevelAndLeaveOutFreeSlots) {
  Add(3, u"Cid", 900);
  g_players[3].StoryLevel = 5;
  Add(6, u"Dee", 40);  // a player at the first level ranks among the free slots' level
  g_players[6].StoryLevel = 1;
  g_buildChampionsRanking();
  EXPECT_EQ(g_rankName[1], u"Cid");
  EXPECT_EQ(g_rankLevel[1], 5);
  EXPECT_EQ(g_rankPoints[1], 900);
  EXPECT_EQ(g_rankName[2], u"Dee");
  EXPECT_EQ(g_rankLevel[2], 1);
  for (int r = 3; r <= 8; ++r) {
    EXPECT_EQ(g_rankName[r], u"") << r;
    EXPECT_EQ(g_rankLevel[r], -1) << r << ": an empty row, not a nameless player";
    EXPECT_EQ(g_rankPoints[r], 0) << r;
  }
}

// Levels 122 and -1 are left out while 121 and 0 rank; equal levels keep slot order, giving A, C
// and H at level 7.
TEST_F(Roster, ChampionTiesKeepSlotOrderAndOddLevelsAreLeftOut) {
  const int levels[] = {0, 7, 121, 7, 122, -1, 0, 30, 7};  // slots 0 to 8; slot 0 never ranks
  const char16_t* names[] = {u"", u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H"};
  for (int s = 0; s <= 8; ++s) {
    g_players[s].StoryLevel = levels[s];
    g_players[s].name = names[s];
  }
  // A stale row must be overwritten, so building the ranking resets every row.
  g_rankName[8] = u"stale";
  g_buildChampionsRanking();
  const std::vector<String> expectNames = {u"B", u"G", u"A", u"C", u"H", u"F", u"", u""};
  const std::vector<int> expectLevels = {121, 30, 7, 7, 7, 0, -1, -1};
  // A nameless slot at a level that ranks is left out all the same.
  g_players[2].name.clear();
  g_buildChampionsRanking();
  EXPECT_EQ(g_rankName[1], u"G");
  // The name is put back and the ranking rebuilt, so the final checks run against the full set.
  g_players[2].name = u"B";
  g_buildChampionsRanking();
  for (int r = 1; r <= 8; ++r) {
    EXPECT_EQ(g_rankName[r], expectNames[r - 1]) << r;
    EXPECT_EQ(g_rankLevel[r], expectLevels[r - 1]) << r;
  }
}

}  // namespace
