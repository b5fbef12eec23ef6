/*
 * Tests the floating messages. g_addMessage refuses a start at or above the top edge. Each Update
 * draws every active message through the test font: the message rises one pixel a frame, fades by
 * a cosine scaled by the current draw alpha, and is retired after 44 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/log.h"
#include "effects/messages.h"
#include "platform/draw.h"

namespace {

class MessageTest : public ::testing::Test {
 protected:
  struct Drawn {
    String text;
    float x, y, alpha;
  };
  std::vector<Drawn> drawn;
  std::vector<std::string> log;

  void SetUp() override {
    messageHandler = MessageHandler();
    ResetDrawState(1024, 768);
    // The log sink collects the debug lines, so the refusal and the added message can be checked.
    SetDebugLogSink([this](const std::string& line) { log.push_back(line); });
    // 10 pixels per character, as a stand-in for the game's text font.
    SetMessageFont({[](const String& t) { return float(t.size() * 10); },
                    [this](const String& t, float x, float y) { drawn.push_back({t, x, y, GetAlpha()}); }});
  }
  void TearDown() override {
    SetMessageFont({});
    SetDebugLogSink(nullptr);
    messageHandler = MessageHandler();
  }
};

}  // namespace

TEST_F(MessageTest, MessagesAtOrAboveTheTopEdgeAreRefused) {
  g_addMessage(100, 0, u"zero");
  g_addMessage(100, -5, u"above");
  EXPECT_TRUE(messageHandler.activeMessages.empty());
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("Workaround y < 0! aktiviert"), std::string::npos);
  // Any y above 0 is accepted, even a fraction.
  g_addMessage(100, 0.5f, u"half");
  EXPECT_EQ(messageHandler.activeMessages.size(), 1u);
  EXPECT_NE(log[log.size() - 1].find("Message hinzugefuegt: half / P(100.000000/0.500000000)"), std::string::npos);
}

TEST_F(MessageTest, AMessageRisesFadesAndRetiresAfter44Frames) {
  SetAlpha(0.5f);
  g_addMessage(50, 300, u"Points +2.000");
  g_addMessage(60, 200, u"b");
  for (int frame = 1; frame <= 44; ++frame) {
    drawn.clear();
    SetAlpha(0.5f);
    messageHandler.Update();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].y, 300 - frame);
    // Frame 1 gives cos(8°)·0.5 ≈ 0.495. The angle grows by 4° a frame and reaches 180° at frame
    // 44, when the message is retired.
    EXPECT_NEAR(drawn[0].alpha, std::cos((frame + 1) * 4 * M_PI / 180) * 0.5, 1e-5);
    EXPECT_EQ(messageHandler.activeMessages.size(), frame < 44 ? 2u : 0u);
  }
}

TEST_F(MessageTest, AMessagePastTheRightEdgeIsPushedBackAndStays) {
  g_addMessage(900, 100, String(20, u'x'));  // 200 pixels wide
  messageHandler.Update();
  messageHandler.Update();
  ASSERT_EQ(drawn.size(), 2u);
  // 900 + 200 overruns the 1024 width, so x becomes 1024 − 200 = 824 in both frames.
  EXPECT_EQ(drawn[0].x, 824);
  EXPECT_EQ(drawn[1].x, 824);
}
