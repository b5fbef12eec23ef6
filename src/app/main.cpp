#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_root.h"
#include "app/session.h"

namespace {

// Exit statuses of the program.
constexpr int kExitBadCommandLine = 2;
constexpr int kExitNoData = 1;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  bool showUsage = false;
  if (!ParseCommandLine(args, options, error, &showUsage)) {
    std::cerr << "velmora: " << error << "\n";
    if (showUsage) std::cerr << CommandLineHelp();
    return kExitBadCommandLine;
  }
  if (options.version) {
    std::cout << VersionLine() << "\n";
    return 0;
  }
  if (!options.help) {
    DataRootSearch data = LocateDataRoot(options.dataDir, ProgramFolder(argc > 0 ? argv[0] : ""));
    if (data.root.empty()) {
      std::cerr << "velmora: " << data.Explain();
      return kExitNoData;
    }
    options.dataDir = data.root;
  }
  // In a browser the page goes on calling the frames after main has returned.
  static GameSession session;
  return session.Run(options);
}
