/*
 * Starts other programs for tests and collects their results. ChildProcess builds argv, the merged
 * environment and the redirected descriptors before fork, then uses a close-on-exec pipe to learn
 * whether chdir or execve failed in the child. Running, Wait, Stop and the destructor all collect
 * the exit status through reap, which records it once in status_ and ended_. RunProgram combines
 * these with a timeout and reads the output files back; the remaining functions are small file,
 * text, PATH and polling helpers.
 */
#include "cli/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace cli {

TempDir::TempDir(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp rewrites the trailing XXXXXX in place, so pattern then names the new folder; on
  // failure path_ stays empty, which the destructor checks.
  if (!mkdtemp(pattern.data())) {
    ADD_FAILURE() << "cannot make a temporary folder from " << pattern << ": " << std::strerror(errno);
    return;
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of a destructor.
  fs::remove_all(path_, ec);
}

std::string Describe(const ExitStatus& status) {
  if (status.exited) return "exit status " + std::to_string(status.code);
  return "killed by signal " + std::to_string(status.code) + " (" + strsignal(status.code) + ")";
}

namespace {

int openOutput(const fs::path& file) {
  // O_CLOEXEC closes these descriptors at exec; the child keeps only the dup2 copies on 0, 1 and
  // 2, which do not carry the flag.
  if (file.empty()) return open("/dev/null", O_WRONLY | O_CLOEXEC);
  return open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

std::vector<std::string> environmentFor(const ProcessSetup& setup) {
  // The map holds one value per name, so a setup.env entry replaces the inherited value, and
  // nullopt erases it; for example, an inherited DISPLAY with {"DISPLAY": nullopt} gives an
  // environment without DISPLAY. Inherited entries without '=' are dropped.
  std::map<std::string, std::string> vars;
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    size_t eq = entry.find('=');
    if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  for (const auto& [name, value] : setup.env) {
    if (value)
      vars[name] = *value;
    else
      vars.erase(name);
  }
  std::vector<std::string> out;
  for (const auto& [name, value] : vars) out.push_back(name + "=" + value);
  return out;
}

// What the child reports through the pipe when it cannot start the program.
struct StartFailure {
  int step;  // 0 working folder, 1 exec
  int error;
};

}  // namespace

ChildProcess::ChildProcess(const ProcessSetup& setup) {
  // Everything is prepared before fork(): the child only makes system calls.
  std::vector<std::string> argStrings{setup.program.string()};
  argStrings.insert(argStrings.end(), setup.args.begin(), setup.args.end());
  std::vector<char*> argv;
  // argv and envp point into argStrings and envStrings, so those vectors must stay alive until
  // execve.
  for (std::string& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings = environmentFor(setup);
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string workDir = setup.workDir.string();

  int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  int out = openOutput(setup.stdoutFile);
  int err = openOutput(setup.stderrFile);
  int report[2] = {-1, -1};
  auto closeAll = [&] {
    for (int fd : {in, out, err, report[0], report[1]})
      if (fd >= 0) close(fd);
  };
  // Because the pipe is close-on-exec, a successful execve closes the child's write end and the
  // parent reads end of file.
  if (in < 0 || out < 0 || err < 0 || pipe2(report, O_CLOEXEC) != 0) {
    error_ = std::string("cannot prepare the child's files: ") + std::strerror(errno);
    closeAll();
    return;
  }

  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    error_ = std::string("fork failed: ") + std::strerror(errno);
    closeAll();
    return;
  }
  if (pid == 0) {
    // Dies with the test, even when the test itself is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl ran, no death signal would come; a changed parent pid means
    // it already has.
    if (getppid() != parent) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    StartFailure failure{0, 0};
    if (!workDir.empty() && chdir(workDir.c_str()) != 0) {
      failure.error = errno;
    } else {
      execve(argv[0], argv.data(), envp.data());
      failure = {1, errno};
    }
    ssize_t ignored = write(report[1], &failure, sizeof failure);
    (void)ignored;
    _exit(127);
  }

  // The parent's own write end must be closed, or the read below would never see end of file after
  // a successful exec.
  close(report[1]);
  report[1] = -1;
  // The pipe closes on a successful exec; otherwise the child says why it failed.
  StartFailure failure{};
  ssize_t got;
  do {
    got = read(report[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  closeAll();
  pid_ = pid;
  // A full report means chdir or exec failed: the child is reaped (it exits with 127) and pid_ is
  // reset so Started() is false. A zero or short read counts as started.
  if (got == ssize_t(sizeof failure)) {
    error_ = std::string(failure.step == 0 ? "cannot enter " + workDir : "cannot run " + argStrings[0]) + ": " +
             std::strerror(failure.error);
    reap(true);
    pid_ = -1;
  }
}

ChildProcess::~ChildProcess() {
  if (Started() && !ended_) Stop(SIGKILL, Millis(0));
}

bool ChildProcess::reap(bool block) {
  // Once reaped, the pid must not be waited on again, so later calls return the stored status.
  if (ended_) return true;
  int raw = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &raw, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  // With WNOHANG, waitpid returns 0 while the child still runs; that case and errors both leave
  // ended_ false.
  if (r != pid_) return false;
  ended_ = true;
  if (WIFEXITED(raw))
    status_ = {true, WEXITSTATUS(raw)};
  else
    status_ = {false, WIFSIGNALED(raw) ? WTERMSIG(raw) : 0};
  return true;
}

bool ChildProcess::Running() { return Started() && !reap(false); }

std::optional<ExitStatus> ChildProcess::Wait(Millis timeout) {
  if (!Started()) return std::nullopt;
  if (WaitUntil([this] { return reap(false); }, timeout)) return status_;
  return std::nullopt;
}

ExitStatus ChildProcess::Stop(int signal, Millis grace) {
  if (!Started()) return status_;
  // A reaped pid is not signalled again.
  if (!ended_) kill(pid_, signal);
  // With grace 0, Wait still polls once, since WaitUntil checks done before the deadline.
  if (!Wait(grace)) {
    kill(pid_, SIGKILL);
    reap(true);
  }
  return status_;
}

RunResult RunProgram(const ProcessSetup& setup, Millis timeout) {
  RunResult result;
  ChildProcess child(setup);
  if (!child.Started()) {
    ADD_FAILURE() << CommandText(setup) << ": " << child.Error();
    return result;
  }
  result.started = true;
  if (std::optional<ExitStatus> status = child.Wait(timeout)) {
    result.status = *status;
  } else {
    result.timedOut = true;
    result.status = child.Stop(SIGKILL, Millis(0));
    ADD_FAILURE() << CommandText(setup) << " still ran after " << timeout.count() << " ms and was killed";
  }
  // The files are read even after a timeout and hold whatever the child wrote before it was
  // killed.
  if (!setup.stdoutFile.empty()) result.out = ReadText(setup.stdoutFile);
  if (!setup.stderrFile.empty()) result.err = ReadText(setup.stderrFile);
  return result;
}

std::string CommandText(const ProcessSetup& setup) {
  std::string text = setup.program.filename().string();
  // Arguments containing a space are wrapped in single quotes for readability only: a b becomes 'a
  // b'.
  for (const std::string& a : setup.args) text += a.find(' ') == std::string::npos ? " " + a : " '" + a + "'";
  return text;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) ADD_FAILURE() << "cannot write " << file;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

fs::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // Empty PATH entries are skipped instead of meaning the current folder.
    if (folder.empty()) continue;
    fs::path candidate = fs::path(folder) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool WaitUntil(const std::function<bool()>& done, Millis timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Polling every 5 ms; done is always called at least once, so a zero timeout still checks
    // once.
    std::this_thread::sleep_for(Millis(5));
  }
  return true;
}

}  // namespace cli
