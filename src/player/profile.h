// A player profile: name, campaign progress, points, the level being played,
// a snapshot of an interrupted level for resuming, bought power-ups and the
// help switch. g_players holds nine; slots 1 to 7 can hold players, slot 8 is
// loaded but never filled by the roster, slot 0 is never loaded. Each slot has
// its own file "players<slot>.ppp" in the user's folder.
#pragma once

#include "common/item_kinds.h"
#include "platform/text.h"

// Board cells 1 to 260 in the resume snapshot (index 0 stays empty).
constexpr int kSuspendedSlots = 260;
// Item kinds with destroy targets: the gems, 1 to 5.
constexpr int kTargetItemKinds = kItemGemLast;
constexpr int kCampaignLevels = 80;
// The player file: fixed part, then the name of n bytes.
constexpr int kProfileFixedBytes = 7436;
// Longest name a player file may hold; the name entry stays far below it.
constexpr int kProfileMaxName = 255;

// A character a player's name can hold: the profile stores one byte a
// character (Latin-1), and the game's fonts draw the printable ones of those.
bool g_isNameCharacter(int code);
// The name as the game can show it: every character outside those becomes
// a question mark, so a damaged name stays readable and never turns blank.
String g_readableName(const String& name);

class PlayerProfile {
 public:
  int StoryPage = 0;
  int StoryLevel = 0;   // furthest level reached, 1 to 80
  int StoryPoints = 0;  // the point account: earned in levels, spent on power-ups
  int storyPageDue = 0;
  int isStoryFinished = 0;
  int storyIntroDue = 0;
  int storyOutroDue = 0;
  int Level = 0;  // the level being played or next to play
  int LevelPoints = 0;
  int levelSelected = 0;
  int gameType = 0;
  int targetKindCount = kTargetItemKinds;
  int itemsDestroyed[6] = {};
  int itemTargets[kCampaignLevels + 1][6] = {};  // [level][kind]
  int hasSuspendedLevel = 0;
  int suspendedLevel = 0;
  int suspendedLevelPoints = 0;
  int suspendedGameType = 0;
  int suspendedSeconds = 0;
  int suspendedCellHasMoss[kSuspendedSlots + 1] = {};
  int suspendedCellHasStone[kSuspendedSlots + 1] = {};
  int suspendedCellHasDoor[kSuspendedSlots + 1] = {};
  int suspendedItemX[kSuspendedSlots + 1] = {};
  int suspendedItemY[kSuspendedSlots + 1] = {};
  int suspendedItemKind[kSuspendedSlots + 1] = {};
  int suspendedItemBeetleColor[kSuspendedSlots + 1] = {};
  int suspendedItemsDestroyed[6] = {};
  int isAlreadySaved = 0;
  int isIntroDone = 0;
  String name;  // empty: the slot is free
  String filePath;
  int time = 0;  // seconds played in the current level
  int helpEnabled = 0;
  int itemsRemoved = 0;
  int mossCleared = 0;
  int beetleCount = 0;
  int removalStepCount = 0;
  int movedItem1 = 0, movedItem2 = 0, previousMovedItem1 = 0, previousMovedItem2 = 0;
  int gameTypeSolved[6] = {};
  int powerUpEntry[8] = {};
  int powerUpTarget[8] = {};
  int removeLineUnlocked = 0;
  int removeSameItemsUnlocked = 0;
  int replaceAllItemsUnlocked = 0;
  int throwExplosiveUnlocked = 0;
  int removeLineNextUseFree = 0;
  int removeSameItemsNextUseFree = 0;
  int replaceAllItemsNextUseFree = 0;
  int throwExplosiveNextUseFree = 0;

  int Create();
  // Marks whether a story page is due after reaching Level: the page, or 0
  // when none is (the story scene is told by its caller). A chapter's pages
  // that this campaign has shown already are not due again.
  int checkStoryPage();
  // The first page of the story run to show before `level` is started: page 2
  // before the first level, each time; a chapter's opening run when `level` is
  // the furthest one reached and its pages were not shown yet; else 0.
  int StoryPageBeforeLevel(int level) const;
  // Notes that story page `page` was shown in this campaign.
  void NoteStoryPageShown(int page);
  int IsChapterFinale(int level);
  int FinaleChapter();
  int StoryLevelUp();
  void LevelUp();
  void LevelDone();
  void Erase();
  // 1 when the file was written; a failed save is logged and the old file kept.
  int SaveToDisk();
  // 1 when the file was read. A missing file is written afresh in the reset
  // state; a file that cannot be trusted is kept as ".bad" and the profile
  // starts from the reset state (0 both times).
  int LoadFromDisk();
  void SetFilePath(const String& path);
  void StartNewCampaign();
  int Reset();
  int CurrentLevel();
  void AddLevelPoints(int n);
  void AddStoryPoints(int n);
  int SpendStoryPoints(int n);
  // Marks the running level as parked: its level, points, clock and goal
  // counts. The board itself is copied into the suspended arrays by the
  // match-3 scene (Level::ParkLevel); the caller saves.
  int SuspendLevel();
  // Makes the parked level the one being played again, with its points, clock
  // and goal counts; the match-3 scene puts the parked board back.
  void ContinueLevel();
  void DiscardSuspendedLevel();
  int TargetReached(int level, int kind);
  int AllTargetsReached(int level);
  // The destroy targets of all levels: 80 levels x 5 kinds of Int32.
  int LoadItemTargets(const String& path);
  int SaveItemTargets(const String& path);
  int ItemsLeftToDestroy(int level, int kind) const;

 private:
  void clearCampaign();
};

extern PlayerProfile g_players[9];

// The chosen player; slot 0, which never holds a player, when none is chosen,
// so that rules run without one never reach outside the table.
PlayerProfile& g_playerInPlay();
