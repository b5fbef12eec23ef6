// Reading the input once a frame into the snapshot the scenes read.
#pragma once

#include "platform/input_snapshot.h"

// Takes the snapshot, moves the pointer, and handles the R key, the window's
// close button and the focus going and coming back.
void g_pollInput();
