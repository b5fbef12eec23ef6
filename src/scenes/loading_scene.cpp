/*
 * Runs the loading screen frame by frame. Prepare loads its three pictures, resets the bar and the
 * frame count, starts the sound and the title music, and calls the fader. Each Update paints the
 * background, moves the bar, clips the filling at its edge with a three-column glow, writes the
 * caption, and runs the loading step due in that frame. At kDuration it leaves the intro and
 * prepares the main menu, whose Prepare in turn calls this scene's Leave and skips its own
 * fade-in.
 */
#include "scenes/loading_scene.h"

#include "engine/game_flow.h"
#include "platform/input_snapshot.h"
#include "engine/scene_handler.h"
#include "platform/draw.h"
#include "platform/window.h"
#include "scenes/intro.h"
#include "scenes/loading_steps.h"
#include "scenes/main_menu_scene.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"

LoadingScene g_loadingScene;

namespace {

// The bar glides towards this y after kBarRiseFrom and sinks after kBarLeaveFrom; the background
// fades after kBackgroundFadeFrom.
constexpr float kBarRestY = 743;
constexpr int kBarRiseFrom = 150;
constexpr int kBarLeaveFrom = 320;
constexpr int kBackgroundFadeFrom = 410;

// The filling drawn once more through a one-pixel column, added on top: three
// columns, brightest at the edge, make the edge glow.
void drawGlowColumn(Picture& fill, float y, int x, float alpha) {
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
  String text = g_lang.GetText(t < LoadingScene::kCaptionFinished ? u"loading" : u"loadingfinished");
  FontDialog.DrawText(text, float(512 - FontDialog.GetTextWidth(text) / 2), barY - 14, 1, 0);
  FontDialog.Kerning.SetHKerning(kerning);
  SetScale(1, 1);
}

}  // namespace

float g_loadingBarFillEdge(int t) {
  // The edge grows 3.68 pixels a frame from x 371 at frame 150: frame 250 gives 739, and it passes
  // the 1024-pixel right side near frame 328.
  return 371.0f + float((t - kBarRiseFrom) * 368) * 0.01f;
}

int LoadingScene::Prepare() {
  imgBackground.LoadFromDisk(u"data/bg/loadbg.jpg", 0, -1);
  imgLoadingBar.LoadFromDisk(u"data/ui/loadbar.png", 0, -1);
  imgLoadingBar.Center();
  imgLoadingBarFill.LoadFromDisk(u"data/UI/loadfill.png", 0, -1);
  imgLoadingBarFill.Center();
  HideMouse();
  loadingBarY = 1068;
  elapsedFrames = 0;
  soundHandler.InitSounds();
  soundHandler.PlayMusic(u"titel.ogg");
  g_currentScene = kSceneLoading;
  sceneHandler.FadeIn();
  return 1;
}

int LoadingScene::Update() {
  const int t = AdvanceFrames(1);

  // The screen fades itself out over its last twenty frames.
  SetBlend(kAlphaBlend);
  // Frame 411 gives alpha 0.95, and frame 430 gives 0.
  SetAlpha(t > kBackgroundFadeFrom ? float(kDuration - t) * 0.05f : 1.0f);
  imgBackground.PaintXY(0, 0);
  SetAlpha(1.0f);
  SetScale(1, 1);

  // Each frame closes a tenth of the remaining gap to kBarRestY; from 1068 the first step lands at
  // 1035.5.
  if (t > kBarRiseFrom && t <= kBarLeaveFrom) loadingBarY -= (loadingBarY - kBarRestY) * 0.1f;
  if (t > kBarLeaveFrom) loadingBarY += 5;
  imgLoadingBar.PaintXY(512, loadingBarY + 3);

  const float fillY = loadingBarY + 13;
  const float edge = g_loadingBarFillEdge(t);
  // Clipping the viewport at the edge hides the filling to its right.
  SetViewport(0, 0, int(edge), 768);
  imgLoadingBarFill.PaintXY(512, fillY);
  SetBlend(kLightBlend);
  drawGlowColumn(imgLoadingBarFill, fillY, int(edge), 1.0f);
  drawGlowColumn(imgLoadingBarFill, fillY, int(edge - 1), 0.5f);
  drawGlowColumn(imgLoadingBarFill, fillY, int(edge - 2), 0.25f);
  SetAlpha(1.0f);
  SetBlend(kAlphaBlend);
  SetViewport(0, 0, 1024, 768);

  drawCaption(t, loadingBarY);

  // Each step's frame is passed once, so each step runs once: 180, 225, 260 and 305.
  g_runLoadingStepAt(t);
  if (t == kDuration) {
    g_introScene.Leave();
    g_mainMenuScene.Prepare();
  }

  if (g_input.f3Held == 1) g_debugMode = 1;
  if (g_input.f5Held == 1) g_languageDebug = 1;
  return 1;
}

int LoadingScene::Leave() {
  imgBackground.Unload();
  imgLoadingBar.Unload();
  imgLoadingBarFill.Unload();
  return 1;
}
