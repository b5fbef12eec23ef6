// The instructions popup: seven illustrated help pages. Each illustration is a
// 3 x 3 excerpt of a board drawn with the board's own pictures, so the help
// shows exactly what the player meets in a level.
#include "scenes/help_pages.h"

#include "text/centered_text.h"
#include "engine/common_pictures.h"
#include "effects/effects.h"
#include "platform/input_snapshot.h"
#include "engine/mouse_pointer.h"
#include "effects/board_pictures.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "powerups/powerups.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

namespace {

constexpr int kFirstPage = 1;
constexpr int kLastPage = 7;
constexpr float kCell = 48;
// Where the drawn pointer's tip (its top-left corner) lands from the centre of
// the cell it points at: on the item's lower right, so the arrow rests on it
// and leaves most of it in view.
constexpr float kPointerTipX = 6;
constexpr float kPointerTipY = 8;

// Item pictures the boards show besides the gems (the board's picture numbers).
constexpr int kStonePicture = 7;
constexpr int kBombPicture = 10;
constexpr int kDoorPicture = 8;
constexpr int kMushroomPicture = 14;

// The picture `index` of a set, or none when the index lies outside it.
template <size_t N>
Picture* pictureOf(Picture (&set)[N], int index) {
  if (index < 0 || index >= int(N)) return nullptr;
  return &set[index];
}

void paint(Picture* picture, float x, float y) {
  if (picture) picture->PaintXY(x, y);
}

// One illustration: centre, items, floor, marks and pointer cell (0 = none).
struct HelpBoard {
  float x, y;
  int items[9];
  int floor[9];
  int marks[9];
  int pointer;
};

constexpr int kNoArrows[12] = {};

void drawBoard(const HelpBoard& b) { g_drawHelpBoard(b.x, b.y, b.items, b.marks, b.floor, kNoArrows, b.pointer); }

// The boards of the pages. A pointer rests only on the item the player moves
// or clicks; boards that show what followed have none.
constexpr HelpBoard kMossBoard1{257, 284, {1, 3, 1, 2, 1, 3, 3, 3, 2}, {0, 1, 0, 0, 1, 0, 0, 1, 0}, {}, 6};
constexpr HelpBoard kMossBoard2{767, 284, {1, 3, 1, 2, 1, 2, 0, 0, 0}, {0, 1, 0, 0, 1, 0, 0, 0, 0}, {}, 0};
// Five yellow gems in a cross become a bomb; a clicked bomb goes off.
constexpr HelpBoard kBombBoards[4] = {
    {192, 270, {3, 4, 3, 4, 4, 4, 1, 4, 2}, {}, {}, 0},
    {832, 270, {3, 2, 3, 1, kBombPicture, 2, 1, 3, 2}, {}, {}, 0},
    {192, 465, {3, 2, 3, 1, kBombPicture, 2, 1, 3, 2}, {}, {}, 5},
    {832, 465, {}, {6, 2, 3, 4, 5, 6, 5, 2, 4}, {}, 0},
};
constexpr HelpBoard kRemoveLineBoards[2] = {
    {282, 384, {3, 4, 3, 1, 5, 3, 1, 2, 4}, {}, {0, 0, 0, 1, 1, 1, 0, 0, 0}, 5},
    {557, 384, {3, 4, 3, 0, 0, 0, 1, 2, 4}, {0, 0, 0, 8, 4, 2, 0, 0, 0}, {}, 0},
};
// Moving the yellow gem up makes a line over a door and a stone; the stone
// bursts and the door leaves a mushroom behind.
constexpr HelpBoard kStoneBoards[2] = {
    {177, 384, {4, 4, 3, kDoorPicture, kStonePicture, 4, 0, 0, 1}, {}, {}, 6},
    {847, 384, {0, 0, 0, kMushroomPicture, 0, 3, 0, 0, 1}, {3, 3, 3, 0, 7, 0, 0, 0, 0}, {}, 0},
};
constexpr HelpBoard kRemoveSameBoards[2] = {
    {282, 384, {3, 4, 2, 2, 3, 5, 2, 2, 4}, {}, {0, 0, 1, 1, 0, 0, 1, 1, 0}, 3},
    {557, 384, {3, 4, 0, 0, 3, 5, 0, 0, 4}, {0, 0, 2, 2, 0, 0, 2, 2, 0}, {0, 0, 1, 1, 0, 0, 1, 1, 0}, 0},
};
// The blast takes a stone as well as the gems.
constexpr HelpBoard kExplosiveBoards[2] = {
    {282, 384, {3, 4, 2, 2, 3, 5, 2, kStonePicture, 4}, {}, {}, 0},
    {562, 384, {}, {6, 2, 3, 4, 5, 6, 5, 2, 4}, {}, 0},
};
// The wave turns every gem into a new one; the bomb and the stone stay.
constexpr HelpBoard kReplaceBoards[3] = {
    {282, 384, {3, 1, 2, 4, kStonePicture, 4, kBombPicture, 1, 3}, {}, {}, 0},
    {482, 384, {0, 0, 0, 0, kStonePicture, 0, kBombPicture, 0, 0}, {6, 2, 3, 4, 5, 6, 5, 2, 4}, {}, 0},
    {672, 384, {3, 2, 3, 1, kStonePicture, 2, kBombPicture, 3, 2}, {}, {}, 0},
};

template <size_t N>
void drawBoards(const HelpBoard (&boards)[N]) {
  for (const HelpBoard& b : boards) drawBoard(b);
}

void titledPage(const char16_t* titleKey, const char16_t* textKey, float textY) {
  popupHandler.box(kBoxLarge, g_lang.GetText(titleKey), 0);
  g_drawTextCentered(g_lang.GetText(textKey), FontText, 512, textY);
}

void mossPage() {
  titledPage(u"helpdirttitle", u"helpdirttext", 410);
  drawBoard(kMossBoard1);
  g_imgFullTopBar.PaintXY(512, 234);
  // Gems flying into the top bar, growing as they go.
  for (int i = 1; i <= 3; ++i) {
    const float s = 0.5f + 0.1f * float(i);
    SetScale(s, s);
    paint(pictureOf(g_boardPictures.imgItems, 3), 537 + 24 * float(i), 234 + 10 * float(i));
  }
  SetScale(1, 1);
  drawBoard(kMossBoard2);
  g_imgHelpTileExplosion.PaintXY(767, 332);
}

void bombPage() {
  titledPage(u"helpbombstitle", u"helpbombstext", 190);
  drawBoards(kBombBoards);
  g_effectPictures.bombFlare.PaintXY(192, 465);
  g_effectPictures.bombFlare.PaintXY(832, 465);
}

void stonePage() {
  titledPage(u"helpstonetitle", u"helpstonetext", 190);
  drawBoards(kStoneBoards);
  g_imgHelpStoneExplosion.PaintXY(847, 384);
}

void explosivePage() {
  g_throwExplosivePowerUp.DrawHelpPage(u"throwexplosive");
  drawBoards(kExplosiveBoards);
  // A shrinking, spinning trail of explosives.
  for (int i = 1; i <= 9; ++i) {
    const float s = 1.0f - 0.1f * float(i);
    SetScale(s, s);
    SetRotation(30.0f * float(i));
    g_imgExplosive.PaintXY(642 + 24 * float(i), 384);
  }
  SetRotation(0);
  SetScale(1, 1);
}

}  // namespace

void g_drawHelpBoard(float x, float y, const int items[9], const int marks[9], const int floor[9],
                     const int arrows[12], int pointerCell) {
  auto cellX = [x](int k) { return x + kCell * float(k % 3 - 1); };
  auto cellY = [y](int k) { return y + kCell * float(k / 3 - 1); };

  g_imgHelpGrid.PaintXY(x, y);
  for (int k = 0; k < 9; ++k)
    if (floor[k] == 1) g_boardPictures.imgMoss.PaintXY(cellX(k), cellY(k));
  SetScale(0.5f, 0.5f);
  for (int k = 0; k < 9; ++k)
    if (floor[k] > 1) paint(pictureOf(g_effectPictures.glows, floor[k]), cellX(k), cellY(k));
  SetScale(1, 1);
  for (int k = 0; k < 9; ++k)
    if (items[k] != 0) paint(pictureOf(g_boardPictures.imgItems, items[k]), cellX(k), cellY(k));

  const float alpha = GetAlpha();
  SetAlpha(alpha * 0.75f);
  for (int k = 0; k < 9; ++k)
    if (marks[k] == 1) g_boardPictures.imgRemovalMark.PaintXY(cellX(k), cellY(k));
  // The twelve inner edges, row by row: two upright edges, then three lying ones.
  static constexpr float kEdge[12][2] = {{-24, -48}, {24, -48}, {-48, -24}, {0, -24}, {48, -24}, {-24, 0},
                                         {24, 0},    {-48, 24}, {0, 24},    {48, 24},  {-24, 48}, {24, 48}};
  for (int e = 0; e < 12; ++e)
    if (arrows[e] != 0) paint(pictureOf(g_boardPictures.imgHintArrows, arrows[e]), x + kEdge[e][0], y + kEdge[e][1]);
  SetAlpha(alpha);

  if (pointerCell >= 1 && pointerCell <= 9)
    mousePointer.imgPointer.PaintXY(cellX(pointerCell - 1) + kPointerTipX, cellY(pointerCell - 1) + kPointerTipY);
}

int g_helpPopup() {
  SetScale(1, 1);
  switch (g_helpPage) {
    case 1: mossPage(); break;
    case 2: bombPage(); break;
    case 3:
      g_removeLinePowerUp.DrawHelpPage(u"removeline");
      drawBoards(kRemoveLineBoards);
      break;
    case 4: stonePage(); break;
    case 5:
      g_removeSameItemPowerUp.DrawHelpPage(u"removesameitems");
      drawBoards(kRemoveSameBoards);
      break;
    case 6: explosivePage(); break;
    case 7:
      g_replaceAllItemsPowerUp.DrawHelpPage(u"replaceallitems");
      drawBoards(kReplaceBoards);
      break;
    default: break;  // no such page: only the buttons
  }
  SetScale(1, 1);

  if (g_button(512, 610, 3, 2, g_lang.GetText(u"ok")) == kButtonClicked ||
      (popupHandler.IsFullyOpen() && (g_input.escapePressed != 0 || g_input.enterHeld != 0))) {
    popupHandler.close();
  }
  // Paging only from the in-game menu, never during the level-start help.
  if (g_helpFromMenu == 1 && g_match3.elapsedFrames != 36) {
    const int backLayer = g_helpPage > kFirstPage ? 2 : -1;
    const int nextLayer = g_helpPage < kLastPage ? 2 : -1;
    if (g_button(312, 610, 3, backLayer, g_lang.GetText(u"back")) == kButtonClicked) --g_helpPage;
    if (g_button(712, 610, 3, nextLayer, g_lang.GetText(u"next")) == kButtonClicked) ++g_helpPage;
  }
  return 0;
}
