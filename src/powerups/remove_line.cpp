#include "powerups/remove_line.h"

#include <vector>

#include "app/input_snapshot.h"
#include "app/log.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "powerups/target_removal.h"
#include "sound/sound_handler.h"

mivoTPU_RemoveLine g_puRemoveLine;

mivoTPU_RemoveLine::mivoTPU_RemoveLine() {
  setUp(u"Remove Line", 80, 718, 27500, 4500, 3, u"data/powerups/removeline/");
}

int mivoTPU_RemoveLine::Prepare() {
  _resetRuntime();
  isReady = 0;
  isHover = 0;
  // Item numbers of the last level mean nothing in this one.
  _listOfTargets.clear();
  return 0;
}

int mivoTPU_RemoveLine::_select() {
  isSelected = 1;
  g_input._MausFireLeft = 0;
  return 0;
}

int mivoTPU_RemoveLine::_deselect() {
  isSelected = 0;
  g_input._MausFireLeft = 0;
  isRunning = 0;
  return 0;
}

int mivoTPU_RemoveLine::_deactivate() {
  _deselect();
  _resetRuntime();
  return 0;
}

int mivoTPU_RemoveLine::_onClick() { return clickTargetedPowerUp(*this); }

int mivoTPU_RemoveLine::Update() {
  _debugInfo();
  _checkStatus();
  if (isHover == 1) _onHover();
  if (isRunning == 1) _work();
  if (isSelected == 1) aimAtRow();
  return 0;
}

void mivoTPU_RemoveLine::aimAtRow() {
  mivoTSceneMatch3& b = g_sceneMatch3;
  SetScale(1, 1);
  for (int i = 1; i <= kBoardSlots; ++i) {
    const int a = b._itemA[i];
    if (!(a > 0 && a < 999 && a != 6 && !(a >= 13 && a <= 16))) continue;
    if (!b.pointerOverItem(i)) continue;
    for (int j = 1; j <= kBoardSlots; ++j)
      if (b._itemY[j] == b._itemY[i]) b._cellGlow[b._itemCell[j]] = 9;
    b._cellGlow[b._itemCell[i]] = 9;
    if (g_input._MausFireLeft == 1) {
      _selectedRow = int(b._itemY[i]);
      _activate();
    }
  }
}

int mivoTPU_RemoveLine::_activate() {
  mivoTSceneMatch3& b = g_sceneMatch3;
  g_input._MausFireLeft = 0;
  std::vector<_TtmpInteger> added;
  for (int i = 1; i <= kBoardSlots; ++i) {
    if (b._itemY[i] != float(_selectedRow) || b._itemA[i] == 0) continue;
    _TtmpInteger t;
    t.v = i;
    t.tx = b._itemX[i];
    t.ty = b._itemY[i];
    added.push_back(t);
    g_log(u"Ziel hinzugefuegt, zelle " + IntToText(i) + u" P(" + FloatToText(t.tx) + u"/" + FloatToText(t.ty) + u")");
  }
  chargeActivation();
  soundHandler.PlayS(mivoTSoundHandler::SOUND_PU_REMOVELINE_START, _x);
  isRunning = 1;
  isReady = 0;
  isFirstTime = 0;
  g_powerUpWorking = 1;
  for (const _TtmpInteger& t : added) _listOfTargets.push_back(t);
  // Left to right; items level with each other keep board order.
  _listOfTargets.sort([](const _TtmpInteger& a, const _TtmpInteger& b) { return a.Compare(b) == 1; });
  // The sweep starts 8 work frames from now and takes a target every 2
  // frames. Counted from the current work frame, so that a second click
  // during a sweep leaves no target behind that could never come up.
  int counter = _runtime + 6;
  for (_TtmpInteger& t : _listOfTargets) {
    counter += 2;
    t.r = counter;
    g_log(u"Sortierte Liste: Zelle " + IntToText(t.v) + u" P(" + FloatToText(t.tx) + u"/" + FloatToText(t.ty) + u")");
  }
  return 0;
}

int mivoTPU_RemoveLine::_work() {
  _runtime += 1;
  if (_listOfTargets.empty()) {
    _deactivate();
    return 0;
  }
  for (auto it = _listOfTargets.begin(); it != _listOfTargets.end();) {
    if (it->r != _runtime) {
      ++it;
      continue;
    }
    removeTargetItem(it->v, TargetRemoval::Line);
    it = _listOfTargets.erase(it);
  }
  return 0;
}
