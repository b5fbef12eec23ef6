/*
 * Keeps the pictures shared between screens as globals, fills them from the data folder in one
 * call and empties them in another. g_loadCommonImages must run before any screen paints them.
 * Until then, and after g_resetCommonImages, each one is an unloaded Picture, and Paint skips it
 * with a line in the debug log. Of the eleven-slot arrays, only slots 1, 3 and kWatchButtonPicture
 * get a button and its focus glow, and only slot 10 gets a drag button.
 */
#include "engine/common_pictures.h"

Picture g_imgOptionsTrack;
Picture g_imgItemProbe;
Picture g_imgButtonProbe;
Picture g_imgHelpGrid;
Picture g_imgHelpTileExplosion;
Picture g_imgHelpStoneExplosion;
// Indexed by button picture number; the slots that g_loadCommonImages does not fill stay empty.
Picture g_imgButton[11];
Picture g_imgButtonFocus[11];
Picture g_imgCheckbox;
Picture g_imgCheckTick;
Picture g_imgDragButton[11];
Picture g_imgPlayerMenu;
Picture g_imgRowHighlight;
Picture g_imgFullTopBar;
Picture g_imgChampionsTable;
Picture g_imgFinaleWaypointCurrent;
Picture g_imgFinaleWaypointReached;
Picture g_imgWaypointCurrent;
Picture g_imgWaypointReached;
// g_loadCommonImages does not load this one; it is only emptied by g_resetCommonImages.
Picture g_imgExplosive;

void g_loadCommonImages() {
  // Each load centres the handle (center 1) and passes flags -1. A file that fails to load leaves
  // its picture unloaded with a log line, and the remaining loads still run.
  g_imgOptionsTrack.LoadFromDisk(u"data/UI/optionstrack.png", 1, -1);
  g_imgItemProbe.LoadFromDisk(u"data/UI/coll.png", 1, -1);
  g_imgButtonProbe.LoadFromDisk(u"data/UI/coll3.png", 1, -1);
  g_imgHelpGrid.LoadFromDisk(u"data/UI/niner.png", 1, -1);
  g_imgHelpTileExplosion.LoadFromDisk(u"data/UI/helptileexpl.png", 1, -1);
  g_imgHelpStoneExplosion.LoadFromDisk(u"data/UI/helpstoneexpl.png", 1, -1);
  g_imgButton[1].LoadFromDisk(u"data/UI/buttonlarge.png", 1, -1);
  g_imgButton[3].LoadFromDisk(u"data/UI/buttonsmall.png", 1, -1);
  g_imgButtonFocus[1].LoadFromDisk(u"data/UI/buttonlargefocus.png", 1, -1);
  g_imgButtonFocus[3].LoadFromDisk(u"data/UI/buttonsmallfocus.png", 1, -1);
  g_imgButton[kWatchButtonPicture].LoadFromDisk(u"data/UI/watchbutton.png", 1, -1);
  g_imgButtonFocus[kWatchButtonPicture].LoadFromDisk(u"data/UI/watchbuttonfocus.png", 1, -1);
  g_imgCheckbox.LoadFromDisk(u"data/UI/cb.png", 1, -1);
  g_imgCheckTick.LoadFromDisk(u"data/UI/h.png", 1, -1);
  g_imgDragButton[10].LoadFromDisk(u"data/ui/bnmove2.png", 1, -1);
  g_imgPlayerMenu.LoadFromDisk(u"data/UI/playermenu.png", 1, -1);
  g_imgRowHighlight.LoadFromDisk(u"data/UI/bar.png", 1, -1);
  g_imgFullTopBar.LoadFromDisk(u"data/ui/uitopfull.png", 1, -1);
  g_imgChampionsTable.LoadFromDisk(u"data/UI/scores.png", 1, -1);
  g_imgFinaleWaypointCurrent.LoadFromDisk(u"data/roadmap/stage-waypoint-aktiv.png", 1, -1);
  g_imgFinaleWaypointReached.LoadFromDisk(u"data/roadmap/stage-waypoint-inaktiv.png", 1, -1);
  g_imgWaypointCurrent.LoadFromDisk(u"data/roadmap/waypoint-aktiv.png", 1, -1);
  g_imgWaypointReached.LoadFromDisk(u"data/roadmap/waypoint-inaktiv.png", 1, -1);
}

void g_resetCommonImages() {
  // Assigning a default Picture drops the image and puts path, size, position, box and flags back
  // to their start values.
  for (Picture* b : {&g_imgOptionsTrack, &g_imgItemProbe, &g_imgButtonProbe, &g_imgHelpGrid, &g_imgHelpTileExplosion,
                     &g_imgHelpStoneExplosion, &g_imgCheckbox, &g_imgCheckTick, &g_imgPlayerMenu, &g_imgRowHighlight,
                     &g_imgFullTopBar, &g_imgChampionsTable, &g_imgFinaleWaypointCurrent, &g_imgFinaleWaypointReached,
                     &g_imgWaypointCurrent, &g_imgWaypointReached, &g_imgExplosive})
    *b = Picture();
  // All eleven slots of each array are emptied, including those that are never loaded.
  for (int i = 0; i < 11; ++i) {
    g_imgButton[i] = Picture();
    g_imgButtonFocus[i] = Picture();
    g_imgDragButton[i] = Picture();
  }
}
