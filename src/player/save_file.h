// Writing and distrusting the files of the user's folder (settings, player
// profiles, best times). A save never leaves half a file behind, and a file
// the game cannot trust is moved aside rather than overwritten, so a player
// never loses data to a bad read.
#pragma once

#include <vector>

#include "platform/files.h"
#include "platform/text.h"

// Something the player must be told about a file of the user's folder.
struct FileTrouble {
  enum Kind { SaveFailed, SetAside };
  Kind kind = SaveFailed;
  String path;          // the file
  String keptAs;        // SetAside: where the file was moved
  int systemError = 0;  // SaveFailed: the system's error number, 0 when unknown
};

// Finishes a save started with WriteFile(path): the new contents replace the
// old file only when every byte was written. Logs a failed save. 1 when saved.
int g_commitSave(StreamPtr& out, const String& path);
// How many saves have failed since the program started.
int g_failedSaveCount();
// The troubles since the last call, oldest first; the frame tells the player.
// A failed save also says so on standard error at once, in case the game ends
// before the player can be told.
std::vector<FileTrouble> g_takeFileTroubles();
// A save that failed, or a file moved aside, as a line for a terminal or a log.
std::string DescribeFileTrouble(const FileTrouble& trouble);
// The system's reasons for a failed write that a player can act on.
enum class WriteErrorCause { ReadOnly, DiskFull, NoPermission, FolderGone, Other };
WriteErrorCause ClassifyWriteError(int systemError);
// The system's reason for a failed write in plain words ("the disk is full").
std::string DescribeWriteError(int systemError);

// While saves are held (a kept best run being watched), the settings, the
// players and the best times are not written: the files stay exactly as they
// were. Each saver asks before it opens its file.
void g_holdSaves(bool held);
bool g_savesHeld();

// Renames a file that cannot be trusted to path + ".bad", or to ".bad2",
// ".bad3"... when earlier ones exist (never over an existing file). Logs it
// and keeps it as a trouble to tell the player. Returns the new name, empty
// when the file could not be moved.
String g_setAsideBadFile(const String& path);
