// The game's program run as a child process: each test gets its own
// temporary folder (working folder, user folders, output files), so tests can
// run in parallel and leave nothing behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/child_process.h"
#include "platform/pixmap.h"

namespace cli {

// Long enough for a slow machine; only a hung game ever reaches it.
inline constexpr Millis kRunTimeout{30000};

class CliTest : public ::testing::Test {
 protected:
  CliTest() : sandbox_("velmora-cli") {}

  // This test's folder, and a path in it.
  const fs::path& Folder() const { return sandbox_.Path(); }
  fs::path At(const std::string& name) const { return sandbox_.Path() / name; }
  // A user folder no run has used yet, not created: the game makes it, as on a first start.
  fs::path NewUserDir();
  // The game with these arguments, run from this test's folder, with no
  // display and a fresh --user-dir unless the arguments name one.
  ProcessSetup VelmoraSpec(std::vector<std::string> args);
  RunResult Velmora(std::vector<std::string> args, Millis timeout = kRunTimeout) {
    return RunProgram(VelmoraSpec(std::move(args)), timeout);
  }

 private:
  TempDir sandbox_;
  int runs_ = 0;
  int userDirs_ = 0;
};

// A PNG file decoded; null when missing or unreadable.
PixmapPtr DecodePng(const fs::path& file);

// The events of an input script, one normalised line each ("12 move 3 4"):
// blanks between words collapsed, comments and empty lines left out, the
// characters of a text event kept as written.
std::vector<std::string> ScriptEvents(const std::string& script);

}  // namespace cli
