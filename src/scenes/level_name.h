// How the campaign names its levels: chapters of ten games, "Chapter 4 - Game 7".
#pragma once

#include "platform/text.h"

// The game within its chapter, 1 to 10.
int g_gameOfLevel(int level);
// The chapter of a level: 1 for levels 1-10 ... 10 for 91-100; -1 for any other number.
int g_chapterOfLevel(int level);
// The level's name in the player's language.
String g_levelName(int level);
// "P(x/y)" for the trace of the map's waypoints.
String g_coordsToString(float x, float y);
