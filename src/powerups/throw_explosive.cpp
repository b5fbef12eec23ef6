#include "powerups/throw_explosive.h"

#include "app/input_snapshot.h"
#include "app/log.h"
#include "effects/effects.h"
#include "effects/gameplay_effects.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "platform/timing.h"
#include "player/spieler.h"
#include "sound/sound_handler.h"

mivoTPU_ThrowExplosive g_puThrowExplosive;

namespace {

// The work ends this many frames after the click, whatever the explosive does.
constexpr int kWorkFrames = 50;

}  // namespace

mivoTPU_ThrowExplosive::mivoTPU_ThrowExplosive() {
  setUp(u"Throw Explosive", 672, 718, 70000, 2500, 7, u"data/powerups/throwexplosive/");
}

int mivoTPU_ThrowExplosive::Prepare() {
  // The player's bought state is put back right after this.
  isUnlocked = 0;
  isReady = 0;
  return 0;
}

int mivoTPU_ThrowExplosive::_onClick() {
  if (isUnlocked == 0) return _Unlock(1, 0);
  if (isRunning == 1) return _msgPowerUpBusy();
  if (isReady == 1) return _select();
  return _msgPowerUpNotReady();
}

int mivoTPU_ThrowExplosive::_select() {
  isSelected = 1;
  return _activate();
}

int mivoTPU_ThrowExplosive::_deselect() {
  isSelected = 0;
  return 0;
}

int mivoTPU_ThrowExplosive::_deactivate() {
  _deselect();
  _resetRuntime();
  isReady = 0;
  return 0;
}

int mivoTPU_ThrowExplosive::Update() {
  _debugInfo();
  _checkStatus();
  if (isHover == 1) _onHover();
  if (isRunning == 1) _work();
  return 0;
}

int mivoTPU_ThrowExplosive::_activate() {
  _paidForThisUse = isFirstTime == 0 ? 1 : 0;
  chargeActivation();
  _runtime = 1;
  isRunning = 1;
  isReady = 0;
  isFirstTime = 0;
  g_input._MausFireLeft = 0;
  soundHandler.PlayS(mivoTSoundHandler::SOUND_PU_THROWEXPLOSIVE_START, _x);
  return 0;
}

int mivoTPU_ThrowExplosive::chooseTarget() {
  const mivoTSceneMatch3& b = g_sceneMatch3;
  const auto candidate = [&](int i) {
    const int kind = b._itemA[i];
    return kind > 0 && kind < 999 && b._itemX[i] > 30.0f && b._itemY[i] > 50.0f && kind != 7 && b._itemCell[i] > 0;
  };
  bool any = false;
  for (int i = 1; i <= kBoardSlots && !any; ++i) any = candidate(i);
  if (!any) return 0;
  // Each candidate wins a pass with the same small chance; the last winner of
  // a pass is taken.
  int t = 0;
  while (t == 0)
    for (int i = 1; i <= kBoardSlots; ++i)
      if (candidate(i) && Rand(1, 150) == 1) t = i;
  return t;
}

void mivoTPU_ThrowExplosive::refund() {
  if (_paidForThisUse)
    g_playerInPlay().StoryPoints += _chargeCost;
  else
    isFirstTime = 1;
}

int mivoTPU_ThrowExplosive::_work() {
  g_powerUpWorking = 1;
  _runtime += 1;
  if (_runtime == 2) {
    const mivoTSceneMatch3& b = g_sceneMatch3;
    const int t = chooseTarget();
    int slot = 0;
    if (t > 0) {
      const float sx = _x + 20, sy = _y - 15;
      slot = g_installEffect(sx, sy, kEffectExplosive, (b._itemX[t] - sx) * 0.03f, (b._itemY[t] - sy) * 0.03f);
    }
    if (slot == 0) {
      // Nothing to aim at, or no room for the explosive: no throw, and the use is given back.
      g_log(t == 0 ? u"Throw explosive: no target on the board" : u"Throw explosive: effect table full");
      refund();
      _deactivate();
      SetScale(1, 1);
      return 0;
    }
    soundHandler.PlayS(mivoTSoundHandler::SOUND_TURNUP, _x);
    g_effects[slot].target = t;
  }
  if (_runtime >= kWorkFrames) _deactivate();
  SetScale(1, 1);
  return 0;
}
