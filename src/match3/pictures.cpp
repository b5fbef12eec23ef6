// The board's pictures, loaded once by the loading screen and kept for the
// whole run: bars, cells, moss, marks, the column strips and border pieces of
// the level picture, the item pictures and the hint arrows; the gems and
// the cell marks are drawn from one atlas. The keyboard's cursor frame is a
// picture of its own, so the atlas stays as the mouse player's board had it.
#include "engine/picture_atlas.h"
#include "match3/match3_scene.h"

int Match3Scene::PreloadImages() {
  imgLevelBottomBar.LoadFromDisk(u"data/match3/m3uilongbar.png", 1, -1);
  imgLevelBottomBar.SetPosition(512, 758);
  imgBombGlow.LoadFromDisk(u"data/effects/logoglow.png", 1, -1);
  imgCellLight.LoadFromDisk(u"data/match3/cell.png", 1, -1);
  imgMoss.LoadFromDisk(u"data/match3/moss.png", 1, -1);
  imgCellMask.LoadFromDisk(u"data/match3/cellmask.png", 1, -1);
  imgRemovalMark.LoadFromDisk(u"data/match3/cellmark.png", 1, -1);
  imgKeyboardCursor.LoadFromDisk(u"data/match3/keycursor.png", 1, -1);
  imgLevelTopBar.LoadFromDisk(u"data/match3/m3uiup.png", 1, -1);
  imgMenuButton.LoadFromDisk(u"data/match3/menu.png", 1, -1);
  imgMenuButtonHover.LoadFromDisk(u"data/match3/menuhover.png", 1, -1);
  imgStartSign.LoadFromDisk(u"data/texts/gameon.png", 1, -1);
  for (int n = 1; n <= 11; ++n) imgColumnStrips[n].LoadFromDisk(u"data/match3/cellrow" + IntToText(n) + u".png", 0, -1);
  for (int n = 1; n <= 24; ++n) imgBorderPieces[n].LoadFromDisk(u"data/match3/border" + IntToText(n) + u".png", 0, -1);
  for (int n = 1; n <= 15; ++n) imgItems[n].LoadFromDisk(u"data/match3/item1-" + IntToText(n) + u".png", 1, -1);
  for (int n = 1; n <= 4; ++n) imgHintArrows[n].LoadFromDisk(u"data/match3/arrow" + IntToText(n) + u".png", 1, -1);
  // The gems and the small pictures drawn over every cell share one page, so
  // a board is drawn from a few pictures. The cell mask is tested for
  // collisions and the level picture's pieces are read pixel by pixel: they
  // stay pictures of their own.
  PictureAtlas atlas(-1);
  for (int n = 1; n <= 15; ++n) imgItems[n].MoveInto(atlas);
  for (int n = 1; n <= 4; ++n) imgHintArrows[n].MoveInto(atlas);
  for (Picture* one : {&imgMoss, &imgCellLight, &imgRemovalMark, &imgBombGlow}) one->MoveInto(atlas);
  return 0;
}

int Match3Scene::UnloadPreloadedImages() {
  for (Picture* b :
       {&imgLevelBottomBar, &imgBombGlow, &imgCellLight, &imgMoss, &imgCellMask, &imgRemovalMark, &imgLevelTopBar,
        &imgMenuButton, &imgMenuButtonHover, &imgStartSign, &imgBackground, &imgKeyboardCursor})
    b->Unload();
  for (Picture& b : imgColumnStrips) b.Unload();
  for (Picture& b : imgBorderPieces) b.Unload();
  for (Picture& b : imgItems) b.Unload();
  for (Picture& b : imgHintArrows) b.Unload();
  return 0;
}
