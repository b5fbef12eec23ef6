// Every 150 frames the board looks for one swap that makes a line. An idle
// player is shown it; when none is found the board helps once by turning a
// random gem into a bomb.
#include <utility>

#include "app/globals.h"
#include "effects/effects.h"
#include "match3/bursts.h"
#include "match3/scene_match3.h"
#include "platform/timing.h"
#include "powerups/powerup.h"
#include "sound/sound_handler.h"
#include "ui/popup.h"

namespace {

// Only gems can be picked and swapped. Counting a swap with a mushroom or a
// door would show a hint nobody can play and, on a board with no real move
// left, hold back the rescue bomb for good.
bool searchable(int kind) { return kind >= 1 && kind <= 5; }

}  // namespace

int mivoTSceneMatch3::_gt3_tipp() {
  _zugpointer = 0;
  const bool searchFrame = _inruhe == 1 && _winrun == 0 && g_powerUpWorking == 0 && popupHandler.runtime == 0 &&
                           _runtime % 150 == 1 && g_paused == -1;
  int found = 0;
  if (searchFrame) {
    const int last = _item_Max < kBoardSlots ? _item_Max : kBoardSlots;
    int kinds[261] = {};
    for (int s = 1; s <= last; ++s) kinds[s] = _itemA[s];
    for (int d = 1; d <= 4 && _zugpointer == 0; ++d) {
      for (int i = 1; i <= last && _zugpointer == 0; ++i) {
        if (!searchable(_itemA[i])) continue;
        int j = 0;
        for (int s = 1; s <= last && j == 0; ++s) {
          if (!searchable(kinds[s])) continue;
          const bool left = _itemX[i] == _itemX[s] + 48.0f && _itemY[i] == _itemY[s];
          const bool right = _itemX[i] == _itemX[s] - 48.0f && _itemY[i] == _itemY[s];
          const bool above = _itemY[i] == _itemY[s] + 48.0f && _itemX[i] == _itemX[s];
          const bool below = _itemY[i] == _itemY[s] - 48.0f && _itemX[i] == _itemX[s];
          if ((d == 1 && left) || (d == 2 && right) || (d == 3 && above) || (d == 4 && below)) j = s;
        }
        if (j == 0) continue;
        std::swap(kinds[i], kinds[j]);
        const int K = kinds[i];
        const auto kindAt = [&](float x, float y) {
          for (int s = 1; s <= last; ++s)
            if (kinds[s] == K && _itemX[s] == x && _itemY[s] == y) return true;
          return false;
        };
        const float X = _itemX[i], Y = _itemY[i];
        const bool vertical = kindAt(X, Y + 48.0f) && (kindAt(X, Y - 48.0f) || kindAt(X, Y + 96.0f));
        const bool horizontal = !vertical && kindAt(X + 48.0f, Y) && (kindAt(X - 48.0f, Y) || kindAt(X + 96.0f, Y));
        std::swap(kinds[i], kinds[j]);  // the copy is the real board again for the next try
        if (vertical || horizontal) {
          _zugpointer = j;
          _zugpointer2 = i;
          found = d;
        }
      }
    }
  }

  _nixdo += 1;

  if (searchFrame && _zugpointer > 0 && _nixdo > 400 && _swapping == 0) {
    _nixdo = 0;
    _Item_Tipp[_zugpointer] = 1;
    _Item_Tipp[_zugpointer2] = 1;
    if (_itemCell[_zugpointer] > 0) _cellri[_itemCell[_zugpointer]] = found;
    soundHandler.PlayS(mivoTSoundHandler::SOUND_HINT, _itemX[_zugpointer]);
  }

  if (searchFrame && _geholfen == 0 && _zugpointer == 0 && _nixdo > 100) {
    // A bounded number of draws, so a board with no gem left ends the search.
    const int last = _item_Max < kBoardSlots ? _item_Max : kBoardSlots;
    int chosen = 0;
    for (int draw = 1; draw <= 261 && last >= 1; ++draw) {
      const int s = Rand(1, last);
      const int k = _itemA[s];
      if (k >= 1 && k <= 998 && k != 7 && k != 18 && k != 6 && k != 10 && k != 12) {
        if (draw < 260) chosen = s;
        break;
      }
    }
    if (chosen > 0) {
      _itemA[chosen] = _ITEM_BOMB;
      soundHandler.PlayS(mivoTSoundHandler::SOUND_PUCOLLECT, _itemX[chosen]);
      _geholfen = 1;
      installBombSparks(_itemX[chosen], _itemY[chosen], 50);
      g_installEffect(_itemX[chosen], _itemY[chosen], 309, 0.0f, 0.0f);
    }
  }
  return 0;
}

int mivoTSceneMatch3::_gt1_gt2_tipp() { return 0; }
