// The command line of the game.
#pragma once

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
  bool demo = false;
  bool help = false;
  int versionRequests = 0; // "-v" given this many times
};

// Unknown arguments are ignored; a bad value of a known option is an error.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
std::string CommandLineHelp();
