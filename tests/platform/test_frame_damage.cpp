// Drawing only what changed: the changed areas of two draw lists, and frames
// built up change by change against the same frames drawn whole.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/frame_damage.h"
#include "platform/window.h"

namespace {

// A draw list for ChangedAreas: each call is a name and the rectangle it covers.
struct Call {
  std::string name;
  PixelRect area;
};

std::vector<PixelRect> Changed(const std::vector<Call>& before, const std::vector<Call>& now) {
  return ChangedAreas(
      {before.size(), [&](size_t i) { return before[i].area; }}, {now.size(), [&](size_t i) { return now[i].area; }},
      [&](size_t i, size_t j) { return before[i].name == now[j].name && before[i].area == now[j].area; });
}

const PixelRect kScreen{0, 0, 1024, 768};
const Call kBackdrop{"backdrop", kScreen};

TEST(ChangedAreas, ComeFromTheCallsThatDiffer) {
  const Call gemA{"gem", {100, 100, 40, 40}}, gemAMoved{"gem", {100, 104, 40, 40}};
  const Call score{"score 10", {800, 20, 60, 20}}, score20{"score 20", {800, 20, 60, 20}};
  const Call spark{"spark", {500, 500, 8, 8}};
  struct Case {
    const char* what;
    std::vector<Call> before, now;
    std::vector<PixelRect> expected;
  };
  const Case cases[] = {
      {"nothing changed", {kBackdrop, gemA, score}, {kBackdrop, gemA, score}, {}},
      {"a gem moved: where it was and where it is",
       {kBackdrop, gemA, score},
       {kBackdrop, gemAMoved, score},
       {{100, 100, 40, 44}}},
      {"two far apart changes stay apart",
       {kBackdrop, gemA, score},
       {kBackdrop, gemAMoved, score20},
       {{100, 100, 40, 44}, {800, 20, 60, 20}}},
      {"a spark added at the end", {kBackdrop, gemA}, {kBackdrop, gemA, spark}, {{500, 500, 8, 8}}},
      {"a spark gone from the middle", {kBackdrop, spark, gemA}, {kBackdrop, gemA}, {{500, 500, 8, 8}}},
      {"a new backdrop changes everything", {kBackdrop, gemA}, {{"other backdrop", kScreen}, gemA}, {kScreen}},
      {"an empty list before", {}, {gemA}, {{100, 100, 40, 40}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<PixelRect> got = Changed(c.before, c.now);
    ASSERT_EQ(got.size(), c.expected.size());
    for (const PixelRect& want : c.expected)
      EXPECT_NE(std::find(got.begin(), got.end(), want), got.end())
          << want.x << "," << want.y << " " << want.width << "x" << want.height;
  }
}

TEST(ChangedAreas, ManySmallChangesBecomeOneBox) {
  std::vector<Call> before{kBackdrop}, now{kBackdrop};
  for (int i = 0; i < 40; ++i) {
    before.push_back({"spark", {20 * i, 10, 4, 4}});
    now.push_back({"spark", {20 * i, 30, 4, 4}});
  }
  const std::vector<PixelRect> got = Changed(before, now);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (PixelRect{0, 10, 784, 24}));
}

TEST(MergeAreas, JoinsWhatTouchesAndDropsEmptyOnes) {
  const std::vector<PixelRect> got = MergeAreas({{0, 0, 10, 10}, {10, 0, 10, 10}, {50, 50, 0, 5}, {30, 30, 5, 5}});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], (PixelRect{0, 0, 20, 10}));
  EXPECT_EQ(got[1], (PixelRect{30, 30, 5, 5}));
  // A join that reaches a rectangle kept earlier takes it in too.
  const std::vector<PixelRect> chain = MergeAreas({{0, 0, 5, 5}, {20, 0, 5, 5}, {4, 0, 17, 5}});
  ASSERT_EQ(chain.size(), 1u);
  EXPECT_EQ(chain[0], (PixelRect{0, 0, 25, 5}));
}

// --- frames on the CPU path -------------------------------------------------

class ChangedFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(InitVideo(true, &error)) << error;
    SetDrawingPathChoice("cpu");
    ASSERT_EQ(Graphics(1024, 768, 0, 60, 0), 1);
  }
  static void TearDownTestSuite() {
    SetDrawingPathChoice("auto");
    ShutdownVideo();
  }

  static ImagePtr Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    ImagePtr img = CreateImage(w, h, 1, kFilteredImage);
    Pixmap* pix = LockImage(img);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = pix->Pixel(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = uint8_t(a - (x + y) % 7);
      }
    UnlockImage(img);
    return img;
  }
};

// A busy little scene played for many frames: sprites wander, turn and fade,
// some come and go, the backdrop's picture changes its pixels now and then, a
// large veil among the sprites moves at times (so what can be kept behind the
// changes grows and shrinks). Every frame drawn from the changes alone equals
// the same frame drawn whole from nothing.
TEST_F(ChangedFrames, EqualTheSameFramesDrawnWhole) {
  ImagePtr backdrop = Solid(1024, 768, 40, 80, 120, 255);
  const ImagePtr sprites[] = {Solid(30, 20, 250, 0, 0, 200), Solid(17, 41, 0, 250, 0, 255),
                              Solid(64, 64, 250, 250, 0, 120)};
  std::mt19937 rng(5);
  struct Sprite {
    int image;
    float x, y, turn, alpha;
    int blend;
  };
  const ImagePtr veil = Solid(640, 480, 200, 200, 255, 110);
  float veilX = 100, veilY = 90;
  std::vector<Sprite> scene;
  for (int i = 0; i < 12; ++i)
    scene.push_back({i % 3, float(rng() % 900), float(rng() % 700), 0, 1, i % 4 == 0 ? kLightBlend : kAlphaBlend});

  auto drawScene = [&]() {
    ResetDrawState(1024, 768);
    ClearScreen();
    SetBlend(kSolidBlend);
    DrawImage(backdrop, 0, 0);
    for (size_t i = 0; i < scene.size(); ++i) {
      const Sprite& s = scene[i];
      SetBlend(s.blend);
      SetRotation(s.turn);
      SetAlpha(s.alpha);
      DrawImage(sprites[s.image], s.x, s.y);
      if (i == 3) {
        SetBlend(kAlphaBlend);
        SetRotation(0);
        SetAlpha(1);
        DrawImage(veil, veilX, veilY);
      }
    }
    Flip(0);
  };

  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    // A few sprites change each frame; now and then one goes or comes.
    for (int k = 0; k < 3; ++k) {
      Sprite& s = scene[rng() % scene.size()];
      s.x += float(int(rng() % 21) - 10) * 0.75f;
      s.y += float(int(rng() % 21) - 10);
      if (rng() % 3 == 0) s.turn += 15;
      if (rng() % 4 == 0) s.alpha = float(rng() % 100) / 100.0f;
    }
    if (frame % 7 == 3) scene.erase(scene.begin() + std::ptrdiff_t(rng() % scene.size()));
    if (frame % 5 == 1) scene.push_back({int(rng() % 3), float(rng() % 900), float(rng() % 700), 0, 1, kAlphaBlend});
    if (frame % 9 == 4) veilX += 12.5f, veilY -= 3;
    if (frame % 11 == 6) {
      Pixmap* pix = LockImage(backdrop);
      pix->Pixel(int(rng() % 1024), int(rng() % 768))[0] = 255;
      UnlockImage(backdrop);
    }
    drawScene();
    const PixmapPtr changed = CaptureFrame();
    ForceRedraw();
    drawScene();
    const PixmapPtr whole = CaptureFrame();
    ASSERT_TRUE(changed && whole);
    ASSERT_EQ(changed->pixels, whole->pixels);
  }
}

}  // namespace
