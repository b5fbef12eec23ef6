/*
 * Keeps the nine player profiles and moves each one between memory, its file and the match-3
 * scene. SuspendLevel copies the running board and counters into the resume fields, and
 * copySnapshotToScene and ContinueLevel copy them back. SaveToDisk and LoadFromDisk write and read
 * the same fields in one fixed order of four-byte integers, followed by the name. clearCampaign
 * also resets the four global power-up objects, so clearing a profile changes what those objects
 * hold. A load checks the whole file before it changes any field, and a file that fails the check
 * is moved aside through g_setAsideBadFile.
 */
#include "player/spieler.h"

#include <climits>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "app/globals.h"
#include "app/log.h"
#include "platform/files.h"
#include "player/save_file.h"
#include "powerups/powerups.h"
#include "match3/scene_match3.h"
#include "scenes/story.h"

// Nine profiles, one per slot, each read and written through its own url field.
TSpieler g_players[9];

namespace {

// Item positions are Floats on the board and whole pixels in the file;
// anything a float can hold must truncate without undefined behaviour.
int truncToInt(float v) {
  // NaN is the only value unequal to itself and has no integer, so it becomes 0.
  if (v != v) return 0;
  // 2147483648 is 2^31, one past INT_MAX and exactly representable as a float; casting it or
  // anything larger is undefined, so 3e9 gives INT_MAX.
  if (v >= 2147483648.0f) return INT_MAX;
  // At and below -2^31 the result is INT_MIN; -2^31 itself would convert exactly, so clamping it
  // changes nothing.
  if (v <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

// Four bytes from offset, least significant first: 00 01 00 00 gives 256. Nothing is checked here,
// so the caller must make sure offset + 4 fits in bytes.
int readIntAt(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes[offset + i];
  return static_cast<int>(v);
}

// Level 0 and kind 0 pass because the tables have a row and a column 0, so any value accepted here
// stays inside itemsToDestroyData and itemsDestroyed.
bool validLevel(int level) { return level >= 0 && level <= kCampaignLevels; }
bool validKind(int kind) { return kind >= 0 && kind <= kTargetItemKinds; }

}  // namespace

// Only sets how many kinds isAllItemsDestroyed checks; every other field keeps its initialiser.
int TSpieler::Create() {
  maxItemsToDestroy = kTargetItemKinds;
  return 0;
}

TSpieler& g_playerInPlay() {
  // A value such as -1 or 9 reads slot 0 instead of reaching outside g_players.
  if (g_currentPlayer < 0 || g_currentPlayer > 8) return g_players[0];
  return g_players[g_currentPlayer];
}

int TSpieler::resumePowerUps() {
  // Copies the profile's stored flags into the four global power-up objects; suspendPowerUps is
  // the exact reverse.
  g_puRemoveLine.isUnlocked = resumeRemoveLineIsUnlocked;
  g_puRemoveLine.isFirstTime = resumeRemoveLineIsFirstTime;
  g_puRemoveSameItem.isUnlocked = resumeRemoveSameItemsIsUnlocked;
  g_puRemoveSameItem.isFirstTime = resumeRemoveSameItemsIsFirstTime;
  g_puReplaceAllItems.isUnlocked = resumeReplaceAllItemsIsUnlocked;
  g_puReplaceAllItems.isFirstTime = resumeReplaceAllItemsIsFirstTime;
  g_puThrowExplosive.isUnlocked = resumeThrowExplosiveIsUnlocked;
  g_puThrowExplosive.isFirstTime = resumeThrowExplosiveIsFirstTime;
  return 0;
}

int TSpieler::suspendPowerUps() {
  resumeRemoveLineIsUnlocked = g_puRemoveLine.isUnlocked;
  resumeRemoveLineIsFirstTime = g_puRemoveLine.isFirstTime;
  resumeRemoveSameItemsIsUnlocked = g_puRemoveSameItem.isUnlocked;
  resumeRemoveSameItemsIsFirstTime = g_puRemoveSameItem.isFirstTime;
  resumeReplaceAllItemsIsUnlocked = g_puReplaceAllItems.isUnlocked;
  resumeReplaceAllItemsIsFirstTime = g_puReplaceAllItems.isFirstTime;
  resumeThrowExplosiveIsUnlocked = g_puThrowExplosive.isUnlocked;
  resumeThrowExplosiveIsFirstTime = g_puThrowExplosive.isFirstTime;
  return 0;
}

int TSpieler::checkStoryPage() {
  // The story goes on after the first level of each chapter and after the last level.
  static const int kAfterLevel[] = {1, 11, 21, 31, 41, 51, 61, 71, 81};
  static const int kPage[] = {1, 3, 4, 5, 7, 8, 11, 13, 16};
  // A match picks the page at the same index, so Level 21 sets page 4; any level not in the table
  // clears isStoryPageShow.
  for (size_t i = 0; i < std::size(kAfterLevel); ++i) {
    if (Level == kAfterLevel[i]) {
      g_sceneStory.setPage(kPage[i]);
      isStoryPageShow = 1;
      return 0;
    }
  }
  isStoryPageShow = 0;
  return 0;
}

// 1 only for 10, 20, up to 80; getChapterLevel then gives level / 10 (30 gives 3) and 0 for every
// other level.
int TSpieler::isChapterLevel(int level) { return level >= 10 && level <= 80 && level % 10 == 0 ? 1 : 0; }

int TSpieler::getChapterLevel() { return isChapterLevel(Level) ? Level / 10 : 0; }

int TSpieler::StoryLevelUp() {
  StoryLevel += 1;
  // Stepping past level 80 keeps StoryLevel at 80 and marks the story finished instead.
  if (StoryLevel > kCampaignLevels) {
    StoryLevel = kCampaignLevels;
    isStoryFinished = 1;
  }
  return 0;
}

int TSpieler::LevelUp() {
  // Checked before Level moves: only finishing the furthest level reached advances StoryLevel, so
  // replaying level 5 with StoryLevel 12 leaves it at 12.
  if (Level == StoryLevel) StoryLevelUp();
  Level += 1;
  return 0;
}

int TSpieler::LevelDone() {
  time = 0;
  isResume = 0;
  LevelPoints = 0;
  anzItems = 0;
  anzMoss = 0;
  anzKaefer = 0;
  for (int k = 1; k <= kTargetItemKinds; ++k) itemsDestroyed[k] = 0;
  // Also drops any parked level (resumeLevel becomes -1) and clears the kind counters once more.
  ResetResume();
  return 0;
}

// What Erase and NewTrekko share: the campaign, the snapshot and the power-ups.
int TSpieler::clearCampaign() {
  StoryPage = 1;
  StoryLevel = 1;
  StoryPoints = 0;
  isStoryFinished = 0;
  Level = 1;
  isResume = 0;
  resumeLevel = 1;
  resumePoints = 0;
  resumeTime = 0;
  resumeGTGameType = 0;
  time = 0;
  anzItems = 0;
  anzMoss = 0;
  anzKaefer = 0;
  skipfill = 2;
  // Cells and kinds start at 1, as in the loops that save, load and snapshot them; index 0 is
  // never touched.
  for (int c = 1; c <= kResumeCells; ++c) {
    resumeCellMoss[c] = resumeCellStone[c] = resumeCellDoor[c] = 0;
    resumeItemX[c] = resumeItemY[c] = resumeItemA[c] = resumeItemKaefCol[c] = 0;
  }
  for (int k = 1; k <= kTargetItemKinds; ++k) resumeItemsDestroyed[k] = itemsDestroyed[k] = 0;
  for (int i = 1; i <= 7; ++i) pusoll[i] = 0;
  // The global power-up objects are reset along with the profile's stored copies, so clearing a
  // profile also relocks them for whoever plays next.
  for (mivoTPowerUp* p : std::initializer_list<mivoTPowerUp*>{&g_puRemoveLine, &g_puRemoveSameItem,
                                                              &g_puReplaceAllItems, &g_puThrowExplosive}) {
    p->isUnlocked = 0;
    p->isFirstTime = 1;
  }
  resumeRemoveLineIsUnlocked = resumeRemoveSameItemsIsUnlocked = 0;
  resumeReplaceAllItemsIsUnlocked = resumeThrowExplosiveIsUnlocked = 0;
  resumeRemoveLineIsFirstTime = resumeRemoveSameItemsIsFirstTime = 1;
  resumeReplaceAllItemsIsFirstTime = resumeThrowExplosiveIsFirstTime = 1;
  return 0;
}

int TSpieler::Erase() {
  clearCampaign();
  // Beyond clearCampaign, Erase drops what belongs to the person: the intro flag, the game type,
  // the name (an empty name frees the slot) and the help switch; NewTrekko keeps all of these.
  isIntroDone = 0;
  gtGameType = 3;
  name.clear();
  isHelp = 1;
  LevelPoints = 0;
  return 0;
}

int TSpieler::NewTrekko() {
  clearCampaign();
  return 0;
}

int TSpieler::SaveToDisk() {
  // With an empty url nothing is opened or written, and the null stream still goes to
  // g_commitSave.
  StreamPtr out = url.empty() ? nullptr : WriteFile(url);
  if (out) {
    TStream& s = *out;
    // This list, then the cell loop, the kind loop, pusoll and the name form the file format that
    // LoadFromDisk reads in the same order; a field added here must be added there at the same
    // place. 26 + 260 x 7 + 5 + 7 values plus the name length make 1859 integers, the 7436 bytes
    // of kProfileFixedBytes at four bytes each.
    for (int v : {StoryPage, StoryLevel, StoryPoints, isStoryFinished, Level, resumeRemoveLineIsUnlocked,
                  resumeRemoveSameItemsIsUnlocked, resumeReplaceAllItemsIsUnlocked, resumeThrowExplosiveIsUnlocked,
                  resumeRemoveLineIsFirstTime, resumeRemoveSameItemsIsFirstTime, resumeReplaceAllItemsIsFirstTime,
                  resumeThrowExplosiveIsFirstTime, isResume, resumePoints, resumeLevel, resumeTime, resumeGTGameType,
                  isIntroDone, gtGameType, time, isHelp, anzItems, anzMoss, anzKaefer, skipfill})
      WriteInt(s, v);
    for (int c = 1; c <= kResumeCells; ++c) {
      for (int v : {resumeCellMoss[c], resumeCellStone[c], resumeCellDoor[c], resumeItemX[c], resumeItemY[c],
                    resumeItemA[c], resumeItemKaefCol[c]})
        WriteInt(s, v);
    }
    for (int k = 1; k <= kTargetItemKinds; ++k) WriteInt(s, resumeItemsDestroyed[k]);
    for (int i = 1; i <= 7; ++i) WriteInt(s, pusoll[i]);
    // Never longer than a load accepts, so every saved file can be read back.
    const String trimmed = Left(Trim(name), kProfileMaxName);
    // The length is the last integer of the fixed part, where LoadFromDisk looks for it before
    // reading the name.
    WriteInt(s, static_cast<int>(trimmed.size()));
    WriteString(s, trimmed);
  }
  const int saved = g_commitSave(out, url);
  // Set after every attempt, whatever g_commitSave returned.
  isAlreadySaved = 1;
  return saved;
}

int TSpieler::LoadFromDisk() {
  if (url.empty()) return 0;
  StreamPtr in = ReadFile(url);
  // Only a failed open on a path with no file at all (FileType 0) counts as missing, and Reset
  // then writes a fresh profile. A file that exists but cannot be opened falls through and is
  // treated as damaged.
  if (!in && FileType(url) == 0) {
    g_log(u"Spielerdatei fehlt, wird neu angelegt: " + url);
    Reset();
    return 0;
  }
  // The whole file is read and checked before any field changes, so a bad
  // file never leaves a half-loaded profile.
  std::vector<uint8_t> bytes(kProfileFixedBytes);
  bool trusted = false;
  if (in) {
    const int64_t size = in->Size();
    // The stream must hold at least the 7436 fixed bytes, and all of them must arrive in this one
    // read.
    if (size >= kProfileFixedBytes && in->Read(bytes.data(), bytes.size()) == bytes.size()) {
      // A length below 1 means an empty name; a length the file cannot hold is damage.
      const int n = readIntAt(bytes, kProfileFixedBytes - 4);
      // Example: size 7440 with n = 4 passes; n = 300 fails against 255 even in a large file; n =
      // -1 reads no name. Bytes after the name are ignored.
      const int64_t nameBytes = n > 0 ? n : 0;
      if (nameBytes <= size - kProfileFixedBytes && nameBytes <= kProfileMaxName) {
        bytes.resize(kProfileFixedBytes + nameBytes);
        trusted = in->Read(bytes.data() + kProfileFixedBytes, nameBytes) == static_cast<size_t>(nameBytes);
      }
    }
    CloseFile(in);
  }
  if (!trusted) {
    g_log(u"Spielerdatei beschaedigt: " + url);
    // Reset writes a fresh file only when the old one was moved aside; otherwise Erase resets the
    // profile in memory only, nothing is saved, and the untrusted file stays as it was.
    if (!g_setAsideBadFile(url).empty()) {
      Reset();
    } else {
      // It could not be moved: keep it rather than write over it.
      Erase();
    }
    return 0;
  }

  size_t at = 0;
  auto next = [&]() {
    const int v = readIntAt(bytes, at);
    at += 4;
    return v;
  };
  for (int* f : {&StoryPage, &StoryLevel, &StoryPoints, &isStoryFinished, &Level, &resumeRemoveLineIsUnlocked,
                 &resumeRemoveSameItemsIsUnlocked, &resumeReplaceAllItemsIsUnlocked, &resumeThrowExplosiveIsUnlocked,
                 &resumeRemoveLineIsFirstTime, &resumeRemoveSameItemsIsFirstTime, &resumeReplaceAllItemsIsFirstTime,
                 &resumeThrowExplosiveIsFirstTime, &isResume, &resumePoints, &resumeLevel, &resumeTime,
                 &resumeGTGameType, &isIntroDone, &gtGameType, &time, &isHelp, &anzItems, &anzMoss, &anzKaefer,
                 &skipfill})
    *f = next();
  for (int c = 1; c <= kResumeCells; ++c) {
    for (int* f : {&resumeCellMoss[c], &resumeCellStone[c], &resumeCellDoor[c], &resumeItemX[c], &resumeItemY[c],
                   &resumeItemA[c], &resumeItemKaefCol[c]})
      *f = next();
  }
  for (int k = 1; k <= kTargetItemKinds; ++k) resumeItemsDestroyed[k] = next();
  // Placed between the kind counts and pusoll: it pushes the loaded snapshot into g_sceneMatch3
  // and copies resumeItemsDestroyed into itemsDestroyed, while at keeps its place for the
  // remaining fields.
  copySnapshotToScene();
  for (int i = 1; i <= 7; ++i) pusoll[i] = next();
  const int n = next();
  // n equals the length checked above, and at is now 7436, so the name bytes start right after the
  // fixed part; the name is trimmed again after decoding.
  name = n < 1 ? String() : Trim(FromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()) + at,
                                                            static_cast<size_t>(n))));
  checkStoryPage();
  return 1;
}

int TSpieler::setUrl(const String& path) {
  url = path;
  return 0;
}

int TSpieler::Reset() {
  Erase();
  SaveToDisk();
  return 0;
}

int TSpieler::getCurrentLevel() { return isResume == 1 ? resumeLevel : Level; }

int TSpieler::incLevelPoints(int n) {
  LevelPoints += n;
  return 0;
}

int TSpieler::incStoryPoints(int n) {
  StoryPoints += n;
  return 0;
}

int TSpieler::decStoryPoints(int n) {
  StoryPoints -= n;
  // Floors at zero: 30 points minus 50 leaves 0, not -20.
  if (StoryPoints < 0) StoryPoints = 0;
  return 0;
}

int TSpieler::SuspendLevel() {
  g_log("-> TK_TSPieler.SuspendLevel()");
  isResume = 1;
  // Only the snapshot fields change; the file is not written here.
  resumeLevel = Level;
  resumePoints = LevelPoints;
  resumeTime = time;
  resumeGTGameType = gtGameType;
  const mivoTSceneMatch3& m = g_sceneMatch3;
  for (int c = 1; c <= kResumeCells; ++c) {
    resumeCellMoss[c] = m._cellMoss[c];
    resumeCellStone[c] = m._cellStone[c];
    resumeCellDoor[c] = m._cellDoor[c];
    // Positions are floats on the board and whole numbers in the snapshot, so fractions are cut
    // toward zero: 12.7 becomes 12 and -3.5 becomes -3.
    resumeItemX[c] = truncToInt(m._itemX[c]);
    resumeItemY[c] = truncToInt(m._itemY[c]);
    resumeItemA[c] = m._itemA[c];
    resumeItemKaefCol[c] = m._itemKaefCol[c];
  }
  for (int k = 1; k <= kTargetItemKinds; ++k) resumeItemsDestroyed[k] = itemsDestroyed[k];
  g_log("<- TK_TSPieler.SuspendLevel()");
  return 0;
}

int TSpieler::copySnapshotToScene() {
  mivoTSceneMatch3& m = g_sceneMatch3;
  for (int c = 1; c <= kResumeCells; ++c) {
    m._cellMoss[c] = resumeCellMoss[c];
    m._cellStone[c] = resumeCellStone[c];
    m._cellDoor[c] = resumeCellDoor[c];
    // Whole pixels return as floats, so fractions cut at SuspendLevel are not recovered.
    m._itemX[c] = static_cast<float>(resumeItemX[c]);
    m._itemY[c] = static_cast<float>(resumeItemY[c]);
    m._itemA[c] = resumeItemA[c];
    m._itemKaefCol[c] = resumeItemKaefCol[c];
  }
  for (int k = 1; k <= kTargetItemKinds; ++k) itemsDestroyed[k] = resumeItemsDestroyed[k];
  return 0;
}

int TSpieler::ContinueLevel() {
  g_log("-> TK_TSPieler.ResumeLevel()");
  Level = resumeLevel;
  LevelPoints = resumePoints;
  // After this, getCurrentLevel shows Level again and a later save records no parked level; the
  // snapshot fields themselves are left as they are.
  isResume = 0;
  time = resumeTime;
  gtGameType = resumeGTGameType;
  g_log("Level Resumedaten geladen");
  copySnapshotToScene();
  g_log("<- TK_TSPieler.ResumeLevel()");
  return 0;
}

int TSpieler::ResetResume() {
  isResume = 0;
  // -1 stands for no parked level; with isResume 0 the snapshot is not used.
  resumeLevel = -1;
  resumePoints = 0;
  time = 0;
  for (int k = 1; k <= kTargetItemKinds; ++k) resumeItemsDestroyed[k] = itemsDestroyed[k] = 0;
  return 0;
}

// Levels and kinds the tables have no room for carry no target: nothing to destroy.
int TSpieler::isItemsDestroyed(int level, int kind) {
  // An out-of-range level or kind counts as met, so asking about level 81 or kind 6 never holds
  // anything back.
  if (!validLevel(level) || !validKind(kind)) return 1;
  return itemsDestroyed[kind] >= itemsToDestroyData[level][kind] ? 1 : 0;
}

int TSpieler::isAllItemsDestroyed(int level) {
  // A limit below 1 reports not done rather than done over zero kinds.
  if (maxItemsToDestroy < 1) return 0;
  // Never goes past kind 5, even if maxItemsToDestroy is larger.
  for (int k = 1; k <= maxItemsToDestroy && k <= kTargetItemKinds; ++k)
    if (!isItemsDestroyed(level, k)) return 0;
  return 1;
}

int TSpieler::getItemsLeftToDestroy(int level, int kind) {
  if (kind == 10 || !validLevel(level) || !validKind(kind)) return 0;
  const int left = itemsToDestroyData[level][kind] - itemsDestroyed[kind];
  // Overshooting clamps to 0: a target of 12 with 15 destroyed gives 0.
  return left > 0 ? left : 0;
}

int TSpieler::loadAllItemsToDestroyFromDisk(const String& path) {
  g_log(u"-> loadAllItemsToDestroyFromDisk(" + path + u")");
  // Only a complete table replaces the one in force; the targets of one
  // level never come from two different files.
  bool ok = false;
  std::vector<uint8_t> bytes = LoadBytes(path, &ok);
  // 80 levels x 5 kinds x 4 bytes = 1600 bytes. A longer file is accepted and its extra bytes are
  // ignored; a shorter or unreadable one changes nothing.
  const size_t need = static_cast<size_t>(kCampaignLevels) * kTargetItemKinds * 4;
  if (ok && bytes.size() >= need) {
    size_t at = 0;
    // Level by level, kinds 1 to 5 within each; row 0 and column 0 are never loaded.
    for (int l = 1; l <= kCampaignLevels; ++l) {
      for (int k = 1; k <= kTargetItemKinds; ++k, at += 4) itemsToDestroyData[l][k] = readIntAt(bytes, at);
    }
  } else {
    g_log(u"Zieltabelle nicht lesbar, bleibt wie sie war: " + path);
    ok = false;
  }
  g_log(u"<- loadAllItemsToDestroyFromDisk(" + path + u")");
  return ok ? 1 : 0;
}

int TSpieler::saveAllItemsToDestroyToDisk(const String& path) {
  g_log(u"-> saveAllItemsToDestroyFromDisk(" + path + u")");
  StreamPtr out = WriteFile(path);
  if (out) {
    for (int l = 1; l <= kCampaignLevels; ++l) {
      // Same order as the load, so a saved table reads back unchanged.
      for (int k = 1; k <= kTargetItemKinds; ++k) WriteInt(*out, itemsToDestroyData[l][k]);
    }
  }
  const int saved = g_commitSave(out, path);
  g_log(u"<- saveAllItemsToDestroyFromDisk(" + path + u")");
  return saved;
}
