// The board's pictures, loaded once by the loading screen and kept for the
// whole run: bars, cells, moss, marks, the column strips and border pieces of
// the level picture, the item pictures and the hint arrows.
#include "match3/scene_match3.h"

int mivoTSceneMatch3::preloadImages() {
  _imgGameUIMatch3Longbar.LoadFromDisk(u"data/match3/m3uilongbar.png", 1, -1);
  _imgGameUIMatch3Longbar.setXY(512, 758);
  _imgLogoGlow.LoadFromDisk(u"data/effects/logoglow.png", 1, -1);
  _imgCell.LoadFromDisk(u"data/match3/cell.png", 1, -1);
  _imgMoss.LoadFromDisk(u"data/match3/moss.png", 1, -1);
  _imgCellMask.LoadFromDisk(u"data/match3/cellmask.png", 1, -1);
  _imgCellMark.LoadFromDisk(u"data/match3/cellmark.png", 1, -1);
  _imgGameUIMatch3.LoadFromDisk(u"data/match3/m3uiup.png", 1, -1);
  _imgGameUIMenuButton.LoadFromDisk(u"data/match3/menu.png", 1, -1);
  _imgGameUIMenuButtonHover.LoadFromDisk(u"data/match3/menuhover.png", 1, -1);
  _imgPlaysign.LoadFromDisk(u"data/texts/gameon.png", 1, -1);
  for (int n = 1; n <= 11; ++n) _imgRow[n].LoadFromDisk(u"data/match3/cellrow" + IntToText(n) + u".png", 0, -1);
  for (int n = 1; n <= 24; ++n)
    _imgCellBorder[n].LoadFromDisk(u"data/match3/border" + IntToText(n) + u".png", 0, -1);
  for (int n = 1; n <= 15; ++n) _imgItem[n].LoadFromDisk(u"data/match3/item1-" + IntToText(n) + u".png", 1, -1);
  for (int n = 1; n <= 4; ++n) _imgCellArrow[n].LoadFromDisk(u"data/match3/arrow" + IntToText(n) + u".png", 1, -1);
  return 0;
}

int mivoTSceneMatch3::unloadPreloadedImages() {
  for (mivoTBild* b : {&_imgGameUIMatch3Longbar, &_imgLogoGlow, &_imgCell, &_imgMoss, &_imgCellMask, &_imgCellMark,
                       &_imgGameUIMatch3, &_imgGameUIMenuButton, &_imgGameUIMenuButtonHover, &_imgPlaysign,
                       &_imgBackground})
    b->Unload();
  for (mivoTBild& b : _imgRow) b.Unload();
  for (mivoTBild& b : _imgCellBorder) b.Unload();
  for (mivoTBild& b : _imgItem) b.Unload();
  for (mivoTBild& b : _imgCellArrow) b.Unload();
  return 0;
}
