// Playing the board from the keyboard. The keys reach the same rules as the
// mouse: a press of Space or Enter is a press of the left button on the item
// under the cursor, a digit is a click on a power-up button, and the aim of a
// power-up goes through the same step that follows the pointer. The cursor
// hides when the mouse moves, so a mouse player never sees it.
#include <algorithm>

#include "engine/game_flow.h"
#include "platform/frame_clock.h"
#include "platform/input_snapshot.h"
#include "engine/mouse_pointer.h"
#include "common/item_kinds.h"
#include "level/board_cursor.h"
#include "effects/board_pictures.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "platform/timing.h"
#include "powerups/powerups.h"
#include "ui/popup.h"

namespace {

// The power-up buttons by their keys 1 to 4, from left to right as they lie.
constexpr int kPowerUpKeys = 4;
PowerUp* powerUpOfKey(int digit) {
  switch (digit) {
    case 1:
      return &g_removeLinePowerUp;
    case 2:
      return &g_removeSameItemPowerUp;
    case 3:
      return &g_throwExplosivePowerUp;
    case 4:
      return &g_replaceAllItemsPowerUp;
    default:
      return nullptr;
  }
}

// The power-ups that wait for a target on the board once chosen.
PowerUp* const kAimingPowerUps[] = {&g_removeLinePowerUp, &g_removeSameItemPowerUp};

bool anyPowerUpAiming() {
  for (PowerUp* p : kAimingPowerUps)
    if (p->isSelected == 1) return true;
  return false;
}

// A power-up waiting for its target is cancelled as a second click on its
// button would; false when none waits.
bool cancelAimByKey() {
  bool any = false;
  for (PowerUp* p : kAimingPowerUps)
    if (p->isSelected == 1 && p->isRunning == 0) {
      p->keyPressPending = 1;
      any = true;
    }
  return any;
}

// The board's keys of one frame, taken off the snapshot: the arrows' presses
// by direction, then the presses of Space and Enter.
struct BoardKeys {
  static constexpr int kDirections = 4;
  static constexpr CursorStep kSteps[kDirections] = {CursorStep::Left, CursorStep::Right, CursorStep::Up,
                                                     CursorStep::Down};
  int arrows[kDirections] = {};  // presses in the order of kSteps
  int presses = 0;
  int Total() const {
    int total = presses;
    for (int a : arrows) total += a;
    return total;
  }
  // One press used up, the first arrow's or else Space's or Enter's.
  void TakeOne() {
    for (int& a : arrows)
      if (a > 0) {
        a -= 1;
        return;
      }
    if (presses > 0) presses -= 1;
  }
};

BoardKeys takeBoardKeys(InputSnapshot& in) {
  BoardKeys keys;
  int* const arrows[BoardKeys::kDirections] = {&in.leftPressed, &in.rightPressed, &in.upPressed, &in.downPressed};
  for (int i = 0; i < BoardKeys::kDirections; ++i) {
    keys.arrows[i] = *arrows[i];
    *arrows[i] = 0;
  }
  keys.presses = in.spacePressed + in.enterPressed;
  in.spacePressed = in.enterPressed = 0;
  if (in.pressRule == PressRule::kOnePerFrame) {
    // As the board took its keys before every press counted: the first arrow
    // alone, and Space or Enter only in a frame without an arrow.
    bool arrowTaken = false;
    for (int& a : keys.arrows) {
      if (a > 0 && !arrowTaken) {
        a = 1;
        arrowTaken = true;
      } else {
        a = 0;
      }
    }
    keys.presses = arrowTaken ? 0 : std::min(keys.presses, 1);
  }
  return keys;
}

// Grid offsets of one step.
void stepOffsets(CursorStep step, int& dx, int& dy) {
  dx = step == CursorStep::Right ? 1 : step == CursorStep::Left ? -1 : 0;
  dy = step == CursorStep::Down ? 1 : step == CursorStep::Up ? -1 : 0;
}

bool canBePressed(int kind) {
  return isGem(kind) || kind == kItemBomb;
}

// The cursor frame breathes a little so it catches the eye on a busy board.
constexpr float kCursorAlphaBase = 0.85f, kCursorAlphaSwing = 0.15f;
constexpr double kCursorPulseDegreesPerFrame = 9.0;

}  // namespace

void Match3Scene::PlayFromKeyboard() {
  BoardCursor& cursor = keyCursor;
  for (PowerUp* p : kAimingPowerUps) p->keyAimCell = 0;
  // The mouse moved: the pointer leads until the next key.
  if (mousePointer.posX != cursor.pointerX || mousePointer.posY != cursor.pointerY) {
    cursor.shown = false;
    cursor.pointerX = mousePointer.posX;
    cursor.pointerY = mousePointer.posY;
  }

  InputSnapshot& in = g_input;
  const bool levelRuns = popupHandler.runtime == 0 && g_paused == -1 && winSequenceFrame == 0;
  if (!levelRuns) return;

  // Escape steps back: out of a power-up's aim, then out of a pick, else to
  // the level's menu as its button would.
  if (in.escapePressed != 0 && elapsedFrames > kFramesBeforeMenuButton) {
    in.escapePressed = 0;
    if (cancelAimByKey()) {
      // The power-up's button takes it in this frame's power-up step.
    } else if (board.pickedItem > 0) {
      if (CanPickNow()) PressItem(board.pickedItem, true);
    } else {
      popupHandler.pop(kPopupIngameMenu);
      return;
    }
  }
  if (elapsedFrames <= kFramesBeforePlay) return;

  if (cursor.cell < 1 || cursor.cell > kBoardSlots || board.cellInUse[cursor.cell] <= 0)
    cursor.cell = g_boardCentreCell(board);
  if (cursor.cell == 0) return;

  for (int digit = 1; digit <= kPowerUpKeys; ++digit) {
    if (in.digitPressed[digit] == 0) continue;
    in.digitPressed[digit] = 0;
    powerUpOfKey(digit)->keyPressPending = 1;
    if (!cursor.shown) bringCursorBack();
  }

  BoardKeys keys = takeBoardKeys(in);
  if (keys.Total() > 0 && !cursor.shown) {
    // The first key after the mouse only brings the cursor back; the ones
    // pressed with it in the same frame go on from there.
    bringCursorBack();
    keys.TakeOne();
  }
  // Each press one step: the arrows first, then Space and Enter.
  for (int i = 0; i < BoardKeys::kDirections; ++i)
    for (int n = 0; n < keys.arrows[i]; ++n) moveCursorOrSwap(BoardKeys::kSteps[i]);
  for (int n = 0; n < keys.presses; ++n) pressAtCursor();

  if (cursor.shown)
    for (PowerUp* p : kAimingPowerUps) p->keyAimCell = cursor.cell;
}

void Match3Scene::bringCursorBack() {
  // Onto the cell under the pointer when there is one, else where it was.
  if (const int under = g_cellAtPoint(board, mousePointer.posX, mousePointer.posY)) keyCursor.cell = under;
  keyCursor.shown = true;
}

void Match3Scene::moveCursorOrSwap(CursorStep step) {
  BoardCursor& cursor = keyCursor;
  const int picked = board.pickedItem;
  if (picked == 0 || anyPowerUpAiming()) {
    cursor.cell = g_cellOneStepFrom(board, cursor.cell, step);
    return;
  }
  // A gem is picked: the arrow swaps it with its neighbour that way.
  if (!CanPickNow()) return;
  int dx = 0, dy = 0;
  stepOffsets(step, dx, dy);
  const int to = g_neighbourCell(board, board.itemCell[picked], dx, dy);
  const int partner = to > 0 ? board.cellItem[to] : 0;
  if (partner == 0 || !canBePressed(board.itemKind[partner])) return;
  PressItem(partner, true);
  cursor.cell = to;
}

void Match3Scene::pressAtCursor() {
  if (anyPowerUpAiming()) {
    for (PowerUp* p : kAimingPowerUps)
      if (p->isSelected == 1) p->keyAimConfirmed = 1;
    return;
  }
  if (!CanPickNow()) return;
  const int i = board.cellItem[keyCursor.cell];
  if (i == 0) return;
  const int before = board.pickedItem;
  PressItem(i, true);
  // A press away from the picked gem drops the pick; the held button picks
  // the new gem in its next frame, a key at once.
  if (before > 0 && before != i && board.pickedItem == 0 && isGem(board.itemKind[i])) PressItem(i, true);
}

void Match3Scene::DrawKeyboardCursor() {
  const BoardCursor& cursor = keyCursor;
  if (!cursor.shown || winSequenceFrame != 0) return;
  if (cursor.cell < 1 || cursor.cell > kBoardSlots || board.cellInUse[cursor.cell] <= 0) return;
  const float a = GetAlpha();
  const float pulse = float(SinDeg(kCursorPulseDegreesPerFrame * double(g_frameCount)));
  SetAlpha(a * (kCursorAlphaBase + kCursorAlphaSwing * pulse));
  g_boardPictures.imgKeyboardCursor.PaintXY(board.cellX[cursor.cell], board.cellY[cursor.cell]);
  SetAlpha(a);
}
