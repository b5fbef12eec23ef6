// The fader: every scene change darkens the whole picture, prepares the next
// scene at the darkest point and brightens again. It sets the drawing colour
// the frame is drawn with, so pictures, texts, popups and the pointer fade alike.
#pragma once

class mivoTSceneHandler {
 public:
  static constexpr int FADER_DIR_IN = 1;
  static constexpr int FADER_DIR_OUT = 2;
  static constexpr int FADER_STEP = 32;

  int FaderColor = 0;
  int FaderDir = 0;
  int FaderShow = 0;
  int FaderParam1 = 0;  // the intro's page
  int FaderParam2 = 0;  // kept, never read

  int fade_in();
  // Starts darkening towards a scene; the click or key that started it is
  // swallowed so nothing else in this frame or later acts on it again.
  int fade_out(int target, int param1, int param2);
  // Once per frame before the scene's update.
  int fading();
  int draw_fader();
};

extern mivoTSceneHandler sceneHandler;
