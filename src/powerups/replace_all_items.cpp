#include "powerups/replace_all_items.h"

#include "app/input_snapshot.h"
#include "effects/effects.h"
#include "effects/gameplay_effects.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "platform/timing.h"
#include "sound/sound_handler.h"

mivoTPU_ReplaceAllItems g_puReplaceAllItems;

namespace {

// The comet's path ends after the step in which it rises above this y.
constexpr float kPathEndY = 379.0f;

// Size of the comet's dots by how far a step lies behind its head; the rest
// of the path is not shown.
float cometScale(int behindHead) {
  switch (behindHead) {
    case 0: return 2.0f;
    case 8: return 1.2f;
    case 16: return 0.8f;
    case 24: return 0.6f;
    case 32: return 0.5f;
    case 42: return 0.4f;
    case 52: return 0.3f;
    case 66: return 0.2f;
    default: return 0.0f;
  }
}

// One step of the comet: a pixel up, and a fixed share of the way left to x 512.
void pathStep(float& px, float& py, float py0) {
  py -= 1;
  px = px - (px - 512) / (py0 + 20 - 384);
}

}  // namespace

mivoTPU_ReplaceAllItems::mivoTPU_ReplaceAllItems() {
  setUp(u"Replace all items", 940, 718, 105000, 12500, 9, u"data/powerups/replaceallitems/");
}

int mivoTPU_ReplaceAllItems::Prepare() {
  _resetRuntime();
  isReady = 0;
  isHover = 0;
  return 0;
}

int mivoTPU_ReplaceAllItems::_onClick() {
  if (isUnlocked == 0) return _Unlock(1, 0);
  if (isRunning == 1) return _msgPowerUpBusy();
  if (isReady == 1) return _select();
  return _msgPowerUpNotReady();
}

int mivoTPU_ReplaceAllItems::_select() {
  isSelected = 1;
  return _activate();
}

int mivoTPU_ReplaceAllItems::_deselect() {
  isSelected = 0;
  return 0;
}

int mivoTPU_ReplaceAllItems::_deactivate() {
  _deselect();
  _resetRuntime();
  // The wave starts from the middle of the board, with a glow and a ring of sparks.
  g_sceneMatch3._swapping = 1;
  g_installEffect(512, 384, 302, 0, 0);
  for (int i = 1; i <= 60; ++i) {
    const float ly = float(SinDeg(6.0 * i) * Rand(4, 8));
    const float lx = float(CosDeg(6.0 * i) * Rand(4, 8));
    g_installEffect(512, 384, 152, lx, ly);
  }
  return 0;
}

int mivoTPU_ReplaceAllItems::Update() {
  _debugInfo();
  _checkStatus();
  if (isHover == 1) _onHover();
  if (isRunning == 1) _work();
  return 0;
}

int mivoTPU_ReplaceAllItems::_activate() {
  chargeActivation();
  g_installEffect(_x, _y, kEffectGuideSpark, 0, 0);
  _runtime = 1;
  isRunning = 1;
  isReady = 0;
  isFirstTime = 0;
  g_input._MausFireLeft = 0;
  soundHandler.PlayS(mivoTSoundHandler::SOUND_PU_REPLACEALLITEMS_START, _x);
  return 0;
}

void mivoTPU_ReplaceAllItems::pathPoint(int steps, float& px, float& py) const {
  const float py0 = _y + 20;
  px = _x + 20;
  py = py0;
  for (int k = 1; k <= steps; ++k) pathStep(px, py, py0);
}

int mivoTPU_ReplaceAllItems::_work() {
  g_powerUpWorking = 1;
  _runtime += 10;
  const float py0 = _y + 20;
  float px = _x + 20, py = py0;
  const int head = _runtime - 200;
  if (_runtime > 200) {
    mivoTBild& dot = g_sceneMatch3._imgGl[2];
    for (int k = 1;; ++k) {
      pathStep(px, py, py0);
      const float scale = cometScale(head - k);
      if (k == head) {
        const float ly = float(Rand(-100, 100)) * 0.02f;
        const float lx = float(Rand(-100, 100)) * 0.02f;
        g_installEffect(px - 5, py, 2, lx, ly);
      }
      if (scale > 0) {
        SetScale(scale, scale);
        dot.PaintXY(px - 5, py);
        dot.PaintXY(px + 5, py);
      }
      if (py < kPathEndY) break;
    }
  }
  if (head >= _y - 384) _deactivate();
  SetScale(1, 1);
  return 0;
}
