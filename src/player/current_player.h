// Who is playing and where the players' files are kept.
#pragma once

#include "platform/text.h"

// The chosen player's slot, 1 to 8; -1 while nobody is chosen.
extern int g_currentPlayer;
// The folder of the settings, the profiles, the best times and the kept runs;
// always ends in "/".
extern String g_userFolder;
