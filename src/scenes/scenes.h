// The six scenes of the game.
#pragma once

#include "scenes/match3_scene.h"
#include "scenes/intro.h"
#include "scenes/loading_scene.h"
#include "scenes/main_menu_scene.h"
#include "scenes/map_scene.h"
#include "scenes/story.h"

// The scene with the given id (kSceneIntro ... kSceneStory), or none for an id
// that names no scene (kSceneQuit and anything else).
GameScene* g_sceneWithId(int id);

// One frame of the fader: at the darkest point of a fade out the target
// scene is prepared (the intro first told which page to start on), or the
// game told to quit; then the frame's drawing colour is set.
void g_updateFader();
