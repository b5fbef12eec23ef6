// The desktop ending the game: a logout or shutdown (SIGTERM), Ctrl+C in a
// terminal (SIGINT), the terminal closed (SIGHUP). The game ends as the quit
// question would, parks a level in progress, and says all went well.

#include <signal.h>
#include <unistd.h>

#include "cli/cli_fixture.h"
#include "platform/text.h"
#include "player/profile.h"

namespace cli {
namespace {

constexpr int kLevel = 5;
// A headless level runs this long unless something ends it.
const std::string kForever = "1000000000";

struct EndSignal {
  const char* name;
  int number;
  friend void PrintTo(const EndSignal& s, std::ostream* os) { *os << s.name; }
};

class CliEndSignal : public CliTest, public ::testing::WithParamInterface<EndSignal> {
 protected:
  // The game headless in level kLevel of a quick play, with its log in the test's folder.
  void StartLevel() {
    user_ = NewUserDir();
    log_ = At("log.txt");
    game_ = std::make_unique<ChildProcess>(VelmoraSpec({"--headless", "--level", std::to_string(kLevel), "--frames",
                                                        kForever, "--log", log_.string(), "--user-dir",
                                                        user_.string()}));
    ASSERT_TRUE(game_->Started()) << game_->Error();
    // The level scene logs itself once it has drawn a frame.
    ASSERT_TRUE(WaitUntil([&] { return ReadText(log_).find("Scene 12\n") != std::string::npos; }, kRunTimeout))
        << "the level never started:\n" << ReadText(log_);
  }

  // The player made for the quick play, as the next start would read it.
  void ExpectLevelParkedAndFilesWhole() {
    PlayerProfile player;
    player.SetFilePath(FromUtf8((user_ / "players1.ppp").string()));
    ASSERT_EQ(player.LoadFromDisk(), 1);
    EXPECT_EQ(player.hasSuspendedLevel, 1) << "the level in progress was not parked";
    EXPECT_EQ(player.suspendedLevel, kLevel);
    const std::vector<std::string> settings = Lines(ReadText(user_ / "settings.txt"));
    ASSERT_GE(settings.size(), 6u);
    EXPECT_EQ(settings[3], "1\r") << "the chosen player";
    // Nothing half-written, nothing set aside as unreadable.
    for (const auto& entry : fs::directory_iterator(user_)) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
      EXPECT_EQ(name.find(".bad"), std::string::npos) << name;
    }
  }

  fs::path user_, log_;
  std::unique_ptr<ChildProcess> game_;
};

TEST_P(CliEndSignal, DuringALevelParksItSavesAndExitsWith0) {
  ASSERT_NO_FATAL_FAILURE(StartLevel());
  ASSERT_EQ(::kill(game_->Pid(), GetParam().number), 0);
  // Generous: only a game that ignores the signal comes near it.
  std::optional<ExitStatus> status = game_->Wait(Millis(10000));
  ASSERT_TRUE(status.has_value()) << "still running after " << GetParam().name << "\n" << ReadText(log_);
  EXPECT_EQ(*status, ExitedWith(0));
  EXPECT_NE(ReadText(log_).find("Signal " + std::to_string(GetParam().number)), std::string::npos);
  ExpectLevelParkedAndFilesWhole();
}

INSTANTIATE_TEST_SUITE_P(Cli, CliEndSignal,
                         ::testing::Values(EndSignal{"SIGTERM", SIGTERM}, EndSignal{"SIGINT", SIGINT},
                                           EndSignal{"SIGHUP", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// An impatient desktop repeats itself while the game is saving; the repeats
// must neither kill it half-way nor tear a file.
using CliRepeatedSignal = CliEndSignal;

TEST_F(CliRepeatedSignal, FurtherSignalsWhileSavingChangeNothing) {
  ASSERT_NO_FATAL_FAILURE(StartLevel());
  // Signals all the way through the game's end, its saves among it.
  const pid_t pid = game_->Pid();
  bool ended = WaitUntil(
      [&] {
        for (int i = 0; i < 50 && game_->Running(); ++i) {
          ::kill(pid, i % 2 ? SIGINT : SIGTERM);
          ::usleep(100);
        }
        return !game_->Running();
      },
      Millis(10000));
  ASSERT_TRUE(ended) << "still running\n" << ReadText(log_);
  std::optional<ExitStatus> status = game_->Wait(Millis(10000));
  ASSERT_TRUE(status.has_value()) << "still running\n" << ReadText(log_);
  EXPECT_EQ(*status, ExitedWith(0));
  ExpectLevelParkedAndFilesWhole();
}

}  // namespace
}  // namespace cli
