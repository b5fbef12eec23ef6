// Where the campaign's level files lie.
#pragma once

#include "platform/text.h"

// The file of a level: "data/levels/lvla" and the number with three digits.
String g_levelFileName(int level);
