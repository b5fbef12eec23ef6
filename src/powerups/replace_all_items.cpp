#include "powerups/replace_all_items.h"

#include "platform/input_snapshot.h"
#include "effects/effects.h"
#include "effects/gameplay_effects.h"
#include "effects/board_pictures.h"
#include "level/level.h"
#include "platform/draw.h"
#include "platform/timing.h"
#include "sound/sound_handler.h"

ReplaceAllItemsPowerUp g_replaceAllItemsPowerUp;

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

ReplaceAllItemsPowerUp::ReplaceAllItemsPowerUp() {
  setUp(u"Replace all items", 940, 718, 105000, 12500, 9, u"data/powerups/replaceallitems/");
}

void ReplaceAllItemsPowerUp::Prepare() {
  ResetWork();
  isReady = 0;
  isHover = 0;
}

void ReplaceAllItemsPowerUp::OnClick() {
  if (isUnlocked == 0) {
    Unlock(1, 0);
    return;
  }
  if (isRunning == 1) return TellBusy();
  if (isReady == 1) return Select();
  return TellNotReady();
}

void ReplaceAllItemsPowerUp::Select() {
  isSelected = 1;
  return Activate();
}

void ReplaceAllItemsPowerUp::Deselect() {
  isSelected = 0;
}

void ReplaceAllItemsPowerUp::Deactivate() {
  Deselect();
  ResetWork();
  // The wave starts from the middle of the board, with a glow and a ring of sparks.
  level().board.waveRadius = 1;
  g_installEffect(512, 384, kEffectClearingGlow, 0, 0);
  for (int i = 1; i <= 60; ++i) {
    const float ly = float(SinDeg(6.0 * i) * RandomInt(4, 8));
    const float lx = float(CosDeg(6.0 * i) * RandomInt(4, 8));
    g_installEffect(512, 384, kEffectWaveRingSpark, lx, ly);
  }
}

void ReplaceAllItemsPowerUp::Update() {
  DebugInfo();
  RefreshButton();
  if (isHover == 1) OnHover();
  TakeKeyPress();
  if (isRunning == 1) Work();
}

void ReplaceAllItemsPowerUp::Activate() {
  chargeActivation();
  g_guideSparkTarget = {posX, posY};
  g_installEffect(posX, posY, kEffectGuideSpark, 0, 0);
  elapsedFrames = 1;
  isRunning = 1;
  isReady = 0;
  isFirstTime = 0;
  g_input.leftClicks = 0;
  soundHandler.PlayEffect(SoundHandler::kSoundReplaceAllItemsStart, posX);
}

void ReplaceAllItemsPowerUp::pathPoint(int steps, float& px, float& py) const {
  const float py0 = posY + 20;
  px = posX + 20;
  py = py0;
  for (int k = 1; k <= steps; ++k) pathStep(px, py, py0);
}

void ReplaceAllItemsPowerUp::Work() {
  g_powerUpWorking = 1;
  elapsedFrames += 10;
  const float py0 = posY + 20;
  float px = posX + 20, py = py0;
  const int head = elapsedFrames - 200;
  if (elapsedFrames > 200) {
    Picture& dot = g_effectPictures.sparks[kEffectGoldSpark - kEffectSparkFirst];
    for (int k = 1;; ++k) {
      pathStep(px, py, py0);
      const float scale = cometScale(head - k);
      if (k == head) {
        const float ly = float(RandomInt(-100, 100)) * 0.02f;
        const float lx = float(RandomInt(-100, 100)) * 0.02f;
        g_installEffect(px - 5, py, kEffectGoldSpark, lx, ly);
      }
      if (scale > 0) {
        SetScale(scale, scale);
        dot.PaintXY(px - 5, py);
        dot.PaintXY(px + 5, py);
      }
      if (py < kPathEndY) break;
    }
  }
  if (head >= posY - 384) Deactivate();
  SetScale(1, 1);
}
