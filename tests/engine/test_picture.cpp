/*
 * Tests for Picture. Each test gets its own temporary file root holding a 100x50 PNG at
 * data/ui/box.png, and the debug log is redirected into the fixture's vector so exact lines can be
 * matched. TearDown undoes the sink and the root before deleting the folder. The tests cover what
 * Paint returns and logs with nothing loaded, how SetPosition derives the box from the centring
 * handle, that Unload keeps the size, that a failed load releases the earlier image, and the
 * logged box text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/log.h"
#include "engine/picture.h"
#include "platform/files.h"
#include "platform/pixmap.h"

namespace fs = std::filesystem;

namespace {

class PictureTest : public ::testing::Test {
 protected:
  fs::path root;
  std::string oldRoot;
  std::vector<std::string> log;

  void SetUp() override {
    std::random_device rd;
    // The random suffix keeps separate runs from sharing one folder.
    root = fs::temp_directory_path() / ("velmora-bild-" + std::to_string(rd()));
    fs::create_directories(root / "data" / "ui");
    oldRoot = FileRoot();
    SetFileRoot(root.string());
    Pixmap pix(100, 50, kRgba8888);
    for (auto& b : pix.pixels) b = 200;
    ASSERT_TRUE(SavePixmapPNG(pix, u"data/ui/box.png"));
    // Any cached folder listing is dropped so the newly written file can be found.
    ForgetFolderCache();
    SetDebugLogSink([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture's log, so it is detached before the fixture goes away.
    SetDebugLogSink(nullptr);
    SetFileRoot(oldRoot);
    fs::remove_all(root);
  }
  bool Logged(const std::string& text) const {
    for (const auto& l : log)
      if (l == text) return true;
    return false;
  }
};

}  // namespace

TEST_F(PictureTest, ANewPictureDrawsNothingAndSaysSo) {
  Picture b;
  EXPECT_EQ(b.Paint(), 0);
  EXPECT_TRUE(Logged("mivoTBild: PaintErr:  ()"));
  EXPECT_EQ(b.PaintXY(3, 4), 0);
  EXPECT_TRUE(Logged("mivoTBild: PaintErr:  () an 3.00000000/4.00000000"));
}

// A centred picture has its handle at (50, 25), so position (512, 384) gives the box 462..562 by
// 359..409. With the top-left handle, (10, 20) gives 10..110 by 20..70.
TEST_F(PictureTest, TheBoxFollowsCentringAndPosition) {
  struct Case {
    int center;
    float x, y;
    float box[4];
  };
  const Case cases[] = {{1, 512, 384, {462, 359, 562, 409}}, {0, 10, 20, {10, 20, 110, 70}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.center);
    Picture b;
    b.LoadFromDisk(u"data/UI/Box.png", c.center, -1);  // found without regard to case
    ASSERT_EQ(b.isLoaded, 1);
    EXPECT_EQ(b.W, 100);
    EXPECT_EQ(b.H, 50);
    b.SetPosition(c.x, c.y);
    EXPECT_EQ(b.x1, c.box[0]);
    EXPECT_EQ(b.y1, c.box[1]);
    EXPECT_EQ(b.x2, c.box[2]);
    EXPECT_EQ(b.y2, c.box[3]);
    EXPECT_EQ(b.data->handleX, c.center ? 50 : 0);
  }
}

TEST_F(PictureTest, UnloadingKeepsTheSize) {
  Picture b;
  b.LoadFromDisk(u"data/ui/box.png", 0, -1);
  EXPECT_EQ(b.label, u"data/ui/box.png");
  EXPECT_EQ(b.Unload(), 1);
  EXPECT_TRUE(Logged("mivoTBild: data/ui/box.png (data/ui/box.png) entladen."));
  EXPECT_EQ(b.W, 100);
  EXPECT_EQ(b.H, 50);
  EXPECT_EQ(b.Paint(), 0);
  EXPECT_TRUE(Logged("mivoTBild: PaintErr: data/ui/box.png (data/ui/box.png)"));
}

// A failed load logs the attempt, then unloads the old image, whose message names the new path
// beside the old label, then logs the failure. It leaves data null and filePath set to the missing
// file.
TEST_F(PictureTest, LoadingAMissingFileUnloadsTheOldPicture) {
  Picture b;
  b.LoadFromDisk(u"data/ui/box.png", 1, -1);
  log.clear();
  b.LoadFromDisk(u"data/ui/missing.png", 1, -1);
  EXPECT_EQ(b.isLoaded, 0);
  EXPECT_FALSE(b.data);
  EXPECT_EQ(b.filePath, u"data/ui/missing.png");
  std::vector<std::string> expected = {"mivoTBild: Lade(data/ui/missing.png)",
                                       "mivoTBild: data/ui/missing.png (data/ui/box.png) entladen.",
                                       "mivoTBild: Laden nicht erfolgreich (data/ui/missing.png)"};
  EXPECT_EQ(log, expected);
}

// Reloading with center 0 keeps isCentered at 1, so x1 = 100 - 50. Only SetHandleTopLeft moves the
// handle, after which the box becomes (100, 100, 200, 150).
TEST_F(PictureTest, ALoadWithoutCentringKeepsAnEarlierCentredBox) {
  Picture b;
  b.LoadFromDisk(u"data/ui/box.png", 1, -1);
  b.LoadFromDisk(u"data/ui/box.png", 0, -1);
  b.SetPosition(100, 100);
  EXPECT_EQ(b.isCentered, 1);
  EXPECT_EQ(b.x1, 50);  // still computed as centred
  EXPECT_EQ(b.SetHandleTopLeft(), 1);
  b.SetPosition(100, 100);
  EXPECT_EQ(b.x1, 100);
  b.LogBox();
  EXPECT_TRUE(Logged("mivoTBild: Box-Koordinaten (x1,y1,x2,y2): (100.000000,100.000000,200.000000,150.000000)"));
}
