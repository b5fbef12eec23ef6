// Demo mode: the game plays itself with the player bot, level after level,
// until the player presses a key or a mouse button; from then on the game is
// theirs, in the level the bot was playing.
#pragma once

#include "platform/input.h"

// Starts the bot: with a level, straight into that level through quick play
// (1 when it could be set up); with 0, the game starts as usual and the bot
// finds its way from the intro through the menus, the story and the map.
int g_startDemo(int level);
// After every frame: the bot makes the input for the next one.
void g_demoFrame();
// Every input event the game receives passes here; a press that did not come
// from the bot hands the game to the player.
void g_demoNoticeInput(const InputEvent& event);
bool g_demoRunning();
// Ends the demo; the game goes on under the player's control.
void g_stopDemo();
