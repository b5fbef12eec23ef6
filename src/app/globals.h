// The shared state of the game gathered for the frame loop: where the game is,
// its clock, who plays, the common pictures.
#pragma once

#include "engine/common_pictures.h"
#include "engine/game_flow.h"
#include "platform/frame_clock.h"
#include "player/current_player.h"
#include "ui/display.h"

// Puts the variables and common pictures back to their values at program start.
void g_resetSharedState();
