#include "app/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/end_signals.h"

namespace {

std::string runtimeFolder() {
  const char* xdg = std::getenv("XDG_RUNTIME_DIR");
  if (xdg && xdg[0] == '/' && access(xdg, W_OK) == 0) return xdg;
  return "/tmp";
}

// The folder's path made into one file name: "/" and "%" are escaped, and a
// very long path is shortened to a hash so the name stays valid.
std::string nameFor(const std::string& folder) {
  std::string escaped;
  for (char c : folder) {
    if (c == '/')
      escaped += "%2F";
    else if (c == '%')
      escaped += "%25";
    else
      escaped += c;
  }
  std::string name = "VL" + escaped;
  if (name.size() > 200) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : folder) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    name = "VL" + std::string(hex);
  }
  return name + "-" + std::to_string(getuid()) + ".lock";
}

// The holder's process number, so that a second start can ask it to show itself.
void writeHolder(int fd) {
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) {
    [[maybe_unused]] const ssize_t written = pwrite(fd, pid.data(), pid.size(), 0);
  }
}

std::string programOf(pid_t pid) {
  std::error_code ec;
  const auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
  return ec ? std::string() : target.string();
}

}  // namespace

std::string InstanceLockPath(const std::string& userFolder) {
  // The same folder reached through a link or "..": one name, one lock.
  std::error_code ec;
  std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(userFolder, ec), ec);
  std::string folder = ec ? userFolder : p.lexically_normal().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return runtimeFolder() + "/" + nameFor(folder);
}

bool InstanceLock::Acquire(const std::string& userFolder) {
  Release();
  path_ = InstanceLockPath(userFolder);
  // The holder removes the lock file when it ends, so a copy that opened the
  // file just before may hold a lock on a file that is gone: it checks that
  // the name still leads to the file it locked, and tries again otherwise.
  for (int attempt = 0; attempt < 20; ++attempt) {
    fd_ = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return true;  // no place for a lock: do not keep the player out
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      close(fd_);
      fd_ = -1;
      return false;
    }
    struct stat held {}, named {};
    if (fstat(fd_, &held) == 0 && stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      writeHolder(fd_);
      return true;
    }
    close(fd_);
    fd_ = -1;
  }
  return true;
}

void InstanceLock::Release() {
  if (fd_ >= 0) {
    unlink(path_.c_str());  // while still holding it, so no one locks a file about to vanish
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
  }
}

bool InstanceLock::AskHolderToShowItself() const {
  std::ifstream in(path_);
  long long pid = 0;
  if (!(in >> pid) || pid <= 1) return false;
  // The same program file: a stale or forged number never reaches another process.
  const std::string holder = programOf(pid_t(pid));
  if (holder.empty() || holder != programOf(getpid())) return false;
  return kill(pid_t(pid), RaiseSignalNumber()) == 0;
}

InstanceLock::~InstanceLock() {
  Release();
}
