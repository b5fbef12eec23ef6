#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/session.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine options;
  std::string error;
  if (!ParseCommandLine(args, options, error)) {
    std::cerr << "velmora: " << error << "\n";
    return 2;
  }
  GameSession session;
  return session.Run(options);
}
