// The popups that lead from one part of the game to another: the in-game
// menu of a level, the question whether to resume a parked game, and the
// question whether to start the campaign anew.
#pragma once

int g_ingameMenuPopup();
int g_resumeQuestionPopup();
int g_newGamePopup();
