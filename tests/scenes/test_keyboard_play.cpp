// A player without a mouse: an input script of key presses and typed text
// only goes from the intro through a new player, the story and the map into
// the first level, as a replay of the whole game.
#include <filesystem>
#include <fstream>

#include "app/globals.h"
#include "player/profile.h"
#include "frontend_fixture.h"

namespace frontendtest {
namespace {

// Frames follow the intro, the loading screen and the fades; each key comes
// a little after the screen it is meant for has settled.
constexpr const char* kKeyboardOnlyRun = R"(# the intro skipped with Space (held for a frame, as a hand does)
30 keydown 32
31 keyup 32
# main menu: Tab shows the focus on Start, Enter presses it; a first player is named
700 key 9
705 key 13
740 text Ada
760 key 13
# Start again: the resume question; Tab to Back, Tab to New game, Enter
800 key 13
840 key 9
845 key 9
850 key 13
# the new-game question: Tab to Yes, Enter
890 key 9
895 key 13
# story page 1: Continue has the focus already
1000 key 13
# the map: its help for a new player closes with Escape, then Right finds
# level 1 on the road and Enter opens its preview, whose Play has the focus
1120 key 27
1160 key 39
1165 key 13
1200 key 13
# story page 2, which sets up level 1: Continue
1300 key 13
)";
constexpr int kRunFrames = 1400;

TEST(KeyboardOnlyRun, KeysAloneTakeANewPlayerFromTheIntroIntoTheFirstLevel) {
  const fs::path script = UniqueTempPath("velmora-keys").string() + ".txt";
  std::ofstream(script) << kKeyboardOnlyRun;
  {
    GameHarness game({"--data-dir", GeneratedDataRoot().string(), "--replay", script.string()});
    ASSERT_TRUE(game.Boot());
    int frame = 0;
    while (frame < kRunFrames && g_currentScene != kSceneMatch3 && game.Step()) ++frame;
    EXPECT_EQ(g_currentScene, kSceneMatch3) << "after " << frame << " frames";
    EXPECT_TRUE(fs::exists(game.UserDir() / "players1.ppp"));
    EXPECT_EQ(g_players[1].name, u"Ada");
  }
  fs::remove(script);
}

}  // namespace
}  // namespace frontendtest
