// The pointer's side of the player's move: which item the pointer touches,
// whether a press is taken now, the glow under the pointer and the press
// handed to the rules, and the picked gem and its partner drawn as they swap.
#include "effects/board_pictures.h"
#include "common/item_kinds.h"
#include "platform/draw.h"
#include "platform/frame_clock.h"
#include "platform/input_snapshot.h"
#include "powerups/powerup.h"
#include "scenes/match3_scene.h"
#include "ui/popup.h"

namespace {

// Kinds from this one on (in play only the brake) are not drawn as swap partners.
constexpr int kFirstUndrawnPartnerKind = 100;

}  // namespace

bool Match3Scene::PointerOverItem(int i) const {
  return g_pointerOverItem(board, i);
}

bool Match3Scene::CanPickNow() const {
  return board.atRest == 1 && winSequenceFrame == 0 && g_powerUpWorking == 0 && popupHandler.runtime == 0 &&
         board.waveRadius == 0 && board.swapProgress == 0 && elapsedFrames > kFramesBeforePlay;
}

void Match3Scene::PickAndStartSwap() {
  board.removalReady = 0;
  if (!CanPickNow()) return;

  for (int i = 1; i <= board.lastItemSlot; ++i) {
    if (!isPickable(board.itemKind[i])) continue;
    if (!PointerOverItem(i)) continue;
    board.cellGlow[board.itemCell[i]] = 9;
    if (g_input.leftHeld != 1) continue;
    PressItem(i, g_input.leftHeldPolls == 1);
  }
}

void Match3Scene::DrawSwapPartners() {
  const float a = GetAlpha();
  const auto drawPartner = [&](int partner, int& zoom, float ox, float oy) {
    if (partner <= 0 || board.itemKind[partner] >= kFirstUndrawnPartnerKind) return;
    if (board.swapPhase < 2 && zoom < 10) zoom += 1;
    if (board.swapPhase == 2 && zoom > 0) zoom -= 1;
    const float s = 1.0f + 0.02f * float(zoom);
    SetScale(s, s);
    Picture* picture = ItemPicture(board.itemKind[partner]);
    if (!picture) return;
    picture->PaintXY(board.itemX[partner] + ox, board.itemY[partner] + oy);
    SetBlend(kLightBlend);
    SetAlpha(a * float(0.4 + 0.2 * SinDeg(10.0 * g_frameCount)));
    picture->PaintXY(board.itemX[partner] + ox, board.itemY[partner] + oy);
    SetBlend(kAlphaBlend);
    SetAlpha(a);
  };
  drawPartner(board.pickedItem, board.pickedZoom, board.pickedOffsetX, board.pickedOffsetY);
  drawPartner(board.swapPartner, board.partnerZoom, board.partnerOffsetX, board.partnerOffsetY);
  SetScale(1, 1);
}
