// Start-up with the whole game booted headless on a user folder of our own.
#include <map>

#include "player/best_times.h"
#include "player/profile.h"
#include "player_fixture.h"
#include "support/game_harness.h"

namespace {

using Folder = std::map<std::string, Bytes>;

class StartUpTest : public PlayerFolderTest {
 protected:
  void SetUp() override {
    PlayerFolderTest::SetUp();
    // The user folder sits inside the fixture's folder, so a test can delete it whole to stand for
    // a first start with no folder at all.
    user_ = At("user");
  }

  // One run of the game's start-up on the folder; its globals stay for checking.
  // From the intro the players and best times are read once the first frame
  // is shown, so the start takes that frame too.
  void Start(std::vector<std::string> extra = {}) {
    // The user folder is passed after any extra arguments the test gives.
    extra.insert(extra.end(), {"--user-dir", user_.string()});
    GameHarness game(extra);
    ASSERT_TRUE(game.Boot());
    // An ASSERT in this void helper ends only the helper; the calling test runs on after a failed
    // boot or frame.
    ASSERT_TRUE(game.Step(1));
  }

  Folder Files() const {
    Folder out;
    // Keyed by bare file name in a sorted map, so comparing two folders catches added, missing and
    // changed files alike.
    for (const auto& e : fs::directory_iterator(user_)) out[e.path().filename().string()] = ReadBytes(e.path());
    return out;
  }

  fs::path User(const std::string& name) const { return user_ / name; }

  // Writes a named profile into a slot's file behind the game's back.
  void PutPlayer(int slot, const char16_t* name) {
    PlayerProfile p;
    // Erase gives the slot a reset profile before the name and 250 story points are set on it.
    p.SetFilePath(FromUtf8(User("players" + std::to_string(slot) + ".ppp").string()));
    p.Erase();
    p.name = name;
    p.StoryPoints = 250;
    ASSERT_EQ(p.SaveToDisk(), 1);
  }

  void PutSettings(const std::string& player) {
    // The given text becomes the fourth line, the player choice, between valid volumes and zeros.
    const std::string text = "0\r\n140\r\n210\r\n" + player + "\r\n0\r\n0\r\n";
    WriteBytes(User("settings.txt"), Bytes(text.begin(), text.end()));
  }

  fs::path user_;
};

class ProfileStartUp : public StartUpTest {};
class SettingsStartUp : public StartUpTest {};
class BestTimesStartUp : public StartUpTest {};

TEST_F(ProfileStartUp, AFirstStartWritesEveryFileInItsResetState) {
  // Once with no user folder and once with an empty one; both starts must leave the same ten
  // files.
  for (bool folderThere : {false, true}) {
    SCOPED_TRACE(folderThere ? "empty folder" : "no folder");
    fs::remove_all(user_);
    if (folderThere) fs::create_directories(user_);
    Start();
    Folder files = Files();
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"besttimes.ppp", "players1.ppp", "players2.ppp", "players3.ppp",
                                               "players4.ppp", "players5.ppp", "players6.ppp", "players7.ppp",
                                               "players8.ppp", "settings.txt"}));
    for (int s = 1; s <= 8; ++s) {
      const Bytes& b = files["players" + std::to_string(s) + ".ppp"];
      // The reset profile's size and three of its ints, the same for all eight slots.
      ASSERT_EQ(b.size(), 7436u) << s;
      EXPECT_EQ(IntAt(b, 4), 1) << s;
      EXPECT_EQ(IntAt(b, 84), 1) << s;
      EXPECT_EQ(IntAt(b, 100), 2) << s;
    }
    const Bytes& times = files["besttimes.ppp"];
    // 80 records of 16 bytes each: an int of -1, then twelve spaces.
    ASSERT_EQ(times.size(), 1280u);
    for (int r = 0; r < 80; ++r) {
      EXPECT_EQ(IntAt(times, r * 16), -1) << r;
      EXPECT_EQ(std::string(times.begin() + r * 16 + 4, times.begin() + r * 16 + 16), "            ") << r;
    }
    EXPECT_EQ(g_currentPlayer, -1);
  }
}

TEST_F(ProfileStartUp, ALaterStartLoadsThePlayersAndChangesNoFile) {
  Start();
  // Planted after the first start, so the second start finds a named slot 2 chosen in the
  // settings.
  PutPlayer(2, u"Bo");
  PutSettings("2");
  const Folder before = Files();
  Start();
  EXPECT_EQ(g_currentPlayer, 2);
  EXPECT_EQ(g_players[2].name, u"Bo");
  EXPECT_EQ(g_players[2].StoryPoints, 250);
  EXPECT_EQ(g_players[1].name, u"");
  // The folder is compared byte for byte, so a load that wrote anything fails.
  EXPECT_TRUE(Files() == before) << "a file was written or added";
}

TEST_F(ProfileStartUp, MissingFilesInAnExistingFolderAreWrittenAfresh) {
  Start();
  const Folder fresh = Files();
  // Three files are removed from a folder that exists; the next start writes them again, identical
  // to the first start's.
  for (const char* name : {"players5.ppp", "besttimes.ppp", "settings.txt"}) fs::remove(User(name));
  Start();
  EXPECT_TRUE(Files() == fresh);
}

TEST_F(ProfileStartUp, ATruncatedProfileIsKeptAsBadAndItsSlotStartsEmpty) {
  Start();
  PutPlayer(3, u"Cid");
  PutSettings("3");
  const Bytes good = ReadBytes(User("players3.ppp"));
  // A truncated copy of the good profile, too short to load.
  WriteBytes(User("players3.ppp"), Truncated(good, 100));
  Start();
  EXPECT_EQ(ReadBytes(User("players3.ppp.bad")), Truncated(good, 100));
  Bytes fresh = ReadBytes(User("players3.ppp"));
  ASSERT_EQ(fresh.size(), 7436u);
  EXPECT_EQ(IntAt(fresh, 4), 1);
  EXPECT_EQ(IntAt(fresh, 8), 0);
  EXPECT_EQ(g_players[3].name, u"");
  EXPECT_EQ(g_players[3].StoryLevel, 1);
  EXPECT_EQ(g_currentPlayer, -1);  // the chosen slot is empty now

  // Damaged once more: the first copy stays as it was.
  WriteBytes(User("players3.ppp"), Truncated(good, 50));
  Start();
  EXPECT_EQ(ReadBytes(User("players3.ppp.bad")), Truncated(good, 100));
  // The second damaged copy goes to .bad2, since .bad is taken.
  EXPECT_EQ(ReadBytes(User("players3.ppp.bad2")), Truncated(good, 50));
}

TEST_F(ProfileStartUp, TheItemTargetsAreNotLoadedAtStart) {
  const fs::path data = At("root/data/levels");
  fs::create_directories(data);
  Bytes table(1600);
  // 400 ints of 9 in the level table, so a load of it would leave nonzero targets in every slot.
  for (size_t i = 0; i < 400; ++i) PutInt(table, i * 4, 9);
  WriteBytes(data / "lvla000.lvl", table);
  Start({"--data-dir", At("root").string()});
  for (int s = 1; s <= 8; ++s) EXPECT_EQ(g_players[s].itemTargets[1][1], 0) << s;
}

TEST_F(SettingsStartUp, AChoiceOfAnEmptyOrUnknownSlotStartsWithNoPlayer) {
  struct Case {
    std::string line4;
    bool named;  // slot 3 holds a player
    int player;
  };
  // Slot 3 is kept as the player only when that slot holds a name; 9, 0 and -7 never name a slot.
  const Case cases[] = {{"3", true, 3}, {"3", false, -1}, {"9", true, -1}, {"0", true, -1}, {"-7", true, -1}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.line4 << (c.named ? " named" : " empty"));
    // An empty name makes slot 3 count as an empty slot.
    PutPlayer(3, c.named ? u"Cid" : u"");
    PutSettings(c.line4);
    Start();
    EXPECT_EQ(g_currentPlayer, c.player);
  }
}

TEST_F(SettingsStartUp, AnEmptySettingsFileIsKeptAsBad) {
  Start();
  const Bytes fresh = ReadBytes(User("settings.txt"));
  PutPlayer(1, u"Ann");
  WriteBytes(User("settings.txt"), {});
  Start();
  EXPECT_TRUE(fs::exists(User("settings.txt.bad")));
  // The settings written in place of the empty file match those of a first start, and the named
  // profile in slot 1 is left alone.
  EXPECT_EQ(ReadBytes(User("settings.txt")), fresh);
  EXPECT_EQ(g_currentPlayer, -1);
  EXPECT_EQ(g_players[1].name, u"Ann");
}

TEST_F(BestTimesStartUp, ATruncatedTableIsKeptAsBadAndStartsEmpty) {
  Start();
  const Bytes fresh = ReadBytes(User("besttimes.ppp"));
  Bytes edited = fresh;
  // Offset 16 is the second 16-byte record's int; setting it to 99 makes the damaged copy differ
  // from a fresh table.
  PutInt(edited, 16, 99);
  WriteBytes(User("besttimes.ppp"), Truncated(edited, 1000));
  Start();
  EXPECT_EQ(ReadBytes(User("besttimes.ppp.bad")), Truncated(edited, 1000));
  EXPECT_EQ(ReadBytes(User("besttimes.ppp")), fresh);
  // The 99 of the damaged file is not loaded; the table starts empty.
  EXPECT_EQ(g_bestTime[2], -1);
}

}  // namespace
