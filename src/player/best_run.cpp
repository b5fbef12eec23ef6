/*
 * Turns a best run into text and back, checks a stored run against the running game, and maps the
 * profile to named numbers. FormatBestRun writes header comment lines, then the event lines from
 * FormatScriptLine, then "# end <count>". ParseBestRun reads the header keys itself, then hands
 * the whole text to ParseInputScript for the events and compares their number with the end line.
 * g_saveBestRun and g_loadBestRun wrap both with paths from g_bestRunPath. g_levelStartProfile and
 * g_applyLevelStartProfile share one pair of name tables, so the names written are the ones looked
 * up.
 */
#include "player/best_run.h"

#include <zlib.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/log.h"
#include "platform/files.h"
#include "platform/game_version.h"
#include "player/campaign_files.h"
#include "player/profile.h"
#include "player/save_file.h"

namespace {

// ParseBestRun rejects any text whose first line is not exactly this as "not a best run".
constexpr const char* kFirstLine = "# Velmora best run";
constexpr const char* kFolder = "replays/";
constexpr int kFirstSlot = 1, kLastSlot = 8;
// The word of the input line of runs kept since every press counts.
constexpr const char* kEveryPressWord = "every-press";

// The plain numbers of the profile that a level reads or changes.
struct ProfileField {
  const char* name;
  // A pointer to member lets one table serve reading a const profile in g_levelStartProfile and
  // writing one in profileValue.
  int PlayerProfile::*field;
};
constexpr ProfileField kProfileFields[] = {
    {"story-page", &PlayerProfile::StoryPage},
    {"story-level", &PlayerProfile::StoryLevel},
    {"story-points", &PlayerProfile::StoryPoints},
    {"story-page-due", &PlayerProfile::storyPageDue},
    {"story-finished", &PlayerProfile::isStoryFinished},
    {"story-intro-due", &PlayerProfile::storyIntroDue},
    {"story-outro-due", &PlayerProfile::storyOutroDue},
    {"level", &PlayerProfile::Level},
    {"level-points", &PlayerProfile::LevelPoints},
    {"level-selected", &PlayerProfile::levelSelected},
    {"game-type", &PlayerProfile::gameType},
    {"target-kinds", &PlayerProfile::targetKindCount},
    {"suspended-level", &PlayerProfile::suspendedLevel},
    {"intro-done", &PlayerProfile::isIntroDone},
    {"time", &PlayerProfile::time},
    {"help", &PlayerProfile::helpEnabled},
    {"items-removed", &PlayerProfile::itemsRemoved},
    {"moss-cleared", &PlayerProfile::mossCleared},
    {"beetles", &PlayerProfile::beetleCount},
    {"removal-steps", &PlayerProfile::removalStepCount},
    {"moved-item-1", &PlayerProfile::movedItem1},
    {"moved-item-2", &PlayerProfile::movedItem2},
    {"previous-moved-item-1", &PlayerProfile::previousMovedItem1},
    {"previous-moved-item-2", &PlayerProfile::previousMovedItem2},
    {"remove-line-unlocked", &PlayerProfile::removeLineUnlocked},
    {"remove-same-items-unlocked", &PlayerProfile::removeSameItemsUnlocked},
    {"replace-all-items-unlocked", &PlayerProfile::replaceAllItemsUnlocked},
    {"throw-explosive-unlocked", &PlayerProfile::throwExplosiveUnlocked},
    {"remove-line-next-free", &PlayerProfile::removeLineNextUseFree},
    {"remove-same-items-next-free", &PlayerProfile::removeSameItemsNextUseFree},
    {"replace-all-items-next-free", &PlayerProfile::replaceAllItemsNextUseFree},
    {"throw-explosive-next-free", &PlayerProfile::throwExplosiveNextUseFree},
};

// The profile's small tables: a name, its first and last index.
struct ProfileTable {
  const char* name;
  int first, last;
};
// Each entry of a table is named "<table>-<index>", e.g. "power-up-entry-3"; profileValue reads
// the index back as a single digit within first and last.
constexpr ProfileTable kProfileTables[] = {
    {"items-destroyed", 1, kTargetItemKinds},
    {"item-target", 1, kTargetItemKinds},
    {"game-type-solved", 0, 5},
    {"power-up-entry", 0, 7},
    {"power-up-target", 0, 7},
};

// Works for a profile that is only read and for one that is written.
template <class Profile>
auto tableEntry(Profile& p, const std::string& table, int index, int level) -> decltype(&p.itemsDestroyed[0]) {
  if (table == "items-destroyed") return &p.itemsDestroyed[index];
  if (table == "item-target") return level >= 1 && level <= kCampaignLevels ? &p.itemTargets[level][index] : nullptr;
  if (table == "game-type-solved") return &p.gameTypeSolved[index];
  if (table == "power-up-entry") return &p.powerUpEntry[index];
  if (table == "power-up-target") return &p.powerUpTarget[index];
  return nullptr;
}

// The field a profile name stands for, or none.
int* profileValue(PlayerProfile& p, const std::string& name, int level) {
  // Exact field names are tried first, so "game-type" is a field while "game-type-solved-2" falls
  // through to the tables.
  for (const ProfileField& f : kProfileFields)
    if (name == f.name) return &(p.*f.field);
  for (const ProfileTable& t : kProfileTables) {
    const std::string prefix = std::string(t.name) + "-";
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // Once a prefix matches, a bad suffix ends the search with null; no other table is tried.
    // "game-type-solved-6" matches its prefix but 6 exceeds the last index 5, so it is unknown.
    if (digits.size() != 1 || digits[0] < '0' || digits[0] > '9') return nullptr;
    const int index = digits[0] - '0';
    if (index < t.first || index > t.last) return nullptr;
    return tableEntry(p, t.name, index, level);
  }
  return nullptr;
}

bool parseInt(const std::string& word, int& out) {
  return ParseWholeNumber(word, INT_MIN, INT_MAX, out);
}

String twoDigits(int n) {
  // 7 gives "07" and 12 gives "12", so the run files of a slot sort by level.
  return (n < 10 ? u"0" : u"") + IntToText(n);
}

}  // namespace

std::string FormatBestRun(const BestRun& run) {
  std::ostringstream out;
  // Eight hex digits and the terminator: 0x1a2b is written "00001a2b", which ParseBestRun requires
  // to be exactly eight characters.
  char checksum[9];
  std::snprintf(checksum, sizeof checksum, "%08x", unsigned(run.levelChecksum));
  out << kFirstLine << '\n';
  out << "# version " << run.version << '\n';
  out << "# level " << run.level << '\n';
  out << "# level-file " << checksum << '\n';
  out << "# score " << run.seconds << ' ' << run.levelPoints << ' ' << run.storyPoints << '\n';
  out << "# fade " << run.startBrightness << '\n';
  out << "# keyboard-mark " << run.keyboardMark << '\n';
  out << "# pointer " << run.pointerX << ' ' << run.pointerY << ' ' << run.leftHeld << ' ' << run.rightHeld << '\n';
  // Written only for the every-press rule; its absence reads back as one press a frame.
  if (run.pressRule == PressRule::kEveryPress) out << "# input " << kEveryPressWord << '\n';
  for (const auto& [name, value] : run.profile) out << "# profile " << name << ' ' << value << '\n';
  // Written even with no frames: "# clock" alone still counts as a clock line when parsed.
  out << "# clock";
  for (int f : run.clockFrames) out << ' ' << f;
  out << '\n';
  out << "# random " << run.randomState << '\n';
  // These lines are not read by ParseBestRun's own loop but by ParseInputScript over the whole
  // text.
  for (const ScriptedEvent& e : run.events) out << FormatScriptLine(e) << '\n';
  out << "# end " << run.events.size() << '\n';
  return out.str();
}

bool ParseBestRun(const std::string& text, BestRun& run, std::string& why) {
  // Starting from a fresh run keeps nothing from an earlier parse into the same object.
  run = BestRun();
  // Without an input line the run is one kept before every press counted.
  run.pressRule = PressRule::kOnePerFrame;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  bool haveVersion = false, haveLevel = false, haveChecksum = false, haveScore = false, havePointer = false,
       haveClock = false, haveRandom = false, haveEnd = false, haveFade = false, haveKeyboardMark = false;
  // Stays -1 until an end line is read; the count is compared with the parsed events at the close.
  long long endCount = -1;
  auto fail = [&](const std::string& reason) {
    why = "line " + std::to_string(lineNo) + ": " + reason;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNo == 1) {
      if (line != kFirstLine) return fail("not a best run");
      continue;
    }
    // Lines without '#' are the events (or blanks) and are skipped here; after the end line only
    // blank ones may follow.
    if (line.rfind("#", 0) != 0) {
      if (haveEnd && line.find_first_not_of(" \t") != std::string::npos) return fail("events after the end");
      continue;
    }
    // Drops the '#': "# score 12 300 40" gives the words score, 12, 300, 40.
    const std::vector<std::string> w = SplitWords(line.substr(1));
    if (w.empty()) continue;
    const std::string& key = w[0];
    // Any further comment with words, even an unknown key, makes the file fail; a bare "#" is
    // skipped above.
    if (haveEnd) return fail("more after the end");
    // A known key with the wrong number of words is ignored like any comment, e.g. "# level 3 4";
    // the run then fails later as missing a part.
    if (key == "version" && w.size() == 2) {
      run.version = w[1];
      haveVersion = true;
    } else if (key == "level" && w.size() == 2) {
      if (!parseInt(w[1], run.level)) return fail("bad level");
      haveLevel = true;
    } else if (key == "level-file" && w.size() == 2) {
      char* end = nullptr;
      errno = 0;
      const unsigned long v = std::strtoul(w[1].c_str(), &end, 16);
      // Rejects values out of range, trailing characters and any length other than eight: "1a2b"
      // fails, "00001a2b" passes.
      if (errno != 0 || *end != '\0' || w[1].size() != 8) return fail("bad level-file checksum");
      run.levelChecksum = uint32_t(v);
      haveChecksum = true;
    } else if (key == "score" && w.size() == 4) {
      if (!parseInt(w[1], run.seconds) || !parseInt(w[2], run.levelPoints) || !parseInt(w[3], run.storyPoints))
        return fail("bad score");
      haveScore = true;
    } else if (key == "keyboard-mark" && w.size() == 2) {
      long long mark = 0;
      // The mark may only be 0 or 1.
      if (!ParseWholeNumber(w[1], 0, 1, mark)) return fail("bad keyboard-mark");
      run.keyboardMark = int(mark);
      haveKeyboardMark = true;
    } else if (key == "fade" && w.size() == 2) {
      if (!parseInt(w[1], run.startBrightness)) return fail("bad fade");
      haveFade = true;
    } else if (key == "pointer" && w.size() == 5) {
      if (!parseInt(w[1], run.pointerX) || !parseInt(w[2], run.pointerY) || !parseInt(w[3], run.leftHeld) ||
          !parseInt(w[4], run.rightHeld))
        return fail("bad pointer");
      havePointer = true;
    } else if (key == "input" && w.size() == 2) {
      if (w[1] != kEveryPressWord) return fail("bad input");
      run.pressRule = PressRule::kEveryPress;
    } else if (key == "profile" && w.size() == 3) {
      int value = 0;
      if (!parseInt(w[2], value)) return fail("bad profile value");
      run.profile.emplace_back(w[1], value);
    } else if (key == "clock") {
      for (size_t i = 1; i < w.size(); ++i) {
        int f = 0;
        // Frames rise: the clock went on in the order the level ran.
        const int after = run.clockFrames.empty() ? 0 : run.clockFrames.back();
        // Frames must rise strictly and start above 0: "# clock 30 60 60" fails on the second 60.
        if (!parseInt(w[i], f) || f <= after) return fail("bad clock frame");
        run.clockFrames.push_back(f);
      }
      haveClock = true;
    } else if (key == "random") {
      // The engine's numbers as one line, without the blank after the key.
      const size_t start = line.find_first_not_of(" \t", line.find("random") + 6);
      run.randomState = start == std::string::npos ? std::string() : line.substr(start);
      haveRandom = true;
    } else if (key == "end" && w.size() == 2) {
      if (!ParseWholeNumber(w[1], 0, INT_MAX, endCount)) return fail("bad end");
      haveEnd = true;
    }
    // Any other comment is only a comment.
  }
  if (lineNo == 0) return fail("empty");
  if (!(haveVersion && haveLevel && haveChecksum && haveScore && havePointer && haveFade && haveKeyboardMark &&
        haveClock && haveRandom))
    return fail("a part of the run is missing");
  // A file without its end line is taken as cut off mid-write.
  if (!haveEnd) return fail("cut short: no end line");
  ScriptError error;
  // Errors here carry the script parser's own line number.
  if (!ParseInputScript(text, run.events, error)) {
    why = "line " + std::to_string(error.line) + ": " + error.message;
    return false;
  }
  // "# end 120" over 119 event lines fails, catching lost or extra events.
  if (run.events.size() != size_t(endCount)) return fail("the end line counts other events");
  return true;
}

uint32_t g_levelFileChecksum(int level) {
  bool ok = false;
  const std::vector<uint8_t> bytes = LoadBytes(g_levelFileName(level), &ok);
  if (!ok) return 0;
  // crc32 with Z_NULL gives zlib's starting value, and the bytes are folded into it.
  return uint32_t(crc32(crc32(0L, Z_NULL, 0), bytes.data(), uInt(bytes.size())));
}

String g_bestRunFolder(const String& userFolder, int slot) {
  if (slot < kFirstSlot || slot > kLastSlot) return String();
  // Slot 3 gives userFolder + "replays/3/".
  return userFolder + FromUtf8(kFolder) + IntToText(slot) + u"/";
}

String g_bestRunPath(const String& userFolder, int slot, int level) {
  const String folder = g_bestRunFolder(userFolder, slot);
  if (folder.empty() || level < 1 || level > kCampaignLevels) return String();
  // Slot 3, level 7 gives ".../replays/3/level07.txt".
  return folder + u"level" + twoDigits(level) + u".txt";
}

bool g_bestRunExists(const String& userFolder, int slot, int level) {
  const String path = g_bestRunPath(userFolder, slot, level);
  return !path.empty() && FileType(path) == 1;
}

int g_saveBestRun(const String& userFolder, int slot, const BestRun& run) {
  // While saves are held it reports success without writing.
  if (g_savesHeld()) return 1;
  const String path = g_bestRunPath(userFolder, slot, run.level);
  if (path.empty()) return 0;
  // The result is not checked here; a folder that cannot be made shows up as a failed write in
  // g_commitSave.
  CreateDir(g_bestRunFolder(userFolder, slot), 1);
  StreamPtr out = WriteFile(path);
  if (out) {
    const std::string text = FormatBestRun(run);
    out->Write(text.data(), text.size());
  }
  return g_commitSave(out, path);
}

// The checks run in order, so only the first problem found is reported.
BestRunProblem g_loadBestRun(const String& userFolder, int slot, int level, BestRun& run) {
  const String path = g_bestRunPath(userFolder, slot, level);
  if (path.empty() || FileType(path) != 1) return BestRunProblem::Missing;
  bool ok = false;
  const std::vector<uint8_t> bytes = LoadBytes(path, &ok);
  // This reason is logged when LoadBytes fails, because ParseBestRun is then never called.
  std::string why = "cannot be read";
  if (!ok || !ParseBestRun(std::string(bytes.begin(), bytes.end()), run, why)) {
    g_log(u"Best run " + path + u" unreadable: " + FromUtf8(why));
    return BestRunProblem::Unreadable;
  }
  if (run.level != level) return BestRunProblem::OtherLevel;
  if (run.version != GameVersion()) return BestRunProblem::OtherVersion;
  // The checksum is recomputed from the level file on every load, so an edited level file makes
  // its runs unwatchable.
  if (run.levelChecksum != g_levelFileChecksum(level)) return BestRunProblem::OtherLevelFile;
  return BestRunProblem::None;
}

void g_deleteBestRuns(const String& userFolder, int slot) {
  const String folder = g_bestRunFolder(userFolder, slot);
  if (folder.empty() || FileType(folder) != 2) return;
  for (int level = 1; level <= kCampaignLevels; ++level) {
    const String path = g_bestRunPath(userFolder, slot, level);
    if (FileType(path) == 1) DeleteFile(path);
  }
  // Only an empty folder goes: whatever else someone put there stays.
  std::error_code ec;
  // The error_code form returns instead of throwing when the folder still holds other files and
  // cannot go.
  std::filesystem::remove(ResolvePath(folder), ec);
  ForgetFolderCache();
  g_log(u"Best runs of player " + IntToText(slot) + u" deleted");
}

// Fields come first, then each table in index order; "item-target" entries appear only for a
// campaign level.
std::vector<std::pair<std::string, int>> g_levelStartProfile(const PlayerProfile& p, int level) {
  std::vector<std::pair<std::string, int>> values;
  for (const ProfileField& f : kProfileFields) values.emplace_back(f.name, p.*f.field);
  for (const ProfileTable& t : kProfileTables)
    for (int i = t.first; i <= t.last; ++i)
      if (const int* v = tableEntry(p, t.name, i, level))
        values.emplace_back(std::string(t.name) + "-" + std::to_string(i), *v);
  return values;
}

bool g_applyLevelStartProfile(const std::vector<std::pair<std::string, int>>& values, int level, PlayerProfile& p) {
  // Works on a copy so a name that fails partway leaves p unchanged; a name given twice keeps its
  // later value.
  PlayerProfile changed = p;
  for (const auto& [name, value] : values) {
    int* field = profileValue(changed, name, level);
    if (!field) return false;
    *field = value;
  }
  p = changed;
  return true;
}
