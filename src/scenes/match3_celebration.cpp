// The celebration of a won level, laid over the win sequence without touching
// its timing: a banner with the level's result flies in over the fading board
// and settles on the score board's top edge, sparks burst around it, and the
// time medal the level earned drops onto the score board. During play the
// medals' time limits stand under the clock.
//
// The sparks follow a fixed pattern: the celebration draws no random number,
// so a seeded game goes on exactly as it would have without it.
#include <algorithm>
#include <cmath>

#include "effects/effects.h"
#include "platform/draw.h"
#include "player/profile.h"
#include "scenes/match3_scene.h"
#include "text/game_fonts.h"
#include "text/language.h"

namespace {

constexpr float kTwoPi = 6.2831853f;

// The banner: it grows into view over the board, then, as the board has
// gone, glides up to lie across the score board's top edge.
constexpr int kBannerFrom = 4, kBannerGrowFrames = 16;
constexpr int kBannerGlideFrom = 40, kBannerGlideFrames = 30;
constexpr float kBannerFirstY = 300, kBannerLastY = 92;
constexpr float kBannerTextRise = 10;  // the band's middle lies above the picture's

// The medal drops onto the score board, above its rows, a moment after the board appears.
constexpr int kMedalDelay = 30, kMedalDropFrames = 14;
constexpr float kMedalY = 272, kMedalScale = 0.55f;
constexpr float kMedalCaptionGap = 12;

// The limits under the clock during play.
constexpr float kLimitsLeft = 104, kLimitsY = 58, kLimitsPitch = 84;
constexpr float kLimitTextGap = 14;
constexpr float kPassedLimitAlpha = 0.3f;

constexpr int kSparkLife = 44;
constexpr int kSparkPictures = 9;

struct Burst {
  int frame;     // of the win sequence
  float dx, dy;  // from the banner's centre
  int sparks;
};
// Where the banner lands and as it settles.
constexpr Burst kBannerBursts[] = {
    {kBannerFrom + kBannerGrowFrames - 2, -200, -10, 26},
    {kBannerFrom + kBannerGrowFrames + 6, 200, -10, 26},
    {kBannerFrom + kBannerGrowFrames + 16, 0, -30, 34},
};

float easeOut(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return 1 - (1 - t) * (1 - t) * (1 - t);
}

// "1:30"
String minutesAndSeconds(int seconds) {
  const int s = seconds % 60;
  return IntToText(seconds / 60) + u":" + (s < 10 ? u"0" : u"") + IntToText(s);
}

// One burst `age` frames old: each spark flies out at its own angle and
// speed, slows, falls and fades.
void drawBurst(int age, float x, float y, int sparks, int variant) {
  if (age < 0 || age >= kSparkLife) return;
  const float t = float(age);
  SetBlend(kLightBlend);
  SetAlpha(1.0f - t / float(kSparkLife));
  for (int i = 0; i < sparks; ++i) {
    const float angle = kTwoPi * (float(i) + 0.5f * float(variant % 2)) / float(sparks);
    const float speed = 5.0f + 1.6f * float((i * 7 + variant * 3) % 5);
    const float travelled = speed * (1.0f - std::pow(0.93f, t)) / 0.07f;
    const float px = x + std::cos(angle) * travelled;
    const float py = y + std::sin(angle) * travelled + 0.05f * t * t;
    const float size = 1.0f + 0.25f * float((i + variant) % 4);
    SetScale(size, size);
    g_effectPictures.sparks[1 + (i * 5 + variant) % kSparkPictures].PaintXY(px, py);
  }
  SetScale(1, 1);
  SetAlpha(1.0f);
  SetBlend(kAlphaBlend);
}

float bannerY(int frame) {
  const float glide = easeOut(float(frame - kBannerGlideFrom) / float(kBannerGlideFrames));
  return kBannerFirstY + (kBannerLastY - kBannerFirstY) * glide;
}

}  // namespace

void Match3Scene::LoadCelebration() {
  imgWinBanner.LoadFromDisk(u"data/victory/banner.png", 1, -1);
  if (earnedMedal != kNoMedal)
    imgWinMedal.LoadFromDisk(u"data/victory/medal" + IntToText(earnedMedal) + u".png", 1, -1);
  else
    imgWinMedal.Unload();
}

void Match3Scene::DrawCelebration(int frame, int scoreBoardFrom) {
  PlayerProfile& p = player();
  SetBlend(kAlphaBlend);
  SetRotation(0);

  // The medal, once the score board is there.
  const int medalFrame = frame - scoreBoardFrom - kMedalDelay;
  if (earnedMedal != kNoMedal && medalFrame >= 0) {
    // The medal and its caption stand centred together.
    const String caption = g_lang.GetText(u"medal" + IntToText(earnedMedal)) + u"  " + minutesAndSeconds(p.time);
    const float medalWidth = imgWinMedal.W * kMedalScale;
    const float groupWidth = medalWidth + kMedalCaptionGap + float(FontText.GetTextWidth(caption));
    const float medalX = 512 - groupWidth / 2 + medalWidth / 2;
    const float drop = easeOut(float(medalFrame) / float(kMedalDropFrames));
    const float scale = kMedalScale * (1.8f - 0.8f * drop);
    SetAlpha(std::min(1.0f, float(medalFrame) / 6.0f));
    SetScale(scale, scale);
    imgWinMedal.PaintXY(medalX, kMedalY);
    SetScale(1, 1);
    SetAlpha(1.0f);
    const float textX = medalX + medalWidth / 2 + kMedalCaptionGap;
    SetAlpha(std::clamp(float(medalFrame - kMedalDropFrames) / 10.0f, 0.0f, 1.0f));
    FontText.DrawText(caption, textX, kMedalY - float(FontText.GetFontHeight()) / 2 + 8, 1, 0);
    SetAlpha(1.0f);
    drawBurst(medalFrame - kMedalDropFrames + 2, medalX, kMedalY + 10, 22, earnedMedal);
  }

  // The banner with the level's result.
  if (frame < kBannerFrom) return;
  const float grow = easeOut(float(frame - kBannerFrom) / float(kBannerGrowFrames));
  const float scale = 1.6f - 0.6f * grow;
  const float y = bannerY(frame);
  SetAlpha(std::min(1.0f, float(frame - kBannerFrom) / 8.0f));
  SetScale(scale, scale);
  imgWinBanner.PaintXY(512, y);
  String text = g_lang.GetText(u"levelcleared");
  const size_t at = text.find(u"%1");
  if (at != String::npos) text.replace(at, 2, IntToText(p.Level));
  const float textY = y - kBannerTextRise * scale - float(FontDialog48.GetFontHeight()) * scale / 2;
  FontDialog48.DrawText(text, 512 - float(FontDialog48.GetTextWidth(text)) * scale / 2, textY, 1, 0);
  SetScale(1, 1);
  SetAlpha(1.0f);
  for (int i = 0; i < int(std::size(kBannerBursts)); ++i) {
    const Burst& b = kBannerBursts[i];
    drawBurst(frame - b.frame, 512 + b.dx, bannerY(b.frame) + b.dy, b.sparks, i);
  }
}

void Match3Scene::DrawMedalLimits() {
  const PlayerProfile& p = player();
  for (int m = kGoldMedal; m <= kBronzeMedal; ++m) {
    const float x = kLimitsLeft + kLimitsPitch * float(m - 1);
    SetAlpha(p.time > kMedalLimitSeconds[m] ? kPassedLimitAlpha : 1.0f);
    g_boardPictures.imgMedalSmall[m].PaintXY(x, kLimitsY);
    FontHeadbar.DrawText(minutesAndSeconds(kMedalLimitSeconds[m]), x + kLimitTextGap,
                         kLimitsY - float(FontHeadbar.GetFontHeight()) / 2 + 2, 1, 0);
  }
  SetAlpha(1.0f);
}
