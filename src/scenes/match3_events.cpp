// What the level's rules report, turned into what the player sees and hears:
// glows, debris and sparks (fewer when the game runs slowly), sounds placed
// where it happened, and the points rising from the board.
#include "effects/bursts.h"
#include "effects/effects.h"
#include "effects/messages.h"
#include "platform/frame_clock.h"
#include "platform/timing.h"
#include "scenes/match3_scene.h"
#include "sound/sound_handler.h"

namespace {

// The debris of cleared moss: fewer pieces on a slow machine.
int mossDebrisCount() { return g_fps >= 35 ? g_fps / 4 : g_fps / 7; }

void bombFormedGlow(float x, float y, int sparks) {
  g_installBombSparks(x, y, sparks);
  g_installEffect(x, y, kEffectBombFormedGlow, 0.0f, 0.0f);
}

}  // namespace

void Match3Scene::Report(const LevelEvent& e) {
  switch (e.kind) {
    case LevelEventKind::kWaveShuffles:
      soundHandler.PlayEffect(SoundHandler::kSoundShuffle, e.x);
      break;
    case LevelEventKind::kGemRedrawnByWave:
      if (g_fps > 30) {
        const int kind = kEffectFallingSparkFirst + RandomInt(1, 9);
        const float lx = float(RandomInt(-10, 10));
        const float ly = float(RandomInt(-10, 10));
        g_installEffect(e.x, e.y, kind, lx, ly);
      }
      g_installEffect(e.x, e.y, kEffectGlowPulseFirst + RandomInt(1, 9), 0.0f, 0.0f);
      break;
    case LevelEventKind::kMossCleared:
      g_installEffect(e.x, e.y, kEffectClearingGlow, 0.0f, 0.0f);
      g_installDebrisRing(e.x, e.y, e.flag ? kEffectItemMossDebris : kEffectCellMossDebris, mossDebrisCount());
      break;
    case LevelEventKind::kStoneBreaks:
      g_installEffect(e.x, e.y, kEffectStoneGlow, 0.0f, 0.0f);
      g_installDebrisRing(e.x, e.y, kEffectStoneDebris, 20);
      break;
    case LevelEventKind::kDoorOpens:
      g_installEffect(e.x, e.y, kEffectDoorGlow, 0.0f, 0.0f);
      g_installDebrisRing(e.x, e.y, kEffectDoorDebris, 20);
      break;
    case LevelEventKind::kItemShrinks:
      g_installEffect(e.x, e.y, kEffectShrinkingItemFirst + e.itemKind, 0.0f, 0.0f);
      break;
    case LevelEventKind::kItemCollected:
      // It flies to the goal bar to be counted, or rises and fades when its kind's target is met.
      if (e.flag)
        g_installEffect(e.x, e.y, e.itemKind + kEffectRisingItemFirst, 0.0f, -15.0f);
      else
        g_installEffect(e.x, e.y, e.itemKind + kEffectGoalItemFirst, 0.0f, 0.0f);
      break;
    case LevelEventKind::kPointsScored:
      g_addMessage(e.x, e.y, u"+" + IntToText(e.points));
      break;
    case LevelEventKind::kBombExplodes:
      soundHandler.PlayEffect(SoundHandler::kSoundBomb, e.x);
      g_installEffect(e.x, e.y, kEffectBlastFlare, 0.0f, 0.0f);
      g_installBombSparks(e.x, e.y, g_fps > 34 ? 30 : g_fps / 3);
      break;
    case LevelEventKind::kSwapStarts:
      soundHandler.PlayEffect(SoundHandler::kSoundSwooshUp, e.x);
      break;
    case LevelEventKind::kSwapRefused:
      soundHandler.PlayEffect(SoundHandler::kSoundRefused, e.x);
      soundHandler.PlayEffect(SoundHandler::kSoundSwooshDown, e.x);
      break;
    case LevelEventKind::kLinesCleared:
      soundHandler.PlayEffect(SoundHandler::kSoundSwooshUp, e.x);
      soundHandler.PlayEffect(SoundHandler::kSoundLineChime, e.x);
      break;
    case LevelEventKind::kBombForms:
      soundHandler.PlayEffect(SoundHandler::kSoundBombForms, e.x);
      bombFormedGlow(e.x, e.y, g_fps > 35 ? g_fps : g_fps / 2);
      break;
    case LevelEventKind::kHintShown:
      soundHandler.PlayEffect(SoundHandler::kSoundHint, e.x);
      break;
    case LevelEventKind::kRescueBombGiven:
      soundHandler.PlayEffect(SoundHandler::kSoundBombForms, e.x);
      bombFormedGlow(e.x, e.y, 50);
      break;
  }
}
