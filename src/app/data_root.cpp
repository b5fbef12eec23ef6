/*
 * Finds the folder that holds the game's data. LocateDataRoot tries the folders from
 * DataRootCandidates in order. It passes over a folder without data/, or one lacking any file of
 * kEssentialFiles as checked by MissingEssentialData. It returns the first complete folder and
 * records each refusal with its reason for Explain. ProgramFolder supplies the program's folder
 * from which the candidates are derived.
 */
#include "app/data_root.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Relative to the data root. Chosen so that a folder that is only partly
// there (an interrupted copy, a data/ of some other program) is refused at
// once instead of showing a game without texts or a board.
const char* const kEssentialFiles[] = {
    "data/texts/codetexts.txt",
    "data/fonts/me_text.fmf",
    "data/fonts/me_button2.fmf",
    "data/levels/lvla001.lvl",
};

// From an installed program in <prefix>/bin (or <prefix>/games, as Debian
// installs games) to <prefix>/share/velmora.
const char* const kInstalledDataFolder = "../share/velmora";

// When the absolute path cannot be formed, the path is returned as given and is not normalised.
std::string absoluteFolder(const fs::path& p) {
  std::error_code ec;
  fs::path a = fs::absolute(p, ec);
  return (ec ? p : a.lexically_normal()).string();
}

// Keeps a lone "/" so the root folder stays valid: "/opt/x//" becomes "/opt/x".
std::string withoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::vector<std::string> DataRootCandidates(const std::string& dataDirOption, const std::string& programFolder) {
  // A given --data-dir is the only candidate; there is no fallback to the program's folder.
  if (!dataDirOption.empty()) return {withoutTrailingSlash(absoluteFolder(dataDirOption))};
  if (programFolder.empty()) return {};
  const fs::path program(programFolder);
  return {withoutTrailingSlash(absoluteFolder(program)),
          withoutTrailingSlash(absoluteFolder(program / kInstalledDataFolder))};
}

std::vector<std::string> MissingEssentialData(const std::string& folder) {
  std::vector<std::string> missing;
  for (const char* file : kEssentialFiles) {
    std::error_code ec;
    // The error_code form makes an unreadable path count as missing instead of throwing.
    if (!fs::is_regular_file(fs::path(folder) / file, ec)) missing.push_back(file);
  }
  return missing;
}

DataRootSearch LocateDataRoot(const std::string& dataDirOption, const std::string& programFolder) {
  DataRootSearch search;
  for (const std::string& folder : DataRootCandidates(dataDirOption, programFolder)) {
    std::error_code ec;
    if (!fs::is_directory(fs::path(folder) / "data", ec)) {
      search.refused.push_back({folder, "no data folder"});
      continue;
    }
    std::vector<std::string> missing = MissingEssentialData(folder);
    if (missing.empty()) {
      search.root = folder;
      return search;
    }
    // Only the first missing file is named, to keep the reason to one line.
    search.refused.push_back({folder, "incomplete, " + missing.front() + " is missing"});
  }
  return search;
}

std::string DataRootSearch::Explain() const {
  std::string text = "the game's data was not found; folders searched:\n";
  for (const Tried& t : refused) text += "  " + t.folder + " (" + t.problem + ")\n";
  if (refused.empty()) text += "  none (the program's own folder is unknown)\n";
  text += "Name the folder that holds data/ with --data-dir.\n";
  return text;
}

std::string ProgramFolder(const std::string& argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) {
    // A bare name with no slash was found through $PATH, so its folder cannot be known from
    // argv[0]; the result is then empty. A relative argv[0] is resolved against the current
    // folder.
    if (argv0.empty() || argv0.find('/') == std::string::npos) return std::string();
    exe = fs::absolute(argv0, ec);
    if (ec) return std::string();
  }
  return exe.parent_path().lexically_normal().string();
}
