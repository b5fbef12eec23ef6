// The miniatures of all campaign levels for the map's level preview, read
// once while the game loads. They follow the level files like the board does,
// but in their own coordinates, without brakes or doors, with plain random
// gems, and with a stone emptying its whole column below it.
#include <cstdint>
#include <vector>

#include "platform/log.h"
#include "level/grid.h"
#include "common/item_kinds.h"
#include "level/level_file.h"
#include "scenes/match3_scene.h"
#include "platform/files.h"
#include "platform/timing.h"

namespace {

constexpr int kCampaignLevels = 80;

}  // namespace

// Takes the first slot whose code is 0 and returns its index, or kBoardSlots + 1 when the level is
// out of range or every slot is taken. A code of 0 would leave the slot looking free, so the
// loader passes only positive codes. Beetle and border piece are stored as 0; the border piece is
// filled in once all cells are placed.
int Match3Scene::AddMiniatureCell(int level, float X, float Y, int a, int moss, int beetle, int stone, int door) {
  (void)beetle;
  if (level < 0 || level >= int(levelMiniatures.size())) return kBoardSlots + 1;
  LevelMiniature& p = levelMiniatures[size_t(level)];
  for (int s = 1; s <= kBoardSlots; ++s) {
    if (p.cellCode[s] != 0) continue;
    p.cellCode[s] = a;
    p.cellX[s] = X;
    p.cellY[s] = Y;
    p.cellMoss[s] = moss;
    p.cellStone[s] = stone;
    p.cellDoor[s] = door;
    p.cellBeetle[s] = 0;
    p.cellBorderPiece[s] = 0;
    return s;
  }
  return kBoardSlots + 1;
}

int Match3Scene::AddMiniatureItem(int level, float X, float Y, int kind) {
  // Works like AddMiniatureCell: it takes the first kItemNone slot, and returns kItemPoolSlots + 1
  // on a bad level or a full pool.
  if (level < 0 || level >= int(levelMiniatures.size())) return kItemPoolSlots + 1;
  LevelMiniature& p = levelMiniatures[size_t(level)];
  for (int i = 1; i <= kItemPoolSlots; ++i) {
    if (p.itemKind[i] != kItemNone) continue;
    p.itemKind[i] = kind;
    p.itemX[i] = X;
    p.itemY[i] = Y;
    p.itemBeetleColour[i] = -1;
    return i;
  }
  return kItemPoolSlots + 1;
}

void Match3Scene::LoadLevelMiniatures() {
  g_log(u"->loadlevelPreviewData()");
  // Every preview starts empty and only levels 1 to 80 are then filled, so levels 0 and 81 to 120
  // stay empty.
  levelMiniatures.assign(kPreviewLevels, LevelMiniature());
  for (int L = 1; L <= kCampaignLevels; ++L) {
    LevelMiniature& p = levelMiniatures[size_t(L)];
    for (int k = 1; k <= kColumnSlots; ++k) {
      p.columnCellCount[k] = 0;
      p.columnX[k] = 0;
      // kNoColumnTop is the starting value that the topmost-Y minimum in the grid walk lowers.
      p.columnTopY[k] = kNoColumnTop;
    }
    // A level whose file is missing or short keeps an empty miniature.
    bool ok = false;
    const std::vector<uint8_t> bytes = LoadBytes(g_levelFileName(L), &ok);
    if (!ok || bytes.size() < size_t(kLevelFileBytes)) {
      g_log(u"Level preview: " + g_levelFileName(L) + u" missing or too short");
      continue;
    }
    // The file's values are decoded into board.fileCellCodes, so this overwrites the board's own
    // codes.
    for (int k = 1; k <= kFileCellCodeSlots; ++k) board.fileCellCodes[k] = 0;
    for (int k = 1; k <= kLevelFileValues; ++k) {
      const size_t o = size_t(k - 1) * kLevelFileValueBytes;
      // Each value is four bytes, low byte first. The offset is added in unsigned arithmetic, so
      // it wraps instead of overflowing. Example: bytes 5, 0, 0, 0 give 5 plus
      // kLevelFileCodeOffset.
      const uint32_t v = uint32_t(bytes[o]) | uint32_t(bytes[o + 1]) << 8 | uint32_t(bytes[o + 2]) << 16 |
                         uint32_t(bytes[o + 3]) << 24;
      board.fileCellCodes[k] = static_cast<int32_t>(v + uint32_t(kLevelFileCodeOffset));
    }

    int n = 0;
    for (int y = 1; y <= kGridRows; ++y)
      for (int x = 1; x <= kGridColumns; ++x) {
        // Values run row by row with x fastest, so cell (x, y) takes value (y − 1) × kGridColumns
        // + x.
        const int c = board.fileCellCodes[++n];
        if (c <= 0) continue;
        const float X = kCellPitch * float(x), Y = kCellPitch * float(y);
        // A cell whose X or Y is not above 50 is left out of the miniature.
        if (!(X > 50.0f && Y > 50.0f)) continue;
        AddMiniatureCell(L, X, Y, c, c == kCellCodeMoss ? 1 : 0, c == kCellCodeBeetle ? 1 : 0,
                         c == kCellCodeStone ? 1 : 0, 0);
        // Only codes below 100 count into the column's cell count, its x and its topmost Y.
        if (c < 100) {
          p.columnCellCount[x] += 1;
          p.columnX[x] = kCellPitch * x;
          if (Y < float(p.columnTopY[x])) p.columnTopY[x] = int(Y);
        }
      }

    // Border pieces depend on the neighbouring cells, so they are worked out only after the whole
    // grid is placed.
    for (int j = 1; j <= kBoardSlots; ++j)
      if (p.cellCode[j] > 0) p.cellBorderPiece[j] = g_borderPieceOfCell(j, p.cellX, p.cellY, p.cellCode);

    // RandomInt draws one gem per cell, so the previews differ from run to run.
    for (int s = 1; s <= kBoardSlots; ++s)
      if (isCellCode(p.cellCode[s]))
        AddMiniatureItem(L, p.cellX[s], p.cellY[s], RandomInt(kItemGemFirst, kItemGemLast));

    for (int s = 1; s <= kBoardSlots; ++s) {
      if (p.cellCode[s] <= 0 || p.cellStone[s] != 1) continue;
      for (int k = 1; k <= kBoardSlots; ++k) {
        // The item at the stone cell's centre becomes a stone. Every item below it in the same
        // column is then removed, scanning item slots in slot order and stopping at the first
        // brake or obstacle met.
        if (p.itemKind[k] <= 0 || p.itemX[k] != p.cellX[s] || p.itemY[k] != p.cellY[s]) continue;
        p.itemKind[k] = kItemStone;
        for (int i = 1; i <= 200; ++i) {
          const int kind = p.itemKind[i];
          if (kind <= 0 || p.itemX[i] != p.cellX[s] || !(p.itemY[i] > p.cellY[s])) continue;
          if (kind == kItemBrake || isObstacle(kind)) break;
          p.itemKind[i] = kItemNone;
        }
      }
    }
  }
}
