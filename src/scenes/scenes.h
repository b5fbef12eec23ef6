// The six scenes of the game.
#pragma once

#include "match3/match3_scene.h"
#include "scenes/intro.h"
#include "scenes/loading_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/map_scene.h"
#include "scenes/story.h"

// The scene with the given id (kSceneIntro ... kSceneStory), or none for an id
// that names no scene (kSceneQuit and anything else).
GameScene* g_sceneWithId(int id);
