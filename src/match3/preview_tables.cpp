// The miniatures of all campaign levels for the map's level preview, read
// once while the game loads. They follow the level files like the board does,
// but in their own coordinates, without brakes or doors, with plain random
// gems, and with a stone emptying its whole column below it.
#include <cstdint>
#include <vector>

#include "app/log.h"
#include "match3/scene_match3.h"
#include "platform/files.h"
#include "platform/timing.h"

namespace {

// Only levels 1 to 80 are read; entry 0 and entries 81 to 120 of the preview table stay empty.
constexpr int kCampaignLevels = 80;

}  // namespace

// Puts a cell into the first free slot (code 0) of the level's miniature and returns that slot. A
// level outside the table or a full miniature gives kBoardSlots + 1 and stores nothing. The beetle
// flag is dropped, and beetle and border piece start at 0.
int mivoTSceneMatch3::_previewcell_preview(int level, float X, float Y, int a, int moss, int beetle, int stone,
                                           int door) {
  (void)beetle;
  if (level < 0 || level >= int(_preview.size())) return kBoardSlots + 1;
  mivoTLevelPreview& p = _preview[size_t(level)];
  for (int s = 1; s <= kBoardSlots; ++s) {
    if (p._preview_cella[s] != 0) continue;
    p._preview_cella[s] = a;
    p._preview_cellx[s] = X;
    p._preview_celly[s] = Y;
    p._preview_cellmoss[s] = moss;
    p._preview_cellstone[s] = stone;
    p._preview_celldoor[s] = door;
    p._preview_cellbug[s] = 0;
    p._preview_cellbord[s] = 0;
    return s;
  }
  return kBoardSlots + 1;
}

// Uses the same first-free-slot scheme for items, but only over slots 1 to kItemPoolSlots, and
// each item starts with beetle colour -1. With more gem cells than pool slots, the extra cells get
// no item.
int mivoTSceneMatch3::_previewitem_prepare(int level, float X, float Y, int kind) {
  if (level < 0 || level >= int(_preview.size())) return kItemPoolSlots + 1;
  mivoTLevelPreview& p = _preview[size_t(level)];
  for (int i = 1; i <= kItemPoolSlots; ++i) {
    if (p._preview_itema[i] != 0) continue;
    p._preview_itema[i] = kind;
    p._preview_itemx[i] = X;
    p._preview_itemy[i] = Y;
    p._preview_itemkaefcol[i] = -1;
    return i;
  }
  return kItemPoolSlots + 1;
}

int mivoTSceneMatch3::loadLevelPreviewData() {
  g_log(u"->loadlevelPreviewData()");
  // Every entry starts fresh, so a second call builds the whole table anew.
  _preview.assign(kPreviewLevels, mivoTLevelPreview());
  for (int L = 1; L <= kCampaignLevels; ++L) {
    mivoTLevelPreview& p = _preview[size_t(L)];
    for (int k = 1; k <= 30; ++k) {
      p._preview_m3rowcount[k] = 0;
      p._preview_m3rowx[k] = 0;
      // 1000 lies below any cell, so the first cell counted in a column sets its top.
      p._preview_m3rowy[k] = 1000;
    }
    // A level whose file is missing or short keeps an empty miniature.
    bool ok = false;
    const std::vector<uint8_t> bytes = LoadBytes(g_levelFileName(L), &ok);
    if (!ok || bytes.size() < size_t(kLevelFileBytes)) {
      g_log(u"Level preview: " + g_levelFileName(L) + u" missing or too short");
      continue;
    }
    // Places past the stored values read the zeroes left here and make no cell.
    for (int k = 1; k <= 501; ++k) _hla[k] = 0;
    for (int k = 1; k <= kLevelFileValues; ++k) {
      const size_t o = size_t(k - 1) * 4;
      const uint32_t v = uint32_t(bytes[o]) | uint32_t(bytes[o + 1]) << 8 | uint32_t(bytes[o + 2]) << 16 |
                         uint32_t(bytes[o + 3]) << 24;
      _hla[k] = static_cast<int32_t>(v + 1u);
    }

    int n = 0;
    for (int y = 1; y <= 15; ++y)
      for (int x = 1; x <= 20; ++x) {
        const int c = _hla[++n];
        if (c <= 0) continue;
        const float X = 48.0f * float(x), Y = 48.0f * float(y);
        // Column 1 and row 1 give 48, so they never make a cell; x = 2 gives 96 and is kept.
        if (!(X > 50.0f && Y > 50.0f)) continue;
        // Codes 4 and 5 set moss and stone, and doors are never marked, so a door shows as a plain
        // cell. Codes of 99 and above make a cell too, but only codes under 100 count in the
        // column statistics.
        _previewcell_preview(L, X, Y, c, c == 4 ? 1 : 0, c == 3 ? 1 : 0, c == 5 ? 1 : 0, 0);
        if (c < 100) {
          p._preview_m3rowcount[x] += 1;
          p._preview_m3rowx[x] = 48 * x;
          if (Y < float(p._preview_m3rowy[x])) p._preview_m3rowy[x] = int(Y);
        }
      }

    for (int j = 1; j <= kBoardSlots; ++j)
      if (p._preview_cella[j] > 0)
        p._preview_cellbord[j] = g_borderPieceOfCell(j, p._preview_cellx, p._preview_celly, p._preview_cella);

    // Gems go only on cells with codes 1 to 98, each a random kind from 1 to 5.
    for (int s = 1; s <= kBoardSlots; ++s)
      if (p._preview_cella[s] > 0 && p._preview_cella[s] < 99)
        _previewitem_prepare(L, p._preview_cellx[s], p._preview_celly[s], Rand(1, 5));

    for (int s = 1; s <= kBoardSlots; ++s) {
      if (p._preview_cella[s] <= 0 || p._preview_cellstone[s] != 1) continue;
      for (int k = 1; k <= kBoardSlots; ++k) {
        if (p._preview_itema[k] <= 0 || p._preview_itemx[k] != p._preview_cellx[s] ||
            p._preview_itemy[k] != p._preview_celly[s])
          continue;
        p._preview_itema[k] = 7;
        // Items below the stone in the same column are emptied in slot order until one of kind
        // 999, 7 or 18 is met.
        for (int i = 1; i <= 200; ++i) {
          const int kind = p._preview_itema[i];
          if (kind <= 0 || p._preview_itemx[i] != p._preview_cellx[s] || !(p._preview_itemy[i] > p._preview_celly[s]))
            continue;
          if (kind == 999 || kind == 7 || kind == 18) break;
          p._preview_itema[i] = 0;
        }
      }
    }
  }
  return 0;
}
