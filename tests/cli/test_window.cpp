// The game in a real window, on an X server of the test's own (Xvfb), driven
// by synthetic X events the way a player's mouse would.

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <regex>

#include "cli/cli_fixture.h"

namespace cli {
namespace {

// What the window test needs from scripts/install-deps.sh, by package.
struct Tool {
  const char* program;
  const char* package;
};
constexpr Tool kXvfb{"Xvfb", "xvfb"};
constexpr Tool kXdotool{"xdotool", "xdotool"};
constexpr Tool kXwininfo{"xwininfo", "x11-utils"};

// An X server on a display number nobody uses, stopped with the object
// whatever the test's outcome.
class XServer {
 public:
  XServer(const fs::path& xvfb, const fs::path& log) : xvfb_(xvfb), log_(log) {}
  ~XServer() {
    if (server_) server_->Stop(SIGTERM, Millis(5000));
  }

  // Tries free display numbers until one server is up; false with the reason.
  bool Start(std::string& error) {
    const int first = 100 + int(getpid() % 500);
    for (int n = first; n < first + 20; ++n) {
      std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
      std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
      if (fs::exists(socket) || fs::exists(lock)) continue;
      ProcessSetup setup;
      setup.program = xvfb_;
      setup.args = {":" + std::to_string(n), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
      setup.stderrFile = log_;
      server_ = std::make_unique<ChildProcess>(setup);
      if (!server_->Started()) {
        error = server_->Error();
        return false;
      }
      bool up = WaitUntil([&] { return fs::exists(socket) || !server_->Running(); }, Millis(10000));
      if (up && server_->Running()) {
        display_ = ":" + std::to_string(n);
        return true;
      }
      // Taken meanwhile, or the server failed: the next number.
      server_->Stop(SIGKILL, Millis(0));
      error = "Xvfb " + setup.args[0] + " did not start: " + ReadText(log_);
    }
    return false;
  }

  const std::string& Display() const { return display_; }

 private:
  fs::path xvfb_, log_;
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

// The parts of `xwininfo -id` the test looks at.
struct WindowInfo {
  std::string title;
  int width = 0, height = 0;
  bool viewable = false;
};

WindowInfo ParseWindowInfo(const std::string& text) {
  WindowInfo info;
  std::smatch m;
  if (std::regex_search(text, m, std::regex("Window id: \\S+ \"(.*)\"\n"))) info.title = m[1];
  if (std::regex_search(text, m, std::regex("\n *Width: (\\d+)"))) info.width = std::stoi(m[1]);
  if (std::regex_search(text, m, std::regex("\n *Height: (\\d+)"))) info.height = std::stoi(m[1]);
  info.viewable = text.find("Map State: IsViewable") != std::string::npos;
  return info;
}

class CliWindow : public CliTest {
 protected:
  // The program on the test's X server.
  ProcessSetup XTool(const fs::path& program, std::vector<std::string> args) {
    ProcessSetup setup;
    setup.program = program;
    setup.args = std::move(args);
    setup.env["DISPLAY"] = display_;
    std::string run = "x-" + std::to_string(++xRuns_);
    setup.stdoutFile = At(run + ".out");
    setup.stderrFile = At(run + ".err");
    return setup;
  }

  static fs::path Require(const Tool& tool) {
    fs::path found = FindOnPath(tool.program);
    EXPECT_FALSE(found.empty()) << tool.program << " is not installed (Debian package " << tool.package
                                << "); bash scripts/install-deps.sh installs it";
    return found;
  }

  std::string display_;
  int xRuns_ = 0;
};

TEST_F(CliWindow, OpensA1024x768VelmoraWindowAndRecordsARealClick) {
  fs::path xvfb = Require(kXvfb), xdotool = Require(kXdotool), xwininfo = Require(kXwininfo);
  ASSERT_FALSE(xvfb.empty() || xdotool.empty() || xwininfo.empty());

  XServer server(xvfb, At("xvfb.log"));
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  display_ = server.Display();

  // Settings of an earlier start in a window; a first start would open full screen.
  fs::path user = NewUserDir();
  fs::create_directory(user);
  WriteText(user / "settings.txt", "0\r\n140\r\n210\r\n-1\r\n0\r\n0\r\n");

  // A real window keeps real time, 40 frames a second: 320 frames leave some
  // seconds for finding the window and clicking into it.
  ProcessSetup setup = VelmoraSpec({"--record", "R.txt", "--frames", "320", "--user-dir", user.string()});
  // Without its language file the game stops at a message box before the
  // window opens; when the build has no data/ beside the program, give it one.
  if (!fs::is_directory(fs::path(VELMORA_EXE).parent_path() / "data")) {
    fs::create_directories(At("data/texts"));
    WriteText(At("data/texts/codetexts.txt"), "");
    setup.args.insert(setup.args.end(), {"--data-dir", Folder().string()});
  }
  setup.env["DISPLAY"] = display_;
  ChildProcess game(setup);
  ASSERT_TRUE(game.Started()) << game.Error();

  RunResult search = RunProgram(XTool(xdotool, {"search", "--sync", "--name", "^Velmora$"}), Millis(15000));
  ASSERT_EQ(search.status, ExitedWith(0))
      << search.err << "\nvelmora's stderr:\n" << ReadText(setup.stderrFile) << "\nwindows on the display:\n"
      << RunProgram(XTool(xwininfo, {"-root", "-children"}), Millis(5000)).out;
  std::vector<std::string> ids = Lines(search.out);
  ASSERT_EQ(ids.size(), 1u) << "windows named Velmora:\n" << search.out;
  const std::string id = ids[0];

  // Found by name, it may not be mapped yet; a click must land on it.
  WindowInfo info;
  std::string described;
  bool viewable = WaitUntil(
      [&] {
        RunResult r = RunProgram(XTool(xwininfo, {"-id", id}), Millis(5000));
        described = r.out + r.err;
        info = ParseWindowInfo(r.out);
        return info.viewable || r.status != ExitedWith(0);
      },
      Millis(10000));
  ASSERT_TRUE(viewable && info.viewable) << "the window never became viewable:\n" << described;
  EXPECT_EQ(info.title, "Velmora");
  EXPECT_EQ(info.width, 1024);
  EXPECT_EQ(info.height, 768);

  ASSERT_TRUE(game.Running()) << "the game ended before the click; give it more --frames";
  RunResult click = RunProgram(XTool(xdotool, {"mousemove", "--window", id, "300", "200", "click", "1"}), Millis(5000));
  ASSERT_EQ(click.status, ExitedWith(0)) << click.err;

  std::optional<ExitStatus> ended = game.Wait(kRunTimeout);
  ASSERT_TRUE(ended) << "the game did not end after its --frames";
  EXPECT_EQ(*ended, ExitedWith(0)) << ReadText(setup.stderrFile);

  // The events without their frames: when they came depends on the machine.
  std::vector<std::string> events;
  std::string recorded;
  for (const std::string& e : ScriptEvents(ReadText(At("R.txt")))) {
    events.push_back(e.substr(e.find(' ') + 1));
    recorded += e + "\n";
  }
  auto has = [&](const std::string& what) { return std::find(events.begin(), events.end(), what) != events.end(); };
  EXPECT_TRUE(has("move 300 200")) << recorded;
  EXPECT_TRUE((has("down 1") && has("up 1")) || has("click 1")) << recorded;
}

}  // namespace
}  // namespace cli
