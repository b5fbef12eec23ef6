// Keeps the run of a level the current player wins faster than the run kept
// for them and that level (or when none is kept yet): the level's start and
// every input event of the level, in replays/<slot>/level<NN>.txt.
#pragma once

#include "platform/input.h"

class PlayerProfile;

// From the level's set-up, before it draws any random number: a run starts
// here. p is the player about to play.
void g_recordLevelStarting(const PlayerProfile& p);
// Every input event the game receives.
void g_recordNoticeInput(const InputEvent& event);
// After every frame: follows the level clock and the score board, and keeps
// the run once the score board's OK has been pressed.
void g_recordAfterFrame();
// The game went on loading after the level had started (quick play shows the
// board first): that loading draws random numbers of its own, which a watched
// level would not, so the run is not kept.
void g_recordNoticeLateLoading();
// Whether the game plays itself (the demo's bot): its runs are never kept.
// The bot sets this; without one, nobody but the player plays.
extern bool (*g_gamePlaysItself)();
// Nothing recorded, as at program start.
void g_resetBestRunRecorder();
