#include "effects/gameplay_effects.h"

#include <cmath>

#include "platform/frame_clock.h"
#include "player/current_player.h"
#include "engine/common_pictures.h"
#include "effects/effects.h"
#include "common/item_kinds.h"
#include "effects/board_pictures.h"
#include "level/level.h"
#include "platform/draw.h"
#include "platform/timing.h"
#include "player/profile.h"
#include "sound/sound_handler.h"

GuideSparkTarget g_guideSparkTarget;
float g_goalSlotX[20] = {};
float g_goalSlotY[20] = {};

namespace {

constexpr int kGoalSlots = int(sizeof(g_goalSlotX) / sizeof(g_goalSlotX[0]));
constexpr float kGoalBarY = 24.0f;
constexpr int kGoalFlightFrames = 40;
constexpr int kBoardItems = kBoardSlots;  // item arrays run 0 to 260

// The player whose level is running; none when no valid slot is chosen.
PlayerProfile* currentPlayer() {
  const int count = int(sizeof(g_players) / sizeof(g_players[0]));
  if (g_currentPlayer < 0 || g_currentPlayer >= count) return nullptr;
  return &g_players[g_currentPlayer];
}

// 20 effects of the given kind flying out from (x, y) at 36 degrees apart,
// each axis with its own speed of 1 to 7 (the vertical one is drawn first).
void burst(float x, float y, int kind) {
  for (int j = 1; j <= 20; ++j) {
    const float ly = float(SinDeg(36.0 * j)) * float(RandomInt(1, 7));
    const float lx = float(CosDeg(36.0 * j)) * float(RandomInt(1, 7));
    g_installEffect(x, y, kind, lx, ly);
  }
}

}  // namespace

// An item flies from where it was removed to its kind's slot of the goal bar
// in 40 frames, spinning, and counts for the level goal when it gets there.
// x and y keep the starting point; the drawn point follows from the age.
void g_updateGoalItemEffect(EffectRecord& e, int) {
  e.runtime += 1;
  const int rt = e.runtime;
  const int k = e.id - kEffectGoalItemFirst;
  const float d = float(rt) / float(kGoalFlightFrames);
  const float x0 = e.x, y0 = e.y;
  // A kind without a slot of its own flies straight up.
  const float tx = (k >= 0 && k < kGoalSlots) ? g_goalSlotX[k] : x0;
  const float c = std::fabs(tx - x0);
  const float dist = std::fabs(kGoalBarY - y0);

  float px;
  float rot = 360.0f - 6.0f * float(rt);
  if (x0 < tx) {
    if (dist == 0) {
      // Already level with the bar: it drifts the other way, spinning backwards.
      px = x0 - c * d;
      rot = 6.0f * float(rt);
    } else {
      px = x0 + c * d;
    }
  } else {
    px = x0 - c * d;
    if (px < tx) px = tx;
  }
  const float py = y0 - dist * d;

  SetRotation(rot);
  SetAlpha(g_sceneAlpha);
  SetScale(1, 1);
  g_drawEffectItem(k, px, py);
  SetRotation(0);

  if (rt >= kGoalFlightFrames) {
    PlayerProfile* player = currentPlayer();
    const int kinds = int(sizeof(PlayerProfile::itemsDestroyed) / sizeof(int));
    if (player && k >= 0 && k < kinds && k <= player->targetKindCount) player->itemsDestroyed[k] += 1;
    e.id = 0;
  }
}

// The thrown explosive: flies with its velocity, spinning and pulsing, and
// when it reaches its target item turns it into a bomb that goes off at once.
void g_updateExplosiveEffect(EffectRecord& e, int s, Level& level) {
  e.x += e.lx;
  e.y += e.ly;

  const float v = 0.5f + 0.5f * float(SinDeg(double(e.runtime) * 3.0));
  SetScale(v, v);
  SetRotation(float(e.runtime + 2 * s) * 10.0f);
  g_imgExplosive.PaintXY(e.x, e.y);
  SetRotation(0);

  const int t = e.target;
  // The target was taken by a match (or never was an item): it just vanishes.
  if (t < 0 || t > kBoardItems || level.board.itemKind[t] <= 0) {
    e.id = 0;
    return;
  }

  if (std::fabs(e.x - level.board.itemX[t]) < 28.0f && std::fabs(e.y - level.board.itemY[t]) < 28.0f) {
    if (t > 0) {
      level.board.itemKind[t] = kItemBomb;
      level.ExplodeBomb(t, t);
      level.ClearMossUnderItem(t);
      level.AddItem(level.board.itemX[t], -20.0f, level.DrawGemKind(0), 0);
      level.board.itemKind[t] = kItemNone;
    }
    burst(e.x, e.y, kEffectExplosiveSpark);
    e.id = 0;
    return;
  }

  SetScale(1, 1);
  e.runtime += 1;
  if (e.y > 868.0f || e.y < -100.0f || e.x > 1124.0f || e.x < -100.0f) e.id = 0;
}

// The guide spark of the board-wide replacement: steers towards the power-up
// button, leaving a trail, and bursts when it gets there.
void g_updateGuideSparkEffect(EffectRecord& e, int) {
  const float bx = g_guideSparkTarget.x;
  const float by = g_guideSparkTarget.y;
  e.runtime += 1;

  if (e.x < bx) e.lx += 0.1f;
  if (e.x > bx) e.lx -= 0.1f;
  if (e.y < by) e.ly += 0.2f;
  if (e.y > by) e.ly -= 0.1f;
  e.lx = std::fmin(std::fmax(e.lx, -6.0f), 6.0f);
  e.ly = std::fmin(std::fmax(e.ly, -3.0f), 3.0f);
  e.x += e.lx;
  e.y += e.ly;

  // The slower the game runs, the thinner the trail.
  bool trail = false;
  if (g_fps > 30)
    trail = true;
  else if (g_fps > 20)
    trail = g_frameCount % 2 == 1;
  else if (g_fps > 10)
    trail = g_frameCount % 4 == 1;
  if (trail) g_installEffect(e.x, e.y, kEffectGoldSpark, 0, 0);

  const float sx = 0.3f + float(RandomInt(0, 8)) * 0.2f;
  const float sy = 0.3f + float(RandomInt(0, 8)) * 0.2f;
  SetScale(sx, sy);
  g_effectPictures.sparks[kEffectGoldSpark - kEffectSparkFirst].PaintXY(e.x, e.y);

  if (e.x > bx - 90 && e.x < bx + 90 && e.y > by - 100 && e.y < by + 20) {
    soundHandler.PlayEffect(SoundHandler::kSoundSparkBurst, bx);
    burst(e.x, e.y, kEffectGuideSparkBurst);
    e.id = 0;
  }
  if (e.runtime >= 1000) e.id = 0;
  SetRotation(0);
  SetScale(1, 1);
}
