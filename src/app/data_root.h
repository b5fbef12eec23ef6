// Where the game's data is: the folder that holds data/ (and icon32.ico).
// A copy run from its build folder finds it beside the program; an installed
// copy finds it in share/velmora next to its bin/ folder.
#pragma once

#include <string>
#include <vector>

// The folders that may hold the data, in the order they are tried: the
// --data-dir folder alone when one is given, else the program's own folder,
// then ../share/velmora from there. Paths are absolute.
std::vector<std::string> DataRootCandidates(const std::string& dataDirOption, const std::string& programFolder);

// The essential files that `folder` lacks (empty when it can hold a game):
// the texts, the fonts and the levels, without which no screen can be shown.
std::vector<std::string> MissingEssentialData(const std::string& folder);

struct DataRootSearch {
  struct Tried {
    std::string folder;
    std::string problem;  // why it was passed over
  };
  std::string root;            // the first complete candidate; empty when none is
  std::vector<Tried> refused;  // the candidates passed over, in order
  // For the player: every folder tried and what was wrong with it.
  std::string Explain() const;
};
DataRootSearch LocateDataRoot(const std::string& dataDirOption, const std::string& programFolder);

// The folder of the running program, from /proc/self/exe (so a start
// through a symbolic link or $PATH still finds the real install); the
// fallback is argv[0]'s folder.
std::string ProgramFolder(const std::string& argv0);
