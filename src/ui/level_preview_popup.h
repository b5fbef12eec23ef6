// The level preview popup opened from the campaign map (kPopupLevelPreview): the
// level's name, a half-size miniature of its board, its best time, and the
// buttons back to the map and into the level. Its routines are members of
// the map scene (MapScene::LevelPreview, DrawPreviewBoard).
#pragma once

#include "platform/text.h"

// Where the miniature's board origin lies on the screen; the board is drawn at half size.
constexpr float kPreviewOriginX = 250;
constexpr float kPreviewOriginY = 150;
// The watch button, shown when the player has a best run of the level kept.
constexpr float kWatchButtonX = 512;
constexpr float kWatchButtonY = 544;
constexpr int kSmallButtonPicture = 3;
constexpr int kPopupButtonLayer = 2;

// The line under the miniature: the level's best time and who set it, or
// that nobody has finished it yet.
String g_bestTimeText(int level);

// What playing `level` from the preview does to a parked game of the current
// player: resumes it when it is this level, otherwise discards it. Sets the
// player's level to play.
void g_choosePreviewLevel(int level);
