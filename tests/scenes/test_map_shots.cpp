// Pictures of a story page, the map of a new player and of one far along,
// and the level preview, for looking at them as a player does. They are
// taken only when VELMORA_MAP_SHOTS names a folder to write them to.
#include "map_fixture.h"
#include "player/best_times.h"

namespace maptest {
namespace {

const char* ShotFolder() {
  const char* folder = std::getenv("VELMORA_MAP_SHOTS");
  return folder && folder[0] ? folder : nullptr;
}

class MapShots : public MapTest {
 protected:
  void SetUp() override {
    if (!ShotFolder()) GTEST_SKIP() << "set VELMORA_MAP_SHOTS to a folder to take the pictures";
    MapTest::SetUp();
  }
  void Save(const char* name) {
    const PixmapPtr shot = Shot();
    ASSERT_TRUE(shot);
    const std::string file = std::string(ShotFolder()) + "/" + name + ".png";
    EXPECT_TRUE(SavePixmapPNG(*shot, FromUtf8(file))) << file;
  }
};

TEST_F(MapShots, StoryPage) {
  g_storyScene.currentPage = 6;
  Enter(kSceneStory);
  MoveTo(900, 740);
  Save("story6");
}

TEST_F(MapShots, NewPlayersMap) {
  Player().helpEnabled = 1;
  Enter(kSceneMap);
  MoveTo(736, 360);
  Save("map_new");
  GameFrames(30);
  Save("map_new_help");
}

TEST_F(MapShots, MapFarAlong) {
  Player().StoryLevel = 47;
  Enter(kSceneMap);
  MoveTo(int(g_mapScene.waypointX[40]), int(g_mapScene.waypointY[40]));
  Save("map_47");
}

TEST_F(MapShots, Preview) {
  Player().StoryLevel = 47;
  g_bestTime[16] = 754;
  g_bestTimeName[16] = u"Ada";
  Enter(kSceneMap);
  for (int level : {16, 30, 44}) {
    ClickAt(g_mapScene.waypointX[level], g_mapScene.waypointY[level]);
    GameFrames(17);
    MoveTo(612, 604);
    Save(("preview" + std::to_string(level)).c_str());
    ClickAt(412, 604);
    GameFrames(20);
  }
}

}  // namespace
}  // namespace maptest
