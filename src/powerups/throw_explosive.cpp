#include "powerups/throw_explosive.h"

#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "effects/effects.h"
#include "effects/gameplay_effects.h"
#include "common/item_kinds.h"
#include "effects/board_pictures.h"
#include "level/level.h"
#include "platform/draw.h"
#include "platform/timing.h"
#include "player/profile.h"
#include "sound/sound_handler.h"

ThrowExplosivePowerUp g_throwExplosivePowerUp;

namespace {

// The work ends this many frames after the click, whatever the explosive does.
constexpr int kWorkFrames = 50;

}  // namespace

ThrowExplosivePowerUp::ThrowExplosivePowerUp() {
  setUp(u"Throw Explosive", 672, 718, 70000, 2500, 7, u"data/powerups/throwexplosive/");
}

void ThrowExplosivePowerUp::Prepare() {
  // The player's bought state is put back right after this.
  isUnlocked = 0;
  isReady = 0;
}

void ThrowExplosivePowerUp::OnClick() {
  if (isUnlocked == 0) {
    Unlock(1, 0);
    return;
  }
  if (isRunning == 1) return TellBusy();
  if (isReady == 1) return Select();
  return TellNotReady();
}

void ThrowExplosivePowerUp::Select() {
  isSelected = 1;
  return Activate();
}

void ThrowExplosivePowerUp::Deselect() {
  isSelected = 0;
}

void ThrowExplosivePowerUp::Deactivate() {
  Deselect();
  ResetWork();
  isReady = 0;
}

void ThrowExplosivePowerUp::Update() {
  DebugInfo();
  RefreshButton();
  if (isHover == 1) OnHover();
  TakeKeyPress();
  if (isRunning == 1) Work();
}

void ThrowExplosivePowerUp::Activate() {
  paidForThisUse_ = isFirstTime == 0 ? 1 : 0;
  chargeActivation();
  elapsedFrames = 1;
  isRunning = 1;
  isReady = 0;
  isFirstTime = 0;
  g_input.leftClicks = 0;
  soundHandler.PlayEffect(SoundHandler::kSoundThrowExplosiveStart, posX);
}

int ThrowExplosivePowerUp::chooseTarget() {
  const Level& b = level();
  const auto candidate = [&](int i) {
    const int kind = b.board.itemKind[i];
    return isBoardItem(kind) && b.board.itemX[i] > 30.0f && b.board.itemY[i] > 50.0f && kind != kItemStone &&
           b.board.itemCell[i] > 0;
  };
  bool any = false;
  for (int i = 1; i <= kBoardSlots && !any; ++i) any = candidate(i);
  if (!any) return 0;
  // Each candidate wins a pass with the same small chance; the last winner of
  // a pass is taken.
  int t = 0;
  while (t == 0)
    for (int i = 1; i <= kBoardSlots; ++i)
      if (candidate(i) && RandomInt(1, 150) == 1) t = i;
  return t;
}

void ThrowExplosivePowerUp::refund() {
  if (paidForThisUse_)
    g_playerInPlay().StoryPoints += usePrice;
  else
    isFirstTime = 1;
}

void ThrowExplosivePowerUp::Work() {
  g_powerUpWorking = 1;
  elapsedFrames += 1;
  if (elapsedFrames == 2) {
    const Level& b = level();
    const int t = chooseTarget();
    int slot = 0;
    if (t > 0) {
      const float sx = posX + 20, sy = posY - 15;
      slot =
          g_installEffect(sx, sy, kEffectExplosive, (b.board.itemX[t] - sx) * 0.03f, (b.board.itemY[t] - sy) * 0.03f);
    }
    if (slot == 0) {
      // Nothing to aim at, or no room for the explosive: no throw, and the use is given back.
      g_log(t == 0 ? u"Throw explosive: no target on the board" : u"Throw explosive: effect table full");
      refund();
      Deactivate();
      SetScale(1, 1);
      return;
    }
    soundHandler.PlayEffect(SoundHandler::kSoundSwooshUp, posX);
    g_effects[slot].target = t;
  }
  if (elapsedFrames >= kWorkFrames) Deactivate();
  SetScale(1, 1);
}
