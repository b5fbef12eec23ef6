// One copy of the game per user folder: a second copy on the same folder
// ends at once and brings the first one's window to the front instead; on
// another folder it runs.

#include <fstream>
#include <iterator>
#include <memory>

#include "cli/cli_fixture.h"

namespace cli {
namespace {

// More frames than a test lasts: the first copy runs until the test kills it.
const std::string kForever = "100000000";
// The second copy only has to find the lock; this ends a copy that missed it.
constexpr Millis kSecondCopyTimeout{2000};

class CliSecondInstanceBase : public CliTest {
 protected:
  // Starts the first copy on `user` and returns once it holds the folder:
  // settings.txt is written at start-up, after the lock is taken.
  void StartFirst(const fs::path& user) {
    first_ = std::make_unique<ChildProcess>(VelmoraSpec(
        {"--headless", "--frames", kForever, "--user-dir", user.string(), "--log", At("first.log").string()}));
    ASSERT_TRUE(first_->Started()) << first_->Error();
    bool ready = WaitUntil([&] { return fs::exists(user / "settings.txt") || !first_->Running(); }, kRunTimeout);
    ASSERT_TRUE(first_->Running()) << "the first copy ended early";
    ASSERT_TRUE(ready) << "the first copy wrote no settings.txt";
  }

  std::unique_ptr<ChildProcess> first_;  // killed with the test
};

struct Spelling {
  const char* name;
  const char* path;  // the first copy's folder "D", as the second copy names it (working folder: the test's)
  friend void PrintTo(const Spelling& s, std::ostream* os) { *os << "--user-dir " << s.path; }
};

class CliSecondInstance : public CliSecondInstanceBase, public ::testing::WithParamInterface<Spelling> {};

TEST_P(CliSecondInstance, OnTheSameFolderEndsAtOnceAndBringsTheFirstToTheFront) {
  fs::create_directory(At("sub"));
  fs::create_symlink("D", At("link-to-D"));
  ASSERT_NO_FATAL_FAILURE(StartFirst(At("D")));

  RunResult second = Velmora({"--headless", "--frames", kForever, "--screenshot", "second.png", "--user-dir",
                              GetParam().path},
                             kSecondCopyTimeout);
  EXPECT_EQ(second.status, ExitedWith(0));
  EXPECT_EQ(second.out, "Velmora is already running; its window was brought to the front.\n");
  EXPECT_EQ(second.err, "");
  EXPECT_FALSE(fs::exists(At("second.png"))) << "the second copy ran";
  EXPECT_TRUE(first_->Running()) << "the second copy ended the first";
  const bool asked = WaitUntil(
      [&] {
        std::ifstream in(At("first.log"));
        const std::string log(std::istreambuf_iterator<char>(in), {});
        return log.find("A second start asked for the window") != std::string::npos;
      },
      kRunTimeout);
  EXPECT_TRUE(asked) << "the first copy did not hear the second";
}

INSTANTIATE_TEST_SUITE_P(Cli, CliSecondInstance,
                         ::testing::Values(Spelling{"SamePath", "D"},
                                           Spelling{"TrailingSlash", "D/"},
                                           Spelling{"DotSegments", "sub/../D"},
                                           Spelling{"CurrentFolderPrefix", "./D"},
                                           Spelling{"ThroughSymlink", "link-to-D"}),
                         [](const auto& info) { return std::string(info.param.name); });

using CliOtherInstance = CliSecondInstanceBase;

TEST_F(CliOtherInstance, OnAnotherFolderRunsNormally) {
  ASSERT_NO_FATAL_FAILURE(StartFirst(At("D")));
  RunResult other = Velmora({"--headless", "--frames", "30", "--screenshot", "other.png", "--user-dir", "E"});
  EXPECT_EQ(other.status, ExitedWith(0)) << other.err;
  EXPECT_TRUE(fs::exists(At("other.png"))) << "the copy on another folder did not run to its end";
  EXPECT_TRUE(first_->Running());
}

TEST_F(CliOtherInstance, FolderIsFreeAgainOnceTheFirstCopyIsKilled) {
  ASSERT_NO_FATAL_FAILURE(StartFirst(At("D")));
  // Killed without a chance to clean up, as in a crash.
  EXPECT_EQ(first_->Stop(SIGKILL, kRunTimeout), (ExitStatus{false, SIGKILL}));
  RunResult next = Velmora({"--headless", "--frames", "30", "--screenshot", "next.png", "--user-dir", "D"});
  EXPECT_EQ(next.status, ExitedWith(0)) << next.err;
  EXPECT_TRUE(fs::exists(At("next.png"))) << "the folder stayed locked after the first copy died";
}

}  // namespace
}  // namespace cli
