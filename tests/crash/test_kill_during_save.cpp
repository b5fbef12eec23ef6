// Saves that survive the worst: the process killed (SIGKILL, a power cut
// seen from the program) at random moments while it saves the player, the
// settings and the best times, and a disk that is full. Each file must be
// one whole version, old or new, and the game must start on it as it is.
#include <gtest/gtest.h>
#include <signal.h>

#include <map>
#include <random>
#include <set>

#include "app/globals.h"
#include "cli/child_process.h"
#include "platform/text.h"
#include "player/best_times.h"
#include "player/config.h"
#include "player/profile.h"
#include "player/save_file.h"

namespace {

namespace fs = std::filesystem;
using cli::ChildProcess;
using cli::ExitedWith;
using cli::Millis;
using cli::ProcessSetup;

constexpr int kKills = 200;
// Kills land from the first save to well into the loop.
constexpr int kLongestWaitMicros = 40000;
// Every so many kills, and after the last, the game itself starts on the folder.
constexpr int kGameStartEvery = 50;

const std::set<std::string> kSavedFiles = {"players1.ppp", "settings.txt", "besttimes.ppp"};

class KillDuringSave : public ::testing::Test {
 protected:
  KillDuringSave() : sandbox_("velmora-kill") {}

  fs::path Folder() const { return sandbox_.Path() / "user"; }

  // What is on disk must be one whole round of the save loop, file by file.
  void ExpectWholeFiles(int kill) {
    SCOPED_TRACE("after kill " + std::to_string(kill));
    g_userFolder = FromUtf8(Folder().string() + "/");

    PlayerProfile player;
    player.SetFilePath(g_userFolder + u"players1.ppp");
    ASSERT_EQ(player.LoadFromDisk(), 1) << "the profile could not be read";
    EXPECT_EQ(player.name, u"Saver");
    EXPECT_EQ(player.Level, 1 + player.StoryPoints % kCampaignLevels) << "a profile of two rounds";

    const std::vector<std::string> settings = cli::Lines(cli::ReadText(Folder() / "settings.txt"));
    ASSERT_EQ(settings.size(), 6u) << cli::ReadText(Folder() / "settings.txt");
    const int music = std::stoi(settings[1]), effects = std::stoi(settings[2]);
    EXPECT_EQ(effects, (7 * music) % 281) << "settings of two rounds";

    ASSERT_EQ(g_loadBestTimes(), 1) << "the best times could not be read";
    for (int level = 2; level <= kCampaignLevels; ++level)
      ASSERT_EQ(g_bestTime[level], g_bestTime[1]) << "best times of two rounds, level " << level;

    for (const auto& entry : fs::directory_iterator(Folder())) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.find(".bad"), std::string::npos) << name << " was set aside";
    }
  }

  // The game on the folder as it was left: it must start and end cleanly
  // without setting anything aside.
  void ExpectGameStarts(int kill) {
    SCOPED_TRACE("game after kill " + std::to_string(kill));
    ProcessSetup game;
    game.program = VELMORA_EXE;
    game.args = {"--headless", "--frames", "5", "--user-dir", Folder().string(), "--data-dir", VELMORA_BINARY_DIR};
    game.env = {{"DISPLAY", std::nullopt}, {"XDG_RUNTIME_DIR", sandbox_.Path().string()}};
    game.stderrFile = sandbox_.Path() / "game.err";
    cli::RunResult r = cli::RunProgram(game, Millis(30000));
    EXPECT_EQ(r.status, ExitedWith(0)) << r.err;
    for (const auto& entry : fs::directory_iterator(Folder()))
      EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos) << entry.path();
  }

  cli::TempDir sandbox_;
};

TEST_F(KillDuringSave, EveryFileIsOneWholeVersionAndTheGameStartsOnIt) {
  fs::create_directories(Folder());
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> wait(0, kLongestWaitMicros);
  std::set<int> roundsSeen;
  for (int kill = 1; kill <= kKills; ++kill) {
    ProcessSetup loop;
    loop.program = SAVE_LOOP_EXE;
    loop.args = {Folder().string()};
    loop.stdoutFile = sandbox_.Path() / "loop.out";
    ChildProcess saver(loop);
    ASSERT_TRUE(saver.Started()) << saver.Error();
    // Killed only once its first round is on disk: before that there is no old version.
    ASSERT_TRUE(cli::WaitUntil([&] { return cli::ReadText(loop.stdoutFile) == "ready\n" || !saver.Running(); },
                               Millis(10000)));
    ASSERT_TRUE(saver.Running()) << "the save loop ended by itself";
    ::usleep(useconds_t(wait(random)));
    EXPECT_EQ(saver.Stop(SIGKILL, Millis(0)), (cli::ExitStatus{false, SIGKILL}));
    ASSERT_NO_FATAL_FAILURE(ExpectWholeFiles(kill));
    roundsSeen.insert(g_bestTime[1]);
    if (kill % kGameStartEvery == 0) {
      ASSERT_NO_FATAL_FAILURE(ExpectGameStarts(kill));
    }
    fs::remove(loop.stdoutFile);
  }
  // The kills really fell at different moments of the loop (how far a loop
  // gets in 40 ms depends on the machine and its load).
  EXPECT_GE(roundsSeen.size(), 3u);
}

// A full disk: every write fails with "no space left", the way /dev/full
// answers. The files from before stay as they were, byte for byte.
TEST_F(KillDuringSave, AFullDiskKeepsTheOldFiles) {
  fs::create_directories(Folder());
  g_userFolder = FromUtf8(Folder().string() + "/");
  g_config = GameSettings();
  g_config.SetFilePath(g_userFolder + u"settings.txt");
  g_config.Reset();
  ASSERT_EQ(g_config.SaveToDisk(), 1);
  PlayerProfile player;
  player.SetFilePath(g_userFolder + u"players1.ppp");
  player.Erase();
  player.name = u"Ann";
  ASSERT_EQ(player.SaveToDisk(), 1);
  g_clearBestTimes();
  ASSERT_EQ(g_saveBestTimes(), 1);
  std::map<std::string, std::string> before;
  for (const std::string& name : kSavedFiles) before[name] = cli::ReadText(Folder() / name);

  // Each save writes its new version beside the old one first; that write now hits a full disk.
  for (const std::string& name : kSavedFiles) fs::create_symlink("/dev/full", Folder() / (name + ".tmp"));
  const int failuresBefore = g_failedSaveCount();
  g_config.musicVolume = 3;
  player.name = u"Bea";
  g_bestTime[1] = 99;
  EXPECT_EQ(g_config.SaveToDisk(), 0);
  EXPECT_EQ(player.SaveToDisk(), 0);
  EXPECT_EQ(g_saveBestTimes(), 0);
  EXPECT_EQ(g_failedSaveCount(), failuresBefore + 3) << "each failure is counted, for the player to be told";
  for (const std::string& name : kSavedFiles) EXPECT_EQ(cli::ReadText(Folder() / name), before[name]) << name;
}

}  // namespace
