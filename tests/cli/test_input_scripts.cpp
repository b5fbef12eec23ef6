// Input scripts through the real program: --record writes what --replay
// played, a replay gives the same game again, and a malformed script stops
// the game before it starts.

#include "cli/cli_fixture.h"

namespace cli {
namespace {

// Written by hand: every kind of event the script format has, except close.
const char* const kHandScript =
    "# pointer, buttons, keys and text\n"
    "5 move 100 120\n"
    "10 down 1\n"
    "12 up 1\n"
    "\n"
    "20   move 512 384\n"
    "20 click 1\n"
    "30 key 27\n"
    "40 text h\xC3\xA9llo w\xC3\xB6rld\n"
    "50 keydown 32\n"
    "55 keyup 32\n"
    "57 focus lost\n"
    "58 focus gained\r\n"
    "  # an indented comment\n"
    "60 click 2\n"
    "60 move 0 767\n";

// Two pictures equal pixel for pixel.
void ExpectSamePicture(const fs::path& a, const fs::path& b) {
  PixmapPtr first = DecodePng(a), second = DecodePng(b);
  ASSERT_TRUE(first) << a;
  ASSERT_TRUE(second) << b;
  ASSERT_EQ(first->width, second->width);
  ASSERT_EQ(first->height, second->height);
  ASSERT_EQ(first->format, second->format);
  for (int y = 0; y < first->height; ++y) {
    const uint8_t* p = first->Pixel(0, y);
    const uint8_t* q = second->Pixel(0, y);
    size_t row = size_t(first->width) * size_t(first->BytesPerPixel());
    ASSERT_TRUE(std::equal(p, p + row, q)) << "pictures differ in row " << y;
  }
}

using CliReplay = CliTest;

TEST_F(CliReplay, RecordHoldsTheReplayedEventsAndReplayRepeatsTheGame) {
  WriteText(At("A.txt"), kHandScript);
  // Each run starts on an empty user folder at the same path, so both logs
  // may name it.
  fs::path user = NewUserDir();
  auto run = [&](std::vector<std::string> args) {
    fs::remove_all(user);
    args.insert(args.begin(), {"--headless", "--frames", "80", "--seed", "7", "--user-dir", user.string()});
    RunResult r = Velmora(args);
    EXPECT_EQ(r.status, ExitedWith(0)) << r.err;
  };

  run({"--replay", "A.txt", "--record", "B.txt", "--log", "L1.txt", "--screenshot", "S1.png"});
  EXPECT_EQ(ScriptEvents(ReadText(At("B.txt"))), ScriptEvents(kHandScript));

  run({"--replay", "B.txt", "--log", "L2.txt", "--screenshot", "S2.png"});
  std::string log = ReadText(At("L1.txt"));
  EXPECT_NE(log, "") << "--log wrote nothing";
  EXPECT_EQ(ReadText(At("L2.txt")), log) << "the replay logged something else";
  ExpectSamePicture(At("S1.png"), At("S2.png"));

  // A recording of a replayed recording is the recording itself.
  run({"--replay", "B.txt", "--record", "C.txt"});
  EXPECT_EQ(ReadText(At("C.txt")), ReadText(At("B.txt")));
}

// --- malformed scripts --------------------------------------------------

// The bad line goes in as line 6, after good lines, a comment and a blank
// line; a good line follows it.
std::string ScriptWith(const std::string& sixthLine) {
  return "# input with one bad line\n"
         "1 move 10 10\n"
         "2 click 1\n"
         "\n"
         "3 key 13\n" +
         sixthLine + "\n" + "9 move 20 20\n";
}
constexpr int kBadLine = 6;

struct BadScriptLine {
  const char* name;
  const char* line;
  friend void PrintTo(const BadScriptLine& b, std::ostream* os) { *os << '"' << b.line << '"'; }
};

class CliScriptErrors : public CliTest, public ::testing::WithParamInterface<BadScriptLine> {};

TEST_P(CliScriptErrors, StopBeforeTheGameStartsNamingFileAndLine) {
  WriteText(At("bad.txt"), ScriptWith(GetParam().line));
  fs::path user = NewUserDir();
  RunResult r = Velmora({"--headless", "--frames", "20", "--replay", At("bad.txt").string(), "--screenshot",
                         "shot.png", "--user-dir", user.string()});
  EXPECT_EQ(r.status, ExitedWith(2)) << r.err;
  const std::string file = At("bad.txt").string(), line = std::to_string(kBadLine);
  bool named = r.err.find(file + ":" + line + ":") != std::string::npos ||
               (r.err.find(file) != std::string::npos && r.err.find("line " + line) != std::string::npos);
  EXPECT_TRUE(named) << "stderr should name " << file << " and line " << line << ":\n" << r.err;
  EXPECT_FALSE(fs::exists(At("shot.png"))) << "a screenshot was saved";
  EXPECT_FALSE(fs::exists(user)) << "the game started: the user folder was made";
}

INSTANTIATE_TEST_SUITE_P(Cli, CliScriptErrors,
                         ::testing::Values(BadScriptLine{"UnknownVerb", "4 jump 10"},
                                           BadScriptLine{"MoveMissingY", "4 move 10"},
                                           BadScriptLine{"MoveExtraWord", "4 move 10 20 30"},
                                           BadScriptLine{"ClickMissingButton", "4 click"},
                                           BadScriptLine{"Button4", "4 down 4"},
                                           BadScriptLine{"Button0", "4 click 0"},
                                           BadScriptLine{"KeyCode300", "4 key 300"},
                                           BadScriptLine{"KeyCode0", "4 keyup 0"},
                                           BadScriptLine{"TextWithoutCharacters", "4 text"},
                                           BadScriptLine{"FocusSideways", "4 focus sideways"},
                                           BadScriptLine{"CloseWithArgument", "4 close now"},
                                           BadScriptLine{"FrameOnly", "4"},
                                           BadScriptLine{"FrameZero", "0 move 1 1"},
                                           BadScriptLine{"FrameNegative", "-2 move 1 1"},
                                           BadScriptLine{"FrameBackwards", "2 move 1 1"},
                                           BadScriptLine{"FrameNotANumber", "four move 1 1"},
                                           BadScriptLine{"FrameWithLetters", "4x move 1 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same script with a good sixth line runs, so the errors above come from
// that line alone.
using CliGoodScript = CliTest;

TEST_F(CliGoodScript, SameScriptWithAGoodSixthLineRuns) {
  WriteText(At("good.txt"), ScriptWith("3 focus lost"));
  RunResult r = Velmora({"--headless", "--frames", "20", "--replay", "good.txt", "--screenshot", "shot.png"});
  EXPECT_EQ(r.status, ExitedWith(0)) << r.err;
  EXPECT_TRUE(fs::exists(At("shot.png")));
}

}  // namespace
}  // namespace cli
