// A headless screen for tests that draw and read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/draw.h"
#include "platform/window.h"

// A headless 1024 x 768 screen for a suite that draws and reads pixels back;
// ShutdownVideo closes it.
inline void OpenHeadlessScreen() {
  std::string error;
  ASSERT_TRUE(InitVideo(true, &error)) << error;
  ASSERT_EQ(Graphics(1024, 768, 0, 60, 0), 1);
}

class DrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(OpenHeadlessScreen());
    // Headless draws on the CPU; VELMORA_DRAWING=opengl runs the same checks on OpenGL.
    const char* asked = std::getenv("VELMORA_DRAWING");
    const bool openGl = asked && std::string(asked) == "opengl";
    ASSERT_EQ(ActiveDrawingPath(), openGl ? DrawingPath::OpenGl : DrawingPath::Cpu);
    if (openGl) {
      ASSERT_TRUE(RendererIsOpenGL()) << "renderer is " << RendererName();
    }
  }
  static void TearDownTestSuite() { ShutdownVideo(); }
  void SetUp() override { ResetDrawState(1024, 768); }

  // Presents the frame drawn so far and reads it back.
  PixmapPtr Present() {
    Flip(0);
    PixmapPtr shot = CaptureFrame();
    EXPECT_TRUE(shot);
    return shot;
  }

  // A one-colour RGBA picture.
  static ImagePtr Solid(int w, int h, int r, int g, int b, int a = 255) {
    ImagePtr img = CreateImage(w, h, 1, kFilteredImage);
    Pixmap* pix = LockImage(img);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = pix->Pixel(x, y);
        p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b), p[3] = uint8_t(a);
      }
    UnlockImage(img);
    return img;
  }

  static std::array<int, 3> At(const PixmapPtr& shot, int x, int y) {
    const uint8_t* p = shot->Pixel(x, y);
    return {p[0], p[1], p[2]};
  }
};

// Pixel checks allow +-2 per channel: the GPU's blending rounds its own way.
#define EXPECT_RGB_NEAR(actual, r, g, b)                                         \
  do {                                                                           \
    auto rgb_ = (actual);                                                        \
    EXPECT_NEAR(rgb_[0], (r), 2) << "red";                                       \
    EXPECT_NEAR(rgb_[1], (g), 2) << "green";                                     \
    EXPECT_NEAR(rgb_[2], (b), 2) << "blue";                                      \
  } while (0)
