// Moss, stones, doors, bombs and explosive mushrooms. Moss covers cells and
// must all be cleared; stones and doors block their column until a line next
// to them or a blast breaks them; an opened door leaves a bomb or a mushroom;
// a bomb blows up everything within about two cells.
#include <cmath>

#include "app/globals.h"
#include "app/log.h"
#include "effects/effects.h"
#include "effects/gameplay_effects.h"
#include "match3/bursts.h"
#include "match3/scene_match3.h"
#include "platform/timing.h"
#include "player/spieler.h"
#include "sound/sound_handler.h"

namespace {

// The blast reaches the cells whose centres are nearer than this: a 5 x 5
// block without its corners.
constexpr int kBlastReach = 110;

int mossDebrisCount() { return g_fps >= 35 ? g_fps / 4 : g_fps / 7; }

}  // namespace

void mivoTSceneMatch3::clearMoss(int c, float x, float y, int debrisKind) {
  _mosssoundx = x;
  player().anzMoss += 1;
  g_installEffect(x, y, 302, 0.0f, 0.0f);
  installDebrisRing(x, y, debrisKind, mossDebrisCount());
  _cellMoss[c] = 0;
}

int mivoTSceneMatch3::_mosscheck(int i) {
  const int c = _itemCell[i];
  if (c <= 0 || c > kBoardSlots || _cellMoss[c] != 1) return 0;
  clearMoss(c, _itemX[i], _itemY[i], 1002);
  return 1;
}

int mivoTSceneMatch3::_mosscheckpu3(int c) {
  if (c <= 0 || c > kBoardSlots || _cellMoss[c] != 1) return 0;
  clearMoss(c, _CellX[c], _CellY[c], 1001);
  return 0;
}

int mivoTSceneMatch3::_stonecheck(int i) {
  const int c = _itemCell[i];
  _doorcheck = 0;
  if (c <= 0 || c > kBoardSlots) return _doorcheck;
  const int kind = _itemA[i];
  if (_cellStone[c] == 1) {
    _stonesoundx = _itemX[i];
    _cellStone[c] = 0;
    _cellDoor[c] = 0;
    g_installEffect(_itemX[i], _itemY[i], 307, 0.0f, 0.0f);
    installDebrisRing(_itemX[i], _itemY[i], 1007, 20);
    for (int n = 0; n < _Item_New[i]; ++n) _item_prepare(_itemX[i], -20.0f, _itemauswahl(0), 0);
    g_installEffect(_itemX[i], _itemY[i], kind + 10000, 0.0f, 0.0f);
    _incpoints(_itemX[i] - 5.0f, _itemY[i] - 7.0f, _obstaclePoints);
    _cellitem[c] = 0;
    _itemCell[i] = 0;
    _itemA[i] = 0;
    player().anzItems += 1;
  }
  if (_cellDoor[c] == 1) {
    _doorcheck = 1;
    _cellDoor[c] = 0;
    _cellStone[c] = 0;
    g_installEffect(_itemX[i], _itemY[i], 306, 0.0f, 0.0f);
    installDebrisRing(_itemX[i], _itemY[i], 1006, 20);
    for (int n = 0; n < _Item_New[i] - 1; ++n) _item_prepare(_itemX[i], -20.0f, _itemauswahl(0), 0);
    g_installEffect(_itemX[i], _itemY[i], kind + 10000, 0.0f, 0.0f);
    _incpoints(_itemX[i] - 5.0f, _itemY[i] - 7.0f, _obstaclePoints);
    // What the door hid: a bomb or an explosive mushroom, even odds.
    const bool bomb = Rand(1, 2) == 1 || player().Level - 1 > 80;
    _itemA[i] = bomb ? _ITEM_BOMB : _ITEM_SPRENGPILZ;
    player().anzItems += 1;
  }
  return _doorcheck;
}

void mivoTSceneMatch3::takeItemOffBoard(int k, int points, bool shrink) {
  TSpieler& p = player();
  const int kind = _itemA[k];
  // Its replacement starts above the column at once.
  _item_prepare(_itemX[k], -20.0f, _itemauswahl(0), 0);
  // It flies to the goal bar to be counted, or rises and fades when its kind's target is met.
  if (p.getItemsLeftToDestroy(p.Level, kind) < 1)
    g_installEffect(_itemX[k], _itemY[k], kind + kEffectRisingItemFirst, 0.0f, -15.0f);
  else
    g_installEffect(_itemX[k], _itemY[k], kind + kEffectGoalItemFirst, 0.0f, 0.0f);
  p.anzItems += 1;
  _incpoints(_itemX[k] - 5.0f, _itemY[k] - 7.0f, points);
  if (shrink) g_installEffect(_itemX[k], _itemY[k], kind + 10000, 0.0f, 0.0f);
  _cellitem[_itemCell[k]] = 0;
  _itemCell[k] = 0;
  _itemA[k] = 0;
}

int mivoTSceneMatch3::_bombcheck(int i, int source) {
  (void)source;
  if (i <= 0 || i > kBoardSlots || _itemA[i] != _ITEM_BOMB) return 0;
  _geholfen = 0;
  _Item_bombspreng[i] = 1;
  soundHandler.PlayS(mivoTSoundHandler::SOUND_BOMB, _itemX[i]);
  g_installEffect(_itemX[i], _itemY[i], 2000, 0.0f, 0.0f);
  installBombSparks(_itemX[i], _itemY[i], g_fps > 34 ? 30 : g_fps / 3);

  for (int k = 1; k <= _item_Max; ++k) {
    const int kind = _itemA[k];
    if (_Item_bombspreng[k] != 0 || kind < 1 || kind > 998 || kind == _bug || k == i || _itemBef[k] != 0) continue;
    if (!(_itemX[k] > 30.0f && _itemY[k] > 60.0f)) continue;
    const double dx = double(_itemX[k]) - double(_itemX[i]), dy = double(_itemY[k]) - double(_itemY[i]);
    const int d = int(std::sqrt(dx * dx + dy * dy));
    const bool obstacle = kind == _ITEM_XSTEIN || kind == _ITEM_XDOOR;
    if (!obstacle) {
      int rumble = int(30.0 - 0.05 * d);
      if (rumble < 0) rumble = 0;
      if (rumble > 30) rumble = 30;
      _Item_Rumble[k] = rumble;
    }
    if (d >= kBlastReach) continue;
    _mosscheck(k);
    _bombcheck(k, i);  // a bomb in reach goes off first, with its own blast
    if (obstacle) {
      _stonecheck(k);
      continue;
    }
    if (_itemA[k] > 0) takeItemOffBoard(k, _gemPoints, true);
  }
  return 0;
}
