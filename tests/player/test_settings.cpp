/*
 * Checks how g_config reads and writes settings.txt: six CRLF-ended numbers, then an optional
 * window width and height. The tests cover which player values stand, and how short, damaged,
 * missing or unreadable files are handled. Each test works in the fixture's folder. A damaged file
 * is moved to settings.txt.bad, or .bad2, .bad3 when that name is taken, and the reset values are
 * written in its place. LoadFromDisk gives 1 when the file was read and 0 when the defaults were
 * applied instead. SaveToDisk gives 1 on success and 0 on failure.
 */
#include "app/globals.h"
#include "player/config.h"
#include "player/save_file.h"
#include "player_fixture.h"

namespace {

// The bytes of a reset file, in the order the loads below read them: fullscreen 1, music volume
// 140, effects volume 210, no player (-1), then two zeros. No window lines follow, because a reset
// window has no size.
const std::string kResetSettings = "1\r\n140\r\n210\r\n-1\r\n0\r\n0\r\n";

class SettingsFile : public PlayerFolderTest {
 protected:
  // The relative path names the same file that At("settings.txt") reaches, so Put and Text work on
  // the file g_config loads.
  void SetUp() override {
    PlayerFolderTest::SetUp();
    g_config.SetFilePath(FilePath("settings.txt"));
  }
  // Written byte for byte, so the CRLF endings and any embedded NULs stay as the case gives them.
  void Put(const std::string& text) { WriteBytes(At("settings.txt"), Bytes(text.begin(), text.end())); }
  std::string Text(const std::string& name = "settings.txt") {
    Bytes b = ReadBytes(At(name));
    return std::string(b.begin(), b.end());
  }
};

// The fourth number of the file picks the player; only -1 and 1 to 8 survive, and 0, 9 and -2
// become -1.
TEST_F(SettingsFile, OnlyMinusOneAndSlotsOneToEightNameAPlayer) {
  struct Case {
    std::string line4;
    int player;
  };
  const Case cases[] = {{"3", 3}, {"8", 8}, {"1", 1}, {"-1", -1}, {"0", -1}, {"9", -1}, {"-2", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line4);
    Put("0\r\n100\r\n90\r\n" + c.line4 + "\r\n0\r\n0\r\n");
    // 5 is none of the expected results, so a load that skipped the player line would fail every
    // case.
    g_currentPlayer = 5;
    // The file still counts as read (1) when its player value is refused.
    EXPECT_EQ(g_config.LoadFromDisk(), 1);
    EXPECT_EQ(g_currentPlayer, c.player);
  }
}

TEST_F(SettingsFile, AShortFileReadsZeroForTheMissingLines) {
  // Two numbers are enough to be read. The rest load as zero, and a player of 0 then becomes -1,
  // as in the test above. currentMusicVolume follows musicVolume.
  Put("0\r\n200\r\n");
  g_currentPlayer = 4;
  EXPECT_EQ(g_config.LoadFromDisk(), 1);
  EXPECT_EQ(g_config.fullscreen, 0);
  EXPECT_EQ(g_config.musicVolume, 200);
  EXPECT_EQ(g_config.currentMusicVolume, 200);
  EXPECT_EQ(g_config.effectsVolume, 0);
  EXPECT_EQ(g_currentPlayer, -1);
  EXPECT_FALSE(fs::exists(At("settings.txt.bad")));
}

// Garbage is damage, not a choice of zeros (silence, a window, and no
// player, which would cost the roster its chosen player): the file is kept
// aside, the player is told, and the defaults apply.
TEST_F(SettingsFile, AFileThatIsNotNumbersIsKeptAsBadAndTheDefaultsApply) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"words", "hello\r\nworld\r\n"},
      {"a word for the player", "0\r\n100\r\n90\r\nx\r\n0\r\n0\r\n"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0", 11)},
      {"a number with a tail", "1\r\n140abc\r\n"},
      {"a blank line inside", "1\r\n\r\n210\r\n"},
      {"a minus alone", "-\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed so that each case's copy lands under settings.txt.bad itself, not .bad2 and on.
    fs::remove(At("settings.txt.bad"));
    // Drains the troubles of earlier cases, so the single trouble checked below belongs to this
    // load.
    g_takeFileTroubles();
    Put(c.text);
    // A fresh object, so values left by the last case cannot pass for the reset ones; the path is
    // then set on it again.
    g_config = GameSettings();
    g_config.SetFilePath(FilePath("settings.txt"));
    // 3 is a valid slot, so -1 afterwards shows the defaults replaced it.
    g_currentPlayer = 3;
    EXPECT_EQ(g_config.LoadFromDisk(), 0);
    EXPECT_EQ(Text("settings.txt.bad"), c.text);
    EXPECT_EQ(Text(), kResetSettings);
    EXPECT_EQ(g_config.fullscreen, 1);
    EXPECT_EQ(g_config.musicVolume, 140);
    EXPECT_EQ(g_config.effectsVolume, 210);
    EXPECT_EQ(g_currentPlayer, -1);
    const std::vector<FileTrouble> told = g_takeFileTroubles();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, FileTrouble::SetAside);
    EXPECT_EQ(told[0].keptAs, FilePath("settings.txt.bad"));
  }
}

TEST_F(SettingsFile, AMissingFileIsWrittenWithTheResetValues) {
  g_currentPlayer = 4;
  EXPECT_EQ(g_config.LoadFromDisk(), 0);
  EXPECT_EQ(Text(), kResetSettings);
  EXPECT_EQ(g_currentPlayer, -1);
  EXPECT_EQ(g_config.fullscreen, 1);
  EXPECT_EQ(g_config.currentMusicVolume, 140);
  EXPECT_FALSE(fs::exists(At("settings.txt.bad")));
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsKeptAsBad) {
  // An older .bad copy exists, so the empty file goes to .bad2 and the folder below to .bad3; the
  // first copy keeps "old".
  WriteBytes(At("settings.txt.bad"), {'o', 'l', 'd'});
  // An empty file, then a folder where the file should be.
  Put("");
  EXPECT_EQ(g_config.LoadFromDisk(), 0);
  EXPECT_EQ(Text(), kResetSettings);
  EXPECT_TRUE(fs::is_regular_file(At("settings.txt.bad2")));
  EXPECT_EQ(Text("settings.txt.bad2"), "");

  fs::remove(At("settings.txt"));
  // A directory cannot be read as the file. It is moved aside whole and a fresh file takes its
  // name.
  fs::create_directory(At("settings.txt"));
  g_config = GameSettings();
  g_config.SetFilePath(FilePath("settings.txt"));
  g_currentPlayer = 2;
  EXPECT_EQ(g_config.LoadFromDisk(), 0);
  EXPECT_EQ(Text(), kResetSettings);
  EXPECT_TRUE(fs::is_directory(At("settings.txt.bad3")));
  EXPECT_EQ(g_currentPlayer, -1);
  EXPECT_EQ(Text("settings.txt.bad"), "old");
}

TEST_F(SettingsFile, AWindowSizeIsReadWhenItCanBeShown) {
  struct Case {
    const char* lines7and8;
    int width, height;
  };
  // The first six lines are always valid here, so each row shows what the seventh and eighth do
  // alone. A size is taken only when both are present and it can be shown, 512 by 384 at least.
  // Otherwise both stay 0, and even words there leave the file counted as read.
  const Case cases[] = {
      {"1200\r\n600\r\n", 1200, 600},
      {"512\r\n384\r\n", 512, 384},  // the smallest window
      {"", 0, 0},                    // a file of an earlier build
      {"1200\r\n", 0, 0},            // half a size
      {"100\r\n100\r\n", 0, 0},      // too small to play in
      {"1280\r\n99999\r\n", 0, 0},   // larger than any display
      {"-800\r\n-600\r\n", 0, 0},
      {"wide\r\ntall\r\n", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines7and8);
    Put("0\r\n100\r\n90\r\n-1\r\n0\r\n100\r\n" + std::string(c.lines7and8));
    // 777 is set before each load, so a size the load failed to assign shows as a failure.
    g_config.windowWidth = g_config.windowHeight = 777;
    EXPECT_EQ(g_config.LoadFromDisk(), 1);
    EXPECT_EQ(g_config.windowWidth, c.width);
    EXPECT_EQ(g_config.windowHeight, c.height);
    EXPECT_EQ(g_config.musicVolume, 100) << "the earlier lines still count";
  }
}

TEST_F(SettingsFile, ASizedWindowAddsTwoLinesThatComeBack) {
  g_config.Reset();
  EXPECT_EQ(g_config.SaveToDisk(), 1);
  EXPECT_EQ(Text(), kResetSettings) << "an unsized window writes what earlier builds wrote";
  g_config.windowWidth = 1280;
  g_config.windowHeight = 720;
  EXPECT_EQ(g_config.SaveToDisk(), 1);
  EXPECT_EQ(Text(), kResetSettings + "1280\r\n720\r\n");
  g_config = GameSettings();
  g_config.SetFilePath(FilePath("settings.txt"));
  EXPECT_EQ(g_config.LoadFromDisk(), 1);
  EXPECT_EQ(g_config.windowWidth, 1280);
  EXPECT_EQ(g_config.windowHeight, 720);
}

TEST_F(SettingsFile, AFailedSaveIsLoggedAndReportsZero) {
  // A plain file named "file" stands where the folder of the save path must be, so the save cannot
  // be made.
  WriteBytes(At("file"), {'x'});
  g_config.SetFilePath(FilePath("file/settings.txt"));
  EXPECT_EQ(g_config.SaveToDisk(), 0);
  EXPECT_TRUE(Logged("file/settings.txt"));
}

}  // namespace
