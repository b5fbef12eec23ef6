// A match-3 board run headless, one frame of rules at a time, from small level
// maps written by the test.
//
// A map is up to 13 text rows of up to 20 characters, one per grid place from
// the top-left: '.' or ' ' a hole, 'o' a plain cell, 'm' moss, 's' a stone,
// 'd' a door, 'b' a beetle-code cell (a plain cell in this game). Grid column
// c (1-based) and row r lie at screen (48c - 16, 48r - 20).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/globals.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "engine/mouse_pointer.h"
#include "common/item_kinds.h"
#include "effects/effects.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/timing.h"
#include "player/profile.h"
#include "sound/sound_handler.h"
#include "level/level_maps.h"
#include "support/test_folder.h"

namespace match3test {

namespace fs = std::filesystem;
using namespace levelmap;

class BoardTest : public ::testing::Test {
 protected:
  Match3Scene& m = g_match3;

  void SetUp() override {
    g_resetGame();
    root_ = fs::temp_directory_path() /
            CurrentTestFolderName("velmora-m3");
    fs::remove_all(root_);
    fs::create_directories(root_ / "data");
    // The two pictures of the hit test: the cell mask and the pointer probe.
    const fs::path data = fs::path(VELMORA_BINARY_DIR) / "data";
    fs::create_directories(root_ / "data/match3");
    fs::create_directories(root_ / "data/UI");
    fs::copy_file(data / "match3/cellmask.png", root_ / "data/match3/cellmask.png");
    fs::copy_file(data / "UI/coll.png", root_ / "data/UI/coll.png");
    SetFileRoot(root_.string());
    ForgetFolderCache();
    g_boardPictures.imgCellMask.LoadFromDisk(u"data/match3/cellmask.png", 1, -1);
    g_imgItemProbe.LoadFromDisk(u"data/UI/coll.png", 1, -1);
    SeedRandom(12345);
    g_fps = 40;
    g_currentPlayer = 1;
    PlayerProfile& p = g_players[1];
    p.name = u"Tester";
    p.Level = 12;  // a level with all five gems, targets 0
    p.gameType = 3;
    SetDebugLogSink([this](const std::string& line) { log_.push_back(line); });
  }

  void TearDown() override {
    SetDebugLogSink(nullptr);
    g_resetGame();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  PlayerProfile& P() { return g_players[1]; }

  // Writes the map as the level file of `level` and sets the board up.
  int Load(const Map& map, int level = 12) {
    WriteLevelFile(root_ / LevelPath(level), LevelValues(map));
    ForgetFolderCache();
    P().Level = level;
    const int ok = m.SetUpLevel();
    m.board.lastItemSlot = 259;
    return ok;
  }
  static std::string LevelPath(int level) {
    return levelmap::LevelPath(level);
  }

  // Sets up the board and jumps past the level's start so that moves count;
  // the first slide maps items to cells.
  void Start(const Map& map, int level = 12) {
    ASSERT_EQ(Load(map, level), 1);
    m.elapsedFrames = 200;
    m.UpdateFalling();
  }

  // One frame of play as the level runs it.
  void Frame() {
    ++g_frameCount;
    m.elapsedFrames += 1;
    m.board.lastItemSlot = 259;
    if (P().gameType == 3 && m.elapsedFrames == 5) m.CleanFirstBoard();
    m.ApplyFrameRules();
    CountMoss();
    g_updateEffects(g_match3);
    m.CheckWinCondition();
    soundHandler.UpdateFrame();  // the per-frame reset of the played-sound flags
    ClearScreen();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void CountMoss() {
    m.board.mossCount = 0;
    for (int c = 1; c <= 260; ++c)
      if (m.board.cellInUse[c] > 0 && m.board.cellMoss[c] == 1) ++m.board.mossCount;
  }

  // The item whose centre is exactly on grid place (column, row), 0 = none.
  int ItemAt(int column, int row) const {
    for (int i = 1; i <= 260; ++i)
      if (m.board.itemKind[i] > 0 && m.board.itemX[i] == ColX(column) && m.board.itemY[i] == RowY(row)) return i;
    return 0;
  }
  int KindAt(int column, int row) const {
    const int i = ItemAt(column, row);
    return i ? m.board.itemKind[i] : 0;
  }
  int CellAt(int column, int row) const {
    for (int c = 1; c <= 260; ++c)
      if (m.board.cellInUse[c] > 0 && m.board.cellX[c] == ColX(column) && m.board.cellY[c] == RowY(row)) return c;
    return 0;
  }

  // Sets the kinds of the items in the grid places named by a pattern laid
  // over the map at its top-left: a digit, 'B' (a bomb) or 'P' (a mushroom)
  // gives the kind, anything else leaves the item alone.
  void Kinds(const Map& pattern) {
    for (size_t r = 0; r < pattern.size(); ++r)
      for (size_t c = 0; c < pattern[r].size(); ++c) {
        const char ch = pattern[r][c];
        int kind = 0;
        if (ch >= '1' && ch <= '9') kind = ch - '0';
        if (ch == 'B') kind = kItemBomb;
        if (ch == 'P') kind = kItemMushroom;
        if (!kind) continue;
        const int i = ItemAt(int(c) + 1, int(r) + 1);
        ASSERT_GT(i, 0) << "no item at column " << c + 1 << ", row " << r + 1;
        m.board.itemKind[i] = kind;
      }
  }

  // The pointer over a grid place, the left button held or released.
  void PointAt(int column, int row) {
    mousePointer.posX = ColX(column);
    mousePointer.posY = RowY(row);
  }
  void Hold(int column, int row) {
    PointAt(column, row);
    g_input.leftHeld = 1;
    g_input.leftHeldPolls += 1;
  }
  void Release() {
    g_input.leftHeld = 0;
    g_input.leftHeldPolls = 0;
  }
  // Presses on one place and moves the held pointer onto another: a swap.
  void Drag(int c1, int r1, int c2, int r2) {
    Hold(c1, r1);
    Frame();
    Hold(c2, r2);
    Frame();
    Release();
  }

  int ItemCount() const {
    int n = 0;
    for (int i = 1; i <= 260; ++i)
      if (isBoardItem(m.board.itemKind[i])) ++n;
    return n;
  }
  int LiveEffects(int id) const {
    int n = 0;
    for (int s = 1; s <= kEffectSlots; ++s)
      if (g_effects[s].id == id) ++n;
    return n;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path root_;
  std::vector<std::string> log_;
};

}  // namespace match3test
