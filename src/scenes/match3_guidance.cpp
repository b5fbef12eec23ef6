/*
 * Chooses the one goal worth pointing at, turns the frames the board has rested into a pulse
 * strength, and draws that pulse over the board and over the goal bar. CountRestingFrames keeps
 * restingFrames, which both draw methods read, so it has to run once per frame. The goal bar's
 * glow sits at g_goalSlotX and g_goalSlotY, which DrawGoalBar writes, so that bar must already
 * have been drawn for the kind.
 */
#include "scenes/match3_guidance.h"

#include <cmath>

#include "common/item_kinds.h"
#include "effects/board_pictures.h"
#include "effects/effects.h"
#include "effects/gameplay_effects.h"
#include "engine/game_flow.h"
#include "level/board_state.h"
#include "platform/draw.h"
#include "player/profile.h"
#include "scenes/match3_scene.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kMossGlow = 5;  // green
constexpr int kGemGlow = 2;   // warm white
constexpr float kCellGlowScale = 0.55f, kGoalGlowScale = 0.5f;
constexpr float kMossCounterX = 90, kMossCounterY = 22;

}  // namespace

// Walks every target kind, counting the open ones and keeping the last open kind with its count.
// Moss is pointed at only when no gem kind is open. A gem kind is pointed at only when the moss is
// gone, exactly one kind is open and at most kGuidanceFewGems of it are left. Example: no moss and
// only kind 3 open with 5 left gives gemKind 3; moss left with any kind open gives nothing.
GoalGuidance g_lastGoal(const Board& board, const PlayerProfile& player) {
  GoalGuidance g;
  int openKinds = 0, openKind = 0, left = 0;
  for (int k = 1; k <= player.targetKindCount && k <= kTargetItemKinds; ++k) {
    const int n = player.ItemsLeftToDestroy(player.Level, k);
    if (n > 0) {
      openKinds += 1;
      openKind = k;
      left = n;
    }
  }
  const bool mossOpen = board.mossCount > 0;
  if (mossOpen && openKinds == 0) g.moss = true;
  if (!mossOpen && openKinds == 1 && left <= kGuidanceFewGems) g.gemKind = openKind;
  return g;
}

float g_guidanceGlow(int restingFrames) {
  if (restingFrames < kGuidanceRestFrames) return 0;
  // Example: at 830 frames the phase is 30 and the glow is sin(pi/2) = 1. At 860 the phase is 60,
  // past the pulse, so the glow is 0. At 1040 the phase is 0 again, so a 60-frame pulse starts
  // every 240 frames.
  const int phase = (restingFrames - kGuidanceRestFrames) % kGuidancePulseEvery;
  if (phase >= kGuidancePulseFrames) return 0;
  return std::sin(kPi * float(phase) / float(kGuidancePulseFrames));
}

void Match3Scene::CountRestingFrames() {
  const PlayerProfile& p = player();
  // Rest is never counted during the win sequence, while paused, or in the level's first 150
  // frames.
  const bool playing = winSequenceFrame == 0 && g_paused == -1 && elapsedFrames > 150;
  const bool somethingHappened = p.itemsRemoved != restingItemsRemoved || board.pickedItem != restingPickedItem;
  restingItemsRemoved = p.itemsRemoved;
  restingPickedItem = board.pickedItem;
  // The snapshots are refreshed on every call, so any removal or change of the pick restarts the
  // count from 0.
  restingFrames = playing && !somethingHappened ? restingFrames + 1 : 0;
}

namespace {

// Lights what the sign points at, when it is lit: paint(goal, light) draws
// the glow picture where it belongs, at the given scale.
template <typename Paint>
void paintGuidanceGlow(int restingFrames, const Board& board, const PlayerProfile& player, float scale, Paint paint) {
  const float glow = g_guidanceGlow(restingFrames);
  // Returns before touching blend, alpha or scale, so nothing needs restoring while the sign is
  // dark.
  if (glow <= 0) return;
  const GoalGuidance goal = g_lastGoal(board, player);
  if (!goal.Any()) return;
  SetBlend(kLightBlend);
  SetAlpha(glow);
  SetScale(scale, scale);
  paint(goal, g_effectPictures.glows[goal.moss ? kMossGlow : kGemGlow]);
  SetScale(1, 1);
  SetAlpha(1.0f);
  SetBlend(kAlphaBlend);
}

}  // namespace

void Match3Scene::DrawGoalGuidance() {
  paintGuidanceGlow(restingFrames, board, player(), kCellGlowScale, [this](const GoalGuidance& goal, Picture& light) {
    if (goal.moss) {
      for (int c = 1; c <= kBoardSlots; ++c)
        if (board.cellInUse[c] > 0 && board.cellMoss[c] == 1) light.PaintXY(board.cellX[c], board.cellY[c]);
      return;
    }
    // The scan stops at kBoardSlots even when lastItemSlot is higher, and items with no cell are
    // skipped.
    const int last = board.lastItemSlot < kBoardSlots ? board.lastItemSlot : kBoardSlots;
    for (int s = 1; s <= last; ++s)
      if (board.itemKind[s] == goal.gemKind && board.itemCell[s] > 0) light.PaintXY(board.itemX[s], board.itemY[s]);
  });
}

// The goal bar's open goal glows with the board.
void Match3Scene::DrawOpenGoalGlow() {
  paintGuidanceGlow(restingFrames, board, player(), kGoalGlowScale, [](const GoalGuidance& goal, Picture& light) {
    if (goal.moss)
      light.PaintXY(kMossCounterX, kMossCounterY);
    else
      light.PaintXY(g_goalSlotX[goal.gemKind], g_goalSlotY[goal.gemKind]);
  });
}
