#include "app/globals.h"

#include "ui/popup.h"

int g_currentScene = 0;
int g_previousScene = 0;
int g_currentPlayer = -1;
int g_quit = 0;
int g_paused = -1;
int g_appSuspended = 0;
int g_frameCount = 0;
int g_fps = 0;
int g_fpsFrames = 0;
int g_fpsLastTick = 0;
int g_debugMode = 0;
int g_languageDebug = 0;
String g_userFolder;
void* g_hwnd = nullptr;

std::unique_ptr<TTimer> g_frameTimer;
std::unique_ptr<TTimer> g_secondTimer;
std::unique_ptr<TTimer> g_fpsTimer;

mivoTBild g_imgOptionsTrack;
mivoTBild g_imgColl;
mivoTBild g_imgColl3;
mivoTBild g_imgNiner;
mivoTBild g_imgHelpTileExpl;
mivoTBild g_imgHelpStoneExpl;
mivoTBild g_imgButton[11];
mivoTBild g_imgCheckbox;
mivoTBild g_imgCheckTick;
mivoTBild g_imgMoveButton[11];
mivoTBild g_imgPlayerMenu;
mivoTBild g_imgBar;
mivoTBild g_imgTopFull;
mivoTBild g_imgScores;
mivoTBild g_imgStageWaypointActive;
mivoTBild g_imgStageWaypointInactive;
mivoTBild g_imgWaypointActive;
mivoTBild g_imgWaypointInactive;
mivoTBild g_imgExplosive;

void g_loadCommonImages() {
  g_imgOptionsTrack.LoadFromDisk(u"data/UI/optionstrack.png", 1, -1);
  g_imgColl.LoadFromDisk(u"data/UI/coll.png", 1, -1);
  g_imgColl3.LoadFromDisk(u"data/UI/coll3.png", 1, -1);
  g_imgNiner.LoadFromDisk(u"data/UI/niner.png", 1, -1);
  g_imgHelpTileExpl.LoadFromDisk(u"data/UI/helptileexpl.png", 1, -1);
  g_imgHelpStoneExpl.LoadFromDisk(u"data/UI/helpstoneexpl.png", 1, -1);
  g_imgButton[1].LoadFromDisk(u"data/UI/buttonlarge.png", 1, -1);
  g_imgButton[3].LoadFromDisk(u"data/UI/buttonsmall.png", 1, -1);
  g_imgCheckbox.LoadFromDisk(u"data/UI/cb.png", 1, -1);
  g_imgCheckTick.LoadFromDisk(u"data/UI/h.png", 1, -1);
  g_imgMoveButton[10].LoadFromDisk(u"data/ui/bnmove2.png", 1, -1);
  g_imgPlayerMenu.LoadFromDisk(u"data/UI/playermenu.png", 1, -1);
  g_imgBar.LoadFromDisk(u"data/UI/bar.png", 1, -1);
  g_imgTopFull.LoadFromDisk(u"data/ui/uitopfull.png", 1, -1);
  g_imgScores.LoadFromDisk(u"data/UI/scores.png", 1, -1);
  g_imgStageWaypointActive.LoadFromDisk(u"data/roadmap/stage-waypoint-aktiv.png", 1, -1);
  g_imgStageWaypointInactive.LoadFromDisk(u"data/roadmap/stage-waypoint-inaktiv.png", 1, -1);
  g_imgWaypointActive.LoadFromDisk(u"data/roadmap/waypoint-aktiv.png", 1, -1);
  g_imgWaypointInactive.LoadFromDisk(u"data/roadmap/waypoint-inaktiv.png", 1, -1);
  popupHandler.imgPopupSmall.LoadFromDisk(u"data/UI/popupsmall.png", 1, -1);
  popupHandler.imgPopupMedium.LoadFromDisk(u"data/UI/popupmedium.png", 1, -1);
  popupHandler.imgPopupLarge.LoadFromDisk(u"data/UI/popupbig.png", 1, -1);
  popupHandler.imgPopupMini.LoadFromDisk(u"data/UI/popupmini.png", 1, -1);
  popupHandler.imgPaperCanvas.LoadFromDisk(u"data/UI/playermenu.png", 1, -1);
}

void g_resetSharedState() {
  g_currentScene = 0;
  g_previousScene = 0;
  g_currentPlayer = -1;
  g_quit = 0;
  g_paused = -1;
  g_appSuspended = 0;
  g_frameCount = 0;
  g_fps = 0;
  g_fpsFrames = 0;
  g_fpsLastTick = 0;
  g_debugMode = 0;
  g_languageDebug = 0;
  g_userFolder.clear();
  g_hwnd = nullptr;
  g_frameTimer.reset();
  g_secondTimer.reset();
  g_fpsTimer.reset();
  for (mivoTBild* b : {&g_imgOptionsTrack, &g_imgColl, &g_imgColl3, &g_imgNiner, &g_imgHelpTileExpl,
                       &g_imgHelpStoneExpl, &g_imgCheckbox, &g_imgCheckTick, &g_imgPlayerMenu, &g_imgBar,
                       &g_imgTopFull, &g_imgScores, &g_imgStageWaypointActive, &g_imgStageWaypointInactive,
                       &g_imgWaypointActive, &g_imgWaypointInactive, &g_imgExplosive})
    *b = mivoTBild();
  for (int i = 0; i < 11; ++i) {
    g_imgButton[i] = mivoTBild();
    g_imgMoveButton[i] = mivoTBild();
  }
}
