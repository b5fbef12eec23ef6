// Gravity, the item-cell mapping of the frame, the clean first board and the
// board-wide replacement wave. Items fall pixel by pixel until something lies
// directly under them; whoever removes an item drops its replacement into the
// column from above the board, so there is no refill pass.
#include <cmath>
#include <vector>

#include "app/globals.h"
#include "app/log.h"
#include "effects/effects.h"
#include "match3/scene_match3.h"
#include "platform/timing.h"
#include "sound/sound_handler.h"

namespace {

// A falling item moves at most this many pixels a frame.
constexpr int kFallStepsPerFrame = 12;
// The clean first board redraws middle gems until no line is left; this many
// passes without success would mean a board that cannot be cleaned.
constexpr int kMaxCleanPasses = 10000;

bool fallingKind(int kind) { return kind >= 1 && kind <= 998 && kind != 7 && kind != 18; }

}  // namespace

int mivoTSceneMatch3::_item_slide() {
  for (int s = 1; s <= kBoardSlots; ++s) {
    _cellitem[s] = 0;
    _itemCell[s] = 0;
  }
  for (int i = 1; i <= kBoardSlots; ++i)
    if (fallingKind(_itemA[i]) && _sprengpilzrun == 0 && _runtime > 50) _Item_f[i] = 1;

  if (_runtime > 50) {
    // An item only ever meets items of its own column; X never changes while
    // things fall, so the columns are collected once per frame.
    std::vector<std::vector<int>> columns;
    std::vector<float> columnX;
    int columnOf[261] = {};
    for (int k = 1; k <= kBoardSlots; ++k) {
      if (_itemA[k] <= 0) continue;
      size_t c = 0;
      while (c < columnX.size() && columnX[c] != _itemX[k]) ++c;
      if (c == columnX.size()) {
        columnX.push_back(_itemX[k]);
        columns.emplace_back();
      }
      columns[c].push_back(k);
      columnOf[k] = int(c);
    }
    for (int i = 1; i <= _item_Max && i <= kBoardSlots; ++i) {
      if (!fallingKind(_itemA[i])) continue;
      const std::vector<int>& column = columns[size_t(columnOf[i])];
      for (int step = 0; step < kFallStepsPerFrame; ++step) {
        bool blocked = false;
        for (int k : column) {
          if (k == i || _itemA[k] <= 0) continue;
          if (_itemY[i] < _itemY[k] && _itemY[k] <= _itemY[i] + 48.0f) {
            blocked = true;
            _Item_f[i] = 0;
            if (_Item_FallDynamic[i] == -1) _Item_FallDynamic[i] = 6;
          }
        }
        if (blocked) break;
        _itemY[i] += 1.0f;
        _Item_FallDynamic[i] = -1;
      }
    }
  }

  for (int i = 1; i <= kBoardSlots; ++i) {
    if (_itemA[i] < 1 || _itemA[i] > 998 || _Item_f[i] != 0) continue;
    for (int c = 1; c <= kBoardSlots; ++c) {
      if (_CellA[c] > 0 && _CellX[c] == _itemX[i] && _CellY[c] == _itemY[i]) {
        _itemCell[i] = c;
        _cellitem[c] = i;
      }
    }
  }
  _inruhe = 1;
  return 0;
}

int mivoTSceneMatch3::_makeno3groups() {
  _makeno3d = 0;
  const auto redrawable = [&](int i) {
    const int k = _itemA[i];
    return k >= 1 && k <= 998 && k != 7 && k != 18 && k != 6;
  };
  const auto kindAt = [&](int kind, float x, float y) {
    for (int s = 1; s <= _item_Max; ++s)
      if (_itemA[s] == kind && _itemX[s] == x && _itemY[s] == y) return true;
    return false;
  };
  bool changed = true;
  while (changed) {
    changed = false;
    for (int pass = 0; pass < 2; ++pass) {
      const float dx = pass == 0 ? 0.0f : 48.0f, dy = pass == 0 ? 48.0f : 0.0f;
      for (int i = 1; i <= _item_Max; ++i) {
        if (!redrawable(i)) continue;
        if (kindAt(_itemA[i], _itemX[i] + dx, _itemY[i] + dy) && kindAt(_itemA[i], _itemX[i] - dx, _itemY[i] - dy)) {
          _itemA[i] = _itemauswahl(0);
          changed = true;
        }
      }
    }
    _makeno3d += 1;
    if (changed && _makeno3d >= kMaxCleanPasses) {
      g_log(u"makeno3groups: board still has lines after " + IntToText(_makeno3d) + u" passes");
      break;
    }
  }
  return 0;
}

int mivoTSceneMatch3::_gt1_gt2_gt3_swapping() {
  if (_swapping <= 0) return 0;
  if (_swapping < 30) soundHandler.PlayS(mivoTSoundHandler::SOUND_SHUFFLE, 512.0f);
  for (int i = 1; i <= _item_Max; ++i) {
    const int k = _itemA[i];
    if (k < 1 || k > 998 || k == 7 || k == 18 || k == 6 || k == 10 || k == 12) continue;
    const double dy = 384.0 - double(_itemY[i]), dx = 512.0 - double(_itemX[i]);
    const int d = int(std::sqrt(dy * dy + dx * dx));
    if (d - 50 < _swapping && _swapping < d) {
      _itemA[i] = _itemauswahl(0);
      if (g_fps > 30) {
        const int kind = 100 + Rand(1, 9);
        const float lx = float(Rand(-10, 10));
        const float ly = float(Rand(-10, 10));
        g_installEffect(_itemX[i], _itemY[i], kind, lx, ly);
      }
      g_installEffect(_itemX[i], _itemY[i], 1300 + Rand(1, 9), 0.0f, 0.0f);
    }
  }
  _swapping += 15;
  if (_swapping > 600) _swapping = 0;
  return 0;
}
