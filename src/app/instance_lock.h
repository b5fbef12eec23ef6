// Only one copy of the game may use a user folder at a time, so two copies
// never write the same profiles. The lock is an advisory file lock named
// after "VL" and the folder, in the user's runtime folder; it goes away with
// the process, also after a crash.
#pragma once

#include <string>

class InstanceLock {
 public:
  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // False when another running copy holds the lock for this folder. The
  // holder's process number is kept in the lock file.
  bool Acquire(const std::string& userFolder);
  // After a failed Acquire: asks the copy holding the lock to bring its window
  // to the front. True when it was asked; only a running copy of this very
  // program is signalled, never another process.
  bool AskHolderToShowItself() const;
  void Release();
  const std::string& Path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// Where the lock for a user folder lives.
std::string InstanceLockPath(const std::string& userFolder);
