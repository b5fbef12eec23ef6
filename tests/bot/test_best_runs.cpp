// Best runs kept and watched, headless: the bot wins level 1 and its run is
// kept; --watch 1 plays it to the same score board without touching a file of
// the user's folder. Runs that cannot be trusted are refused with a message.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "scenes/best_run_watch.h"
#include "app/command_line.h"
#include "app/globals.h"
#include "effects/messages.h"
#include "ui/notices.h"
#include "engine/scene_handler.h"
#include "bot/player_bot.h"
#include "scenes/match3_scene.h"
#include "platform/timing.h"
#include "player/best_run.h"
#include "player/profile.h"
#include "support/game_harness.h"
#include "support/test_folder.h"
#include "text/language.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTenMinutes = 24000;  // frames of game time

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file of a folder with its bytes and its modification time.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Files(const fs::path& dir) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[fs::relative(entry.path(), dir).string()] = {ReadText(entry.path()), entry.last_write_time()};
  return files;
}

class BestRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFrameDropping(true);
    dir_ = fs::temp_directory_path() / CurrentTestFolderName("velmora-runs", false);
    fs::remove_all(dir_);
    log_ = dir_.string() + ".log";
  }
  void TearDown() override {
    SetFrameDropping(false);
    std::error_code ec;
    fs::remove_all(dir_, ec);
    fs::remove(log_, ec);
  }

  // The bot wins level 1 in a game on the test's folder, as a player would:
  // from the intro through a new player, the story and the map. (A level
  // started straight from the command line is not kept: the game still loads
  // while its board is shown.) The seconds it took.
  int BotWinsLevelOne() {
    GameHarness game({"--data-dir", VELMORA_BINARY_DIR}, dir_);
    EXPECT_TRUE(game.Boot());
    PlayerBot bot;
    int frame = 0;
    while (g_match3.winSequenceFrame != -1 && frame < kTenMinutes) {
      if (!game.Step()) break;
      ++frame;
      bot.Act();
    }
    EXPECT_EQ(g_match3.winSequenceFrame, -1) << "level 1 not won";
    return g_players[1].time;
  }

  // Starts --watch 1 on the test's folder and runs it until the main menu is
  // back at full colour.
  void Watch(GameHarness& game) {
    ASSERT_TRUE(game.Boot());
    int frame = 0;
    while ((g_watchingBestRun() || g_currentScene != kSceneMainMenu || sceneHandler.fadeBrightness < 255) &&
           frame < kTenMinutes) {
      ASSERT_TRUE(game.Step());
      ++frame;
    }
    EXPECT_FALSE(g_watchingBestRun());
    EXPECT_EQ(g_currentScene, kSceneMainMenu);
  }
  std::vector<std::string> WatchArgs() {
    return {"--watch", "1", "--seed", "7", "--data-dir", VELMORA_BINARY_DIR, "--log", log_};
  }
  bool Logged(const std::string& part) { return ReadText(log_).find(part) != std::string::npos; }

  fs::path RunFile() const { return dir_ / "replays" / "1" / "level01.txt"; }

  // --watch 1 on the test's folder ends on the score board the run was kept with.
  void ExpectWatchedToItsOwnWin(const BestRun& kept) {
    {
      GameHarness game(WatchArgs(), dir_);
      ASSERT_NO_FATAL_FAILURE(Watch(game));
    }
    std::ostringstream won;
    won << "Watched best run of level 1 won: " << kept.seconds << " seconds, " << kept.levelPoints
        << " points in the level, " << kept.storyPoints << " in the game\n";
    EXPECT_TRUE(Logged(won.str())) << ReadText(log_);
  }

  BestRun KeptRun() {
    BestRun run;
    std::string why;
    EXPECT_TRUE(ParseBestRun(ReadText(RunFile()), run, why)) << why;
    return run;
  }

  fs::path dir_;
  std::string log_;
};

TEST_F(BestRuns, AWonLevelIsKeptAndWatchedToTheSameWinWithoutChangingAFile) {
  BotWinsLevelOne();
  ASSERT_TRUE(fs::exists(RunFile()));
  const BestRun kept = KeptRun();
  EXPECT_EQ(kept.level, 1);
  EXPECT_GT(kept.seconds, 0);
  EXPECT_GT(kept.events.size(), 10u);

  const auto before = Files(dir_);
  ASSERT_NO_FATAL_FAILURE(ExpectWatchedToItsOwnWin(kept));
  EXPECT_TRUE(Files(dir_) == before) << "watching changed the user folder";
}

TEST_F(BestRuns, OnlyAFasterWinReplacesTheKeptRun) {
  BotWinsLevelOne();
  BestRun kept = KeptRun();
  struct Case {
    int keptSeconds;
    bool replaced;
  };
  for (const Case c : {Case{1, false}, Case{kTenMinutes, true}}) {
    SCOPED_TRACE(c.keptSeconds);
    kept.seconds = c.keptSeconds;
    const std::string planted = FormatBestRun(kept);
    { std::ofstream(RunFile(), std::ios::binary | std::ios::trunc) << planted; }
    // A new player in the same slot plays level 1 again; only the runs stay.
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename() != "replays") fs::remove_all(entry.path());
    BotWinsLevelOne();
    EXPECT_EQ(ReadText(RunFile()) != planted, c.replaced);
  }
}

struct Refusal {
  const char* name;
  std::function<std::string(const std::string&)> damage;
  const char* message;  // the text key of what the player is told
};

std::string Swap(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A run cut to its first events, still a whole file: it plays, but never wins.
std::string WithoutItsWin(const std::string& text) {
  BestRun run;
  std::string why;
  if (!ParseBestRun(text, run, why)) return text;
  run.events.resize(std::min<size_t>(run.events.size(), 3));
  return FormatBestRun(run);
}

TEST_F(BestRuns, RunsThatCannotBeTrustedAreRefusedAndTheGameGoesOn) {
  BotWinsLevelOne();
  const std::string whole = ReadText(RunFile());
  const Refusal cases[] = {
      {"Missing", [](const std::string&) { return std::string(); }, "bestrunmissing"},
      {"Short", [](const std::string& t) { return t.substr(0, t.size() / 2); }, "bestrununreadable"},
      {"Corrupt", [](const std::string& t) { return Swap(t, " move ", " mvoe "); }, "bestrununreadable"},
      {"OtherVersion", [](const std::string& t) { return Swap(t, "# version ", "# version 0."); }, "bestrunrefused"},
      {"OtherLevelFile",
       [](const std::string& t) {
         const size_t at = t.find("# level-file ") + 13;
         std::string changed = t;
         changed[at] = changed[at] == '0' ? '1' : '0';
         return changed;
       },
       "bestrunrefused"},
      {"WithoutTheWin", WithoutItsWin, "bestrunnowin"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = c.damage(whole);
    if (text.empty())
      fs::remove(RunFile());
    else
      std::ofstream(RunFile(), std::ios::binary | std::ios::trunc) << text;
    const auto before = Files(dir_);
    {
      GameHarness game(WatchArgs(), dir_);
      ::testing::internal::CaptureStderr();
      ASSERT_NO_FATAL_FAILURE(Watch(game));
      const std::string err = ::testing::internal::GetCapturedStderr();
      // Asked for on the command line, the refusal stays on screen until
      // dismissed, and the terminal hears it too.
      const String said = g_lang.GetText(FromUtf8(c.message));
      const Notice* shown = g_notices.Shown();
      ASSERT_NE(shown, nullptr) << "no notice " << c.message;
      EXPECT_EQ(shown->lines, std::vector<String>{said});
      EXPECT_NE(err.find("velmora: "), std::string::npos) << err;
      EXPECT_NE(err.find(ToUtf8(said)), std::string::npos) << err;
      // The game goes on: the main menu answers the pointer.
      ASSERT_TRUE(game.Step(40));
      EXPECT_EQ(g_currentScene, kSceneMainMenu);
    }
    EXPECT_TRUE(Files(dir_) == before) << "a refused run changed the user folder";
    const std::string log = ReadText(log_);
    EXPECT_NE(log.find("est run of level 1"), std::string::npos) << log;
    EXPECT_EQ(log.find("won:"), std::string::npos) << log;
  }
}

// A run kept before every press between two frames counted: its quick taps on
// the board, let go before their frame, and its keys piled up in one frame did
// nothing or less when it was played, and watched now they do the same, so it
// wins as it won. (The bot won level 1 for it, with the taps and keys put in
// between its own moves, in the game as it was then.)
TEST_F(BestRuns, ARunKeptBeforeEveryPressCountedIsWatchedToItsOwnWin) {
  const fs::path fixture =
      fs::path(VELMORA_TEST_SOURCE_DIR) / "bot" / "fixtures" / "run_kept_before_every_press_counted";
  fs::copy(fixture, dir_, fs::copy_options::recursive);
  const BestRun kept = KeptRun();
  // What the run holds that the rules of now would read otherwise.
  bool quickTap = false, keysInOneFrame = false;
  for (size_t i = 0; i + 1 < kept.events.size(); ++i) {
    const ScriptedEvent &e = kept.events[i], &next = kept.events[i + 1];
    if (e.frame != next.frame) continue;
    quickTap |= e.event.kind == InputEvent::Down && next.event.kind == InputEvent::Up;
    keysInOneFrame |= e.event.kind == InputEvent::Key && next.event.kind == InputEvent::Key;
  }
  ASSERT_TRUE(quickTap && keysInOneFrame);

  ASSERT_NO_FATAL_FAILURE(ExpectWatchedToItsOwnWin(kept));
}

}  // namespace
