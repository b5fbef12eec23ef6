/*
 * Runs the loading screen frame by frame. Prepare loads its three pictures, resets the bar and the
 * runtime, starts the sound and the title music, and calls the fader. Each Update paints the
 * background, moves the bar, clips the filling at its edge with a three-column glow, writes the
 * caption, and runs the loading step due in that frame. At DURATION it leaves the intro and
 * prepares the main menu, whose Prepare in turn calls this scene's Leave and skips its own
 * fade-in.
 */
#include "scenes/loadscreen.h"

#include "app/globals.h"
#include "app/input_snapshot.h"
#include "app/scene_handler.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "scenes/intro.h"
#include "scenes/loading_steps.h"
#include "scenes/mainmenu.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"

mivoTSceneLoadscreen g_sceneLoadscreen;

namespace {

// The bar glides towards this y after kBarRiseFrom and sinks after kBarLeaveFrom; the background
// fades after kBackgroundFadeFrom.
constexpr float kBarRestY = 743;
constexpr int kBarRiseFrom = 150;
constexpr int kBarLeaveFrom = 320;
constexpr int kBackgroundFadeFrom = 410;

// The filling drawn once more through a one-pixel column, added on top: three
// columns, brightest at the edge, make the edge glow.
void drawGlowColumn(mivoTBild& fill, float y, int x, float alpha) {
  SetAlpha(alpha);
  SetViewport(x, 0, 1, 768);
  fill.PaintXY(512, y);
}

void drawCaption(int t, float barY) {
  SetScale(1.0f, 0.8f);
  // The kerning is saved and restored so the wider spacing does not carry over to other text drawn
  // with FontDialog.
  const float kerning = FontDialog.Kerning.GetHKerning();
  FontDialog.Kerning.SetHKerning(3.0f);
  String text = g_lang.getValue(t < mivoTSceneLoadscreen::CAPTION_FINISHED ? u"loading" : u"loadingfinished");
  FontDialog.DrawText(text, float(512 - FontDialog.GetTxtWidth(text) / 2), barY - 14, 1, 0);
  FontDialog.Kerning.SetHKerning(kerning);
  SetScale(1, 1);
}

}  // namespace

// The edge grows 3.68 pixels a frame from x 371 at frame 150: frame 250 gives 739, and it passes
// the 1024-pixel right side near frame 328.
float g_loadbarFillEdge(int t) { return 371.0f + float((t - kBarRiseFrom) * 368) * 0.01f; }

int mivoTSceneLoadscreen::Prepare() {
  _imgBackground.LoadFromDisk(u"data/bg/loadbg.jpg", 0, -1);
  _imgLoadbar.LoadFromDisk(u"data/ui/loadbar.png", 0, -1);
  _imgLoadbar.Center();
  _imgLoadbarProgress.LoadFromDisk(u"data/UI/loadfill.png", 0, -1);
  _imgLoadbarProgress.Center();
  HideMouse();
  _loadbarY = 1068;
  _runtime = 0;
  soundHandler.init_sound();
  soundHandler.play_music(u"titel.ogg");
  g_currentScene = SCENE_LOADSCREEN;
  sceneHandler.fade_in();
  return 1;
}

int mivoTSceneLoadscreen::Update() {
  const int t = _incRuntime(1);

  // The screen fades itself out over its last twenty frames.
  SetBlend(ALPHABLEND);
  // Frame 411 gives alpha 0.95, and frame 430 gives 0.
  SetAlpha(t > kBackgroundFadeFrom ? float(DURATION - t) * 0.05f : 1.0f);
  _imgBackground.PaintXY(0, 0);
  SetAlpha(1.0f);
  SetScale(1, 1);

  // Each frame closes a tenth of the remaining gap to kBarRestY; from 1068 the first step lands at
  // 1035.5.
  if (t > kBarRiseFrom && t <= kBarLeaveFrom) _loadbarY -= (_loadbarY - kBarRestY) * 0.1f;
  if (t > kBarLeaveFrom) _loadbarY += 5;
  _imgLoadbar.PaintXY(512, _loadbarY + 3);

  const float fillY = _loadbarY + 13;
  const float edge = g_loadbarFillEdge(t);
  // Clipping the viewport at the edge hides the filling to its right.
  SetViewport(0, 0, int(edge), 768);
  _imgLoadbarProgress.PaintXY(512, fillY);
  SetBlend(LIGHTBLEND);
  drawGlowColumn(_imgLoadbarProgress, fillY, int(edge), 1.0f);
  drawGlowColumn(_imgLoadbarProgress, fillY, int(edge - 1), 0.5f);
  drawGlowColumn(_imgLoadbarProgress, fillY, int(edge - 2), 0.25f);
  SetAlpha(1.0f);
  SetBlend(ALPHABLEND);
  SetViewport(0, 0, 1024, 768);

  drawCaption(t, _loadbarY);

  // Each step's frame is passed once, so each step runs once: 180, 225, 260 and 305.
  g_runLoadingStepAt(t);
  if (t == DURATION) {
    g_sceneIntro.Leave();
    g_sceneMainmenu.Prepare();
  }

  if (g_input._F3 == 1) g_debugMode = 1;
  if (g_input._F5 == 1) g_languageDebug = 1;
  return 1;
}

int mivoTSceneLoadscreen::Leave() {
  _imgBackground.Unload();
  _imgLoadbar.Unload();
  _imgLoadbarProgress.Unload();
  return 1;
}
