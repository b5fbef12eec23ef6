#include "sound/sound_handler.h"

mivoTSoundHandler soundHandler;

int mivoTSoundHandler::sounds() { return 0; }
int mivoTSoundHandler::pauseMusic() { return 0; }
int mivoTSoundHandler::stopAll() { return 0; }
