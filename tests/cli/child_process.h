// Starting another program from a test: arguments, changes to the
// environment, standard output and error captured to files, and a bounded
// wait, so a hung child fails the test instead of hanging it.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

namespace fs = std::filesystem;
using Millis = std::chrono::milliseconds;

// A new empty folder under the system's temporary folder, removed with all
// it holds when the object goes.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

struct ProcessSetup {
  fs::path program;
  std::vector<std::string> args;
  // Changes to our own environment: a value sets the variable, nullopt removes it.
  std::map<std::string, std::optional<std::string>> env;
  fs::path workDir;     // empty: ours
  fs::path stdoutFile;  // empty: discarded
  fs::path stderrFile;  // empty: discarded
};

struct ExitStatus {
  bool exited = false;  // false: ended by a signal
  int code = 0;         // the exit status, or the signal's number
  bool operator==(const ExitStatus&) const = default;
};
inline ExitStatus ExitedWith(int code) { return {true, code}; }
std::string Describe(const ExitStatus& status);
inline void PrintTo(const ExitStatus& status, std::ostream* os) { *os << Describe(status); }

class ChildProcess {
 public:
  // Starts the program at once; Started() says whether it could be run.
  explicit ChildProcess(const ProcessSetup& setup);
  // A child still running is killed and reaped: none outlives its test.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  const std::string& Error() const { return error_; }
  pid_t Pid() const { return pid_; }
  bool Running();
  // The exit status, or nullopt when it still runs after `timeout`.
  std::optional<ExitStatus> Wait(Millis timeout);
  // Sends `signal`; when the child has not ended after `grace`, kills it.
  ExitStatus Stop(int signal, Millis grace);

 private:
  bool reap(bool block);

  pid_t pid_ = -1;
  bool ended_ = false;
  ExitStatus status_;
  std::string error_;
};

struct RunResult {
  bool started = false;
  bool timedOut = false;
  ExitStatus status;
  std::string out;  // standard output as written
  std::string err;  // standard error as written
};

// Runs the program to its end. One still running after `timeout` is killed
// and the test fails.
RunResult RunProgram(const ProcessSetup& setup, Millis timeout);

// The program and its arguments as one line, for messages.
std::string CommandText(const ProcessSetup& setup);
// A file's bytes; empty when it cannot be read.
std::string ReadText(const fs::path& file);
void WriteText(const fs::path& file, const std::string& text);
// Lines without their ends; a last line without "\n" counts too.
std::vector<std::string> Lines(const std::string& text);
// The program's full path when a folder of $PATH holds it, else empty.
fs::path FindOnPath(const std::string& name);
// Polls `done` until it is true (returns true) or `timeout` has passed.
bool WaitUntil(const std::function<bool()>& done, Millis timeout);

}  // namespace cli
