#include "powerups/remove_same_item.h"

#include "app/input_snapshot.h"
#include "app/log.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "powerups/target_removal.h"
#include "sound/sound_handler.h"

mivoTPU_RemoveSameItem g_puRemoveSameItem;

mivoTPU_RemoveSameItem::mivoTPU_RemoveSameItem() {
  setUp(u"Remove same Items", 350, 718, 47500, 7500, 5, u"data/powerups/removesameitems/");
}

int mivoTPU_RemoveSameItem::Prepare() {
  _resetRuntime();
  isReady = 0;
  // Item numbers of the last level mean nothing in this one.
  _listoftargets.clear();
  return 0;
}

int mivoTPU_RemoveSameItem::_select() {
  isSelected = 1;
  g_input._MausFireLeft = 0;
  return 0;
}

int mivoTPU_RemoveSameItem::_deselect() {
  isSelected = 0;
  g_input._MausFireLeft = 0;
  return 0;
}

int mivoTPU_RemoveSameItem::_deactivate() {
  _deselect();
  _resetRuntime();
  return 0;
}

int mivoTPU_RemoveSameItem::_onClick() { return clickTargetedPowerUp(*this); }

int mivoTPU_RemoveSameItem::Update() {
  _debugInfo();
  _checkStatus();
  if (isHover == 1) _onHover();
  if (isSelected == 1) aimAtKind();
  if (isRunning == 1) _work();
  return 0;
}

void mivoTPU_RemoveSameItem::aimAtKind() {
  mivoTSceneMatch3& b = g_sceneMatch3;
  SetScale(1, 1);
  for (int i = 1; i <= kBoardSlots; ++i) {
    if (!(b._itemA[i] > 0 && b._itemA[i] < 6)) continue;
    if (!b.pointerOverItem(i)) continue;
    const int k = b._itemA[i];
    for (int j = 1; j <= kBoardSlots; ++j)
      if (b._itemA[j] == k) b._cellGlow[b._itemCell[j]] = 5;
    SetScale(1.5f, 1.5f);
    if (mivoTBild* picture = b.itemPicture(k)) picture->PaintXY(b._itemX[i], b._itemY[i]);
    SetScale(1, 1);
    if (g_input._MausFireLeft == 1) {
      _selectedItem = k;
      _activate();
    }
  }
}

int mivoTPU_RemoveSameItem::_activate() {
  mivoTSceneMatch3& b = g_sceneMatch3;
  g_log(_label + u" aktiviert, Ziel-itemID: " + IntToText(_selectedItem));
  // A target every 2 work frames, counted from the current one, so that a
  // second click during a run leaves no target behind that could never come up.
  int counter = _runtime;
  for (int i = 1; i <= kBoardSlots; ++i) {
    if (b._itemA[i] != _selectedItem) continue;
    counter += 2;
    _TtmpInteger t;
    t.v = i;
    t.r = counter;
    _listoftargets.push_back(t);
    g_log(u"Ziel hinzugefuegt, Zelle " + IntToText(i));
  }
  chargeActivation();
  isRunning = 1;
  isReady = 0;
  isFirstTime = 0;
  g_input._MausFireLeft = 0;
  soundHandler.PlayS(mivoTSoundHandler::SOUND_PU_REMOVESAMEITEMS_START, _x);
  _selectedItem = 0;
  return 0;
}

int mivoTPU_RemoveSameItem::_work() {
  g_powerUpWorking = 1;
  _runtime += 1;
  if (_listoftargets.empty()) {
    _deactivate();
    return 0;
  }
  for (auto it = _listoftargets.begin(); it != _listoftargets.end();) {
    if (it->r != _runtime) {
      ++it;
      continue;
    }
    g_log(u"Liste der Ziele ist nicht leer");
    g_log(u"bam: " + IntToText(it->v));
    removeTargetItem(it->v, TargetRemoval::SameItem);
    it = _listoftargets.erase(it);
  }
  return 0;
}
