// The pictures many screens share: buttons, check boxes, the player menu's
// paper, the map's waypoints and the probes that test what the pointer touches.
#pragma once

#include "engine/picture.h"

// Common pictures: created empty at start, loaded by g_loadCommonImages.
extern Picture g_imgOptionsTrack;
extern Picture g_imgItemProbe;
extern Picture g_imgButtonProbe;
extern Picture g_imgHelpGrid;
extern Picture g_imgHelpTileExplosion;
extern Picture g_imgHelpStoneExplosion;
// The buttons' pictures: 1 large, 3 small, 5 the round button that plays a kept run.
constexpr int kLargeButtonPicture = 1, kSmallButtonPicture = 3, kWatchButtonPicture = 5;
extern Picture g_imgButton[11];
// The gold glow round a text button that has the keyboard focus, by button picture.
extern Picture g_imgButtonFocus[11];
extern Picture g_imgCheckbox;
extern Picture g_imgCheckTick;
extern Picture g_imgDragButton[11];
extern Picture g_imgPlayerMenu;
extern Picture g_imgRowHighlight;
extern Picture g_imgFullTopBar;
extern Picture g_imgChampionsTable;
extern Picture g_imgFinaleWaypointCurrent;
extern Picture g_imgFinaleWaypointReached;
extern Picture g_imgWaypointCurrent;
extern Picture g_imgWaypointReached;
extern Picture g_imgExplosive;

// Loads the common pictures (all centred, automatic flags).
void g_loadCommonImages();
// Empties them again, as at program start.
void g_resetCommonImages();
