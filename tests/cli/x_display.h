// An X server of the test's own (Xvfb) for the game's window, and the X
// tools that look at it and act on it as a player and a desktop would.
#pragma once

#include <unistd.h>

#include <memory>
#include <regex>

#include "cli/cli_fixture.h"

namespace cli {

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

inline WindowInfo ParseWindowInfo(const std::string& text) {
  WindowInfo info;
  std::smatch m;
  if (std::regex_search(text, m, std::regex("Window id: \\S+ \"(.*)\"\n"))) info.title = m[1];
  if (std::regex_search(text, m, std::regex("\n *Width: (\\d+)"))) info.width = std::stoi(m[1]);
  if (std::regex_search(text, m, std::regex("\n *Height: (\\d+)"))) info.height = std::stoi(m[1]);
  info.viewable = text.find("Map State: IsViewable") != std::string::npos;
  return info;
}

class XDisplayTest : public CliTest {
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

}  // namespace cli
