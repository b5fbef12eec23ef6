// The six scenes of the game.
#pragma once

#include "scenes/intro.h"
#include "scenes/loadscreen.h"
#include "scenes/mainmenu.h"
#include "match3/scene_match3.h"
#include "scenes/roadmap.h"
#include "scenes/story.h"
