// Prints what one whole frame of a level costs: the rules, the board, the
// effects and the bars drawn into the offscreen back buffer and presented,
// headless, on a busy level. Bombs go off four times a second to keep
// blasts, refills and a few hundred effects alive. Also prints the peak memory.
// Usage: bench_level [level] [frames] (run from the build folder, which holds data/).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/globals.h"
#include "app/session.h"
#include "common/item_kinds.h"
#include "effects/effects.h"
#include "scenes/match3_scene.h"
#include "platform/timing.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const int level = argc > 1 ? std::atoi(argv[1]) : 80;
  const int frames = argc > 2 ? std::max(300, std::atoi(argv[2])) : 3000;
  const fs::path user = fs::temp_directory_path() / "velmora-bench-level";
  fs::remove_all(user);

  CommandLine options;
  std::string error;
  if (!ParseCommandLine({"--headless", "--seed", "3", "--user-dir", user.string(), "--level", std::to_string(level)},
                        options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  GameSession session;
  if (session.Boot(options) != GameSession::kContinue) {
    std::fprintf(stderr, "the level could not be started\n");
    return 1;
  }
  Match3Scene& m = g_match3;
  std::vector<double> cost;
  std::vector<std::pair<double, int>> slowest;  // cost and frame number
  int effects = 0, samples = 0;
  for (int f = 1; f <= frames; ++f) {
    if (f > 200 && f % 10 == 0 && m.winSequenceFrame == 0) {
      const int slot = RandomInt(1, kItemPoolSlots);
      if (isGem(m.board.itemKind[slot]) && m.board.itemCell[slot] > 0 && m.board.removalReady == 0) {
        m.board.itemKind[slot] = kItemBomb;
        m.board.removalCount = 3;
        m.board.removalList[3] = slot;
        m.board.itemInRemovalList[slot] = 1;
        m.board.removalReady = 1;
      }
    }
    const auto start = std::chrono::steady_clock::now();
    if (!session.Frame()) break;
    const auto end = std::chrono::steady_clock::now();
    // Only frames of the running level count: once it is won, the frames of
    // the win sequence and of the scenes after it measure something else.
    if (f > 200 && m.winSequenceFrame == 0 && g_currentScene == kSceneMatch3) {
      cost.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      slowest.emplace_back(cost.back(), f);
      int e = 0;
      for (int s = 1; s <= kEffectSlots; ++s) e += g_effects[s].id != 0;
      effects += e, ++samples;
    }
  }
  session.Finish();
  fs::remove_all(user);
  if (cost.empty()) {
    std::fprintf(stderr, "no frame of level %d was measured\n", level);
    return 1;
  }
  std::sort(cost.begin(), cost.end());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("level %d: %zu frames measured, %.0f live effects on average\n", level, cost.size(),
              double(effects) / samples);
  std::printf("whole frame: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms (budget 25 ms)\n",
              cost[cost.size() / 2], cost[cost.size() * 95 / 100], cost.back());
  // The run is the same every time, so the slowest frames are worth a look
  // with a profiler; their numbers say where to stop the run.
  constexpr size_t kSlowestShown = 5;
  std::sort(slowest.rbegin(), slowest.rend());
  std::printf("slowest frames:");
  for (size_t i = 0; i < std::min(kSlowestShown, slowest.size()); ++i)
    std::printf(" %d (%.1f ms)", slowest[i].second, slowest[i].first);
  std::printf("\n");
  // A browser does not say (its figure is 0).
  if (usage.ru_maxrss > 0) std::printf("peak memory %.1f MB\n", double(usage.ru_maxrss) / 1024.0);
  return 0;
}
