// The level preview popup opened from the campaign map (kPopupLevelPreview): the
// level's name, a half-size miniature of its board, its best time, and the
// buttons back to the map and into the level. Its routines are members of
// the map scene (MapScene::LevelPreview, DrawPreviewBoard).
#pragma once

#include "platform/text.h"

// Where the miniature's board origin lies on the screen; the board is drawn at half size.
constexpr float kPreviewOriginX = 250;
constexpr float kPreviewOriginY = 150;
// The best-time line under the miniature is centred on this x.
constexpr float kBestTimeLineX = 512;

// When the player has a best run of the level kept, a round watch button
// follows the best-time line, and the two together stay centred.
struct BestTimeLine {
  float textCentreX = kBestTimeLineX;
  float watchX = 0, watchY = 0;  // the button's centre
};
// textWidth: the line's width in pixels; buttonWidth: the watch button's, 0
// when none; lineTop: the y the line is written at.
BestTimeLine g_bestTimeLine(int textWidth, int buttonWidth, float lineTop);

// The line under the miniature: the level's best time and who set it, or
// that nobody has finished it yet.
String g_bestTimeText(int level);

// What playing `level` from the preview does to a parked game of the current
// player: resumes it when it is this level, otherwise discards it. Sets the
// player's level to play.
void g_choosePreviewLevel(int level);
