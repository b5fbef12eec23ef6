// The command line as the player types it: screenshot, bad values, unknown
// options, help, version, and a start without a display.

#include <algorithm>
#include <cctype>
#include <cstddef>

#include "cli/cli_fixture.h"

namespace cli {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// --- screenshot ---------------------------------------------------------

using CliScreenshot = CliTest;

TEST_F(CliScreenshot, HeadlessRunSavesTheLastFrameAsFullSizePng) {
  // A relative path is taken from the working folder.
  RunResult r = Velmora({"--headless", "--frames", "100", "--screenshot", "out.png"});
  ASSERT_EQ(r.status, ExitedWith(0)) << r.err;
  PixmapPtr shot = DecodePng(At("out.png"));
  ASSERT_TRUE(shot) << "no readable PNG at " << At("out.png");
  EXPECT_EQ(shot->width, 1024);
  EXPECT_EQ(shot->height, 768);
}

// --- bad option values --------------------------------------------------

// Arguments added to a run, named for the test's name.
struct OptionArgs {
  const char* name;
  std::vector<std::string> args;
  friend void PrintTo(const OptionArgs& b, std::ostream* os) { *os << ::testing::PrintToString(b.args); }
};

class CliBadOption : public CliTest, public ::testing::WithParamInterface<OptionArgs> {};

TEST_P(CliBadOption, ExitsWithStatus2AndOneLineNamingTheOption) {
  fs::path user = NewUserDir();
  std::vector<std::string> args{"--user-dir", user.string(), "--headless", "--frames", "5", "--screenshot", "shot.png"};
  // Last, so an option missing its value really has none.
  const std::vector<std::string>& bad = GetParam().args;
  args.insert(args.end(), bad.begin(), bad.end());

  RunResult r = Velmora(args);
  EXPECT_EQ(r.status, ExitedWith(2));
  std::vector<std::string> lines = Lines(r.err);
  ASSERT_EQ(lines.size(), 1u) << "stderr:\n" << r.err;
  EXPECT_NE(lines[0].find(bad[0]), std::string::npos) << lines[0];
  EXPECT_EQ(r.out, "");
  // The game never started.
  EXPECT_FALSE(fs::exists(user)) << "the user folder was made";
  EXPECT_FALSE(fs::exists(At("shot.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliBadOption,
    ::testing::Values(OptionArgs{"FramesNotANumber", {"--frames", "abc"}},
                      OptionArgs{"FramesZero", {"--frames", "0"}},
                      OptionArgs{"FramesNegative", {"--frames", "-3"}},
                      OptionArgs{"FramesTrailingLetters", {"--frames", "12x"}},
                      OptionArgs{"FramesMissing", {"--frames"}},
                      OptionArgs{"SeedMissing", {"--seed"}},
                      OptionArgs{"SeedNotANumber", {"--seed", "seven"}},
                      OptionArgs{"LevelTooHigh", {"--level", "99"}},
                      OptionArgs{"LevelZero", {"--level", "0"}},
                      OptionArgs{"ScreenshotMissing", {"--screenshot"}},
                      OptionArgs{"ReplayEmpty", {"--replay", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- unknown options and stray arguments -------------------------------

class CliUnknownOption : public CliTest, public ::testing::WithParamInterface<OptionArgs> {};

// A typing error must not start a game the player did not ask for: it names
// what was not understood and shows the usage.
TEST_P(CliUnknownOption, ExitsWithStatus2AndTheUsageWithoutStarting) {
  std::vector<std::string> args = GetParam().args;
  fs::path user = NewUserDir();
  args.insert(args.end(), {"--headless", "--frames", "3", "--screenshot", "shot.png", "--user-dir", user.string()});
  RunResult r = Velmora(args);
  EXPECT_EQ(r.status, ExitedWith(2)) << r.err;
  std::vector<std::string> lines = Lines(r.err);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("'" + GetParam().args[0] + "'"), std::string::npos) << lines[0];
  EXPECT_NE(r.err.find("Usage: velmora"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << "the usage lists the options:\n" << r.err;
  EXPECT_TRUE(r.out.empty()) << r.out;
  EXPECT_FALSE(fs::exists(At("shot.png"))) << "the game ran";
  EXPECT_FALSE(fs::exists(user)) << "the game ran";
}

INSTANTIATE_TEST_SUITE_P(Cli, CliUnknownOption,
                         ::testing::Values(OptionArgs{"LongOption", {"--bogus"}}, OptionArgs{"ShortOption", {"-q"}},
                                           OptionArgs{"StrayWord", {"stray-word"}},
                                           OptionArgs{"OptionWithValue", {"--frames-per-second", "9"}},
                                           OptionArgs{"SingleDash", {"-"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- help and version ---------------------------------------------------

using CliHelp = CliTest;

TEST_F(CliHelp, ListsEveryOptionAndExitsWithoutStarting) {
  fs::path user = NewUserDir();
  // No display and no --headless: help must not need one.
  RunResult r = Velmora({"--help", "--user-dir", user.string()});
  EXPECT_EQ(r.status, ExitedWith(0)) << r.err;
  for (const char* option : {"-v", "--version", "--headless", "--frames", "--screenshot", "--seed", "--user-dir",
                             "--data-dir", "--log", "--record", "--replay", "--help"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option << " missing from:\n" << r.out;
  EXPECT_FALSE(fs::exists(user)) << "--help started the game";
}

// How the version is asked for, and how many version lines that prints.
struct VersionRequest {
  const char* name;
  std::vector<std::string> args;
  std::ptrdiff_t lines;
  friend void PrintTo(const VersionRequest& v, std::ostream* os) { *os << ::testing::PrintToString(v.args); }
};

class CliVersion : public CliTest, public ::testing::WithParamInterface<VersionRequest> {};

// -v (which then plays) and --version (which ends) print the same line, so a
// script that reads the version gets the same answer from either.
TEST_P(CliVersion, PrintsNameAndVersionOnStdoutOncePerRequest) {
  RunResult r = Velmora(GetParam().args);
  EXPECT_EQ(r.status, ExitedWith(0)) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "velmora 1.0"), GetParam().lines) << "stdout:\n" << r.out;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "1.0"), 0) << "a bare version line:\n" << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliVersion,
    ::testing::Values(VersionRequest{"NoRequest", {"--headless", "--frames", "2"}, 0},
                      VersionRequest{"DashV", {"-v", "--headless", "--frames", "2"}, 1},
                      VersionRequest{"DashVTwice", {"-v", "-v", "--headless", "--frames", "2"}, 2},
                      VersionRequest{"DoubleDashVersion", {"--version"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliHelp, DoubleDashVersionPrintsNameAndVersionAndEnds) {
  fs::path user = NewUserDir();
  // No display and no --headless: the version must not need one.
  RunResult r = Velmora({"--version", "--user-dir", user.string()});
  EXPECT_EQ(r.status, ExitedWith(0)) << r.err;
  EXPECT_EQ(r.out, "velmora 1.0\n");
  EXPECT_FALSE(fs::exists(user)) << "--version started the game";
}

// --- no display ---------------------------------------------------------

struct NoDisplay {
  const char* name;
  std::optional<std::string> display;  // nullopt: unset
  friend void PrintTo(const NoDisplay& d, std::ostream* os) { *os << "DISPLAY=" << d.display.value_or("(unset)"); }
};

class CliNoDisplay : public CliTest, public ::testing::WithParamInterface<NoDisplay> {};

TEST_P(CliNoDisplay, WithoutHeadlessExitsWithStatus1AndOneLine) {
  ProcessSetup setup = VelmoraSpec({"--frames", "3", "--screenshot", "shot.png"});
  setup.env["DISPLAY"] = GetParam().display;
  RunResult r = RunProgram(setup, kRunTimeout);
  EXPECT_EQ(r.status, ExitedWith(1));
  std::vector<std::string> lines = Lines(r.err);
  ASSERT_EQ(lines.size(), 1u) << "stderr:\n" << r.err;
  EXPECT_NE(Lower(lines[0]).find("display"), std::string::npos) << lines[0];
  EXPECT_FALSE(fs::exists(At("shot.png")));
}

INSTANTIATE_TEST_SUITE_P(Cli, CliNoDisplay,
                         ::testing::Values(NoDisplay{"Unset", std::nullopt},
                                           // A display number no X server answers on.
                                           NoDisplay{"NoServer", ":1999"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cli
namespace cli {
namespace {

// --- refusals ----------------------------------------------------------

using CliRefusal = CliTest;

// Nothing to watch: the game still starts, and the terminal says why.
TEST_F(CliRefusal, WatchWithoutAPlayerSaysWhyOnStandardError) {
  RunResult r = Velmora({"--headless", "--watch", "1", "--frames", "60"});
  EXPECT_EQ(r.status, ExitedWith(0)) << r.err;
  EXPECT_NE(r.err.find("velmora: Best run of level 1: no player chosen: Choose a player first"), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace cli
