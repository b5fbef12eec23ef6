// Level set-up: the level file of the current player's level becomes the
// board: cells, column statistics, border pieces, the brakes under every
// column run, the first gems, and the stones and doors with the cells below
// them left empty.
//
// A level file is 260 little-endian 32-bit values, one per grid place, row by
// row from the top, 20 to a row. The stored value + 1 is the cell code: 1 to
// 98 make a cell (4 moss, 5 stone, 6 door), anything else a hole.
#include <cstdint>
#include <vector>

#include "app/log.h"
#include "match3/scene_match3.h"
#include "platform/files.h"
#include "player/spieler.h"

String g_levelFileName(int level) {
  String prefix = u"data/levels/lvla";
  if (level < 10)
    prefix += u"00";
  else if (level < 100)
    prefix += u"0";
  return prefix + IntToText(level) + u".lvl";
}

namespace {

// A stored value of a level file: 32 bits, little-endian.
int32_t intAt(const std::vector<uint8_t>& b, size_t offset) {
  return static_cast<int32_t>(uint32_t(b[offset]) | uint32_t(b[offset + 1]) << 8 | uint32_t(b[offset + 2]) << 16 |
                              uint32_t(b[offset + 3]) << 24);
}

}  // namespace

int g_borderPieceOfCell(int j, const float* cellX, const float* cellY, const int* inUse) {
  const float X = cellX[j], Y = cellY[j];
  bool N = false, S = false, W = false, E = false, NE = false, SE = false, SW = false, NW = false;
  for (int o = 1; o <= kBoardSlots; ++o) {
    if (o == j || inUse[o] <= 0) continue;
    const float ox = cellX[o], oy = cellY[o];
    N |= ox == X && oy == Y - 48.0f;
    S |= ox == X && oy == Y + 48.0f;
    W |= ox == X - 48.0f && oy == Y;
    E |= ox == X + 48.0f && oy == Y;
    NE |= ox == X + 48.0f && oy == Y - 48.0f;
    SE |= ox == X + 48.0f && oy == Y + 48.0f;
    SW |= ox == X - 48.0f && oy == Y + 48.0f;
    NW |= ox == X - 48.0f && oy == Y - 48.0f;
  }
  return g_borderPiece(N, S, W, E, NE, SE, SW, NW);
}

int mivoTSceneMatch3::_preparelevelmatch3() {
  TSpieler& p = player();

  _geholfen = 0;
  _runtime = 0;
  for (int s = 1; s <= kBoardSlots; ++s) {
    _CellA[s] = 0;
    _itemA[s] = 0;
    _Item_Alter[s] = 0;
  }
  for (int x = 1; x <= 30; ++x) {
    _m3rowcount[x] = 0;
    _m3rowx[x] = 0.0f;
    _m3rowy[x] = 1000.0f;
  }

  // The level file. A missing or short file leaves an empty board and tells
  // the caller, which sends the player back.
  const String path = g_levelFileName(p.Level);
  bool ok = false;
  const std::vector<uint8_t> bytes = LoadBytes(path, &ok);
  const bool readable = ok && bytes.size() >= size_t(kLevelFileBytes);
  for (int k = 1; k <= 501; ++k) _hla[k] = 0;
  if (readable) {
    for (int k = 1; k <= kLevelFileValues; ++k) {
      // Wraps like the 32-bit arithmetic of the stored value would.
      _hla[k] = static_cast<int32_t>(static_cast<uint32_t>(intAt(bytes, size_t(k - 1) * 4)) + 1u);
    }
  } else {
    g_log(u"Level file " + path + (ok ? u" is too short (" + IntToText(int(bytes.size())) + u" bytes)" : u" is missing"));
  }

  // Cells, in reading order, so that a cell's upper neighbour has the smaller slot.
  _mosscount = 0;
  int k = 0;
  for (int y = 1; y <= 15; ++y) {
    for (int x = 1; x <= 20; ++x) {
      ++k;
      const int c = _hla[k];
      if (!(c > 0 && c < 99)) continue;
      const float X = 48.0f * float(x) + _CELLOFFSETX;
      const float Y = 48.0f * float(y) + _CELLOFFSETY;
      if (!(X > 50.0f && Y > 50.0f)) continue;
      _instcell(X, Y, 1, c == _ITEM_MOSS ? 1 : 0, (c == 3 && p.isResume == 0) ? 1 : 0, c == _ITEM_STONE ? 1 : 0,
                c == _ITEM_DOOR ? 1 : 0);
      if (c == _ITEM_MOSS) ++_mosscount;
      _m3rowcount[x] += 1;
      _m3rowx[x] = X;
      if (Y < _m3rowy[x]) _m3rowy[x] = Y;
    }
  }

  // A brake under every cell; the ones under cells with a cell below vanish
  // when that cell gets its gem, leaving one under each column run.
  for (int j = 1; j <= kBoardSlots; ++j)
    if (_CellA[j] >= 1 && _CellX[j] > 0) _item_prepare(_CellX[j], _CellY[j] + 48.0f, _ITEM_BRAKE, 0);

  // Border pieces.
  for (int j = 1; j <= kBoardSlots; ++j)
    if (_CellA[j] > 0) _cellBord[j] = g_borderPieceOfCell(j, _CellX, _CellY, _CellA);

  // The first gems.
  for (int j = 1; j <= kBoardSlots; ++j) {
    if (_CellA[j] <= 0) continue;
    for (int i = 1; i <= kBoardSlots; ++i)
      if (_itemA[i] == _ITEM_BRAKE && _itemX[i] == _CellX[j] && _itemY[i] == _CellY[j]) _itemA[i] = 0;
    _item_prepare(_CellX[j], _CellY[j], _itemauswahl(0), 0);
  }

  // Stones and doors: the item in the cell becomes the obstacle and the cells
  // below it down to the end of its run start empty; it remembers how many
  // items to drop in when it is destroyed.
  for (int j = 1; j <= kBoardSlots; ++j) {
    if (_CellA[j] <= 0) continue;
    const bool stone = _cellStone[j] == 1, door = _cellDoor[j] == 1;
    if (!stone && !door) continue;
    for (int i = 1; i <= kBoardSlots; ++i) {
      if (_itemA[i] <= 0 || _itemX[i] != _CellX[j] || _itemY[i] != _CellY[j]) continue;
      for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && !stone) continue;
        if (pass == 1 && !door) continue;
        _itemA[i] = pass == 0 ? _ITEM_XSTEIN : _ITEM_XDOOR;
        _Item_New[i] = 1;
        for (int s = 1; s <= kBoardSlots; ++s) {
          if (_itemA[s] <= 0 || _itemX[s] != _CellX[j] || !(_itemY[s] > _CellY[j])) continue;
          const int kind = _itemA[s];
          if (kind == _ITEM_BRAKE || kind == _ITEM_XSTEIN || kind == _ITEM_XDOOR) break;
          _itemA[s] = 0;
          _Item_New[i] += 1;
        }
      }
    }
  }

  // A parked level puts its saved board over the fresh one.
  if (p.isResume == 1) {
    for (int s = 1; s <= kBoardSlots; ++s) _itemA[s] = 0;
    p.ContinueLevel();
  }

  // Play state.
  _winrun = 0;
  _erstfumm = _fummcol = _letztfumm = _fummcount = 0;
  for (int s = 1; s <= kBoardSlots; ++s) {
    _fummpipe[s] = 0;
    _cellitem[s] = 0;
    _itemCell[s] = 0;
  }
  _gt3_partner1 = _gt3_partner2 = _gt3_swap = _gt3_swapdir = 0;
  _gt3_partner1fumm = _gt3_partner2fumm = 0;
  PU_add = 0;
  p.isResume = 0;
  _sprengpilzrun = 0;
  _runtime = 0;
  g_log(u"<- Match3_LoadLevelFromDisk()");
  _levelLoaded = readable ? 1 : 0;
  return _levelLoaded;
}
