/*
 * Gathers the outcome of file saves. g_commitSave closes or drops a written stream; each failure
 * is counted, logged, printed to standard error and queued as a FileTrouble, up to sixteen at a
 * time. g_takeFileTroubles first folds in failures the browser storage reported afterwards, then
 * hands over the queue and empties it. Write errors are sorted into a few causes for the messages.
 * g_setAsideBadFile renames an unreadable file to the first free ".bad" name, never over an
 * existing file, and queues that as well.
 */
#include "player/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/browser.h"
#include "platform/log.h"

namespace {

// Grows for the whole run; taking the troubles does not reset it.
int failedSaves = 0;
// PlayerProfile::SaveToDisk skips writing while this is true.
bool savesHeld = false;
std::vector<FileTrouble> troubles;

// Enough to tell the player about everything that went wrong in one frame.
constexpr size_t kMostTroublesKept = 16;

void keepTrouble(const FileTrouble& trouble) {
  // Troubles past the sixteenth are left out of the queue but still counted and logged.
  if (troubles.size() < kMostTroublesKept) troubles.push_back(trouble);
}

int saveFailed(const String& path) {
  failedSaves += 1;
  FileTrouble trouble;
  trouble.kind = FileTrouble::SaveFailed;
  trouble.path = path;
  trouble.systemError = LastWriteError();
  keepTrouble(trouble);
  const std::string line = DescribeFileTrouble(trouble);
  g_log(u"Cannot be saved: " + path + u" (" + FromUtf8(DescribeWriteError(trouble.systemError)) + u")");
  std::cerr << "velmora: " << line << std::endl;
  return 0;
}

}  // namespace

int g_commitSave(StreamPtr& out, const String& path) {
  // A stream that never opened is a failure, reported under the path as given.
  if (!out) return saveFailed(path);
  if (out->failed) {
    // Dropped without closing: the temporary file goes, the old file stays.
    out.reset();
    return saveFailed(path);
  }
  // Closing can fail as well; only a clean close returns 1.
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

std::vector<FileTrouble> g_takeFileTroubles() {
  // In a browser a save reaches the browser's storage a moment after it was
  // written: a copy that failed there is a save that failed.
  BrowserStoreFailure failure;
  // Drains every pending browser failure, each counted like a failed save here.
  while (TakeBrowserStoreFailure(failure)) {
    failedSaves += 1;
    FileTrouble trouble;
    trouble.kind = FileTrouble::SaveFailed;
    trouble.path = FromUtf8(failure.path);
    trouble.systemError = failure.systemError;
    keepTrouble(trouble);
    g_log(u"Cannot be stored in the browser: " + trouble.path + u" (" +
          FromUtf8(DescribeWriteError(trouble.systemError)) + u")");
  }
  std::vector<FileTrouble> taken;
  // Swapping hands the contents over and leaves the queue empty in one step.
  taken.swap(troubles);
  return taken;
}

WriteErrorCause ClassifyWriteError(int systemError) {
  switch (systemError) {
    case EROFS:
      return WriteErrorCause::ReadOnly;
    case ENOSPC:
    case EDQUOT:
      return WriteErrorCause::DiskFull;
    case EACCES:
    case EPERM:
      return WriteErrorCause::NoPermission;
    // A missing component of the path is reported as the folder being gone.
    case ENOENT:
    case ENOTDIR:
      return WriteErrorCause::FolderGone;
    default:
      return WriteErrorCause::Other;
  }
}

std::string DescribeWriteError(int systemError) {
  switch (ClassifyWriteError(systemError)) {
    case WriteErrorCause::ReadOnly:
      return "the folder is read-only";
    case WriteErrorCause::DiskFull:
      return "the disk is full";
    case WriteErrorCause::NoPermission:
      return "there is no permission to write there";
    case WriteErrorCause::FolderGone:
      return "the folder is gone";
    case WriteErrorCause::Other:
      break;
  }
  // Unclassified errors get the system's own text; 0 means no error code was recorded.
  return systemError == 0 ? "the reason is unknown" : std::strerror(systemError);
}

std::string DescribeFileTrouble(const FileTrouble& trouble) {
  const std::string path = ResolvePath(trouble.path);
  if (trouble.kind == FileTrouble::SetAside)
    return "could not read " + path + "; it was kept as " + ResolvePath(trouble.keptAs);
  return "could not save " + path + ": " + DescribeWriteError(trouble.systemError);
}

namespace {

// Renames without replacing an existing target. 1 moved, 0 target taken, -1 failed.
int renameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  // EINVAL or ENOSYS mean the flag is not supported, so the check-then-rename fallback below runs;
  // any other error is a failure.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 1;
  if (errno == EEXIST) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  // File systems without the flag: check first; the game holds the folder's
  // single-instance lock, so nobody else creates the name in between.
  struct stat info;
  // lstat, so that even a dangling link at the target counts as taken.
  if (::lstat(to.c_str(), &info) == 0) return 0;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 1 : -1;
}

}  // namespace

String g_setAsideBadFile(const String& path) {
  const std::string from = ResolvePath(path);
  // Tries path.bad, then path.bad2, up to path.bad1000.
  for (int i = 1; i <= 1000; ++i) {
    const String aside = path + u".bad" + (i == 1 ? String() : IntToText(i));
    // Names already in use are skipped without attempting a rename.
    if (FileType(aside) != 0) continue;
    const int moved = renameNoReplace(from, ResolvePath(aside));
    // The name was taken after all: try the next one.
    if (moved == 0) continue;
    // After a real rename attempt, moved or failed, the folder cache is dropped so later lookups
    // see the folder as it is now.
    ForgetFolderCache();
    // A failed rename ends the search at once.
    if (moved < 0) break;
    g_log(u"Unreadable, set aside as " + aside);
    FileTrouble trouble;
    trouble.kind = FileTrouble::SetAside;
    trouble.path = path;
    trouble.keptAs = aside;
    keepTrouble(trouble);
    return aside;
  }
  g_log(u"Unreadable and cannot be set aside: " + path);
  // An empty result tells the caller the file is still where it was.
  return String();
}
