// Drawing the board: the level picture composed once per level (column strips
// and border pieces), then every frame the live border pieces, moss, cell
// lights and removal marks, the items with their shaking, landing bump, bomb
// glow, hint wobble and fade-in, and the hint arrows; the start sign, the
// menu button and the power-up buttons.
#include <algorithm>
#include <vector>

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/log.h"
#include "app/mouse_pointer.h"
#include "effects/effects.h"
#include "match3/board.h"
#include "match3/scene_match3.h"
#include "platform/draw.h"
#include "platform/timing.h"
#include "powerups/powerups.h"
#include "ui/popup.h"

namespace {

// The level picture: 960 x 620 pixels with its top-left corner at (32, 74).
constexpr int kLevelPictureW = 960, kLevelPictureH = 620;
constexpr float kLevelPictureX = 32, kLevelPictureY = 74;
// Column strips exist for runs of 1 to 11 cells.
constexpr int kLongestStrip = 11;

bool isLivePiece(int b) { return b == 11 || b == 12 || b == 15 || b == 16 || (b >= 21 && b <= 24); }

// Where a border piece lies relative to its cell's top-left corner; the live
// pieces are not part of the level picture.
bool borderOffset(int b, int& dx, int& dy) {
  static const int kOffsets[][3] = {{1, 0, -18},  {2, 0, 46},  {3, -18, 0},  {4, 46, 0},   {5, -18, -18}, {6, 0, -18},
                                    {7, 0, 0},    {8, -18, 0}, {9, 46, 0},   {10, -18, 0}, {13, 46, -1},  {14, -18, -1},
                                    {17, -18, -2}, {18, 0, -2}, {19, 0, -18}, {20, -18, -18}};
  for (const auto& o : kOffsets)
    if (o[0] == b) {
      dx = o[1];
      dy = o[2];
      return true;
    }
  return false;
}

// Copies every pixel of `from` over `to` with its top-left at (x, y), alpha
// included and nothing blended; what would fall outside `to` is cut off.
void copyClipped(const TPixmap& from, TPixmap& to, int x, int y) {
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  const int x1 = std::min(from.width, to.width - x), y1 = std::min(from.height, to.height - y);
  for (int sy = y0; sy < y1; ++sy)
    for (int sx = x0; sx < x1; ++sx) {
      const uint8_t* s = from.Pixel(sx, sy);
      uint8_t* d = to.Pixel(x + sx, y + sy);
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
      d[3] = from.HasAlpha() ? s[3] : 255;
    }
}

}  // namespace

int mivoTSceneMatch3::_draw_cells() {
  const float a = GetAlpha();
  _mosscount = 0;
  for (int c = 1; c <= kBoardSlots; ++c)
    if (_CellA[c] > 0 && isLivePiece(_cellBord[c])) _imgCellBorder[_cellBord[c]].PaintXY(_CellX[c] - 42, _CellY[c] - 42);

  _imgLevel.label = u"Dynamische Imagemap imgLevel";
  _imgLevel.PaintXY(kLevelPictureX, kLevelPictureY);

  SetBlend(a >= 0.99f ? SOLIDBLEND : ALPHABLEND);
  for (int c = 1; c <= kBoardSlots; ++c) {
    if (_CellA[c] <= 0 || _cellMoss[c] != 1) continue;
    _imgMoss.PaintXY(_CellX[c], _CellY[c]);
    if (float(_wholeglow) == _CellX[c]) _cellGlow[c] = 18;
    _mosscount += 1;
  }
  SetBlend(ALPHABLEND);

  for (int c = 1; c <= kBoardSlots; ++c) {
    if (_CellA[c] <= 0) continue;
    if (_cellGlow[c] > 0) {
      _cellGlow[c] -= 1;
      SetBlend(LIGHTBLEND);
      SetAlpha(a * float(SinDeg(10.0 * _cellGlow[c])));
      _imgCell.PaintXY(_CellX[c], _CellY[c]);
      SetAlpha(a);
      SetBlend(ALPHABLEND);
    }
    if (_cellFumm[c] > 0) {
      if (_cellFumm[c] < 5) _cellFumm[c] += 1;
      SetAlpha(a * float(_cellFumm[c]) * 0.2f);
      _imgCellMark.PaintXY(_CellX[c], _CellY[c]);
      SetAlpha(a);
    }
  }
  return 0;
}

int mivoTSceneMatch3::_draw_items() {
  const float A = g_sceneAlpha;
  for (int i = 1; i <= kBoardSlots; ++i) {
    const int kind = _itemA[i];
    if (kind <= 0 || kind >= 999 || i == _gt3_partner1 || i == _gt3_partner2) continue;
    int jx = 0, jy = 0;
    if (_Item_Rumble[i] > 0) {
      _Item_Rumble[i] -= 1;
      const int R = _Item_Rumble[i];
      jx = Rand(int(-0.2 * R), int(0.2 * R));
      jy = Rand(int(-0.2 * R), int(0.2 * R));
    }
    if (_Item_FallDynamic[i] > 0) _Item_FallDynamic[i] -= 1;
    const int f = _Item_FallDynamic[i];
    const float px = _itemX[i] + float(jx), py = _itemY[i] + float(f + jy);

    if (kind == _bug || kind == _ITEM_BOMB) {
      SetScale(0.25f, 0.25f);
      SetRotation(float(2 * _runtime));
      _imgLogoGlow.PaintXY(px, py);
      SetRotation(0);
      if (kind == _bug)
        SetScale(1, 1);
      else
        SetScale(float(1 + 0.02 * CosDeg(10.0 * g_frameCount + 80.0 * i)),
                 float(1 + 0.02 * SinDeg(10.0 * g_frameCount + 80.0 * i)));
    }
    if (_Item_Tipp[i] > 0) {
      _Item_Tipp[i] += 1;
      if (_Item_Tipp[i] > 71) _Item_Tipp[i] = 0;
    }
    if (_Item_Alter[i] < 20) _Item_Alter[i] += 1;
    SetAlpha(float(_Item_Alter[i]) * 0.05f * A);
    SetRotation(float(10 * SinDeg(10.0 * _Item_Tipp[i])));
    if (_itemKaefCol[i] == -1 || _itemKaefCol[i] == 0)
      if (mivoTBild* picture = itemPicture(kind)) picture->PaintXY(px, py);
    SetAlpha(A);
    SetRotation(0);
    SetScale(1, 1);
  }

  SetAlpha(0.75f * A);
  for (int c = 1; c <= kBoardSlots; ++c) {
    if (_CellA[c] <= 0) continue;
    const int d = _cellri[c];
    if (d < 1 || d > 4) continue;
    const float ox = d == 1 ? 24.0f : d == 2 ? -24.0f : 0.0f;
    const float oy = d == 3 ? 24.0f : d == 4 ? -24.0f : 0.0f;
    _imgCellArrow[d].PaintXY(_CellX[c] + ox, _CellY[c] + oy);
  }
  SetAlpha(A);
  return 0;
}

int mivoTSceneMatch3::_predrawings() {
  Cls();
  return _predraw_level();
}

int mivoTSceneMatch3::_predraw_level() {
  g_log(u"-> predraw_level()");
  _imgLevel.Unload();
  _imgLevel.data = CreateImage(kLevelPictureW, kLevelPictureH);
  _imgLevel.isLoaded = _imgLevel.data ? 1 : 0;
  TPixmap* level = _imgLevel.data ? LockImage(_imgLevel.data) : nullptr;
  if (level) {
    // Border pieces first; the strips, copied last, win where they overlap.
    for (int c = 1; c <= kBoardSlots; ++c) {
      int dx = 0, dy = 0;
      const int b = _cellBord[c];
      if (!(_CellA[c] > 0 && _CellA[c] < 100 && b > 0 && borderOffset(b, dx, dy))) continue;
      const ImagePtr& piece = _imgCellBorder[b].data;
      if (!piece) continue;
      const TPixmap* pix = LockImage(piece, 0, 1, 0);
      if (pix) copyClipped(*pix, *level, int(_CellX[c] - 56 + float(dx)), int(_CellY[c] - 98 + float(dy)));
      UnlockImage(piece);
    }
    // One strip per run of cells in a grid column, so holes between runs stay
    // open; a run longer than the longest strip is laid in several pieces.
    for (int x = 1; x <= 20; ++x) {
      std::vector<float> ys;
      for (int c = 1; c <= kBoardSlots; ++c)
        if (_CellA[c] > 0 && _CellX[c] == 48.0f * float(x) + _CELLOFFSETX) ys.push_back(_CellY[c]);
      std::sort(ys.begin(), ys.end());
      for (size_t r = 0; r < ys.size();) {
        size_t end = r + 1;
        while (end < ys.size() && ys[end] == ys[end - 1] + 48.0f) ++end;
        int left = int(end - r);
        float top = ys[r];
        while (left > 0) {
          const int n = std::min(left, kLongestStrip);
          const ImagePtr& strip = _imgRow[n].data;
          if (strip) {
            const TPixmap* pix = LockImage(strip, 0, 1, 0);
            if (pix) copyClipped(*pix, *level, int(48.0f * float(x) + _CELLOFFSETX - 56), int(top - 98));
            UnlockImage(strip);
          }
          top += 48.0f * float(n);
          left -= n;
        }
        r = end;
      }
    }
    UnlockImage(_imgLevel.data);
  }
  g_log(u"<- predraw_level()");
  return 0;
}

int mivoTSceneMatch3::_playsign() {
  if (_runtime >= 150) return 0;
  if (_runtime > 50 && _runtime <= 140) {
    const float s = std::clamp(float(_runtime - 50) * 0.025f, 0.0f, 1.0f);
    SetScale(2 - s, 2 - s);
    SetAlpha(s);
    _imgPlaysign.PaintXY(512, 384);
  }
  if (_runtime > 140) {
    SetScale(1, 1);
    SetAlpha(float(150 - _runtime) * 0.1f);
    _imgPlaysign.PaintXY(512, 384);
  }
  SetAlpha(1.0f);
  SetScale(1, 1);
  return 0;
}

int mivoTSceneMatch3::_gameUI_drawMenuButton() {
  if (!(popupHandler.runtime == 0 && _winrun == 0 && g_paused == -1 && _runtime > 140)) return 0;
  const float w = _imgGameUIMenuButtonHover.W, h = _imgGameUIMenuButtonHover.H;
  const float x = mousePointer._x, y = mousePointer._y;
  if (_MENUBUTTON_X - w / 2 < x && x < _MENUBUTTON_X + w / 2 && _MENUBUTTON_Y - h / 2 < y && y < _MENUBUTTON_Y + h / 2) {
    _imgGameUIMenuButtonHover.PaintXY(_MENUBUTTON_X, _MENUBUTTON_Y);
    if (g_input._MausFireLeft == 1) popupHandler.pop(POPUP_INGAME);
  }
  return 0;
}

int mivoTSceneMatch3::_draw_pu() {
  g_powerUpWorking = 0;
  g_puRemoveLine.Update();
  g_puRemoveSameItem.Update();
  g_puReplaceAllItems.Update();
  g_puThrowExplosive.Update();
  SetScale(1, 1);
  return 0;
}

int mivoTSceneMatch3::destroyMoss(int c) {
  g_log(u"destroymoss: " + IntToText(c));
  if (c < 1 || c > kBoardSlots) return 0;
  clearMoss(c, _CellX[c], _CellY[c], 1001);
  return 0;
}
