// The player's move: picking a gem, swapping it with a neighbour, finding the
// lines of three on the whole board, swapping back when the move made none,
// and removing the marked items with their points.
#include <utility>

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/messages.h"
#include "app/mouse_pointer.h"
#include "effects/effects.h"
#include "effects/gameplay_effects.h"
#include "match3/board.h"
#include "match3/bursts.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "platform/timing.h"
#include "player/spieler.h"
#include "powerups/powerup.h"
#include "sound/sound_handler.h"
#include "ui/popup.h"

namespace {

// Offset of a partner's picture: one 6-pixel step away from (out) or towards
// (back) its own place; a still axis stays still.
float stepOut(float v) { return v > 0 ? v + 6.0f : (v < 0 ? v - 6.0f : v); }
float stepBack(float v) { return v > 0 ? v - 6.0f : (v < 0 ? v + 6.0f : v); }

}  // namespace

bool mivoTSceneMatch3::pointerOverItem(int i) const {
  // With the cell mask or the pointer's probe picture not loaded, no item counts as touched.
  if (!_imgCellMask.data || !g_imgColl.data) return false;
  return ImagesCollide(_imgCellMask.data, int(_itemX[i]), int(_itemY[i]), 0, g_imgColl.data, int(mousePointer._x),
                       int(mousePointer._y), 0) != 0;
}

int mivoTSceneMatch3::_make_swaps() {
  // Cleared every frame, so _remove_items only works on a list built in this frame, here or by the
  // line check in _gt3_swappen.
  _abwahl = 0;
  // Picking needs a board at rest with no win sequence, power-up, popup, replacement wave or swap
  // under way.
  if (!(_inruhe == 1 && _winrun == 0 && g_powerUpWorking == 0 && popupHandler.runtime == 0 && _swapping == 0 &&
        _gt3_swap == 0))
    return 0;

  for (int i = 1; i <= _item_Max; ++i) {
    const int kind = _itemA[i];
    // Only gems 1 to 5 and bombs react to the pointer; stones, doors and free slots are passed
    // over.
    if (!((kind >= 1 && kind <= 5) || kind == _ITEM_BOMB)) continue;
    if (!pointerOverItem(i)) continue;
    // For the first 150 frames of the level the pointer neither lights cells nor picks.
    if (_runtime <= 150) continue;
    _cellGlow[_itemCell[i]] = 9;
    if (g_input._MausDownLeft != 1) continue;

    _nixdo = 0;
    // A bomb becomes a swap partner only as the second pick; with nothing picked it falls through
    // to the explosion below.
    if ((kind >= 1 && kind <= 5) || (kind == _ITEM_BOMB && _gt3_partner1 > 0)) {
      if (_gt3_partner1 == 0) {
        _gt3_partner1 = i;
        _gt3_partner1fumm = 0;
      } else {
        const int p1 = _gt3_partner1;
        int dir = 0;
        // Direction from the first partner: 1 right, 2 left, 3 below, 4 above, by exact 48-pixel
        // steps. Example: partner at (200, 300) and a click at (248, 300) give 1.
        if (_itemX[i] == _itemX[p1] + 48.0f && _itemY[i] == _itemY[p1]) dir = 1;
        if (_itemX[i] == _itemX[p1] - 48.0f && _itemY[i] == _itemY[p1]) dir = 2;
        if (_itemX[i] == _itemX[p1] && _itemY[i] == _itemY[p1] + 48.0f) dir = 3;
        if (_itemX[i] == _itemX[p1] && _itemY[i] == _itemY[p1] - 48.0f) dir = 4;
        if (dir == 0) {
          // A click on an item that is no neighbour drops the pick; a click on the picked gem
          // itself drops it only when _MausDownLeftCount is 1.
          if (i != p1 || g_input._MausDownLeftCount == 1) {
            _gt3_partner1 = 0;
            _gt3_partner1fumm = 0;
          }
        } else if (kind == _ITEM_BOMB) {
          // Picking a gem and then a neighbouring bomb sets the bomb off.
          _gt3_partner1 = 0;
          _gt3_partner1fumm = 0;
        } else {
          _gt3_partner2 = i;
          _gt3_partner2fumm = 0;
          // Counter and offsets start equal at 6 and grow together, so both read 48 when the
          // partners have met.
          _gt3_swap = 6;
          _gt3_swapdir = 1;
          soundHandler.PlayS(mivoTSoundHandler::SOUND_TURNUP, _itemX[p1]);
          _gt3_swaplx1 = _gt3_swaply1 = _gt3_swaplx2 = _gt3_swaply2 = 0.0f;
          switch (dir) {
            // Each partner's picture is shifted towards the other, on the axis of the direction.
            case 1: _gt3_swaplx1 = 6.0f, _gt3_swaplx2 = -6.0f; break;
            case 2: _gt3_swaplx1 = -6.0f, _gt3_swaplx2 = 6.0f; break;
            case 3: _gt3_swaply1 = 6.0f, _gt3_swaply2 = -6.0f; break;
            case 4: _gt3_swaply1 = -6.0f, _gt3_swaply2 = 6.0f; break;
          }
        }
      }
    }
    // A bomb pressed with no gem picked explodes.
    if (kind == _ITEM_BOMB && _gt3_partner1 == 0) {
      // The bomb alone sits at entry 3 with a count of 3, which passes the count-above-2 test of
      // _remove_items; entries 1 and 2 stay 0 from the last clearing.
      _fummcount = 3;
      _fummpipe[3] = i;
      _cellFumm[_itemCell[i]] = 1;
      _itemBef[i] = 1;
      _abwahl = 1;
    }
  }
  return 0;
}

// Worked example of a swap to the right: partner 1 starts at +6 and partner 2 at -6 with the
// counter at 6; seven stepOut frames bring both to 48 and -48 as the counter reaches 48, and eight
// stepBack frames, counter 54 to 96, bring them back to 0.
int mivoTSceneMatch3::_gt3_swappen() {
  if (_gt3_swap > 0 && _gt3_swapdir == 1) {
    _gt3_swap += 6;
    _gt3_swaplx1 = stepOut(_gt3_swaplx1);
    _gt3_swaply1 = stepOut(_gt3_swaply1);
    _gt3_swaplx2 = stepOut(_gt3_swaplx2);
    _gt3_swaply2 = stepOut(_gt3_swaply2);
  }
  if (_gt3_swap > 0 && _gt3_swapdir == 2) {
    _gt3_swap += 6;
    _gt3_swaplx1 = stepBack(_gt3_swaplx1);
    _gt3_swaply1 = stepBack(_gt3_swaply1);
    _gt3_swaplx2 = stepBack(_gt3_swaplx2);
    _gt3_swaply2 = stepBack(_gt3_swaply2);
    // Both partners are home after the 8 frames from 54 to 96; the pick ends and _itemA was never
    // changed.
    if (_gt3_swap >= 96) {
      _gt3_swap = _gt3_swapdir = 0;
      _gt3_partner1 = _gt3_partner2 = 0;
    }
  }
  // Runs every frame at rest, not only after a swap, so lines made by falling items are found too.
  if (_inruhe == 1 && _runtime > 150 && _winrun < 30) _gt3_checkmove(0);
  return 0;
}

int mivoTSceneMatch3::restingMatchAt(const int* kinds, int kind, float x, float y) const {
  int found = 0;
  for (int s = 1; s <= _item_Max; ++s)
    if (kinds[s] == kind && _Item_f[s] == 0 && _itemX[s] == x && _itemY[s] == y) found = s;
  return found;
}

int mivoTSceneMatch3::_gt3_checkmove(int a) {
  (void)a;
  // The board as it would be: kinds copied, the swap partners' kinds exchanged
  // once they have met.
  int kinds[261] = {};
  bool marked[261] = {};
  for (int s = 1; s <= _item_Max && s <= kBoardSlots; ++s) kinds[s] = _itemA[s];
  if (_gt3_swap == 48) std::swap(kinds[_gt3_partner1], kinds[_gt3_partner2]);

  // Kinds 1 to 998 other than beetle, stone and door, at rest; a neighbour only has to share the
  // kind and be at rest.
  auto lineable = [&](int s) {
    const int k = kinds[s];
    return k > 0 && k < 999 && k != _bug && k != _ITEM_XSTEIN && k != _ITEM_XDOOR && _Item_f[s] == 0;
  };
  bool any = false;
  // Pass 0 checks above and below, pass 1 left and right. Each item with matching neighbours on
  // both sides marks all three, and a run of four has two such centres. Example: gems at x 100,
  // 148, 196 and 244 are marked through 148 and 196, so all four.
  for (int pass = 0; pass < 2; ++pass) {
    const float dx = pass == 0 ? 0.0f : 48.0f, dy = pass == 0 ? 48.0f : 0.0f;
    for (int i = 1; i <= _item_Max && i <= kBoardSlots; ++i) {
      if (!lineable(i)) continue;
      const int after = restingMatchAt(kinds, kinds[i], _itemX[i] + dx, _itemY[i] + dy);
      if (after == 0) continue;
      const int before = restingMatchAt(kinds, kinds[i], _itemX[i] - dx, _itemY[i] - dy);
      if (before == 0) continue;
      marked[i] = marked[after] = marked[before] = any = true;
    }
  }

  if (any) {
    _fummcount = 0;
    // Built in ascending slot order; _remove_items reads the first two entries when it forms a
    // bomb.
    for (int s = 1; s <= kBoardSlots; ++s) {
      if (!marked[s]) continue;
      _fummcount += 1;
      _fummpipe[_fummcount] = s;
      _cellFumm[_itemCell[s]] = 1;
      _itemBef[s] = 1;
    }
    _abwahl = 1;
    // A swap that makes a line becomes real: the kinds are exchanged while the items keep their
    // positions, and the offsets go back to 0.
    if (_gt3_swap == 48) {
      _gt3_swap = _gt3_swapdir = 0;
      _gt3_swaplx1 = _gt3_swaply1 = _gt3_swaplx2 = _gt3_swaply2 = 0.0f;
      std::swap(_itemA[_gt3_partner1], _itemA[_gt3_partner2]);
      _gt3_partner1 = _gt3_partner2 = 0;
    }
    // -1 when a line was found, 0 otherwise.
    return -1;
  }
  if (_gt3_swap == 48) {
    // No line at the meeting point: the partners slide back.
    _gt3_swapdir = 2;
    soundHandler.PlayS(mivoTSoundHandler::SOUND_PUNO, _itemX[_gt3_partner1]);
    soundHandler.PlayS(mivoTSoundHandler::SOUND_TURNDOWN, _itemX[_gt3_partner1]);
  }
  return 0;
}

int mivoTSceneMatch3::_remove_items() {
  if (_abwahl != 1) return 0;
  TSpieler& p = player();

  // Hint arrows and removal marks vanish. The items of the list stay marked
  // while the list is worked through, so no blast of it takes them first.
  for (int i = 1; i <= _item_Max; ++i) {
    // Only kinds 1 to 998 have marks to clear; the brake kind 999 and free slots are skipped.
    if (_itemA[i] < 1 || _itemA[i] > 998) continue;
    _cellri[_itemCell[i]] = 0;
    _cellFumm[_itemCell[i]] = 0;
  }
  bool inList[261] = {};
  for (int n = 1; n <= kBoardSlots; ++n)
    if (_fummpipe[n] > 0 && _fummpipe[n] <= kBoardSlots) inList[_fummpipe[n]] = true;
  // Every item not in the list loses its removal flag.
  for (int i = 1; i <= _item_Max; ++i)
    if (_itemA[i] >= 1 && _itemA[i] <= 998 && !inList[i]) _itemBef[i] = 0;

  // With two or fewer entries the list is only cleared below.
  if (_fummcount > 2) {
    p.skipfill += 1;
    // The sounds of the step sit where its first item was.
    float soundX = 512.0f;
    for (int n = 1; n <= kBoardSlots; ++n)
      if (_fummpipe[n] > 0) {
        soundX = _itemX[_fummpipe[n]];
        break;
      }
    soundHandler.PlayS(mivoTSoundHandler::SOUND_TURNUP, soundX);
    soundHandler.PlayS(mivoTSoundHandler::SOUND_PUREADY, soundX);

    const int c = _fummcount;
    // Points per item by list size, with _gemPoints 5: 3 or 6 entries give 5, 4 or 5 give 10, 7
    // gives 15, 8 or more give 25.
    const int points = (c == 4 || c == 5) ? 2 * _gemPoints : c == 7 ? 3 * _gemPoints : c >= 8 ? 5 * _gemPoints : _gemPoints;
    bool bombFormed = false;
    // For each entry, adjacent stones and doors are checked, then the entry's moss and bomb, which
    // may take other items off the board.
    for (int n = 1; n <= kBoardSlots; ++n) {
      const int j = _fummpipe[n];
      if (j <= 0 || j > kBoardSlots) continue;
      for (int k = 1; k <= _item_Max; ++k) {
        if (_itemA[k] != _ITEM_XSTEIN && _itemA[k] != _ITEM_XDOOR) continue;
        const bool vertical = _itemX[k] == _itemX[j] && (_itemY[k] == _itemY[j] + 48.0f || _itemY[k] == _itemY[j] - 48.0f);
        const bool horizontal = _itemY[k] == _itemY[j] && (_itemX[k] == _itemX[j] + 48.0f || _itemX[k] == _itemX[j] - 48.0f);
        if (vertical || horizontal) _stonecheck(k);
      }
      _mosscheck(j);
      _bombcheck(j, 0);

      bool becameBomb = false;
      const auto bombGem = [&](int entry) {
        const int s = _fummpipe[entry];
        return s > 0 && s <= kBoardSlots && (_itemA[s] == 4 || _itemA[s] == _ITEM_BOMB);
      };
      // A listed kind-4 gem turns into a bomb and stays on the board when the list has at least 5
      // entries and its first two are kind 4 or bombs; at most one per step.
      if (_itemA[j] == 4 && bombGem(1) && bombGem(2) && _fummcount >= 5 && !bombFormed) {
        soundHandler.PlayS(mivoTSoundHandler::SOUND_PUCOLLECT, _itemX[j]);
        _itemA[j] = _ITEM_BOMB;
        // Example: at 60 fps 60 sparks, at 30 fps 15.
        const int sparks = g_fps > 35 ? g_fps : g_fps / 2;
        installBombSparks(_itemX[j], _itemY[j], sparks);
        g_installEffect(_itemX[j], _itemY[j], 309, 0.0f, 0.0f);
        bombFormed = becameBomb = true;
      }
      _itemBef[j] = 0;
      // An item already taken off by a blast earlier in this loop has kind 0 or less and is passed
      // over.
      if (becameBomb || _itemA[j] <= 0) continue;

      takeItemOffBoard(j, points, false);
    }
  }

  _erstfumm = _fummcol = _letztfumm = _fummcount = 0;
  // The list is emptied for the next step and every flag it set is cleared.
  for (int n = 1; n <= kBoardSlots; ++n) {
    if (_fummpipe[n] > 0 && _fummpipe[n] <= kBoardSlots) _itemBef[_fummpipe[n]] = 0;
    _fummpipe[n] = 0;
  }
  _abwahl = 0;
  return 0;
}

int mivoTSceneMatch3::_incpoints(float x, float y, int points) {
  TSpieler& p = player();
  p.LevelPoints += points;
  p.StoryPoints += points;
  // Only LevelPoints is held at 0; StoryPoints takes a negative amount as it is. A position of -1
  // or less shows no message.
  if (p.LevelPoints < 0) p.LevelPoints = 0;
  if (x > -1.0f) g_addMessage(x, y, u"+" + IntToText(points));
  return 0;
}

int mivoTSceneMatch3::_draw_gt3partner() {
  const float a = GetAlpha();
  // _gt3_partner1fumm and _gt3_partner2fumm serve as zoom counters here: up to 10 (scale 1.2)
  // while picked or swapping out, back to 0 while swapping back; kinds of 100 or more are not
  // drawn.
  const auto drawPartner = [&](int partner, int& zoom, float ox, float oy) {
    if (partner <= 0 || _itemA[partner] >= 100) return;
    if (_gt3_swapdir < 2 && zoom < 10) zoom += 1;
    if (_gt3_swapdir == 2 && zoom > 0) zoom -= 1;
    const float s = 1.0f + 0.02f * float(zoom);
    SetScale(s, s);
    mivoTBild* picture = itemPicture(_itemA[partner]);
    if (!picture) return;
    picture->PaintXY(_itemX[partner] + ox, _itemY[partner] + oy);
    SetBlend(LIGHTBLEND);
    // A light copy on top pulses between 0.2 and 0.6 of the alpha with the frame count.
    SetAlpha(a * float(0.4 + 0.2 * SinDeg(10.0 * g_frameCount)));
    picture->PaintXY(_itemX[partner] + ox, _itemY[partner] + oy);
    SetBlend(ALPHABLEND);
    SetAlpha(a);
  };
  drawPartner(_gt3_partner1, _gt3_partner1fumm, _gt3_swaplx1, _gt3_swaply1);
  drawPartner(_gt3_partner2, _gt3_partner2fumm, _gt3_swaplx2, _gt3_swaply2);
  // Reset here because the lambda may return with the scale still enlarged.
  SetScale(1, 1);
  return 0;
}
