// levelc: compiles the campaign's level sources into the data folder.
//
//   levelc --source content/levels --out build/data/levels
//       writes lvla001.lvl .. lvla080.lvl and the targets table lvla000.lvl;
//       any refused level is reported on stderr and nothing is written.
//   levelc --source content/levels --list
//       prints one line per level: size, cells, moss, stones, doors, targets.
//   levelc --check content/levels/level007.txt ...
//       checks single sources (the number is taken from the file name).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "level_compiler.h"

namespace {

int CheckFiles(int argc, char** argv, int first) {
  int refused = 0;
  for (int i = first; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << argv[i] << ": cannot read\n";
      ++refused;
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    int number = 0;
    std::sscanf(std::filesystem::path(argv[i]).filename().string().c_str(), "level%d", &number);
    levelc::Level level;
    const std::vector<std::string> errors = levelc::CompileText(text.str(), number, level);
    for (const std::string& e : errors) std::cerr << "level " << number << ": " << e << " (" << argv[i] << ")\n";
    if (!errors.empty()) ++refused;
  }
  return refused;
}

}  // namespace

int main(int argc, char** argv) {
  std::string source, out;
  bool list = false;
  if (argc > 2 && !std::strcmp(argv[1], "--check")) return CheckFiles(argc, argv, 2) ? 1 : 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--source") && i + 1 < argc) {
      source = argv[++i];
    } else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--list")) {
      list = true;
    } else {
      source.clear();
      break;
    }
  }
  if (source.empty() || (out.empty() && !list)) {
    std::cerr << "usage: levelc --source FOLDER (--out FOLDER | --list) | levelc --check FILE...\n";
    return 2;
  }
  if (list) return levelc::PrintCampaign(source, std::cout, std::cerr) ? 1 : 0;
  return levelc::CompileCampaign(source, out, std::cerr) ? 1 : 0;
}
