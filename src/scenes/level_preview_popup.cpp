/*
 * Draws the map's preview of the selected level: its name, a half-scale miniature built from the
 * level's preview tables, the best-time line with a watch button when a kept run exists, and Back
 * and Play buttons. Play first settles through g_choosePreviewLevel whether the parked level is
 * resumed, then starts the level held in p.Level. Watch starts the replay of the kept run. The
 * helpers above the class methods turn the best time into text and lay out the best-time line.
 */
#include "scenes/level_preview_popup.h"

#include "scenes/best_run_watch.h"
#include "text/centered_text.h"
#include "engine/common_pictures.h"
#include "platform/log.h"
#include "effects/board_pictures.h"
#include "scenes/match3_goals.h"
#include "level/grid.h"
#include "level/level_file.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "player/best_times.h"
#include "player/profile.h"
#include "scenes/level_name.h"
#include "scenes/map_scene.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

namespace {

// Where a border piece sits against its cell, by piece code; any other code
// sits at the top-left corner.
void borderOffset(int piece, float& dx, float& dy) {
  struct Offset {
    int piece;
    float dx, dy;
  };
  static constexpr Offset kOffsets[] = {
      {1, 0, -18},  {2, 0, 46},   {3, -18, 0},  {4, 46, 0},   {5, -18, -18}, {6, 0, -18},  {7, 0, 0},     {8, -18, 0},
      {9, 46, 0},   {10, -18, 0}, {13, 46, -1}, {14, -18, -1}, {17, -18, -2}, {18, 0, -2}, {19, 0, -18}, {20, -18, -18},
  };
  // Unknown piece codes keep -18, -18. The 16 entries are searched linearly and the last match
  // wins.
  dx = dy = -18;
  for (const Offset& o : kOffsets)
    if (o.piece == piece) dx = o.dx, dy = o.dy;
}

// A cell that the miniature shows: codes above the last cell code only shape
// their neighbours' borders.
bool shownCell(int code) { return isCellCode(code); }

template <size_t N>
Picture* entry(Picture (&pictures)[N], int index) {
  // An index outside the array gives nullptr, so a bad code in the preview tables skips its
  // picture instead of reading past the array.
  return index >= 0 && index < int(N) ? &pictures[index] : nullptr;
}

constexpr int kPopupButtonLayer = 2;

}  // namespace

String g_bestTimeText(int level) {
  // A damaged best-times file may hold any negative number: that is no time either.
  if (level < 1 || level > kCampaignLevels || g_bestTime[level] < 0) return g_lang.GetText(u"nobesttime");
  return g_lang.GetText(u"besttime") + u" " + g_formatClock(g_bestTime[level]) + u" " + g_lang.GetText(u"by") + u" " +
         g_bestTimeName[level];
}

// The text, an 8-pixel gap and the button are centred as one group on kBestTimeLineX. For example,
// text 200 and button 40 make whole 248: the text centre is kBestTimeLineX - 24 and the button
// centre is kBestTimeLineX + 104. A width of 0 or less returns the line unchanged.
BestTimeLine g_bestTimeLine(int textWidth, int buttonWidth, float lineTop) {
  // The button's middle sits level with the middle of the line's capitals.
  constexpr float kGap = 8, kCapitalsMiddle = 14;
  BestTimeLine line;
  if (buttonWidth <= 0) return line;
  const float whole = float(textWidth) + kGap + float(buttonWidth);
  line.textCentreX = kBestTimeLineX - whole / 2 + float(textWidth) / 2;
  line.watchX = kBestTimeLineX + whole / 2 - float(buttonWidth) / 2;
  line.watchY = lineTop + kCapitalsMiddle;
  return line;
}

void g_choosePreviewLevel(int level) {
  PlayerProfile& p = g_playerInPlay();
  // Choosing the parked level resumes it. Any other choice discards the parked level, so it cannot
  // be resumed afterwards.
  if (p.hasSuspendedLevel == 1 && level == p.suspendedLevel) {
    g_log(u"resumelevel und selectedLevel identisch");
    p.Level = p.suspendedLevel;
    return;
  }
  g_log(p.hasSuspendedLevel == 1 ? u"resumelevel und selectedLevel unterschiedlich" : u"resume ausgeschaltet");
  p.Level = level;
  p.DiscardSuspendedLevel();
}

int MapScene::LevelPreview() {
  const int L = g_playerInPlay().levelSelected;
  const float H = popupHandler.imgPopupMedium.H;
  const float alpha = GetAlpha();

  SetScale(1, 1);
  popupHandler.imgPopupMedium.PaintXY(512, 391);
  SetScale(1.1f, 1);
  popupHandler.imgPaperCanvas.PaintXY(512, 354);
  SetScale(1, 1);
  const String title = g_levelName(L);
  const int w = FontDialog48.GetTextWidth(title);
  FontDialog48.DrawText(title, float(512 - w / 2), 384 - H / 2 + 35, 1, 0);
  SetAlpha(alpha);

  // Every campaign level shows its own item pictures.
  DrawPreviewBoard(L, L);
  // Only a level this player has won has a run to watch.
  const String best = g_bestTimeText(L);
  // When nothing is watchable the button width is 0, so g_bestTimeLine returns its line without
  // placing a button.
  const bool watchable = previewHasKeptRun;
  const float lineTop = 384 + H / 2 - 150;
  const BestTimeLine line =
      g_bestTimeLine(FontText.GetTextWidth(best), watchable ? int(g_imgButton[kWatchButtonPicture].W) : 0, lineTop);
  g_drawTextCentered(best, FontText, line.textCentreX, lineTop);

  if (g_button(412, 604, 3, 2, g_lang.GetText(u"back"), FocusRole::kBack) == kButtonClicked) popupHandler.close();
  if (watchable &&
      g_button(line.watchX, line.watchY, kWatchButtonPicture, kPopupButtonLayer, String()) == kButtonClicked) {
    soundHandler.PlayEffect(SoundHandler::kSoundSparkBurst, line.watchX);
    g_startWatchingBestRun(L, WatchOrigin::Map);
  }
  if (g_button(612, 604, 3, 2, g_lang.GetText(u"play"), FocusRole::kPreferred) == kButtonClicked) {
    // This must come before g_startLevelFromMap, because that call is given p.Level, which
    // g_choosePreviewLevel has just set.
    g_choosePreviewLevel(L);
    soundHandler.PlayEffect(SoundHandler::kSoundSparkBurst, 512);
    g_startLevelFromMap(g_playerInPlay().Level);
  }
  return 0;
}

void MapScene::DrawPreviewBoard(int level, int variantLevel) {
  Match3Scene& m = g_match3;
  // Without preview tables (a level file that could not be read leaves them
  // empty) the popup shows no miniature.
  if (level < 0 || level >= int(m.levelMiniatures.size())) return;
  // The tables are indexed directly by the level number.
  const LevelMiniature& p = m.levelMiniatures[size_t(level)];
  const float ox = kPreviewOriginX, oy = kPreviewOriginY;

  // The layers are drawn from back to front: borders, column strips, moss, then items. All of them
  // are at half scale, so every table coordinate is halved and shifted by the preview origin.
  SetScale(0.5f, 0.5f);
  SetBlend(kAlphaBlend);
  for (int c = 1; c <= kBoardSlots; ++c) {
    const int b = p.cellBorderPiece[c];
    if (!shownCell(p.cellCode[c]) || b <= 0) continue;
    float dx, dy;
    borderOffset(b, dx, dy);
    if (Picture* border = entry(g_boardPictures.imgBorderPieces, b))
      border->PaintXY(p.cellX[c] / 2 + ox + dx / 2 - 12, p.cellY[c] / 2 + oy + dy / 2 - 12);
  }

  SetScale(0.5f, 0.5f);
  SetBlend(kSolidBlend);
  for (int c = 1; c <= kColumnSlots; ++c) {
    const int v = p.columnCellCount[c];
    if (v <= 0) continue;
    if (Picture* row = entry(g_boardPictures.imgColumnStrips, v))
      row->PaintXY(float(p.columnX[c] / 2) + ox - 12, float(p.columnTopY[c] / 2) + oy - 12);
  }
  for (int c = 1; c <= kBoardSlots; ++c)
    if (shownCell(p.cellCode[c]) && p.cellMoss[c] == 1)
      g_boardPictures.imgMoss.PaintXY(p.cellX[c] / 2 + ox, p.cellY[c] / 2 + oy);

  SetBlend(kAlphaBlend);
  SetScale(0.5f, 0.5f);
  for (int i = 1; i <= kBoardSlots; ++i) {
    const int kind = p.itemKind[i];
    if (kind <= 0) continue;
    // The picture index comes from variantLevel, so a caller may show one level's layout with
    // another level's item pictures. LevelPreview passes the same level for both.
    if (Picture* item = entry(g_boardPictures.imgItems, g_itemImageIndexForLevel(kind, variantLevel)))
      item->PaintXY(p.itemX[i] / 2 + ox, p.itemY[i] / 2 + oy);
  }
  // Later drawing gets alpha blending and scale 1 back.
  SetBlend(kAlphaBlend);
  SetScale(1, 1);
}
