/*
 * Runs the power-up that removes every gem of one kind. While it is selected, the kind under the
 * aim glows, with an enlarged picture of the aimed gem. A choice sets selectedKind and calls
 * Activate. Activate lists each slot of that kind in board order, two work frames apart. Work
 * removes the due targets and deactivates once the list is empty.
 */
#include "powerups/remove_same_item.h"

#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "common/item_kinds.h"
#include "effects/board_pictures.h"
#include "level/level.h"
#include "platform/draw.h"
#include "powerups/target_removal.h"
#include "sound/sound_handler.h"

RemoveSameItemPowerUp g_removeSameItemPowerUp;

RemoveSameItemPowerUp::RemoveSameItemPowerUp() {
  setUp(u"Remove same Items", 350, 718, 47500, 7500, 5, u"data/powerups/removesameitems/");
}

void RemoveSameItemPowerUp::Prepare() {
  ResetWork();
  isReady = 0;
  // Item numbers of the last level mean nothing in this one.
  pendingTargets.clear();
}

void RemoveSameItemPowerUp::Select() {
  isSelected = 1;
  g_input.leftClicks = 0;
}

// Unlike the line power-up, deselecting leaves isRunning as it is, so a run that has started goes
// on.
void RemoveSameItemPowerUp::Deselect() {
  isSelected = 0;
  g_input.leftClicks = 0;
}

void RemoveSameItemPowerUp::Deactivate() {
  Deselect();
  ResetWork();
}

void RemoveSameItemPowerUp::OnClick() {
  return clickTargetedPowerUp(*this);
}

void RemoveSameItemPowerUp::Update() {
  DebugInfo();
  RefreshButton();
  if (isHover == 1) OnHover();
  TakeKeyPress();
  // Aiming runs before Work here. With elapsedFrames 0, targets get frames 2, 4 and 6, and go on
  // the second, fourth and sixth Work calls.
  if (isSelected == 1) aimAtKind();
  if (isRunning == 1) Work();
}

void RemoveSameItemPowerUp::aimAtKind() {
  AimAtItems([this](int i, bool chosen) { aimAtItem(i, chosen); });
}

void RemoveSameItemPowerUp::aimAtItem(int i, bool chosen) {
  Level& b = level();
  // Non-gems cannot be aimed at, so nothing lights for them.
  if (!isGem(b.board.itemKind[i])) return;
  const int k = b.board.itemKind[i];
  for (int j = 1; j <= kBoardSlots; ++j)
    if (b.board.itemKind[j] == k) b.board.cellGlow[b.board.itemCell[j]] = 5;
  // The scale is set back to 1 right after, so later drawing is not enlarged.
  SetScale(1.5f, 1.5f);
  if (Picture* picture = g_itemPicture(k)) picture->PaintXY(b.board.itemX[i], b.board.itemY[i]);
  SetScale(1, 1);
  if (chosen) {
    selectedKind = k;
    Activate();
  }
}

void RemoveSameItemPowerUp::Activate() {
  Level& b = level();
  g_log(displayName + u" aktiviert, Ziel-itemID: " + IntToText(selectedKind));
  // A target every 2 work frames, counted from the current one, so that a
  // second click during a run leaves no target behind that could never come up.
  int counter = elapsedFrames;
  // Slots are visited in ascending number, which sets the removal order.
  for (int i = 1; i <= kBoardSlots; ++i) {
    if (b.board.itemKind[i] != selectedKind) continue;
    counter += 2;
    PowerUpTarget t;
    t.v = i;
    t.r = counter;
    pendingTargets.push_back(t);
    g_log(u"Ziel hinzugefuegt, Zelle " + IntToText(i));
  }
  chargeActivation();
  isRunning = 1;
  isReady = 0;
  isFirstTime = 0;
  g_input.leftClicks = 0;
  soundHandler.PlayEffect(SoundHandler::kSoundRemoveSameItemsStart, posX);
  // The kind is cleared only after every target has been listed.
  selectedKind = 0;
}

void RemoveSameItemPowerUp::Work() {
  // Set on every work frame, including the one that deactivates.
  g_powerUpWorking = 1;
  elapsedFrames += 1;
  if (pendingTargets.empty()) {
    Deactivate();
    return;
  }
  for (auto it = pendingTargets.begin(); it != pendingTargets.end();) {
    if (it->r != elapsedFrames) {
      ++it;
      continue;
    }
    g_log(u"Target list is not empty");
    g_log(u"bam: " + IntToText(it->v));
    removeTargetItem(level(), it->v, TargetRemoval::SameItem);
    it = pendingTargets.erase(it);
  }
}
