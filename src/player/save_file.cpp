#include "player/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "app/log.h"

namespace {

int failedSaves = 0;
bool savesHeld = false;

int saveFailed(const String& path) {
  failedSaves += 1;
  g_log(u"Cannot be saved: " + path);
  return 0;
}

}  // namespace

int g_commitSave(StreamPtr& out, const String& path) {
  if (!out) return saveFailed(path);
  if (out->failed) {
    // Dropped without closing: the temporary file goes, the old file stays.
    out.reset();
    return saveFailed(path);
  }
  if (!CloseFile(out)) return saveFailed(path);
  return 1;
}

void g_holdSaves(bool held) {
  savesHeld = held;
}

bool g_savesHeld() {
  return savesHeld;
}

int g_failedSaveCount() {
  return failedSaves;
}

namespace {

// Renames without replacing an existing target. 1 moved, 0 target taken, -1 failed.
int renameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 1;
  if (errno == EEXIST) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // File systems without the flag: check first; the game holds the folder's
  // single-instance lock, so nobody else creates the name in between.
  struct stat info;
  if (::lstat(to.c_str(), &info) == 0) return 0;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 1 : -1;
}

}  // namespace

String g_setAsideBadFile(const String& path) {
  const std::string from = ResolvePath(path);
  for (int i = 1; i <= 1000; ++i) {
    const String aside = path + u".bad" + (i == 1 ? String() : IntToText(i));
    if (FileType(aside) != 0) continue;
    const int moved = renameNoReplace(from, ResolvePath(aside));
    if (moved == 0) continue;
    ForgetFolderCache();
    if (moved < 0) break;
    g_log(u"Unreadable, set aside as " + aside);
    return aside;
  }
  g_log(u"Unreadable and cannot be set aside: " + path);
  return String();
}
