// The player's move: picking a gem, swapping it with a neighbour, finding the
// lines of three on the whole board, swapping back when the move made none,
// and removing the marked items with their points.
#include <utility>

#include "common/item_kinds.h"
#include "level/grid.h"
#include "level/level.h"
#include "platform/text.h"
#include "player/profile.h"

namespace {

// A swap moves both pictures this many pixels a frame; they have changed
// places after one cell pitch and, swapping back, are home after two.
constexpr int kSwapStep = 6;
// A swap is judged when progress reaches one pitch. The press sets it to 6 and each UpdateSwap
// frame adds 6, so it reaches 48 on the seventh frame, just as the two pictures have changed
// places.
constexpr int kSwapMet = kCellPitch;
// Swapping back continues the same count from 48. Eight more frames bring it to 96, when each
// offset has stepped back from 48 to 0 and the swap is cleared.
constexpr int kSwapBackHome = 2 * kCellPitch;

// Offset of a partner's picture: one step away from (out) or towards (back)
// its own place; a still axis stays still.
float stepOut(float v) { return v > 0 ? v + kSwapStep : (v < 0 ? v - kSwapStep : v); }
float stepBack(float v) { return v > 0 ? v - kSwapStep : (v < 0 ? v + kSwapStep : v); }

}  // namespace

void Level::PressItem(int i, bool freshPress) {
  const int kind = board.itemKind[i];
  if (!isPickable(kind)) return;
  // Any press on a pickable item restarts the idle count, which holds back the next hint.
  board.idleFrames = 0;
  // A bomb enters this branch only when a gem is already picked, so it can be the second press of
  // a pair but never the first pick.
  if (isGem(kind) || (kind == kItemBomb && board.pickedItem > 0)) {
    if (board.pickedItem == 0) {
      board.pickedItem = i;
      board.pickedZoom = 0;
    } else {
      const int p1 = board.pickedItem;
      int dir = 0;
      // dir gives where i lies from the picked gem: 1 right, 2 left, 3 below, 4 above (a larger y
      // is lower on screen). Anything else, including i itself, leaves 0.
      if (board.itemX[i] == board.itemX[p1] + kCellPitch && board.itemY[i] == board.itemY[p1]) dir = 1;
      if (board.itemX[i] == board.itemX[p1] - kCellPitch && board.itemY[i] == board.itemY[p1]) dir = 2;
      if (board.itemX[i] == board.itemX[p1] && board.itemY[i] == board.itemY[p1] + kCellPitch) dir = 3;
      if (board.itemX[i] == board.itemX[p1] && board.itemY[i] == board.itemY[p1] - kCellPitch) dir = 4;
      if (dir == 0) {
        // A press elsewhere drops the pick. A press on the picked gem itself drops it only on the
        // press's first frame, so holding the press keeps the gem picked.
        if (i != p1 || freshPress) {
          board.pickedItem = 0;
          board.pickedZoom = 0;
        }
      } else if (kind == kItemBomb) {
        // Picking a gem and then a neighbouring bomb sets the bomb off.
        board.pickedItem = 0;
        board.pickedZoom = 0;
      } else {
        board.swapPartner = i;
        board.partnerZoom = 0;
        // Progress starts one step in. The offsets below move the two pictures toward each other:
        // dir 1, for example, sends the picked gem right and the partner left.
        board.swapProgress = kSwapStep;
        board.swapPhase = 1;
        report(LevelEventKind::kSwapStarts, board.itemX[p1], 0.0f);
        board.pickedOffsetX = board.pickedOffsetY = board.partnerOffsetX = board.partnerOffsetY = 0.0f;
        const float step = kSwapStep;
        switch (dir) {
          case 1:
            board.pickedOffsetX = step, board.partnerOffsetX = -step;
            break;
          case 2:
            board.pickedOffsetX = -step, board.partnerOffsetX = step;
            break;
          case 3:
            board.pickedOffsetY = step, board.partnerOffsetY = -step;
            break;
          case 4:
            board.pickedOffsetY = -step, board.partnerOffsetY = step;
            break;
        }
      }
    }
  }
  // A bomb pressed with no gem picked explodes.
  if (kind == kItemBomb && board.pickedItem == 0) {
    // This block also runs after a press on a bomb that is not next to the picked gem, since that
    // press dropped the pick above. A count of 3 passes RemoveMarkedItems' test of more than two,
    // and its loop skips empty entries. With entries 1 and 2 at zero, only the bomb is worked
    // through: it explodes there and is then taken off the board.
    board.removalCount = 3;
    board.removalList[3] = i;
    board.cellRemovalMark[board.itemCell[i]] = 1;
    board.itemInRemovalList[i] = 1;
    board.removalReady = 1;
  }
}

void Level::UpdateSwap(int framesPlayed) {
  // Phase 1 is never ended here. FindLines ends it at progress 48, either by committing the swap
  // or by setting phase 2.
  if (board.swapProgress > 0 && board.swapPhase == 1) {
    board.swapProgress += kSwapStep;
    board.pickedOffsetX = stepOut(board.pickedOffsetX);
    board.pickedOffsetY = stepOut(board.pickedOffsetY);
    board.partnerOffsetX = stepOut(board.partnerOffsetX);
    board.partnerOffsetY = stepOut(board.partnerOffsetY);
  }
  if (board.swapProgress > 0 && board.swapPhase == 2) {
    board.swapProgress += kSwapStep;
    board.pickedOffsetX = stepBack(board.pickedOffsetX);
    board.pickedOffsetY = stepBack(board.pickedOffsetY);
    board.partnerOffsetX = stepBack(board.partnerOffsetX);
    board.partnerOffsetY = stepBack(board.partnerOffsetY);
    if (board.swapProgress >= kSwapBackHome) {
      board.swapProgress = board.swapPhase = 0;
      // Both picks clear, so after a refused swap the player starts again from a fresh pick.
      board.pickedItem = board.swapPartner = 0;
    }
  }
  // This runs on every frame the board rests, so lines left by falling items are found as well as
  // a swap's. The first 30 frames of the win sequence still allow it.
  if (board.atRest == 1 && framesPlayed > kFramesBeforePlay && winSequenceFrame < 30) FindLines();
}

int Level::restingMatchAt(const int* kinds, int kind, float x, float y) const {
  int found = 0;
  for (int s = 1; s <= board.lastItemSlot; ++s)
    if (kinds[s] == kind && board.itemFalling[s] == 0 && board.itemX[s] == x && board.itemY[s] == y) found = s;
  return found;
}

bool Level::FindLines() {
  // The board as it would be: kinds copied, the swap partners' kinds exchanged
  // once they have met.
  int kinds[261] = {};
  bool marked[261] = {};
  for (int s = 1; s <= board.lastItemSlot && s <= kBoardSlots; ++s) kinds[s] = board.itemKind[s];
  if (board.swapProgress == kSwapMet) std::swap(kinds[board.pickedItem], kinds[board.swapPartner]);

  // A falling item neither starts a line nor, through restingMatchAt, completes one.
  auto lineable = [&](int s) { return formsLines(kinds[s]) && board.itemFalling[s] == 0; };
  bool any = false;
  // Pass 0 looks along columns and pass 1 along rows. Each item checks only its neighbours one
  // pitch before and after it, so a longer run is marked by its inner items together. In a run at
  // x 100, 148, 196, 244, the item at 148 marks 100 to 196 and the one at 196 marks 148 to 244.
  for (int pass = 0; pass < 2; ++pass) {
    const float dx = pass == 0 ? 0.0f : float(kCellPitch), dy = pass == 0 ? float(kCellPitch) : 0.0f;
    for (int i = 1; i <= board.lastItemSlot && i <= kBoardSlots; ++i) {
      if (!lineable(i)) continue;
      const int after = restingMatchAt(kinds, kinds[i], board.itemX[i] + dx, board.itemY[i] + dy);
      if (after == 0) continue;
      const int before = restingMatchAt(kinds, kinds[i], board.itemX[i] - dx, board.itemY[i] - dy);
      if (before == 0) continue;
      marked[i] = marked[after] = marked[before] = any = true;
    }
  }

  if (any) {
    // The list is filled in ascending slot order, so entries 1 and 2 are the two lowest marked
    // slots, which the bomb rule of RemoveMarkedItems reads.
    board.removalCount = 0;
    for (int s = 1; s <= kBoardSlots; ++s) {
      if (!marked[s]) continue;
      board.removalCount += 1;
      board.removalList[board.removalCount] = s;
      board.cellRemovalMark[board.itemCell[s]] = 1;
      board.itemInRemovalList[s] = 1;
    }
    board.removalReady = 1;
    // A met swap counts as made when any line exists on the copied board. The two items keep their
    // places and exchange kinds, matching the pictures that have just changed places.
    if (board.swapProgress == kSwapMet) {
      board.swapProgress = board.swapPhase = 0;
      board.pickedOffsetX = board.pickedOffsetY = board.partnerOffsetX = board.partnerOffsetY = 0.0f;
      std::swap(board.itemKind[board.pickedItem], board.itemKind[board.swapPartner]);
      board.pickedItem = board.swapPartner = 0;
    }
    return true;
  }
  // With no line, the swap turns back, and UpdateSwap steps it home from progress 48.
  if (board.swapProgress == kSwapMet) {
    board.swapPhase = 2;
    report(LevelEventKind::kSwapRefused, board.itemX[board.pickedItem], 0.0f);
  }
  return false;
}

void Level::RemoveMarkedItems() {
  if (board.removalReady != 1) return;
  PlayerProfile& p = player();

  // Hint arrows and removal marks vanish. The items of the list stay marked
  // while the list is worked through, so no blast of it takes them first.
  for (int i = 1; i <= board.lastItemSlot; ++i) {
    if (!isBoardItem(board.itemKind[i])) continue;
    board.cellHintArrow[board.itemCell[i]] = 0;
    board.cellRemovalMark[board.itemCell[i]] = 0;
  }
  bool inList[261] = {};
  for (int n = 1; n <= kBoardSlots; ++n)
    if (board.removalList[n] > 0 && board.removalList[n] <= kBoardSlots) inList[board.removalList[n]] = true;
  // Board items not in the list lose any flag left from an earlier step.
  for (int i = 1; i <= board.lastItemSlot; ++i)
    if (isBoardItem(board.itemKind[i]) && !inList[i]) board.itemInRemovalList[i] = 0;

  // A list of two or fewer removes nothing, and the reset below still empties it.
  if (board.removalCount > 2) {
    p.removalStepCount += 1;
    // The sounds of the step sit where its first item was.
    float soundX = 512.0f;
    for (int n = 1; n <= kBoardSlots; ++n)
      if (board.removalList[n] > 0) {
        soundX = board.itemX[board.removalList[n]];
        break;
      }
    report(LevelEventKind::kLinesCleared, soundX, 0.0f);

    const int c = board.removalCount;
    // Every item of the step pays the same amount. With gemPoints 5, a step of four pays 10 each
    // (40 in all) and a step of eight pays 25 each (200). Counts of 3 and 6 pay gemPoints.
    const int points = (c == 4 || c == 5) ? 2 * gemPoints : c == 7 ? 3 * gemPoints : c >= 8 ? 5 * gemPoints : gemPoints;
    bool bombFormed = false;
    for (int n = 1; n <= kBoardSlots; ++n) {
      const int j = board.removalList[n];
      if (j <= 0 || j > kBoardSlots) continue;
      // Every stone or door one pitch from a removed item, along its row or column, breaks.
      for (int k = 1; k <= board.lastItemSlot; ++k) {
        if (!isObstacle(board.itemKind[k])) continue;
        const bool vertical = board.itemX[k] == board.itemX[j] && (board.itemY[k] == board.itemY[j] + kCellPitch ||
                                                                   board.itemY[k] == board.itemY[j] - kCellPitch);
        const bool horizontal = board.itemY[k] == board.itemY[j] && (board.itemX[k] == board.itemX[j] + kCellPitch ||
                                                                     board.itemX[k] == board.itemX[j] - kCellPitch);
        if (vertical || horizontal) BreakObstacle(k);
      }
      ClearMossUnderItem(j);
      // This acts only when j is a bomb, and its blast skips items still flagged in the list.
      ExplodeBomb(j, 0);

      bool becameBomb = false;
      const auto bombGem = [&](int entry) {
        const int s = board.removalList[entry];
        return s > 0 && s <= kBoardSlots && (board.itemKind[s] == kItemBombGem || board.itemKind[s] == kItemBomb);
      };
      // Entries 1 and 2 are the step's two lowest slots. When both are bomb gems (or a bomb) and
      // the step holds five or more items, the first bomb gem reached becomes a bomb and stays on
      // the board, at most once per step.
      if (board.itemKind[j] == kItemBombGem && bombGem(1) && bombGem(2) && board.removalCount >= 5 && !bombFormed) {
        board.itemKind[j] = kItemBomb;
        report(LevelEventKind::kBombForms, board.itemX[j], board.itemY[j]);
        bombFormed = becameBomb = true;
      }
      board.itemInRemovalList[j] = 0;
      // The item is skipped when it has just become a bomb or its slot is already empty.
      if (becameBomb || board.itemKind[j] <= 0) continue;

      // Without shrink, its picture only flies off or rises, with no shrink on the spot.
      takeItemOffBoard(j, points, false);
    }
  }

  // This reset runs whether or not anything was removed, so a ready list is always used up once.
  board.firstRemoval = board.removalKind = board.lastRemoval = board.removalCount = 0;
  for (int n = 1; n <= kBoardSlots; ++n) {
    if (board.removalList[n] > 0 && board.removalList[n] <= kBoardSlots)
      board.itemInRemovalList[board.removalList[n]] = 0;
    board.removalList[n] = 0;
  }
  board.removalReady = 0;
}

void Level::AddPoints(float x, float y, int points) {
  PlayerProfile& p = player();
  p.LevelPoints += points;
  p.StoryPoints += points;
  // Only LevelPoints is floored at 0; negative points can take StoryPoints below it.
  if (p.LevelPoints < 0) p.LevelPoints = 0;
  // An x of -1 or less scores silently, with no floating points shown.
  if (x > -1.0f) {
    LevelEvent scored{LevelEventKind::kPointsScored, x, y};
    scored.points = points;
    Report(scored);
  }
}

