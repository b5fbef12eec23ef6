// A player's first evening with the game, in a real window on a virtual X
// display, driven only by real X input (xdotool): skip the intro, wait out
// the loading screen, make a player, start the campaign, read the first story
// page, open the first level from the map, leave it through the in-game menu
// and quit through the quit question. Then the files on disk must show what
// happened. A screenshot of each stage is kept in <build>/window-shots/.
//
// The game writes a log line whenever the scene or the open popup changes
// ("Scene N", "Popup N"); the test waits for those instead of guessing times.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/globals.h"
#include "cli/child_process.h"
#include "platform/files.h"
#include "player/profile.h"
#include "ui/popup.h"

namespace {

namespace fs = std::filesystem;
using cli::ChildProcess;
using cli::Millis;
using cli::ProcessSetup;

constexpr Millis kStageTimeout{60000};

// A display number nobody uses: no lock file and no socket.
int FreeDisplay() {
  for (int n = 60 + getpid() % 200;; ++n) {
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    const std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
    if (!fs::exists(lock) && !fs::exists(sock)) return n;
  }
}

class PlayThroughWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    xvfb_ = cli::FindOnPath("Xvfb");
    xdotool_ = cli::FindOnPath("xdotool");
    import_ = cli::FindOnPath("import");
    if (xvfb_.empty() || xdotool_.empty()) GTEST_SKIP() << "Xvfb and xdotool are needed (Debian: xvfb xdotool)";
    shots_ = fs::path(VELMORA_BINARY_DIR) / "window-shots";
    fs::remove_all(shots_);
    fs::create_directories(shots_);

    display_ = ":" + std::to_string(FreeDisplay());
    // The screen is the game's own size, so the full-screen window covers it
    // exactly and screen pixels are game pixels.
    ProcessSetup x;
    x.program = xvfb_;
    x.args = {display_, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    server_ = std::make_unique<ChildProcess>(x);
    ASSERT_TRUE(server_->Started()) << server_->Error();
    const fs::path socket = "/tmp/.X11-unix/X" + display_.substr(1);
    ASSERT_TRUE(cli::WaitUntil([&] { return fs::exists(socket); }, Millis(10000))) << "Xvfb did not start";
  }

  void TearDown() override {
    game_.reset();
    // Asked to end, the X server takes its lock file and socket with it.
    if (server_) server_->Stop(SIGTERM, Millis(5000));
    server_.reset();
  }

  void StartGame() {
    ProcessSetup g;
    g.program = VELMORA_EXE;
    g.args = {"--user-dir", user_.Path().string(), "--log", log_.string(), "--seed", "7"};
    g.env = {{"DISPLAY", display_}, {"SDL_AUDIODRIVER", "dummy"}};
    g.stderrFile = user_.Path() / "stderr.txt";
    game_ = std::make_unique<ChildProcess>(g);
    ASSERT_TRUE(game_->Started()) << game_->Error();
  }

  void Xdo(const std::vector<std::string>& args) {
    ProcessSetup s;
    s.program = xdotool_;
    s.args = args;
    s.env = {{"DISPLAY", display_}};
    const cli::RunResult r = cli::RunProgram(s, Millis(20000));
    EXPECT_EQ(r.status, cli::ExitedWith(0)) << cli::CommandText(s) << "\n" << r.err;
  }
  // Moves the pointer there, lets the game see it hover, then clicks.
  void ClickAt(int x, int y) {
    Xdo({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(Millis(150));
    Xdo({"click", "1"});
  }
  void Key(const std::string& name) { Xdo({"key", name}); }

  bool Logged(const std::string& line) { return LoggedSince(line, 0); }
  // Lines so far: a wait from here on sees only what comes next (so the
  // same scene entered twice is waited for twice).
  size_t LogLines() { return cli::Lines(cli::ReadText(log_)).size(); }
  bool LoggedSince(const std::string& line, size_t after) {
    const std::vector<std::string> lines = cli::Lines(cli::ReadText(log_));
    // Each log line starts with its number: "12: Scene 0".
    const std::string tail = ": " + line;
    for (size_t i = after; i < lines.size(); ++i)
      if (lines[i].size() >= tail.size() && lines[i].compare(lines[i].size() - tail.size(), tail.size(), tail) == 0)
        return true;
    return false;
  }
  bool WaitForLine(const std::string& line, size_t after, Millis timeout = kStageTimeout) {
    cli::WaitUntil([&] { return LoggedSince(line, after) || !game_->Running(); }, timeout);
    return LoggedSince(line, after);
  }
  static std::string Scene(int n) { return "Scene " + std::to_string(n); }
  static std::string Popup(int n) { return "Popup " + std::to_string(n); }

  // Clicks and waits for what the click should lead to.
  ::testing::AssertionResult ClickFor(int x, int y, const std::string& expected) {
    const size_t mark = LogLines();
    ClickAt(x, y);
    if (WaitForLine(expected, mark)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after the click at (" << x << ", " << y << ") no \"" << expected
                                         << "\"; log tail:\n"
                                         << Tail();
  }

  // For a button that may not take a click yet: a popup that has just opened
  // ignores clicks until its box has grown, a scene until it has faded in, and
  // under load that takes longer than a fixed pause, so the click is repeated
  // until it takes effect. Only for buttons where a second click is harmless.
  ::testing::AssertionResult ClickUntil(int x, int y, const std::string& expected) {
    const size_t mark = LogLines();
    const bool done = cli::WaitUntil(
        [&] {
          ClickAt(x, y);
          return WaitForLine(expected, mark, Millis(1500));
        },
        kStageTimeout);
    if (done) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "clicks at (" << x << ", " << y << ") never led to \"" << expected
                                         << "\"; log tail:\n"
                                         << Tail();
  }

  void Shot(const std::string& name) {
    if (import_.empty()) return;
    // Half a second for fades to end and the picture to settle.
    std::this_thread::sleep_for(Millis(500));
    ProcessSetup s;
    s.program = import_;
    s.args = {"-display", display_, "-window", "root", (shots_ / (name + ".png")).string()};
    cli::RunProgram(s, Millis(20000));
  }

  std::string Tail() {
    const std::vector<std::string> lines = cli::Lines(cli::ReadText(log_));
    std::string t;
    for (size_t i = lines.size() > 15 ? lines.size() - 15 : 0; i < lines.size(); ++i) t += lines[i] + "\n";
    return t;
  }

  fs::path xvfb_, xdotool_, import_, shots_;
  std::string display_;
  cli::TempDir user_{"velmora-window"};
  fs::path log_ = user_.Path() / "game.log";
  std::unique_ptr<ChildProcess> server_, game_;
};

TEST_F(PlayThroughWindow, FromTheIntroToAParkedLevelAndOut) {
  StartGame();
  ASSERT_TRUE(WaitForLine(Scene(kSceneIntro), 0)) << Tail();
  Xdo({"search", "--sync", "--name", "Velmora", "windowfocus", "--sync"});
  Shot("01-intro");

  // Every branding page may be skipped: a key press moves on.
  ASSERT_TRUE(cli::WaitUntil(
      [&] {
        if (Logged(Scene(kSceneLoading)) || !game_->Running()) return true;
        Key("Escape");
        std::this_thread::sleep_for(Millis(400));
        return false;
      },
      Millis(20000)))
      << Tail();
  ASSERT_TRUE(game_->Running());
  Shot("02-loading");

  ASSERT_TRUE(WaitForLine(Scene(kSceneMainMenu), 0)) << Tail();
  Shot("03-main-menu");

  // Start game with nobody chosen: the name entry opens for a first player.
  ASSERT_TRUE(ClickFor(925, 740, Popup(kPopupNewPlayer)));
  Xdo({"type", "--delay", "120", "Mira"});
  Shot("04-name-entry");
  {
    const size_t mark = LogLines();
    Key("Return");
    ASSERT_TRUE(WaitForLine(Popup(0), mark)) << Tail();
  }

  // Start game again: the resume question, then a new campaign.
  ASSERT_TRUE(ClickFor(925, 740, Popup(kPopupResume)));
  Shot("05-resume-question");
  ASSERT_TRUE(ClickFor(427, 504, Popup(kPopupNewGame)));
  Shot("06-new-game-question");
  ASSERT_TRUE(ClickFor(427, 504, Scene(kSceneStory)));
  Shot("07-story-page-1");

  // The first page leads to the map, which greets a new player with its help.
  {
    const size_t mark = LogLines();
    ClickAt(900, 740);
    ASSERT_TRUE(WaitForLine(Scene(kSceneMap), mark)) << Tail();
    ASSERT_TRUE(WaitForLine(Popup(kPopupMapHelp), mark)) << Tail();
  }
  Shot("08-map-help");
  ASSERT_TRUE(ClickUntil(512, 586, Popup(0)));
  Shot("09-map");

  // The first waypoint opens the level preview; play goes through the
  // second story page into the level.
  ASSERT_TRUE(ClickFor(736, 360, Popup(kPopupLevelPreview)));
  Shot("10-level-preview");
  ASSERT_TRUE(ClickFor(612, 604, Scene(kSceneStory)));
  Shot("11-story-page-2");
  ASSERT_TRUE(ClickFor(900, 740, Scene(kSceneMatch3)));
  Shot("12-level");

  // The level-start help may come first; it closes with its OK button.
  {
    const size_t mark = LogLines();
    if (WaitForLine(Popup(kPopupInstructions), mark > 20 ? mark - 20 : 0, Millis(8000))) {
      Shot("13-level-help");
      ASSERT_TRUE(ClickUntil(512, 610, Popup(0)));
    }
  }
  std::this_thread::sleep_for(Millis(1500));
  Shot("14-level-playing");

  // Leave through the in-game menu: the level is parked and the map returns.
  ASSERT_TRUE(ClickFor(967, 29, Popup(kPopupIngameMenu)));
  Shot("15-ingame-menu");
  {
    const size_t mark = LogLines();
    ClickAt(427, 454);
    ASSERT_TRUE(WaitForLine(Scene(kSceneMap), mark)) << Tail();
    // Until the first level is won, the map shows its help on every visit.
    ASSERT_TRUE(WaitForLine(Popup(kPopupMapHelp), mark)) << Tail();
    ASSERT_TRUE(ClickUntil(512, 586, Popup(0)));
  }
  Shot("16-map-again");

  // Back to the main menu, and out through the quit question.
  ASSERT_TRUE(ClickFor(95, 740, Scene(kSceneMainMenu)));
  // The menu is still fading in when its scene is logged.
  ASSERT_TRUE(ClickUntil(967, 29, Popup(kPopupQuit)));
  Shot("17-quit-question");
  ClickAt(597, 504);
  const std::optional<cli::ExitStatus> status = game_->Wait(Millis(30000));
  ASSERT_TRUE(status.has_value()) << "the game did not end after the quit question\n" << Tail();
  EXPECT_EQ(*status, cli::ExitedWith(0));

  // The files on disk: the settings choose the new player, whose profile
  // holds the parked first level.
  const fs::path settings = user_.Path() / "settings.txt";
  EXPECT_TRUE(fs::exists(settings)) << "no settings file";
  PlayerProfile mira;
  mira.SetFilePath(FromUtf8((user_.Path() / "players1.ppp").string()));
  ASSERT_EQ(mira.LoadFromDisk(), 1);
  EXPECT_EQ(ToUtf8(mira.name), "Mira");
  EXPECT_EQ(mira.hasSuspendedLevel, 1) << "the level left through the menu is parked";
  EXPECT_EQ(mira.suspendedLevel, 1);
  EXPECT_EQ(mira.Level, 1);
}

}  // namespace
