// Level set-up: the level file of the current player's level becomes the
// board: cells, column statistics, border pieces, the brakes under every
// column run, the first gems, and the stones and doors with the cells below
// them left empty.
//
// A level file is 260 little-endian 32-bit values, one per grid place, row by
// row from the top, 20 to a row. The stored value + 1 is the cell code: 1 to
// 98 make a cell (4 moss, 5 stone, 6 door), anything else a hole (level_file.h).
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/log.h"
#include "level/grid.h"
#include "common/item_kinds.h"
#include "level/level_file.h"
#include "level/border_pieces.h"
#include "level/level.h"
#include "platform/files.h"
#include "player/campaign_files.h"
#include "player/profile.h"

namespace {

// A stored value of a level file: 32 bits, little-endian.
int32_t intAt(const std::vector<uint8_t>& b, size_t offset) {
  return static_cast<int32_t>(uint32_t(b[offset]) | uint32_t(b[offset + 1]) << 8 | uint32_t(b[offset + 2]) << 16 |
                              uint32_t(b[offset + 3]) << 24);
}

}  // namespace

int g_borderPieceOfCell(int j, const float* cellX, const float* cellY, const int* inUse) {
  const float X = cellX[j], Y = cellY[j];
  const float pitch = kCellPitch;
  bool N = false, S = false, W = false, E = false, NE = false, SE = false, SW = false, NW = false;
  for (int o = 1; o <= kBoardSlots; ++o) {
    if (o == j || inUse[o] <= 0) continue;
    const float ox = cellX[o], oy = cellY[o];
    N |= ox == X && oy == Y - pitch;
    S |= ox == X && oy == Y + pitch;
    W |= ox == X - pitch && oy == Y;
    E |= ox == X + pitch && oy == Y;
    NE |= ox == X + pitch && oy == Y - pitch;
    SE |= ox == X + pitch && oy == Y + pitch;
    SW |= ox == X - pitch && oy == Y + pitch;
    NW |= ox == X - pitch && oy == Y - pitch;
  }
  return g_borderPiece(N, S, W, E, NE, SE, SW, NW);
}

int Level::SetUpLevel() {
  PlayerProfile& p = player();

  board.rescueBombGiven = 0;
  for (int s = 1; s <= kBoardSlots; ++s) {
    board.cellInUse[s] = 0;
    board.itemKind[s] = kItemNone;
    board.itemAge[s] = 0;
  }
  for (int x = 1; x <= kColumnSlots; ++x) {
    board.columnCellCount[x] = 0;
    board.columnX[x] = 0.0f;
    board.columnTopY[x] = float(kNoColumnTop);
  }

  // The level file. A missing or short file leaves an empty board and tells
  // the caller, which sends the player back.
  const String path = g_levelFileName(p.Level);
  bool ok = false;
  const std::vector<uint8_t> bytes = LoadBytes(path, &ok);
  const bool readable = ok && bytes.size() >= size_t(kLevelFileBytes);
  for (int k = 1; k <= kFileCellCodeSlots; ++k) board.fileCellCodes[k] = 0;
  if (readable) {
    for (int k = 1; k <= kLevelFileValues; ++k) {
      // Wraps like the 32-bit arithmetic of the stored value would.
      const uint32_t stored = static_cast<uint32_t>(intAt(bytes, size_t(k - 1) * kLevelFileValueBytes));
      board.fileCellCodes[k] = static_cast<int32_t>(stored + uint32_t(kLevelFileCodeOffset));
    }
  } else {
    g_log(u"Level file " + path + (ok ? u" is too short (" + IntToText(int(bytes.size())) + u" bytes)" : u" is missing"));
  }

  // Cells, in reading order, so that a cell's upper neighbour has the smaller slot.
  board.mossCount = 0;
  int k = 0;
  for (int y = 1; y <= kGridRows; ++y) {
    for (int x = 1; x <= kGridColumns; ++x) {
      ++k;
      const int c = board.fileCellCodes[k];
      if (!isCellCode(c)) continue;
      const float X = kCellPitch * float(x) + kCellOffsetX;
      const float Y = kCellPitch * float(y) + kCellOffsetY;
      if (!(X > 50.0f && Y > 50.0f)) continue;
      AddCell(X, Y, 1, c == kCellCodeMoss ? 1 : 0, (c == kCellCodeBeetle && p.hasSuspendedLevel == 0) ? 1 : 0,
              c == kCellCodeStone ? 1 : 0, c == kCellCodeDoor ? 1 : 0);
      if (c == kCellCodeMoss) ++board.mossCount;
      board.columnCellCount[x] += 1;
      board.columnX[x] = X;
      if (Y < board.columnTopY[x]) board.columnTopY[x] = Y;
    }
  }

  // A brake under every cell; the ones under cells with a cell below vanish
  // when that cell gets its gem, leaving one under each column run.
  for (int j = 1; j <= kBoardSlots; ++j)
    if (board.cellInUse[j] >= 1 && board.cellX[j] > 0)
      AddItem(board.cellX[j], board.cellY[j] + kCellPitch, kItemBrake, 0);

  // Border pieces.
  for (int j = 1; j <= kBoardSlots; ++j)
    if (board.cellInUse[j] > 0)
      board.cellBorderPiece[j] = g_borderPieceOfCell(j, board.cellX, board.cellY, board.cellInUse);

  // The first gems.
  for (int j = 1; j <= kBoardSlots; ++j) {
    if (board.cellInUse[j] <= 0) continue;
    for (int i = 1; i <= kBoardSlots; ++i)
      if (board.itemKind[i] == kItemBrake && board.itemX[i] == board.cellX[j] && board.itemY[i] == board.cellY[j])
        board.itemKind[i] = kItemNone;
    AddItem(board.cellX[j], board.cellY[j], DrawGemKind(0), 0);
  }

  // Stones and doors: the item in the cell becomes the obstacle and the cells
  // below it down to the end of its run start empty; it remembers how many
  // items to drop in when it is destroyed.
  for (int j = 1; j <= kBoardSlots; ++j) {
    if (board.cellInUse[j] <= 0) continue;
    const bool stone = board.cellStone[j] == 1, door = board.cellDoor[j] == 1;
    if (!stone && !door) continue;
    for (int i = 1; i <= kBoardSlots; ++i) {
      if (board.itemKind[i] <= 0 || board.itemX[i] != board.cellX[j] || board.itemY[i] != board.cellY[j]) continue;
      for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && !stone) continue;
        if (pass == 1 && !door) continue;
        board.itemKind[i] = pass == 0 ? kItemStone : kItemDoor;
        board.itemRefillCount[i] = 1;
        for (int s = 1; s <= kBoardSlots; ++s) {
          if (board.itemKind[s] <= 0 || board.itemX[s] != board.cellX[j] || !(board.itemY[s] > board.cellY[j]))
            continue;
          const int kind = board.itemKind[s];
          if (kind == kItemBrake || isObstacle(kind)) break;
          board.itemKind[s] = kItemNone;
          board.itemRefillCount[i] += 1;
        }
      }
    }
  }

  // A parked level puts its saved board over the fresh one.
  if (p.hasSuspendedLevel == 1) {
    for (int s = 1; s <= kBoardSlots; ++s) board.itemKind[s] = kItemNone;
    p.ContinueLevel();
    RestoreParkedBoard(p);
  }

  // Play state.
  winSequenceFrame = 0;
  board.firstRemoval = board.removalKind = board.lastRemoval = board.removalCount = 0;
  for (int s = 1; s <= kBoardSlots; ++s) {
    board.removalList[s] = 0;
    board.cellItem[s] = 0;
    board.itemCell[s] = 0;
  }
  board.pickedItem = board.swapPartner = board.swapProgress = board.swapPhase = 0;
  board.pickedZoom = board.partnerZoom = 0;
  powerUpBonus = 0;
  p.hasSuspendedLevel = 0;
  board.mushroomBlastRunning = 0;
  g_log(u"<- Match3_LoadLevelFromDisk()");
  levelLoaded = readable ? 1 : 0;
  return levelLoaded;
}

namespace {

// A position as the profile file stores it: whole pixels, cut toward zero,
// held inside the int range (NaN as 0) so a stray value cannot break the file.
int wholePixels(float v) {
  if (v != v) return 0;
  if (v >= 2147483648.0f) return INT_MAX;
  if (v <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

void Level::ParkLevel(PlayerProfile& p) const {
  for (int c = 1; c <= kSuspendedSlots; ++c) {
    p.suspendedCellHasMoss[c] = board.cellMoss[c];
    p.suspendedCellHasStone[c] = board.cellStone[c];
    p.suspendedCellHasDoor[c] = board.cellDoor[c];
    p.suspendedItemX[c] = wholePixels(board.itemX[c]);
    p.suspendedItemY[c] = wholePixels(board.itemY[c]);
    p.suspendedItemKind[c] = board.itemKind[c];
    p.suspendedItemBeetleColor[c] = board.itemBeetleColour[c];
  }
  p.SuspendLevel();
}

void Level::RestoreParkedBoard(const PlayerProfile& p) {
  for (int c = 1; c <= kSuspendedSlots; ++c) {
    board.cellMoss[c] = p.suspendedCellHasMoss[c];
    board.cellStone[c] = p.suspendedCellHasStone[c];
    board.cellDoor[c] = p.suspendedCellHasDoor[c];
    board.itemX[c] = static_cast<float>(p.suspendedItemX[c]);
    board.itemY[c] = static_cast<float>(p.suspendedItemY[c]);
    board.itemKind[c] = p.suspendedItemKind[c];
    board.itemBeetleColour[c] = p.suspendedItemBeetleColor[c];
  }
}
