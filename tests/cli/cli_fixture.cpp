#include "cli/cli_fixture.h"

#include <algorithm>
#include <sstream>

#include "platform/files.h"

namespace cli {

fs::path CliTest::NewUserDir() { return At("user-" + std::to_string(++userDirs_)); }

ProcessSetup CliTest::VelmoraSpec(std::vector<std::string> args) {
  ProcessSetup setup;
  setup.program = VELMORA_EXE;
  if (std::find(args.begin(), args.end(), "--user-dir") == args.end()) {
    args.push_back("--user-dir");
    args.push_back(NewUserDir().string());
  }
  setup.args = std::move(args);
  setup.workDir = sandbox_.Path();
  std::string run = "run-" + std::to_string(++runs_);
  setup.stdoutFile = At(run + ".out");
  setup.stderrFile = At(run + ".err");

  // Never a window on the developer's desktop; a test that wants a display sets one.
  setup.env["DISPLAY"] = std::nullopt;
  setup.env["WAYLAND_DISPLAY"] = std::nullopt;
  setup.env["SDL_VIDEODRIVER"] = std::nullopt;
  // The instance locks live in the runtime folder: keep them in ours, so they
  // go with the test and never meet another test's.
  fs::path runtime = At("runtime");
  std::error_code ec;
  fs::create_directory(runtime, ec);
  fs::permissions(runtime, fs::perms::owner_all, ec);
  setup.env["XDG_RUNTIME_DIR"] = runtime.string();
  // A run that forgot --user-dir must not touch the real profiles.
  setup.env["XDG_DATA_HOME"] = At("data-home").string();
  return setup;
}

PixmapPtr DecodePng(const fs::path& file) {
  std::string bytes = ReadText(file);
  if (bytes.empty()) return nullptr;
  StreamPtr stream = OpenMemoryStream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  return LoadPixmap(*stream);
}

std::vector<std::string> ScriptEvents(const std::string& script) {
  std::vector<std::string> events;
  for (std::string line : Lines(script)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream in(line);
    std::string frame, verb;
    in >> frame >> verb;
    std::string event = frame + " " + verb;
    if (verb == "text") {
      size_t at = line.find("text", line.find(frame) + frame.size()) + 4;
      event += at < line.size() ? line.substr(at) : std::string();
    } else {
      for (std::string word; in >> word;) event += " " + word;
    }
    events.push_back(event);
  }
  return events;
}

}  // namespace cli
