// A clean game with the effect table empty, a player in a level and the
// effect pictures named but not loaded. A picture that is not loaded reports
// each attempt to draw it to the debug log with its name and position, so
// the fixture learns from those lines what was drawn, where, and with which
// drawing state, without any window.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/globals.h"
#include "platform/log.h"
#include "effects/effects.h"
#include "effects/gameplay_effects.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "platform/timing.h"
#include "player/profile.h"

struct Drawn {
  std::string picture;
  float x = 0, y = 0;
  float alpha = 0, scaleX = 0, scaleY = 0, rotation = 0;
  int blend = 0;
};

class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_resetGame();
    Clean();
    g_sceneAlpha = 1.0f;
    g_fps = 40;
    g_currentPlayer = 1;
    g_players[1].Level = 1;  // items are drawn with their own picture number
    SeedRandom(1234);
    NamePictures();
    SetDebugLogSink([this](const std::string& line) { Record(line); });
  }
  void TearDown() override {
    SetDebugLogSink({});
    Clean();
    g_resetGame();
  }

  static void Clean() {
    g_resetEffects();
    g_sceneAlpha = 0.0f;
    for (int k = 0; k < 20; ++k) g_goalSlotX[k] = g_goalSlotY[k] = 0.0f;
    ResetDrawState(1024, 768);
  }

  // Names every picture the effects draw: "gl3", "glo3", "dirt3", "flare",
  // "item3", "explosive".
  static void NamePictures() {
    for (int n = 0; n < 10; ++n) {
      g_effectPictures.sparks[n].filePath = u"gl" + IntToText(n);
      g_effectPictures.glows[n].filePath = u"glo" + IntToText(n);
      g_effectPictures.debris[n].filePath = u"dirt" + IntToText(n);
    }
    for (int n = 0; n < 30; ++n) g_boardPictures.imgItems[n].filePath = u"item" + IntToText(n);
    g_effectPictures.bombFlare.filePath = u"flare";
    g_imgExplosive.filePath = u"explosive";
  }

  // One pass of the table; what it drew.
  std::vector<Drawn> Pass() {
    drawn_.clear();
    g_updateEffects(g_match3);
    return drawn_;
  }
  void Passes(int n) {
    for (int i = 0; i < n; ++i) Pass();
  }

  static int Count(int id) {
    int n = 0;
    for (int s = 1; s <= kEffectSlots; ++s) n += g_effects[s].id == id;
    return n;
  }
  static std::vector<int> SlotsOf(int id) {
    std::vector<int> slots;
    for (int s = 1; s <= kEffectSlots; ++s)
      if (g_effects[s].id == id) slots.push_back(s);
    return slots;
  }

  // The 20 effects of the given kind thrown out from (x, y) by a burst: one
  // every 36 degrees, each axis with a whole speed of 1 to 7 times the
  // direction, not all alike.
  static void ExpectEvenBurst(int id, float x, float y) {
    std::vector<int> slots = SlotsOf(id);
    ASSERT_EQ(slots.size(), 20u);
    int speeds = 0, firstSpeed = 0;
    bool varied = false;
    for (int j = 1; j <= 20; ++j) {
      const EffectRecord& e = g_effects[slots[size_t(j - 1)]];
      SCOPED_TRACE("spark " + std::to_string(j));
      EXPECT_FLOAT_EQ(e.x, x);
      EXPECT_FLOAT_EQ(e.y, y);
      const double c = CosDeg(36.0 * j), s = SinDeg(36.0 * j);
      const double rx = e.lx / c;
      EXPECT_NEAR(rx, std::round(rx), 1e-4);
      EXPECT_GE(std::round(rx), 1);
      EXPECT_LE(std::round(rx), 7);
      if (std::fabs(s) < 1e-9) {
        EXPECT_EQ(e.ly, 0.0f);
      } else {
        const double ry = e.ly / s;
        EXPECT_NEAR(ry, std::round(ry), 1e-4);
        EXPECT_GE(std::round(ry), 1);
        EXPECT_LE(std::round(ry), 7);
      }
      const int speed = int(std::round(rx));
      if (speeds++ == 0) firstSpeed = speed;
      varied = varied || speed != firstSpeed;
    }
    EXPECT_TRUE(varied) << "every spark flew at the same speed";
  }

  std::vector<Drawn> drawn_;
  std::vector<std::string> log_;

 private:
  void Record(const std::string& line) {
    static const std::string kPaint = "mivoTBild: PaintErr: ";
    if (line.rfind(kPaint, 0) != 0) {
      log_.push_back(line);
      return;
    }
    Drawn d;
    const size_t open = line.find(" (", kPaint.size());
    const size_t at = line.rfind(") an ");
    if (open == std::string::npos || at == std::string::npos) {
      ADD_FAILURE() << "unreadable draw line: " << line;
      return;
    }
    d.picture = line.substr(kPaint.size(), open - kPaint.size());
    const char* pos = line.c_str() + at + 5;
    char* end = nullptr;
    d.x = std::strtof(pos, &end);
    d.y = std::strtof(end + 1, nullptr);
    d.alpha = GetAlpha();
    GetScale(d.scaleX, d.scaleY);
    d.rotation = GetRotation();
    d.blend = GetBlend();
    drawn_.push_back(d);
  }
};
