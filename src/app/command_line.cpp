/*
 * Turns the game's argument list into a CommandLine, and supplies the usage text and the version
 * line. ParseCommandLine reads the arguments once, left to right. An option that takes a value
 * consumes the next argument through the value lambda; a numeric option also passes it through
 * parseWhole for a range check. The first problem ends the parse with a one-line error, so later
 * arguments are never looked at, and fields set before the failure stay set.
 */
#include "app/command_line.h"

#include <cerrno>
#include <cstdlib>

namespace {

// True only when the whole text is one base-10 integer within [min, max]; otherwise false, leaving
// out untouched. For example, "81" against 1..80 fails, and so does "12x".
bool parseWhole(const std::string& text, int64_t min, int64_t max, int64_t& out) {
  if (text.empty()) return false;
  // strtoll sets ERANGE on overflow but never clears errno, so it is zeroed first to catch values
  // beyond the long long range.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  // A nonzero end character means text trailed the digits. Leading spaces and a sign are still
  // accepted by strtoll.
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error, bool* usage) {
  // Starting from defaults means nothing from an earlier call or from the caller carries over.
  out = CommandLine();
  if (usage) *usage = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) {
      // A missing or empty next argument is an error. A next argument that looks like an option is
      // still taken as the value: "--log --demo" sets logFile to "--demo".
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      // The increment makes the loop skip the consumed value.
      into = args[++i];
      return true;
    };
    auto number = [&](int64_t min, int64_t max, int64_t& into) {
      std::string text;
      if (!value(text)) return false;
      if (!parseWhole(text, min, max, into)) {
        error = a + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                ", not '" + text + "'";
        return false;
      }
      return true;
    };
    int64_t n = 0;
    if (a == "-v") {
      // Repeats count: "-v -v" gives 2.
      out.versionRequests += 1;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--demo") {
      out.demo = true;
    } else if (a == "--frames") {
      if (!number(1, 1000000000, n)) return false;
      out.frames = int(n);
    } else if (a == "--seed") {
      // The seed may be any 64-bit value, negative ones included.
      if (!number(INT64_MIN, INT64_MAX, n)) return false;
      out.seed = n;
      out.haveSeed = true;
    } else if (a == "--level") {
      if (!number(1, 80, n)) return false;
      out.level = int(n);
    } else if (a == "--watch") {
      if (!number(1, 80, n)) return false;
      out.watchLevel = int(n);
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else if (a == "--user-dir") {
      if (!value(out.userDir)) return false;
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--log") {
      if (!value(out.logFile)) return false;
    } else if (a == "--record") {
      if (!value(out.recordFile)) return false;
    } else if (a == "--replay") {
      if (!value(out.replayFile)) return false;
    } else if (a == "--version") {
      out.version = true;
    } else {
      // A typing error must not start a game the player did not ask for.
      error = a.size() > 1 && a[0] == '-' ? "unknown option '" + a + "'" : "unexpected argument '" + a + "'";
      // Only an unknown option or a stray argument asks for the usage; a bad value of a known
      // option does not.
      if (usage) *usage = true;
      return false;
    }
  }
  return true;
}

std::string CommandLineHelp() {
  return "Usage: velmora [options]\n"
         "  -v                 show the version, then play\n"
         "  --version          print the version and end\n"
         "  --headless         run without a window (offscreen drawing, virtual clock)\n"
         "  --frames N         end after N frames\n"
         "  --screenshot FILE  save the last frame as PNG at the end\n"
         "  --seed S           seed the random numbers with S\n"
         "  --user-dir DIR     folder for settings and players (default $XDG_DATA_HOME/Velmora)\n"
         "  --data-dir DIR     folder that holds data/ (default: beside the program, then\n"
         "                     ../share/velmora from the program's folder)\n"
         "  --level N          play level N straight away\n"
         "  --watch N          watch the current player's best run of level N\n"
         "  --demo             the game plays itself\n"
         "  --log FILE         write the debug log to FILE\n"
         "  --record FILE      write every input event to FILE as an input script\n"
         "  --replay FILE      play the input script FILE instead of real input\n"
         "  --help             this text\n";
}

std::string VersionLine() {
  return std::string("velmora ") + GameVersion();
}
