// A kept best run: everything needed to play a won level again exactly as the
// player played it. One file per player and level in the user's folder,
// "replays/<slot>/level<NN>.txt", which is an input script (the events of the
// level, frames counted from its first frame) whose comment lines at the top
// hold the rest: the game's version and the level file's checksum (a run only
// belongs to the rules and the board it was played on), the random engine's
// state at the level's start, what the level reads from the profile, the
// pointer at the start, the frames on which the level clock went on, and what
// the score board showed. A last line "# end <events>" tells a whole file
// from a cut one. Runs kept since every press between two frames counts say
// so ("# input every-press"); a run without that line plays back as it was
// played, one press of a key a frame and no hold from a button let go.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/input_script.h"
#include "platform/text.h"

class PlayerProfile;

struct BestRun {
  int level = 0;
  std::string version;
  uint32_t levelChecksum = 0;
  // The score board at the win.
  int seconds = 0;
  int levelPoints = 0;
  int storyPoints = 0;
  std::string randomState;
  // What the level reads from the player's profile, by name.
  std::vector<std::pair<std::string, int>> profile;
  // How far the level had faded in on its first frame: the level's own
  // timings (the help that opens at its start) count from there.
  int startBrightness = 0;
  // Whether the keyboard's focus mark was showing as the level started.
  int keyboardMark = 0;
  // The pointer and the mouse buttons as the level's first frame saw them.
  int pointerX = 0, pointerY = 0;
  int leftHeld = 0, rightHeld = 0;
  // Level frames on which the level clock went on a second.
  std::vector<int> clockFrames;
  // How the presses between two frames were read while it was played.
  PressRule pressRule = PressRule::kEveryPress;
  std::vector<ScriptedEvent> events;
};

// Why a stored run cannot be watched.
enum class BestRunProblem { None, Missing, Unreadable, OtherVersion, OtherLevelFile, OtherLevel };

std::string FormatBestRun(const BestRun& run);
// False with the reason for text that is not a whole run.
bool ParseBestRun(const std::string& text, BestRun& run, std::string& why);

// The level file's checksum (CRC-32 of its bytes); 0 when it cannot be read.
uint32_t g_levelFileChecksum(int level);

// The file of a player's run of a level; empty for a slot outside 1 to 8 or
// a level outside the campaign, so no number from outside makes a path
// that leaves the user's folder.
String g_bestRunPath(const String& userFolder, int slot, int level);
String g_bestRunFolder(const String& userFolder, int slot);
bool g_bestRunExists(const String& userFolder, int slot, int level);

// Written beside the old file and swapped in whole. 1 when saved.
int g_saveBestRun(const String& userFolder, int slot, const BestRun& run);
// Reads and checks a kept run against this game and its level file.
BestRunProblem g_loadBestRun(const String& userFolder, int slot, int level, BestRun& run);
// Every run of a slot goes, with its folder (the player was deleted).
void g_deleteBestRuns(const String& userFolder, int slot);

// What the level reads from the profile at its start, and putting it back.
std::vector<std::pair<std::string, int>> g_levelStartProfile(const PlayerProfile& p, int level);
// False when a name is not one the game knows (the profile is then untouched).
bool g_applyLevelStartProfile(const std::vector<std::pair<std::string, int>>& values, int level, PlayerProfile& p);
