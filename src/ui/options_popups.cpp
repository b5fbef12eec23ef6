// Options, credits and the campaign map's help.
#include <algorithm>
#include <cmath>

#include "text/centered_text.h"
#include "ui/display.h"
#include "player/current_player.h"
#include "engine/common_pictures.h"
#include "engine/game_flow.h"
#include "platform/input_snapshot.h"
#include "engine/mouse_pointer.h"
#include "engine/scene_handler.h"
#include "platform/draw.h"
#include "player/config.h"
#include "player/profile.h"
#include "sound/sound_handler.h"
#include "text/game_fonts.h"
#include "text/language.h"
#include "ui/popup.h"

namespace {

// The volume sliders: the knob of value v (0 to 280) sits at x = 372 + v.
constexpr int kVolumeMax = 280;
constexpr float kSliderLeft = 372;
constexpr float kMusicRowY = 289;
constexpr float kSoundRowY = 384;
constexpr float kSliderCentreX = 512;
// One press of Left or Right moves a focused slider by a twentieth of its range.
constexpr int kVolumeKeyStep = kVolumeMax / 20;
constexpr int kPopupLayer = 2;

bool playerChosen() { return g_currentPlayer >= 1 && g_currentPlayer <= 8; }

// Whether a key shortcut closes the popup this frame (only while fully open).
bool closeKey() {
  return popupHandler.IsFullyOpen() && (g_input.escapePressed != 0 || g_input.enterHeld != 0);
}

void drawCentered(BitmapFont& font, const String& text, float x, float y) {
  const int w = font.GetTextWidth(text);
  font.DrawText(text, x - float(w / 2), y, 1, 0);
}

// One volume row: heading, track, the two end labels and the knob. `value` is
// the volume it edits; `dragThis` is set when its knob is taken while the
// other knob (`dragOther`) is free, and while set the value follows the pointer.
void volumeSlider(float y, const char16_t* heading, int& value, int& dragThis, const int& dragOther) {
  drawCentered(FontText, g_lang.GetText(heading), 512, y - 58);
  g_imgOptionsTrack.PaintXY(512, y);
  const String quiet = g_lang.GetText(u"quiet");
  FontText24.DrawText(quiet, float(322 - FontText24.GetTextWidth(quiet)), y - 20, 1, 0);
  FontText24.DrawText(g_lang.GetText(u"loud"), 702, y - 20, 1, 0);

  value = std::clamp(value, 0, kVolumeMax);
  // The keyboard knows the slider by its track, which stays put while the knob moves.
  if (g_controlsReact(kPopupLayer)) {
    const FocusAction key = g_keyboardFocus.Control({kSliderCentreX, y, kPopupLayer, FocusKind::kSlider});
    if (key == FocusAction::kDecrease) value = std::max(0, value - kVolumeKeyStep);
    if (key == FocusAction::kIncrease) value = std::min(kVolumeMax, value + kVolumeKeyStep);
  }
  const float knobX = kSliderLeft + float(value);
  if (g_imageButton(knobX, y + 3, 10, kPopupLayer) == kButtonHeld && dragOther == 0) dragThis = 1;
  if (g_keyboardFocus.Marked(kSliderCentreX, y)) {
    // The focused knob glows as a switch under the pointer does.
    SetBlend(kLightBlend);
    g_imgDragButton[10].PaintXY(knobX, y + 3);
    SetBlend(kAlphaBlend);
  }
  // The value may leave the range here; the next frame puts it back.
  if (dragThis == 1) value = int(std::trunc(mousePointer.posX - kSliderLeft));
}

// A switch of the options: label, box, the glow and click under the pointer, and its tick.
void checkBox(int which, float cx, float cy, const char16_t* label) {
  FontText.DrawText(g_lang.GetText(label), cx + 37, cy - 20, 1, 0);
  g_imgCheckbox.PaintXY(cx, cy);

  const float px = mousePointer.posX, py = mousePointer.posY;
  bool keyPressed = false, marked = false;
  if (g_controlsReact(kPopupLayer)) {
    keyPressed = g_keyboardFocus.Control({cx, cy, kPopupLayer, FocusKind::kSwitch}) == FocusAction::kPress;
    marked = g_keyboardFocus.Marked(cx, cy);
  }
  const bool hovered =
      g_sliderDragSound == 0 && g_sliderDragMusic == 0 && std::fabs(px - cx) < 20 && std::fabs(py - cy) < 20;
  if (hovered || marked) {
    SetBlend(kLightBlend);
    g_imgCheckbox.PaintXY(cx, cy);
    SetBlend(kAlphaBlend);
  }
  // The click is left for others: the switches sit apart from every button.
  if ((hovered && g_input.leftClicks == 1) || keyPressed) {
    if (which == 1) g_toggleFullscreen();
    if (which == 2 && playerChosen()) {
      PlayerProfile& p = g_players[g_currentPlayer];
      p.helpEnabled = p.helpEnabled == 1 ? 0 : 1;
    }
    if (which == 3) mousePointer.ToggleOwnPointer();
  }

  bool ticked = false;
  if (which == 1) ticked = g_config.fullscreen == 1;
  if (which == 3) ticked = mousePointer.useOwnPointer == 1;
  if (which == 2 && playerChosen()) ticked = g_players[g_currentPlayer].helpEnabled == 1;
  if (ticked) {
    g_imgCheckTick.PaintXY(cx + 6, cy - 6);
  } else if (which == 2 && !playerChosen()) {
    // The help switch belongs to a player: without one it shows faintly.
    const float alpha = GetAlpha();
    SetAlpha(alpha * 0.5f);
    g_imgCheckTick.PaintXY(cx + 6, cy - 6);
    SetAlpha(alpha);
  }
}

}  // namespace

void PopupHandler::IngameOptions() {
  SetScale(1, 1);
  box(kBoxLarge, g_lang.GetText(u"options"), 1);
  SetScale(1.1f, 1.0f);
  imgPaperCanvas.PaintXY(512, 384);
  SetScale(1, 1);

  volumeSlider(kMusicRowY, u"music", g_config.musicVolume, g_sliderDragMusic, g_sliderDragSound);
  volumeSlider(kSoundRowY, u"sound", g_config.effectsVolume, g_sliderDragSound, g_sliderDragMusic);

  checkBox(1, 302, 434, u"fullscreen");
  checkBox(2, 552, 434, u"showhelp");
  checkBox(3, 442, 484, u"gfxcursor");

  if (g_input.leftHeld == 0) g_sliderDragSound = g_sliderDragMusic = 0;

  if (g_button(362, 614, 3, 2, g_lang.GetText(u"credits")) == kButtonClicked) pop(kPopupCredits);

  const bool ok = g_button(662, 614, 3, 2, g_lang.GetText(u"ok")) == kButtonClicked;
  if (ok || closeKey()) {
    // A knob let go in this very frame may still stand outside the range.
    g_config.musicVolume = std::clamp(g_config.musicVolume, 0, kVolumeMax);
    g_config.effectsVolume = std::clamp(g_config.effectsVolume, 0, kVolumeMax);
    g_config.SaveToDisk();
    close();
  }
}

void PopupHandler::Credits() {
  // The title is the game's name in every language.
  box(kBoxMedium, u"Velmora", 0);
  g_drawTextCentered(g_lang.GetText(u"creditstext"), FontText24, 512, 234);
  const bool ok = g_button(512, 504, 3, 2, g_lang.GetText(u"ok")) == kButtonClicked;
  if (ok || closeKey()) close();
}

void PopupHandler::MapHelp() {
  SetScale(1, 1);
  box(kBoxLarge, g_lang.GetText(u"helproadmaptitle"), 1);
  SetScale(1, 1);
  imgPaperCanvas.PaintXY(512, 384);
  g_drawTextCentered(g_lang.GetText(u"helproadmaptext"), FontText, 512, 226);
  const bool ok = g_button(512, 586, 3, 2, g_lang.GetText(u"ok")) == kButtonClicked;
  if (ok || closeKey()) close();
}

void PopupHandler::QuitQuestion() {
  SetScale(1.3f, 1.0f);
  imgPopupSmall.PaintXY(512, 384);
  SetScale(1, 1);

  // The title in the popups' title font, as every other popup's title; the
  // lines below keep their steps in the dialog font.
  const float top = 384 - imgPopupSmall.H / 2;
  drawCentered(FontDialog48, g_lang.GetText(u"exitquestion"), 512, top + 35);
  const float step = float(FontDialog.GetFontHeight() + 4);
  drawCentered(FontText, g_lang.GetText(u"exitsure"), 512, top + 17 + 2 * step);
  drawCentered(FontText, g_lang.GetText(u"exitsave"), 512, top + 17 + 3 * step);

  const bool back = g_button(427, 504, 3, 2, g_lang.GetText(u"back")) == kButtonClicked;
  if (back || (IsFullyOpen() && g_input.escapePressed != 0)) close();
  const bool ok = g_button(597, 504, 3, 2, g_lang.GetText(u"ok")) == kButtonClicked;
  if (ok || (IsFullyOpen() && g_input.enterHeld != 0)) {
    if (playerChosen()) g_players[g_currentPlayer].SaveToDisk();
    soundHandler.StopMusic();
    sceneHandler.FadeOut(kSceneQuit, 0, 0);
  }
}
