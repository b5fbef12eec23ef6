// A player profile: name, campaign progress, points, the level being played,
// a snapshot of an interrupted level for resuming, bought power-ups and the
// help switch. g_players holds nine; slots 1 to 7 can hold players, slot 8 is
// loaded but never filled by the roster, slot 0 is never loaded. Each slot has
// its own file "players<slot>.ppp" in the user's folder.
#pragma once

#include "platform/text.h"

// Board cells 1 to 260 in the resume snapshot (index 0 stays empty).
constexpr int kResumeCells = 260;
// Item kinds with destroy targets: 1 to 5.
constexpr int kTargetItemKinds = 5;
constexpr int kCampaignLevels = 80;
// The player file: fixed part, then the name of n bytes.
constexpr int kProfileFixedBytes = 7436;
// Longest name a player file may hold; the name entry stays far below it.
constexpr int kProfileMaxName = 255;

class TSpieler {
 public:
  int StoryPage = 0;
  int StoryLevel = 0;   // furthest level reached, 1 to 80
  int StoryPoints = 0;  // the point account: earned in levels, spent on power-ups
  int isStoryPageShow = 0;
  int isStoryFinished = 0;
  int isStoryIntroShow = 0;
  int isStoryOutroShow = 0;
  int Level = 0;  // the level being played or next to play
  int LevelPoints = 0;
  int levelSelected = 0;
  int gtGameType = 0;
  int maxItemsToDestroy = kTargetItemKinds;
  int itemsDestroyed[6] = {};
  int itemsToDestroyData[kCampaignLevels + 1][6] = {};  // [level][kind]
  int isResume = 0;
  int resumeLevel = 0;
  int resumePoints = 0;
  int resumeGTGameType = 0;
  int resumeTime = 0;
  int resumeCellMoss[kResumeCells + 1] = {};
  int resumeCellStone[kResumeCells + 1] = {};
  int resumeCellDoor[kResumeCells + 1] = {};
  int resumeItemX[kResumeCells + 1] = {};
  int resumeItemY[kResumeCells + 1] = {};
  int resumeItemA[kResumeCells + 1] = {};
  int resumeItemKaefCol[kResumeCells + 1] = {};
  int resumeItemsDestroyed[6] = {};
  int isAlreadySaved = 0;
  int isIntroDone = 0;
  String name;  // empty: the slot is free
  String url;
  int time = 0;  // seconds played in the current level
  int isHelp = 0;
  int anzItems = 0;
  int anzMoss = 0;
  int anzKaefer = 0;
  int skipfill = 0;
  int mover1 = 0, mover2 = 0, altmover1 = 0, altmover2 = 0;
  int gsolved[6] = {};
  int pu[8] = {};
  int pusoll[8] = {};
  int resumeRemoveLineIsUnlocked = 0;
  int resumeRemoveSameItemsIsUnlocked = 0;
  int resumeReplaceAllItemsIsUnlocked = 0;
  int resumeThrowExplosiveIsUnlocked = 0;
  int resumeRemoveLineIsFirstTime = 0;
  int resumeRemoveSameItemsIsFirstTime = 0;
  int resumeReplaceAllItemsIsFirstTime = 0;
  int resumeThrowExplosiveIsFirstTime = 0;

  int Create();
  // Power-up flags between this profile and the four power-up objects.
  int resumePowerUps();
  int suspendPowerUps();
  // Tells the story scene which page is due after reaching Level.
  int checkStoryPage();
  int isChapterLevel(int level);
  int getChapterLevel();
  int StoryLevelUp();
  int LevelUp();
  int LevelDone();
  int Erase();
  // 1 when the file was written; a failed save is logged and the old file kept.
  int SaveToDisk();
  // 1 when the file was read. A missing file is written afresh in the reset
  // state; a file that cannot be trusted is kept as ".bad" and the profile
  // starts from the reset state (0 both times).
  int LoadFromDisk();
  int setUrl(const String& path);
  int NewTrekko();
  int Reset();
  int getCurrentLevel();
  int incLevelPoints(int n);
  int incStoryPoints(int n);
  int decStoryPoints(int n);
  // Parks the match-3 scene's running level in the profile; the caller saves.
  int SuspendLevel();
  // Puts the parked level back into the match-3 scene.
  int ContinueLevel();
  int ResetResume();
  int isItemsDestroyed(int level, int kind);
  int isAllItemsDestroyed(int level);
  // The destroy targets of all levels: 80 levels x 5 kinds of Int32.
  int loadAllItemsToDestroyFromDisk(const String& path);
  int saveAllItemsToDestroyToDisk(const String& path);
  int getItemsLeftToDestroy(int level, int kind);

 private:
  int clearCampaign();
  int copySnapshotToScene();
};

extern TSpieler g_players[9];

// The chosen player; slot 0, which never holds a player, when none is chosen,
// so that rules run without one never reach outside the table.
TSpieler& g_playerInPlay();
