#include "player/best_times.h"

#include "player/current_player.h"
#include "platform/log.h"
#include "platform/files.h"
#include "player/profile.h"
#include "player/save_file.h"

int g_bestTime[81];
String g_bestTimeName[81];

namespace {
// Until a table is loaded no level has a time.
struct ClearedAtStart {
  ClearedAtStart() { g_clearBestTimes(); }
} clearedAtStart;
}  // namespace

String g_bestTimesPath() { return g_userFolder + u"besttimes.ppp"; }

void g_clearBestTimes() {
  for (int i = 0; i <= 80; ++i) {
    g_bestTime[i] = -1;
    g_bestTimeName[i].clear();
  }
}

int g_resetBestTimes() {
  g_clearBestTimes();
  return g_saveBestTimes();
}

int g_saveBestTimes() {
  if (g_savesHeld()) return 1;
  const String path = g_bestTimesPath();
  StreamPtr out = WriteFile(path);
  if (out) {
    for (int i = 1; i <= 80; ++i) {
      WriteInt(*out, g_bestTime[i]);
      // Cut or padded to exactly 12, so no record ever shifts the next.
      String name = g_bestTimeName[i];
      name.resize(kBestTimeNameBytes, u' ');
      WriteString(*out, name);
    }
  }
  return g_commitSave(out, path);
}

int g_loadBestTimes() {
  const String path = g_bestTimesPath();
  StreamPtr in = ReadFile(path);
  if (!in && FileType(path) == 0) {
    g_log(u"Best times missing, written afresh: " + path);
    g_resetBestTimes();
    return 0;
  }
  // Read whole before use, so a damaged file changes no entry.
  std::string bytes(kBestTimesFileBytes, '\0');
  const bool complete = in && in->Size() >= kBestTimesFileBytes &&
                        in->Read(bytes.data(), bytes.size()) == bytes.size();
  CloseFile(in);
  if (!complete) {
    g_log(u"Best times damaged: " + path);
    g_clearBestTimes();
    // Written afresh only once the old file is safely aside.
    if (!g_setAsideBadFile(path).empty()) g_saveBestTimes();
    return 0;
  }
  StreamPtr s = OpenMemoryStream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  for (int i = 1; i <= 80; ++i) {
    g_bestTime[i] = ReadInt(*s);
    // A name stored by an earlier build may hold bytes no font draws.
    g_bestTimeName[i] = g_readableName(Trim(ReadString(*s, kBestTimeNameBytes)));
  }
  return 1;
}
