// Prints what one frame of the board rules costs on a busy level: about 150
// items, moss, stones and doors, bombs set off four times a second so that blasts,
// chains and refills keep the board moving, and a few hundred live effects.
// Usage: bench_rules [frames] (run from the build folder, which holds data/).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/game.h"
#include "app/globals.h"
#include "effects/effects.h"
#include "level/grid.h"
#include "common/item_kinds.h"
#include "level/level_file.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/timing.h"
#include "player/profile.h"

namespace fs = std::filesystem;

namespace {

// The value a level file stores for a cell code.
int32_t stored(int code) { return code - kLevelFileCodeOffset; }

// Twelve columns of eleven cells with moss rows, a few stones and doors.
void writeBusyLevel(const fs::path& file) {
  std::vector<int32_t> v(kLevelFileValues, kStoredHole);
  for (int row = 3; row <= 13; ++row)
    for (int col = 4; col <= 15; ++col) {
      int32_t value = stored(kCellCodePlain);
      if (row >= 11) value = stored(kCellCodeMoss);                             // moss at the bottom
      if (row == 6 && (col == 6 || col == 13)) value = stored(kCellCodeStone);  // stones
      if (row == 8 && (col == 9 || col == 10)) value = stored(kCellCodeDoor);   // doors
      v[size_t((row - 1) * kGridColumns + (col - 1))] = value;
    }
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (int32_t x : v)
    for (int i = 0; i < kLevelFileValueBytes; ++i) out.put(char(uint32_t(x) >> (8 * i)));
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(100, std::atoi(argv[1])) : 4000;
  const fs::path root = fs::temp_directory_path() / "velmora-bench-rules";
  fs::remove_all(root);
  writeBusyLevel(root / "data/levels/lvla012.lvl");
  // The effect pictures, when the generated data is beside us, so effects draw.
  if (fs::exists("data/effects")) fs::copy("data/effects", root / "data/effects", fs::copy_options::recursive);

  g_resetGame();
  SetFileRoot(root.string());
  SeedRandom(7);
  UseVirtualClock(true);
  g_fps = 40;
  g_currentPlayer = 1;
  g_players[1].Level = 12;
  g_players[1].gameType = 3;
  g_loadEffectImages();

  Match3Scene& m = g_match3;
  m.SetUpLevel();
  std::vector<double> cost;
  cost.reserve(size_t(frames));
  int items = 0, effects = 0, samples = 0;
  for (int f = 1; f <= frames; ++f) {
    ++g_frameCount;
    m.elapsedFrames += 1;
    m.board.lastItemSlot = 259;
    // A bomb four times a second somewhere on the board keeps blasts and refills going.
    if (f % 10 == 0) {
      const int slot = RandomInt(1, kItemPoolSlots);
      if (isGem(m.board.itemKind[slot]) && m.board.itemCell[slot] > 0) m.board.itemKind[slot] = kItemBomb;
      if (m.board.itemKind[slot] == kItemBomb && m.board.itemCell[slot] > 0) {
        m.board.removalCount = 3;
        m.board.removalList[3] = slot;
        m.board.itemInRemovalList[slot] = 1;
      }
    }
    const auto start = std::chrono::steady_clock::now();
    if (m.elapsedFrames == 5) m.CleanFirstBoard();
    if (m.board.removalCount == 3) m.board.removalReady = 1;
    m.UpdateFalling();
    m.SearchMoveAndHint();
    m.UpdateSwap();
    m.UpdateReplacementWave();
    m.RemoveMarkedItems();
    g_updateEffects(m);
    m.CheckWinCondition();
    const auto end = std::chrono::steady_clock::now();
    ClearScreen();
    if (f > 60) {
      cost.push_back(std::chrono::duration<double, std::milli>(end - start).count());
      int n = 0, e = 0;
      for (int i = 1; i <= kBoardSlots; ++i) n += (m.board.itemKind[i] > 0);
      for (int s = 1; s <= kEffectSlots; ++s) e += (g_effects[s].id != 0);
      items += n, effects += e, ++samples;
    }
  }
  std::sort(cost.begin(), cost.end());
  std::printf("board rules: %d frames, %.0f items and %.0f live effects on average\n", frames,
              double(items) / samples, double(effects) / samples);
  std::printf("median %.3f ms, 95th percentile %.3f ms, worst %.3f ms per frame (budget 25 ms)\n",
              cost[cost.size() / 2], cost[cost.size() * 95 / 100], cost.back());
  fs::remove_all(root);
  return 0;
}
