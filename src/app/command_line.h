// The command line of the game.
#pragma once

#include "platform/game_version.h"

#include <cstdint>
#include <string>
#include <vector>

struct CommandLine {
  bool headless = false;
  int frames = 0;          // 0: run until quit
  std::string screenshot;  // PNG of the last frame at the end
  bool haveSeed = false;
  int64_t seed = 0;
  std::string userDir;
  std::string dataDir;
  std::string logFile;
  std::string recordFile;
  std::string replayFile;
  int level = 0;           // quick play
  int watchLevel = 0;      // watch the current player's best run of this level
  bool demo = false;
  bool help = false;
  bool version = false;     // --version: print it and end
  int versionRequests = 0;  // "-v" given this many times
};

// False, with a one-line error, for a bad value of a known option, an
// unknown option or a stray argument; `usage` then says whether the usage
// should follow (the player asked for something the game does not know).
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error,
                      bool* usage = nullptr);
std::string CommandLineHelp();
// The version the game was built as ("1.0"), and the line --version prints
// ("velmora 1.0").
std::string VersionLine();
