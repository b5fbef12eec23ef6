// Sounds and music of the game.
#pragma once

class mivoTSoundHandler {
 public:
  // Per-frame work from the 31st frame on.
  int sounds();
  // Pauses the music channel while the game is minimised; sounds() resumes it.
  int pauseMusic();
  // Stops the effects channel and then the music channel (when quitting).
  int stopAll();
};

extern mivoTSoundHandler soundHandler;
