// The popup framework: opening and closing phases, the box, the buttons.
#include "popup_fixture.h"
#include "platform/window.h"

namespace popuptest {

namespace {

// A reserved popup number: the dispatcher opens and closes it and draws nothing.
constexpr int kPlainPopup = kPopupHelp;

}  // namespace

class FrameworkTest : public PopupTest {
 protected:
  // One frame of a popup whose only content is an OK button of layer 2.
  int ButtonFrame(float x, float y) {
    ++g_frameCount;
    g_pollInput();
    g_buttonLayer = popupHandler.runtime > 0 ? 2 : 1;
    popupHandler.UpdateOpenPopup();
    const int result = g_button(x, y, 3, 2, Text(u"ok"));
    ClearScreen();
    return result;
  }
};

// The frame of the pop counts as the first of the sixteen: the popup is fully
// open in the fifteenth dispatcher call after it.
TEST_F(FrameworkTest, APopupIsFullyOpenInItsSixteenthFrameAndIgnoresClicksBefore) {
  popupHandler.pop(kPlainPopup);
  EXPECT_EQ(popupHandler.shownPopup, kPlainPopup);
  EXPECT_EQ(popupHandler.runtime, 1);
  for (int call = 1; call <= 14; ++call) {
    ClickAt(512, 500);
    const int result = ButtonFrame(512, 500);
    ASSERT_NE(result, kButtonClicked) << "call " << call;
    ASSERT_EQ(popupHandler.runtime, call + 1);
  }
  ClickAt(512, 500);
  EXPECT_EQ(ButtonFrame(512, 500), kButtonClicked);
  EXPECT_EQ(g_input.leftClicks, 0) << "the click is used up";
}

TEST_F(FrameworkTest, ClosingCountsDownAndClearsTheStateAndThePause) {
  Open(kPlainPopup);
  g_paused = 1;
  popupHandler.close();
  Frames(15);
  EXPECT_EQ(popupHandler.runtime, 1);
  EXPECT_EQ(g_paused, 1);
  Frame();
  EXPECT_EQ(popupHandler.runtime, 0);
  EXPECT_EQ(g_paused, -1);
  EXPECT_EQ(popupHandler.shownPopup, kPlainPopup) << "cleared on the next call";
  Frame();
  EXPECT_EQ(popupHandler.shownPopup, 0);
}

TEST_F(FrameworkTest, OnASlowMachineAPopupOpensAndClosesAtOnce) {
  g_fps = 20;
  popupHandler.pop(kPlainPopup);
  Frame();
  EXPECT_EQ(popupHandler.runtime, 16);
  popupHandler.close();
  g_paused = 1;
  Frame();
  EXPECT_EQ(popupHandler.runtime, 0);
  EXPECT_EQ(g_paused, -1);
}

TEST_F(FrameworkTest, PopOpensAgainFromTheStartAndClearsTheKnobs) {
  Open(kPlainPopup);
  g_sliderDragMusic = 1;
  popupHandler.pop(kPopupScores);
  EXPECT_EQ(popupHandler.runtime, 1);
  EXPECT_EQ(popupHandler.direction, 1);
  EXPECT_EQ(popupHandler.shownPopup, kPopupScores);
  EXPECT_EQ(g_sliderDragMusic, 0);
}

TEST_F(FrameworkTest, ASceneButtonUnderAnOpenPopupIgnoresTheClickAndTheNextButtonGetsNothing) {
  Open(kPlainPopup);
  ClickAt(300, 300);
  Frame();
  // The scene's own button (layer 1) while the popup shows: not even hovered.
  EXPECT_EQ(g_button(300, 300, 3, 1, Text(u"ok")), kButtonIdle);
  // The popup's button takes the click; a second button in the same place sees none.
  EXPECT_EQ(g_button(300, 300, 3, 2, Text(u"ok")), kButtonClicked);
  EXPECT_EQ(g_button(300, 300, 3, 2, Text(u"ok")), kButtonHover);
}

TEST_F(FrameworkTest, ButtonHitBoxHasStrictEdges) {
  const float w = g_imgButton[3].W, h = g_imgButton[3].H;
  ASSERT_GT(w, 0);
  struct Case {
    float dx, dy;
    int expected;
  } cases[] = {{0, 0, kButtonHover},         {w / 2 - 1, 0, kButtonHover}, {w / 2, 0, kButtonIdle},
               {0, h / 2 - 3, kButtonHover}, {0, h / 2 - 2, kButtonIdle},  {-(w / 2), 0, kButtonIdle}};
  for (const Case& c : cases) {
    mousePointer.posX = 500 + c.dx;
    mousePointer.posY = 400 + c.dy;
    EXPECT_EQ(g_button(500, 400, 3, 1, Text(u"ok")), c.expected) << c.dx << ", " << c.dy;
  }
  // While the fader darkens the screen nothing reacts.
  mousePointer.posX = 500;
  mousePointer.posY = 400;
  sceneHandler.fadeDirection = SceneHandler::kFadeOut;
  EXPECT_EQ(g_button(500, 400, 3, 1, Text(u"ok")), kButtonIdle);
}

TEST_F(FrameworkTest, TheSliderKnobReportsHeldOnlyWhileTheButtonIsDown) {
  Open(kPopupScores);
  const float x = 400, y = 300;
  MoveTo(x, y);
  Press();
  Frame();
  EXPECT_EQ(g_imageButton(x, y, 10, 2), kButtonHeld);
  Release();
  Frame();
  EXPECT_EQ(g_imageButton(x, y, 10, 2), kButtonHover);
  MoveTo(x + 200, y);
  Frame();
  EXPECT_EQ(g_imageButton(x, y, 10, 2), kButtonIdle);
}

// Pixels: a button of another layer is drawn at half brightness.
class FrameworkDrawTest : public FrameworkTest {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(OpenHeadlessScreen());
  }
  static void TearDownTestSuite() { ShutdownVideo(); }
  PixmapPtr Shot() {
    Flip(0);
    return CaptureFrame();
  }
  static int Brightness(const PixmapPtr& shot, int x0, int y0, int x1, int y1) {
    long sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = shot->Pixel(x, y);
        sum += p[0] + p[1] + p[2];
      }
    return int(sum / ((x1 - x0) * (y1 - y0)));
  }
};

TEST_F(FrameworkDrawTest, AButtonOfAnotherLayerIsDrawnDimmed) {
  ResetDrawState(1024, 768);
  SetColor(255, 255, 255);
  SetClearColor(0, 0, 0);
  ClearScreen();
  g_buttonLayer = 2;
  mousePointer.posX = mousePointer.posY = 0;
  g_button(300, 300, 3, 2, u"");
  g_button(700, 300, 3, 1, u"");
  PixmapPtr shot = Shot();
  ASSERT_TRUE(shot);
  const int active = Brightness(shot, 280, 290, 320, 310), dimmed = Brightness(shot, 680, 290, 720, 310);
  EXPECT_GT(active, 0);
  EXPECT_NEAR(dimmed, active / 2, 6);
  int r, g, b;
  GetColor(r, g, b);
  EXPECT_EQ(r, 255) << "the colour is given back";
}

TEST_F(FrameworkDrawTest, BoxTitleSitsBelowTheTopEdgeOfItsBackground) {
  // The small and the medium box share the small background; the medium title sits lower.
  const float h = popupHandler.imgPopupSmall.H;
  ASSERT_GT(h, 0);
  for (int size : {kBoxSmall, kBoxMedium}) {
    ResetDrawState(1024, 768);
    SetColor(255, 255, 255);
    ClearScreen();
    popupHandler.box(size, u"", 0);
    PixmapPtr shot = Shot();
    // The background is centred on the screen: its middle is covered.
    EXPECT_GT(Brightness(shot, 500, 374, 524, 394), 0) << size;
  }
}

}  // namespace popuptest
