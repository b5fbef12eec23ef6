// Writing and distrusting the files of the user's folder (settings, player
// profiles, best times). A save never leaves half a file behind, and a file
// the game cannot trust is moved aside rather than overwritten, so a player
// never loses data to a bad read.
#pragma once

#include "platform/files.h"
#include "platform/text.h"

// Finishes a save started with WriteFile(path): the new contents replace the
// old file only when every byte was written. Logs a failed save. 1 when saved.
int g_commitSave(StreamPtr& out, const String& path);
// How many saves have failed since the program started: the frame tells the
// player about each new one.
int g_failedSaveCount();

// While saves are held (a kept best run being watched), the settings, the
// players and the best times are not written: the files stay exactly as they
// were. Each saver asks before it opens its file.
void g_holdSaves(bool held);
bool g_savesHeld();

// Renames a file that cannot be trusted to path + ".bad", or to ".bad2",
// ".bad3"... when earlier ones exist (never over an existing file). Logs it.
// Returns the new name, empty when the file could not be moved.
String g_setAsideBadFile(const String& path);
