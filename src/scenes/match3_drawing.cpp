// Drawing the board: the level picture composed once per level (column strips
// and border pieces), then every frame the live border pieces, moss, cell
// lights and removal marks, the items with their shaking, landing bump, bomb
// glow, hint wobble and fade-in, and the hint arrows; the start sign, the
// menu button and the power-up buttons.
#include <algorithm>
#include <vector>

#include "engine/game_flow.h"
#include "platform/frame_clock.h"
#include "platform/input_snapshot.h"
#include "platform/log.h"
#include "engine/mouse_pointer.h"
#include "effects/effects.h"
#include "effects/board_pictures.h"
#include "level/grid.h"
#include "common/item_kinds.h"
#include "scenes/match3_scene.h"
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

// Border pieces painted every frame by DrawCells rather than baked into the level picture; none of
// these numbers is in borderOffset's table, so ComposeLevelPicture always skips them.
bool isLivePiece(int b) { return b == 11 || b == 12 || b == 15 || b == 16 || (b >= 21 && b <= 24); }

// Where a border piece lies relative to its cell's top-left corner; the live
// pieces are not part of the level picture.
bool borderOffset(int b, int& dx, int& dy) {
  // Each row is piece number, dx, dy. A number not listed (0, a live piece or an unknown one)
  // returns false and leaves dx and dy as they were.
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
void copyClipped(const Pixmap& from, Pixmap& to, int x, int y) {
  // x0/y0 skip the source columns and rows that would land left of or above `to`; x1/y1 stop at
  // whichever right or bottom edge comes first. Example: a 100-wide piece at x = -20 copies source
  // columns 20 to 99 onto destination columns 0 to 79. An empty range copies nothing.
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  const int x1 = std::min(from.width, to.width - x), y1 = std::min(from.height, to.height - y);
  for (int sy = y0; sy < y1; ++sy)
    for (int sx = x0; sx < x1; ++sx) {
      const uint8_t* s = from.Pixel(sx, sy);
      uint8_t* d = to.Pixel(x + sx, y + sy);
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
      // A source without an alpha channel gives fully opaque pixels; since nothing is blended, a
      // later copy replaces an earlier one outright.
      d[3] = from.HasAlpha() ? s[3] : 255;
    }
}

}  // namespace

void Match3Scene::DrawCells() {
  // The caller's alpha, restored after each light or mark so the whole board fades together.
  const float a = GetAlpha();
  // Recounted from zero every frame by the moss loop below, so it always holds this frame's number
  // of mossy cells in use.
  board.mossCount = 0;
  // Live pieces go down before the level picture, which is then painted over them.
  for (int c = 1; c <= kBoardSlots; ++c)
    if (board.cellInUse[c] > 0 && isLivePiece(board.cellBorderPiece[c]))
      g_boardPictures.imgBorderPieces[board.cellBorderPiece[c]].PaintXY(board.cellX[c] - 42, board.cellY[c] - 42);

  imgLevelPicture.label = u"Dynamische Imagemap imgLevel";
  imgLevelPicture.PaintXY(kLevelPictureX, kLevelPictureY);

  // A fully faded-in board draws its moss solid; while fading it blends with alpha.
  SetBlend(a >= 0.99f ? kSolidBlend : kAlphaBlend);
  for (int c = 1; c <= kBoardSlots; ++c) {
    if (board.cellInUse[c] <= 0 || board.cellMoss[c] != 1) continue;
    g_boardPictures.imgMoss.PaintXY(board.cellX[c], board.cellY[c]);
    // mossGlitterX moves 24 pixels right each frame (see Update); when it equals a mossy cell's x
    // exactly, that cell's light starts at 18, so a glitter runs across the moss column by column.
    if (float(mossGlitterX) == board.cellX[c]) board.cellGlow[c] = 18;
    board.mossCount += 1;
  }
  SetBlend(kAlphaBlend);

  for (int c = 1; c <= kBoardSlots; ++c) {
    if (board.cellInUse[c] <= 0) continue;
    // The light counts down and its alpha follows sin(10° × glow): from 18 it is 17 (sin 170°,
    // about 0.17) this frame, full at 9 and gone at 0, so it swells and fades.
    if (board.cellGlow[c] > 0) {
      board.cellGlow[c] -= 1;
      SetBlend(kLightBlend);
      SetAlpha(a * float(SinDeg(10.0 * board.cellGlow[c])));
      g_boardPictures.imgCellLight.PaintXY(board.cellX[c], board.cellY[c]);
      SetAlpha(a);
      SetBlend(kAlphaBlend);
    }
    if (board.cellRemovalMark[c] > 0) {
      // A mark climbs one step a frame up to 5, adding 0.2 alpha per step, and stays at full alpha
      // while it is above 0.
      if (board.cellRemovalMark[c] < 5) board.cellRemovalMark[c] += 1;
      SetAlpha(a * float(board.cellRemovalMark[c]) * 0.2f);
      g_boardPictures.imgRemovalMark.PaintXY(board.cellX[c], board.cellY[c]);
      SetAlpha(a);
    }
  }
}

void Match3Scene::DrawItems() {
  const float A = g_sceneAlpha;
  for (int i = 1; i <= kBoardSlots; ++i) {
    const int kind = board.itemKind[i];
    // Only real items are drawn; the picked item and its swap partner are left out of this loop.
    if (!isBoardItem(kind) || i == board.pickedItem || i == board.swapPartner) continue;
    int jx = 0, jy = 0;
    if (board.itemShake[i] > 0) {
      board.itemShake[i] -= 1;
      // R is the shake left after this frame's step; the jitter is whole pixels in ±0.2·R, e.g. R
      // = 10 gives -2 to 2, and below 5 it truncates to 0.
      const int R = board.itemShake[i];
      jx = RandomInt(int(-0.2 * R), int(0.2 * R));
      jy = RandomInt(int(-0.2 * R), int(0.2 * R));
    }
    // The item sits f pixels lower and rises back by one pixel each frame until the bump reaches
    // 0.
    if (board.itemLandingBump[i] > 0) board.itemLandingBump[i] -= 1;
    const int f = board.itemLandingBump[i];
    const float px = board.itemX[i] + float(jx), py = board.itemY[i] + float(f + jy);

    // Beetles and bombs get a quarter-size glow that turns 2 per elapsed frame; bombs then pulse
    // by ±2 % in scale, the phase shifted 80 per slot so neighbours do not pulse in step.
    if (kind == kItemBeetle || kind == kItemBomb) {
      SetScale(0.25f, 0.25f);
      SetRotation(float(2 * elapsedFrames));
      g_boardPictures.imgBombGlow.PaintXY(px, py);
      SetRotation(0);
      if (kind == kItemBeetle)
        SetScale(1, 1);
      else
        SetScale(float(1 + 0.02 * CosDeg(10.0 * g_frameCount + 80.0 * i)),
                 float(1 + 0.02 * SinDeg(10.0 * g_frameCount + 80.0 * i)));
    }
    // A started wobble advances each frame and ends after 71; the rotation 10·sin(10° × wobble)
    // swings about two full cycles, at most 10 either way.
    if (board.itemHintWobble[i] > 0) {
      board.itemHintWobble[i] += 1;
      if (board.itemHintWobble[i] > 71) board.itemHintWobble[i] = 0;
    }
    // A new item fades in over 20 frames: alpha is age × 0.05 of the scene alpha, full at age 20.
    if (board.itemAge[i] < 20) board.itemAge[i] += 1;
    SetAlpha(float(board.itemAge[i]) * 0.05f * A);
    SetRotation(float(10 * SinDeg(10.0 * board.itemHintWobble[i])));
    // Only items whose beetle colour is -1 or 0 are painted here; a kind without a picture draws
    // nothing.
    if (board.itemBeetleColour[i] == -1 || board.itemBeetleColour[i] == 0)
      if (Picture* picture = ItemPicture(kind)) picture->PaintXY(px, py);
    SetAlpha(A);
    SetRotation(0);
    SetScale(1, 1);
  }

  // Hint arrows at three quarters of the scene alpha; direction 1 is drawn 24 pixels right of the
  // cell, 2 left, 3 below, 4 above, and any other value draws nothing.
  SetAlpha(0.75f * A);
  for (int c = 1; c <= kBoardSlots; ++c) {
    if (board.cellInUse[c] <= 0) continue;
    const int d = board.cellHintArrow[c];
    if (d < 1 || d > 4) continue;
    const float ox = d == 1 ? 24.0f : d == 2 ? -24.0f : 0.0f;
    const float oy = d == 3 ? 24.0f : d == 4 ? -24.0f : 0.0f;
    g_boardPictures.imgHintArrows[d].PaintXY(board.cellX[c] + ox, board.cellY[c] + oy);
  }
  SetAlpha(A);
}

void Match3Scene::PrepareLevelDrawing() {
  ClearScreen();
  ComposeLevelPicture();
}

// Throws away the previous level picture and builds a new one; if the image cannot be created or
// locked, isLoaded reflects that and nothing is composed. Always returns 0.
int Match3Scene::ComposeLevelPicture() {
  g_log(u"-> predraw_level()");
  imgLevelPicture.Unload();
  imgLevelPicture.data = CreateImage(kLevelPictureW, kLevelPictureH);
  imgLevelPicture.isLoaded = imgLevelPicture.data ? 1 : 0;
  Pixmap* level = imgLevelPicture.data ? LockImage(imgLevelPicture.data) : nullptr;
  if (level) {
    // Border pieces first; the strips, copied last, win where they overlap.
    for (int c = 1; c <= kBoardSlots; ++c) {
      int dx = 0, dy = 0;
      const int b = board.cellBorderPiece[c];
      // Only cells in use with a value from 1 to 99 and a piece that has an offset are baked in.
      if (!(board.cellInUse[c] > 0 && board.cellInUse[c] < 100 && b > 0 && borderOffset(b, dx, dy))) continue;
      const ImagePtr& piece = g_boardPictures.imgBorderPieces[b].data;
      if (!piece) continue;
      const Pixmap* pix = LockImage(piece, 0, 1, 0);
      if (pix) copyClipped(*pix, *level, int(board.cellX[c] - 56 + float(dx)), int(board.cellY[c] - 98 + float(dy)));
      UnlockImage(piece);
    }
    // One strip per run of cells in a grid column, so holes between runs stay
    // open; a run longer than the longest strip is laid in several pieces.
    for (int x = 1; x <= kGridColumns; ++x) {
      const float columnX = kCellPitch * float(x) + kCellOffsetX;
      std::vector<float> ys;
      for (int c = 1; c <= kBoardSlots; ++c)
        if (board.cellInUse[c] > 0 && board.cellX[c] == columnX) ys.push_back(board.cellY[c]);
      std::sort(ys.begin(), ys.end());
      // A run continues while each y lies exactly one pitch below the previous one; a gap or a
      // repeated y starts a new run.
      for (size_t r = 0; r < ys.size();) {
        size_t end = r + 1;
        while (end < ys.size() && ys[end] == ys[end - 1] + kCellPitch) ++end;
        int left = int(end - r);
        float top = ys[r];
        // A run of 14 cells is laid as an 11-cell strip and then a 3-cell strip starting 11
        // pitches lower.
        while (left > 0) {
          const int n = std::min(left, kLongestStrip);
          const ImagePtr& strip = g_boardPictures.imgColumnStrips[n].data;
          if (strip) {
            const Pixmap* pix = LockImage(strip, 0, 1, 0);
            if (pix) copyClipped(*pix, *level, int(columnX - 56), int(top - 98));
            UnlockImage(strip);
          }
          top += kCellPitch * float(n);
          left -= n;
        }
        r = end;
      }
    }
    UnlockImage(imgLevelPicture.data);
  }
  g_log(u"<- predraw_level()");
  return 0;
}

void Match3Scene::DrawStartSign() {
  // Nothing is drawn from frame 150 on.
  if (elapsedFrames >= 150) return;
  if (elapsedFrames >= kStartSignFirstFrame && elapsedFrames <= 140) {
    // From frame 50 to 90 the sign shrinks from double size to normal while fading in (s from 0 to
    // 1); it holds until 140.
    const float s = std::clamp(float(elapsedFrames - 50) * 0.025f, 0.0f, 1.0f);
    SetScale(2 - s, 2 - s);
    SetAlpha(s);
    g_boardPictures.imgStartSign.PaintXY(512, 384);
  }
  if (elapsedFrames > 140) {
    SetScale(1, 1);
    // Frames 141 to 149 fade it out, 0.9 down to 0.1.
    SetAlpha(float(150 - elapsedFrames) * 0.1f);
    g_boardPictures.imgStartSign.PaintXY(512, 384);
  }
  SetAlpha(1.0f);
  SetScale(1, 1);
}

void Match3Scene::DrawMenuButton() {
  // The button works only with no popup running, no win sequence, the game not paused, and after
  // the opening frames.
  if (!(popupHandler.runtime == 0 && winSequenceFrame == 0 && g_paused == -1 &&
        elapsedFrames > kFramesBeforeMenuButton))
    return;
  const float w = g_boardPictures.imgMenuButtonHover.W, h = g_boardPictures.imgMenuButtonHover.H;
  const float x = mousePointer.posX, y = mousePointer.posY;
  // The hover area is the hover picture's size centred on the button, edges excluded; a single
  // click then opens the in-game menu.
  if (kMenuButtonX - w / 2 < x && x < kMenuButtonX + w / 2 && kMenuButtonY - h / 2 < y && y < kMenuButtonY + h / 2) {
    g_boardPictures.imgMenuButtonHover.PaintXY(kMenuButtonX, kMenuButtonY);
    if (g_input.leftClicks == 1) popupHandler.pop(kPopupIngameMenu);
  }
}

void Match3Scene::UpdatePowerUpButtons() {
  // Cleared before the four buttons update, so any of them may set it again this frame.
  g_powerUpWorking = 0;
  g_removeLinePowerUp.Update();
  g_removeSameItemPowerUp.Update();
  g_replaceAllItemsPowerUp.Update();
  g_throwExplosivePowerUp.Update();
  SetScale(1, 1);
}

void Match3Scene::DestroyMoss(int c) {
  g_log(u"destroymoss: " + IntToText(c));
  // Slots outside 1 to kBoardSlots are logged and ignored.
  if (c < 1 || c > kBoardSlots) return;
  clearMoss(c, board.cellX[c], board.cellY[c], false);
}
