/*
 * Implements the player profile: story and campaign progress, level points, the parked-level
 * snapshot, the destroy targets and the binary player file. Saving writes every field as a 32-bit
 * integer in a fixed order, then the name's length and bytes. Loading reads the whole file into
 * memory, checks its size and name length, and only then assigns the fields in that same order, so
 * the two field lists must stay in step. Both profile and target saves go through g_commitSave,
 * which logs and counts failures. A damaged file is set aside through g_setAsideBadFile before the
 * profile is reset.
 */
#include "player/profile.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "player/current_player.h"
#include "platform/log.h"
#include "common/item_kinds.h"
#include "platform/files.h"
#include "player/save_file.h"

// Nine profiles indexed by slot; index 0 is what g_playerInPlay falls back to when nobody is
// chosen.
PlayerProfile g_players[9];

namespace {

// Item positions are Floats on the board and whole pixels in the file;
// anything a float can hold must truncate without undefined behaviour.
int readIntAt(const std::vector<uint8_t>& bytes, size_t offset) {
  // Assembles four bytes little-endian, the byte at offset+3 being the highest: bytes 01 02 00 00
  // give 0x0201 = 513. The caller must make sure offset+4 lies within bytes.
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[offset + i];
  // Values with the top bit set come back negative, so a stored -1 reads back as -1.
  return static_cast<int>(v);
}

// Level 0 is accepted: itemTargets has a row 0 that no load fills, so its targets stay 0.
bool validLevel(int level) {
  return level >= 0 && level <= kCampaignLevels;
}
// Kind 0 passes too; column 0 of itemsDestroyed and itemTargets is never filled by the loops here.
bool validKind(int kind) {
  return kind >= 0 && kind <= kTargetItemKinds;
}

}  // namespace

// Only sets how many kinds AllTargetsReached checks.
int PlayerProfile::Create() {
  targetKindCount = kTargetItemKinds;
  return 0;
}

PlayerProfile& g_playerInPlay() {
  // Any slot outside 0 to 8, usually -1 for nobody chosen, falls back to slot 0.
  if (g_currentPlayer < 0 || g_currentPlayer > 8) return g_players[0];
  return g_players[g_currentPlayer];
}

namespace {

// The story goes on after the first level of each chapter and after the last
// level: the first page of each of those runs.
constexpr int kStoryRunAfterLevel[] = {1, 11, 21, 31, 41, 51, 61, 71, 81};
// Parallel to kStoryRunAfterLevel: reaching level 11 starts page 3; level 81, one past the last
// level, starts page 16.
constexpr int kStoryRunFirstPage[] = {1, 3, 4, 5, 7, 8, 11, 13, 16};
// The page that sets up the first level; the pages before it are the
// campaign's opening, shown by a new campaign.
constexpr int kFirstLevelPage = 2;

int storyRunAfterReaching(int level) {
  // Linear lookup; a level that starts no run, such as 5, gives 0.
  for (size_t i = 0; i < std::size(kStoryRunAfterLevel); ++i)
    if (level == kStoryRunAfterLevel[i]) return kStoryRunFirstPage[i];
  return 0;
}

// StoryPage remembers the furthest page shown. The opening pages (1 and 2)
// are shown whenever their moment comes, as they always were; a chapter's run
// once per campaign, whichever way the player reaches its level.
bool storyRunShown(const PlayerProfile& p, int firstPage) {
  // For example, StoryPage 5 counts the runs starting at pages 3, 4 and 5 as shown, but not the
  // run at 7.
  return firstPage > kFirstLevelPage && p.StoryPage >= firstPage;
}

}  // namespace

int PlayerProfile::checkStoryPage() {
  const int page = storyRunAfterReaching(Level);
  // The flag and the return value agree, so callers may use either: Level 21 with StoryPage 3
  // gives page 4 and storyPageDue 1.
  if (page != 0 && !storyRunShown(*this, page)) {
    storyPageDue = 1;
    return page;
  }
  // Cleared on every call that finds nothing due, so a flag left from an earlier level never
  // survives.
  storyPageDue = 0;
  return 0;
}

int PlayerProfile::StoryPageBeforeLevel(int level) const {
  // Level 1 returns page 2 at once, without looking at StoryPage or StoryLevel.
  if (level == 1) return kFirstLevelPage;
  const int page = storyRunAfterReaching(level);
  // Only the furthest level reached gets its run: replaying level 11 while StoryLevel is 30 gives
  // 0.
  if (page == 0 || level != StoryLevel || storyRunShown(*this, page)) return 0;
  return page;
}

// Keeps the maximum, so showing an earlier page again never lowers StoryPage and makes later runs
// due again.
void PlayerProfile::NoteStoryPageShown(int page) { StoryPage = std::max(StoryPage, page); }

int PlayerProfile::IsChapterFinale(int level) {
  // Levels 10, 20 and so on up to 80; 0 and 90 are not finales.
  return level >= 10 && level <= 80 && level % 10 == 0 ? 1 : 0;
}

int PlayerProfile::FinaleChapter() {
  // For example, Level 30 gives chapter 3; a level that is no finale gives 0.
  return IsChapterFinale(Level) ? Level / 10 : 0;
}

int PlayerProfile::StoryLevelUp() {
  StoryLevel += 1;
  // Caps at 80 and marks the story finished when the count would pass the last level; later calls
  // leave it at 80.
  if (StoryLevel > kCampaignLevels) {
    StoryLevel = kCampaignLevels;
    isStoryFinished = 1;
  }
  return 0;
}

void PlayerProfile::LevelUp() {
  // StoryLevel advances only when the finished level was the furthest one: Level 5 with StoryLevel
  // 5 makes both 6, while Level 3 with StoryLevel 6 only moves Level to 4.
  if (Level == StoryLevel) StoryLevelUp();
  Level += 1;
}

// Clears the per-level counters after a level ends; DiscardSuspendedLevel also drops the parked
// snapshot, so the finished level cannot be resumed.
void PlayerProfile::LevelDone() {
  time = 0;
  hasSuspendedLevel = 0;
  LevelPoints = 0;
  itemsRemoved = 0;
  mossCleared = 0;
  beetleCount = 0;
  for (int k = 1; k <= kTargetItemKinds; ++k) itemsDestroyed[k] = 0;
  DiscardSuspendedLevel();
}

// What Erase and StartNewCampaign share: the campaign, the snapshot and the
// power-up flags (the power-ups take them up as the next level starts).
void PlayerProfile::clearCampaign() {
  // StoryPage 1 means no chapter run counts as shown, so each run is due again in the new
  // campaign.
  StoryPage = 1;
  StoryLevel = 1;
  StoryPoints = 0;
  isStoryFinished = 0;
  Level = 1;
  hasSuspendedLevel = 0;
  suspendedLevel = 1;
  suspendedLevelPoints = 0;
  suspendedSeconds = 0;
  suspendedGameType = 0;
  time = 0;
  itemsRemoved = 0;
  mossCleared = 0;
  beetleCount = 0;
  removalStepCount = 2;
  // Cells 1 to 260 only; index 0 of the snapshot arrays is left as it is.
  for (int c = 1; c <= kSuspendedSlots; ++c) {
    suspendedCellHasMoss[c] = suspendedCellHasStone[c] = suspendedCellHasDoor[c] = 0;
    suspendedItemX[c] = suspendedItemY[c] = suspendedItemKind[c] = suspendedItemBeetleColor[c] = 0;
  }
  for (int k = 1; k <= kTargetItemKinds; ++k) suspendedItemsDestroyed[k] = itemsDestroyed[k] = 0;
  for (int i = 1; i <= 7; ++i) powerUpTarget[i] = 0;
  removeLineUnlocked = removeSameItemsUnlocked = 0;
  replaceAllItemsUnlocked = throwExplosiveUnlocked = 0;
  // Each power-up's next use is free again.
  removeLineNextUseFree = removeSameItemsNextUseFree = 1;
  replaceAllItemsNextUseFree = throwExplosiveNextUseFree = 1;
}

// Unlike StartNewCampaign, also drops the name, which frees the slot, clears the intro flag, sets
// gameType 3, turns help on and zeroes LevelPoints.
void PlayerProfile::Erase() {
  clearCampaign();
  isIntroDone = 0;
  gameType = 3;
  name.clear();
  helpEnabled = 1;
  LevelPoints = 0;
}

// Keeps the name, intro flag, gameType, help switch and LevelPoints.
void PlayerProfile::StartNewCampaign() {
  clearCampaign();
}

int PlayerProfile::SaveToDisk() {
  // While saves are held this returns 1 without writing and without setting isAlreadySaved.
  if (g_savesHeld()) return 1;
  // An empty filePath gives a null stream, which g_commitSave reports as a failed save.
  StreamPtr out = filePath.empty() ? nullptr : WriteFile(filePath);
  if (out) {
    Stream& s = *out;
    // This order is the file format: LoadFromDisk reads the same list in the same order, and
    // kProfileFixedBytes counts it.
    for (int v : {StoryPage,
                  StoryLevel,
                  StoryPoints,
                  isStoryFinished,
                  Level,
                  removeLineUnlocked,
                  removeSameItemsUnlocked,
                  replaceAllItemsUnlocked,
                  throwExplosiveUnlocked,
                  removeLineNextUseFree,
                  removeSameItemsNextUseFree,
                  replaceAllItemsNextUseFree,
                  throwExplosiveNextUseFree,
                  hasSuspendedLevel,
                  suspendedLevelPoints,
                  suspendedLevel,
                  suspendedSeconds,
                  suspendedGameType,
                  isIntroDone,
                  gameType,
                  time,
                  helpEnabled,
                  itemsRemoved,
                  mossCleared,
                  beetleCount,
                  removalStepCount})
      WriteInt(s, v);
    // Seven values for each cell, cell after cell, not one array after another.
    for (int c = 1; c <= kSuspendedSlots; ++c) {
      for (int v : {suspendedCellHasMoss[c], suspendedCellHasStone[c], suspendedCellHasDoor[c], suspendedItemX[c],
                    suspendedItemY[c], suspendedItemKind[c], suspendedItemBeetleColor[c]})
        WriteInt(s, v);
    }
    // Only the parked destroy counts are stored; a load copies them into itemsDestroyed.
    for (int k = 1; k <= kTargetItemKinds; ++k) WriteInt(s, suspendedItemsDestroyed[k]);
    for (int i = 1; i <= 7; ++i) WriteInt(s, powerUpTarget[i]);
    // Never longer than a load accepts, so every saved file can be read back.
    const String trimmed = Left(Trim(name), kProfileMaxName);
    // The length is the last integer of the fixed part, which a load reads before the name.
    WriteInt(s, static_cast<int>(trimmed.size()));
    WriteString(s, trimmed);
  }
  // Called even with a null stream, so that the failure is counted and logged.
  const int saved = g_commitSave(out, filePath);
  // Set whether or not the save succeeded.
  isAlreadySaved = 1;
  return saved;
}

int PlayerProfile::LoadFromDisk() {
  // Without a path nothing is read or written and the profile stays as it was.
  if (filePath.empty()) return 0;
  StreamPtr in = ReadFile(filePath);
  // Only a file that does not exist at all is written afresh; one that exists but cannot be opened
  // takes the damaged-file path below.
  if (!in && FileType(filePath) == 0) {
    g_log(u"Player file missing, written afresh: " + filePath);
    Reset();
    return 0;
  }
  // The whole file is read and checked before any field changes, so a bad
  // file never leaves a half-loaded profile.
  std::vector<uint8_t> bytes(kProfileFixedBytes);
  bool trusted = false;
  if (in) {
    const int64_t size = in->Size();
    // A file shorter than the fixed part, or a short read, leaves trusted false.
    if (size >= kProfileFixedBytes && in->Read(bytes.data(), bytes.size()) == bytes.size()) {
      // A length below 1 means an empty name; a length the file cannot hold is damage.
      const int n = readIntAt(bytes, kProfileFixedBytes - 4);
      const int64_t nameBytes = n > 0 ? n : 0;
      // For example, a 7440-byte file allows a name of at most 4 bytes, and a length of 300 is
      // refused however large the file; bytes after the name are ignored.
      if (nameBytes <= size - kProfileFixedBytes && nameBytes <= kProfileMaxName) {
        bytes.resize(kProfileFixedBytes + nameBytes);
        trusted = in->Read(bytes.data() + kProfileFixedBytes, nameBytes) == static_cast<size_t>(nameBytes);
      }
    }
    // Closed once opened, whatever the checks found, before any field is touched.
    CloseFile(in);
  }
  if (!trusted) {
    g_log(u"Player file damaged: " + filePath);
    if (!g_setAsideBadFile(filePath).empty()) {
      // Reset writes the reset profile at the path, now that the old file has been moved out of
      // the way.
      Reset();
    } else {
      // It could not be moved: keep it rather than write over it.
      Erase();
    }
    return 0;
  }

  size_t at = 0;
  // Reads the next little-endian integer and moves on by 4; the checks above already settled that
  // the bytes are there.
  auto next = [&]() {
    const int v = readIntAt(bytes, at);
    at += 4;
    return v;
  };
  // Must mirror the list in SaveToDisk exactly: a field added to one and not the other shifts
  // every later value.
  for (int* f : {&StoryPage,
                 &StoryLevel,
                 &StoryPoints,
                 &isStoryFinished,
                 &Level,
                 &removeLineUnlocked,
                 &removeSameItemsUnlocked,
                 &replaceAllItemsUnlocked,
                 &throwExplosiveUnlocked,
                 &removeLineNextUseFree,
                 &removeSameItemsNextUseFree,
                 &replaceAllItemsNextUseFree,
                 &throwExplosiveNextUseFree,
                 &hasSuspendedLevel,
                 &suspendedLevelPoints,
                 &suspendedLevel,
                 &suspendedSeconds,
                 &suspendedGameType,
                 &isIntroDone,
                 &gameType,
                 &time,
                 &helpEnabled,
                 &itemsRemoved,
                 &mossCleared,
                 &beetleCount,
                 &removalStepCount})
    *f = next();
  for (int c = 1; c <= kSuspendedSlots; ++c) {
    for (int* f : {&suspendedCellHasMoss[c], &suspendedCellHasStone[c], &suspendedCellHasDoor[c], &suspendedItemX[c],
                   &suspendedItemY[c], &suspendedItemKind[c], &suspendedItemBeetleColor[c]})
      *f = next();
  }
  for (int k = 1; k <= kTargetItemKinds; ++k) suspendedItemsDestroyed[k] = next();
  // The live destroy counts restart from the parked ones, since the file holds no others.
  for (int k = 1; k <= kTargetItemKinds; ++k) itemsDestroyed[k] = suspendedItemsDestroyed[k];
  for (int i = 1; i <= 7; ++i) powerUpTarget[i] = next();
  // The same length checked above, so the name bytes are known to be present; below 1 the name is
  // empty.
  const int n = next();
  name =
      n < 1
          ? String()
          : Trim(FromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()) + at, static_cast<size_t>(n))));
  // Earlier builds took any typed character and stored a byte of it.
  const String readable = g_readableName(name);
  if (readable != name) {
    g_log(u"Player name with characters the game cannot show, read as " + readable + u": " + filePath);
    name = readable;
  }
  // storyPageDue is not in the file, so it is worked out again for the loaded Level.
  checkStoryPage();
  return 1;
}

bool g_isNameCharacter(int code) {
  constexpr int kFirstPrintable = 32, kLastAscii = 126, kFirstLatin1Printable = 160, kLastLatin1 = 255;
  // Printable Latin-1 only: 32 to 126 and 160 to 255; control codes, 127 to 159 and anything above
  // 255 are refused.
  return (code >= kFirstPrintable && code <= kLastAscii) || (code >= kFirstLatin1Printable && code <= kLastLatin1);
}

String g_readableName(const String& name) {
  String readable = name;
  // Works on UTF-16 units, so a character outside the Basic Multilingual Plane becomes two
  // question marks; the length never changes.
  for (char16_t& c : readable)
    if (!g_isNameCharacter(c)) c = u'?';
  return readable;
}

void PlayerProfile::SetFilePath(const String& path) {
  filePath = path;
}

int PlayerProfile::Reset() {
  // Writes the erased profile to disk; the save's result is not passed on.
  Erase();
  SaveToDisk();
  return 0;
}

int PlayerProfile::CurrentLevel() {
  // While a level is parked, the parked level counts as current even if Level has moved on.
  return hasSuspendedLevel == 1 ? suspendedLevel : Level;
}

void PlayerProfile::AddLevelPoints(int n) {
  LevelPoints += n;
}

void PlayerProfile::AddStoryPoints(int n) {
  StoryPoints += n;
}

int PlayerProfile::SpendStoryPoints(int n) {
  StoryPoints -= n;
  // Never goes below 0: spending 50 out of 30 leaves 0.
  if (StoryPoints < 0) StoryPoints = 0;
  return 0;
}

int PlayerProfile::SuspendLevel() {
  g_log("-> TK_TSPieler.SuspendLevel()");
  // Copies the live values into the snapshot; itemsDestroyed stays as it is.
  hasSuspendedLevel = 1;
  suspendedLevel = Level;
  suspendedLevelPoints = LevelPoints;
  suspendedSeconds = time;
  suspendedGameType = gameType;
  for (int k = 1; k <= kTargetItemKinds; ++k) suspendedItemsDestroyed[k] = itemsDestroyed[k];
  g_log("<- TK_TSPieler.SuspendLevel()");
  return 0;
}

void PlayerProfile::ContinueLevel() {
  g_log("-> TK_TSPieler.ResumeLevel()");
  Level = suspendedLevel;
  LevelPoints = suspendedLevelPoints;
  // Clearing the flag makes CurrentLevel read Level from here on; the snapshot values stay until
  // they are discarded or overwritten.
  hasSuspendedLevel = 0;
  time = suspendedSeconds;
  gameType = suspendedGameType;
  g_log("Level Resumedaten geladen");
  for (int k = 1; k <= kTargetItemKinds; ++k) itemsDestroyed[k] = suspendedItemsDestroyed[k];
  g_log("<- TK_TSPieler.ResumeLevel()");
}

void PlayerProfile::DiscardSuspendedLevel() {
  hasSuspendedLevel = 0;
  // -1 here, unlike the 1 set by clearCampaign; CurrentLevel does not read it while
  // hasSuspendedLevel is 0.
  suspendedLevel = -1;
  suspendedLevelPoints = 0;
  // The live clock is reset too, so the next level starts at 0 seconds.
  time = 0;
  for (int k = 1; k <= kTargetItemKinds; ++k) suspendedItemsDestroyed[k] = itemsDestroyed[k] = 0;
}

// Levels and kinds the tables have no room for carry no target: nothing to destroy.
int PlayerProfile::TargetReached(int level, int kind) {
  if (!validLevel(level) || !validKind(kind)) return 1;
  // itemsDestroyed counts only the running level; level merely picks the row of targets.
  return itemsDestroyed[kind] >= itemTargets[level][kind] ? 1 : 0;
}

int PlayerProfile::AllTargetsReached(int level) {
  // With no kinds to check, a level is never complete.
  if (targetKindCount < 1) return 0;
  // Bounded by both targetKindCount and the array size, so a larger count never reads past column
  // 5.
  for (int k = 1; k <= targetKindCount && k <= kTargetItemKinds; ++k)
    if (!TargetReached(level, k)) return 0;
  return 1;
}

int PlayerProfile::ItemsLeftToDestroy(int level, int kind) const {
  // kItemBomb always reports 0 left, whatever its row holds.
  if (kind == kItemBomb || !validLevel(level) || !validKind(kind)) return 0;
  const int left = itemTargets[level][kind] - itemsDestroyed[kind];
  // Destroying more than the target gives 0, never a negative count.
  return left > 0 ? left : 0;
}

int PlayerProfile::LoadItemTargets(const String& path) {
  g_log(u"-> loadAllItemsToDestroyFromDisk(" + path + u")");
  // Only a complete table replaces the one in force; the targets of one
  // level never come from two different files.
  bool ok = false;
  std::vector<uint8_t> bytes = LoadBytes(path, &ok);
  // 80 x 5 x 4 = 1600 bytes; a longer file is accepted and its tail ignored.
  const size_t need = static_cast<size_t>(kCampaignLevels) * kTargetItemKinds * 4;
  if (ok && bytes.size() >= need) {
    size_t at = 0;
    // Rows 1 to 80, kinds 1 to 5 with kind varying fastest; row 0 and column 0 stay untouched.
    for (int l = 1; l <= kCampaignLevels; ++l) {
      for (int k = 1; k <= kTargetItemKinds; ++k, at += 4) itemTargets[l][k] = readIntAt(bytes, at);
    }
  } else {
    g_log(u"Target table cannot be read, kept as it was: " + path);
    // LoadBytes may report success for a file that is too short, so ok is cleared and the caller
    // sees a failure.
    ok = false;
  }
  g_log(u"<- loadAllItemsToDestroyFromDisk(" + path + u")");
  return ok ? 1 : 0;
}

int PlayerProfile::SaveItemTargets(const String& path) {
  g_log(u"-> saveAllItemsToDestroyFromDisk(" + path + u")");
  // The layout LoadItemTargets reads; a null stream still reaches g_commitSave, which logs the
  // failure.
  StreamPtr out = WriteFile(path);
  if (out) {
    for (int l = 1; l <= kCampaignLevels; ++l) {
      for (int k = 1; k <= kTargetItemKinds; ++k) WriteInt(*out, itemTargets[l][k]);
    }
  }
  const int saved = g_commitSave(out, path);
  g_log(u"<- saveAllItemsToDestroyFromDisk(" + path + u")");
  return saved;
}
