/*
 * Runs the row-clearing power-up. Once selected, Update lights the row under the aim each frame. A
 * choice stores the row's y and calls Activate. Activate queues every filled slot in that row,
 * sorted left to right, each with the work frame on which it goes. Work then advances a frame
 * counter and removes the due targets until the list is empty, then deactivates.
 */
#include "powerups/remove_line.h"

#include <vector>

#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "common/item_kinds.h"
#include "effects/board_pictures.h"
#include "level/level.h"
#include "platform/draw.h"
#include "powerups/target_removal.h"
#include "sound/sound_handler.h"

RemoveLinePowerUp g_removeLinePowerUp;

RemoveLinePowerUp::RemoveLinePowerUp() {
  setUp(u"Remove Line", 80, 718, 27500, 4500, 3, u"data/powerups/removeline/");
}

void RemoveLinePowerUp::Prepare() {
  ResetWork();
  isReady = 0;
  isHover = 0;
  // Item numbers of the last level mean nothing in this one.
  pendingTargets.clear();
}

void RemoveLinePowerUp::Select() {
  isSelected = 1;
  g_input.leftClicks = 0;
}

// Clearing isRunning here also stops Work from being called, even while targets are still pending.
void RemoveLinePowerUp::Deselect() {
  isSelected = 0;
  g_input.leftClicks = 0;
  isRunning = 0;
}

void RemoveLinePowerUp::Deactivate() {
  Deselect();
  ResetWork();
}

void RemoveLinePowerUp::OnClick() {
  return clickTargetedPowerUp(*this);
}

void RemoveLinePowerUp::Update() {
  DebugInfo();
  RefreshButton();
  if (isHover == 1) OnHover();
  TakeKeyPress();
  // Work runs before aiming, so a sweep started this frame is counted from the frame number Work
  // has just reached.
  if (isRunning == 1) Work();
  if (isSelected == 1) aimAtRow();
}

void RemoveLinePowerUp::aimAtRow() {
  AimAtItems([this](int i, bool chosen) { aimAtItem(i, chosen); });
}

void RemoveLinePowerUp::aimAtItem(int i, bool chosen) {
  Board& board = level().board;
  const int a = board.itemKind[i];
  // Only board items that are neither beetles nor power-up items can be aimed at; any other item
  // lights nothing.
  if (!(isBoardItem(a) && a != kItemBeetle && !isPowerUpItem(a))) return;
  // A row is every item whose screen y equals the aimed item's y exactly.
  for (int j = 1; j <= kBoardSlots; ++j)
    if (board.itemY[j] == board.itemY[i]) board.cellGlow[board.itemCell[j]] = 9;
  board.cellGlow[board.itemCell[i]] = 9;
  if (chosen) {
    selectedRowY = int(board.itemY[i]);
    Activate();
  }
}

void RemoveLinePowerUp::Activate() {
  Level& b = level();
  g_input.leftClicks = 0;
  std::vector<PowerUpTarget> added;
  for (int i = 1; i <= kBoardSlots; ++i) {
    // Empty slots are skipped. Beetles, stones and the like in the row still become targets;
    // removeTargetItem passes over them.
    if (b.board.itemY[i] != float(selectedRowY) || b.board.itemKind[i] == kItemNone) continue;
    PowerUpTarget t;
    t.v = i;
    t.tx = b.board.itemX[i];
    t.ty = b.board.itemY[i];
    added.push_back(t);
    g_log(u"Ziel hinzugefuegt, zelle " + IntToText(i) + u" P(" + FloatToText(t.tx) + u"/" + FloatToText(t.ty) + u")");
  }
  chargeActivation();
  soundHandler.PlayEffect(SoundHandler::kSoundRemoveLineStart, posX);
  isRunning = 1;
  isReady = 0;
  isFirstTime = 0;
  g_powerUpWorking = 1;
  // New targets join any still pending from an earlier sweep, and the whole list is sorted again.
  for (const PowerUpTarget& t : added) pendingTargets.push_back(t);
  // Left to right; items level with each other keep board order.
  pendingTargets.sort([](const PowerUpTarget& a, const PowerUpTarget& b) { return a.Compare(b) == 1; });
  // The sweep starts 8 work frames from now and takes a target every 2
  // frames. Counted from the current work frame, so that a second click
  // during a sweep leaves no target behind that could never come up.
  int counter = elapsedFrames + 6;
  for (PowerUpTarget& t : pendingTargets) {
    counter += 2;
    t.r = counter;
    g_log(u"Sortierte Liste: Zelle " + IntToText(t.v) + u" P(" + FloatToText(t.tx) + u"/" + FloatToText(t.ty) + u")");
  }
}

void RemoveLinePowerUp::Work() {
  elapsedFrames += 1;
  // The sweep ends on the first work frame after the last removal.
  if (pendingTargets.empty()) {
    Deactivate();
    return;
  }
  for (auto it = pendingTargets.begin(); it != pendingTargets.end();) {
    if (it->r != elapsedFrames) {
      ++it;
      continue;
    }
    // A target whose item has already gone is dropped without effect.
    removeTargetItem(level(), it->v, TargetRemoval::Line);
    it = pendingTargets.erase(it);
  }
}
