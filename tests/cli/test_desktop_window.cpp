// The game's window among other windows on a desktop: the player turns to
// another program, resizes the window, or the desktop ends the session; and
// full screen on an X server without a window manager.

#include <signal.h>

#include <chrono>
#include <thread>

#include "cli/x_display.h"
#include "platform/text.h"
#include "player/profile.h"

namespace cli {
namespace {

constexpr Tool kOpenbox{"openbox", "openbox"};
constexpr Tool kXmessage{"xmessage", "x11-utils"};
constexpr Tool kXprop{"xprop", "x11-utils"};
constexpr Tool kImport{"import", "imagemagick"};

// The X server's screen; larger than the game so a window has room to grow.
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
// Any channel above this is picture, not the black around it.
constexpr int kBlackLimit = 8;

bool IsBlack(const Pixmap& p, int x, int y) {
  const uint8_t* c = p.Pixel(x, y);
  return c[0] <= kBlackLimit && c[1] <= kBlackLimit && c[2] <= kBlackLimit;
}

// The share of black pixels in a rectangle, 0 to 1.
double BlackShare(const Pixmap& p, int x0, int y0, int x1, int y1) {
  int black = 0, all = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2, ++all) black += IsBlack(p, x, y) ? 1 : 0;
  return all ? double(black) / all : 1.0;
}

class CliDesktopWindow : public XDisplayTest {
 protected:
  void SetUp() override {
    xvfb_ = Require(kXvfb);
    xdotool_ = Require(kXdotool);
    xwininfo_ = Require(kXwininfo);
    import_ = Require(kImport);
    ASSERT_FALSE(xvfb_.empty() || xdotool_.empty() || xwininfo_.empty() || import_.empty());
    server_ = std::make_unique<XServer>(xvfb_, At("xvfb.log"));
    std::string error;
    ASSERT_TRUE(server_->Start(error)) << error;
    display_ = server_->Display();
    user_ = NewUserDir();
    fs::create_directory(user_);
    log_ = At("log.txt");
  }

  void TearDown() override {
    game_.reset();
    windowManager_.reset();
    server_.reset();
  }

  void StartWindowManager() {
    fs::path openbox = Require(kOpenbox);
    ASSERT_FALSE(openbox.empty());
    windowManager_ = std::make_unique<ChildProcess>(XTool(openbox, {}));
    ASSERT_TRUE(windowManager_->Started()) << windowManager_->Error();
    // On a desktop the window manager runs long before any game starts. A
    // window mapped while it is still taking over the screen can be left
    // unmapped, so wait until it has announced itself on the root window (on
    // a loaded machine that can take a while; the test goes on regardless),
    // and a second more, as any desktop has had.
    fs::path xprop = Require(kXprop);
    ASSERT_FALSE(xprop.empty());
    WaitUntil(
        [&] {
          RunResult r = RunProgram(XTool(xprop, {"-root", "_NET_SUPPORTING_WM_CHECK"}), Millis(5000));
          return r.out.find("window id") != std::string::npos;
        },
        Millis(10000));
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }

  // The game on the test's display, real time, until a signal ends it.
  void StartGame(const std::string& settings, std::vector<std::string> extra = {}) {
    WriteText(user_ / "settings.txt", settings);
    std::vector<std::string> args = {"--user-dir", user_.string(), "--log", log_.string(), "--seed", "3"};
    args.insert(args.end(), extra.begin(), extra.end());
    ProcessSetup setup = VelmoraSpec(args);
    setup.env["DISPLAY"] = display_;
    setup.env["SDL_AUDIODRIVER"] = "dummy";
    gameErr_ = setup.stderrFile;
    game_ = std::make_unique<ChildProcess>(setup);
    ASSERT_TRUE(game_->Started()) << game_->Error();
    RunResult search = RunProgram(XTool(xdotool_, {"search", "--sync", "--name", "^Velmora$"}), Millis(20000));
    ASSERT_EQ(search.status, ExitedWith(0)) << search.err << "\nvelmora's stderr:\n" << ReadText(gameErr_);
    std::vector<std::string> ids = Lines(search.out);
    ASSERT_EQ(ids.size(), 1u) << search.out;
    window_ = ids[0];
    ASSERT_TRUE(WaitUntil([&] { return Window().viewable; }, Millis(10000))) << "the window never showed";
  }

  WindowInfo Window() { return ParseWindowInfo(RunProgram(XTool(xwininfo_, {"-id", window_}), Millis(5000)).out); }

  bool Logged(const std::string& line) { return ReadText(log_).find(line) != std::string::npos; }

  // What the X server shows of a window ("root": the whole screen).
  PixmapPtr Capture(const std::string& window) {
    const fs::path file = At("capture-" + std::to_string(++captures_) + ".png");
    RunResult r = RunProgram(XTool(import_, {"-window", window, file.string()}), Millis(10000));
    return r.status == ExitedWith(0) ? DecodePng(file) : nullptr;
  }

  // Ends the game as a logout would; it must go quietly and promptly.
  void EndGame() {
    ASSERT_EQ(::kill(game_->Pid(), SIGTERM), 0);
    std::optional<ExitStatus> status = game_->Wait(Millis(10000));
    ASSERT_TRUE(status.has_value()) << "the game ignored SIGTERM\n" << ReadText(log_);
    EXPECT_EQ(*status, ExitedWith(0)) << ReadText(gameErr_);
  }

  fs::path xvfb_, xdotool_, xwininfo_, import_;
  std::unique_ptr<XServer> server_;
  std::unique_ptr<ChildProcess> windowManager_, game_;
  fs::path user_, log_, gameErr_;
  std::string window_;
  int captures_ = 0;
};

const std::string kWindowedSettings = "0\r\n140\r\n210\r\n-1\r\n0\r\n0\r\n";

TEST_F(CliDesktopWindow, TurningToAnotherProgramPausesTheLevelButLeavesTheWindowShown) {
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  ASSERT_NO_FATAL_FAILURE(StartGame(kWindowedSettings, {"--level", "3"}));
  ASSERT_TRUE(WaitUntil([&] { return Logged("Scene 12\n"); }, kRunTimeout)) << ReadText(log_);

  fs::path xmessage = Require(kXmessage);
  ASSERT_FALSE(xmessage.empty());
  ChildProcess other(XTool(xmessage, {"-name", "other", "-geometry", "+0+0", "another program"}));
  RunResult found = RunProgram(XTool(xdotool_, {"search", "--sync", "--classname", "^other$"}), Millis(10000));
  ASSERT_EQ(found.status, ExitedWith(0)) << found.err;
  RunResult activate =
      RunProgram(XTool(xdotool_, {"windowactivate", "--sync", Lines(found.out).front()}), Millis(10000));
  ASSERT_EQ(activate.status, ExitedWith(0)) << activate.err;

  ASSERT_TRUE(WaitUntil([&] { return Logged("Focus lost: the game is paused"); }, Millis(10000)))
      << "the game did not notice the other program\n" << ReadText(log_);
  // Still on the desktop, neither minimised nor withdrawn, so the player sees it waiting.
  EXPECT_TRUE(Window().viewable);
  // Losing the focus parks the level and saves the player.
  PlayerProfile player;
  player.SetFilePath(FromUtf8((user_ / "players1.ppp").string()));
  ASSERT_EQ(player.LoadFromDisk(), 1);
  EXPECT_EQ(player.hasSuspendedLevel, 1);
  EXPECT_EQ(player.suspendedLevel, 3);
  ASSERT_NO_FATAL_FAILURE(EndGame());
}

// The parchment of the pause box, as opposed to the board and the scenery.
bool IsParchment(const Pixmap& p, int x, int y) {
  const uint8_t* c = p.Pixel(x, y);
  return c[0] > 200 && c[1] > 180 && c[2] > 140 && c[0] > c[2];
}

// A share of a rectangle's pixels that are parchment, 0 to 1.
double ParchmentShare(const Pixmap& p, int x0, int y0, int x1, int y1) {
  int parchment = 0, all = 0;
  for (int y = y0; y < y1; y += 3)
    for (int x = x0; x < x1; x += 3, ++all) parchment += IsParchment(p, x, y) ? 1 : 0;
  return all ? double(parchment) / all : 0.0;
}

TEST_F(CliDesktopWindow, LosingTheFocusShowsThePauseOverTheHiddenBoardAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  // Level 6 opens without a help page, so the board is in play at once.
  ASSERT_NO_FATAL_FAILURE(StartGame(kWindowedSettings, {"--level", "6"}));
  ASSERT_TRUE(WaitUntil([&] { return Logged("Scene 12\n"); }, kRunTimeout)) << ReadText(log_);
  std::this_thread::sleep_for(std::chrono::seconds(5));  // past the start sign: the board in play
  const PixmapPtr playing = Capture(window_);
  ASSERT_TRUE(playing);
  // The middle of the box the pause draws: board and scenery before.
  const int cx = playing->width / 2, cy = playing->height / 2;
  const int x0 = cx - 150, y0 = cy - 110, x1 = cx + 150, y1 = cy + 60;
  EXPECT_LT(ParchmentShare(*playing, x0, y0, x1, y1), 0.2) << "the board should fill the middle";

  fs::path xmessage = Require(kXmessage);
  ASSERT_FALSE(xmessage.empty());
  ChildProcess other(XTool(xmessage, {"-name", "other", "-geometry", "+0+0", "another program"}));
  RunResult found = RunProgram(XTool(xdotool_, {"search", "--sync", "--classname", "^other$"}), Millis(10000));
  ASSERT_EQ(found.status, ExitedWith(0)) << found.err;
  ASSERT_EQ(RunProgram(XTool(xdotool_, {"windowactivate", "--sync", Lines(found.out).front()}), Millis(10000)).status,
            ExitedWith(0));
  ASSERT_TRUE(WaitUntil([&] { return Logged("Focus lost: the game is paused"); }, Millis(10000))) << ReadText(log_);
  // The frame that noticed the loss drew the pause: its line follows at once
  // (the music pausing may come between).
  const std::vector<std::string> lines = Lines(ReadText(log_));
  size_t lost = 0;
  while (lost < lines.size() && lines[lost].find("Focus lost: the game is paused") == std::string::npos) ++lost;
  bool shownNext = false;
  for (size_t i = lost + 1; i < lines.size() && i <= lost + 3; ++i)
    shownNext = shownNext || lines[i].find("Pause shown") != std::string::npos;
  EXPECT_TRUE(shownNext) << "the pause was not shown in the frame of the loss:\n" << ReadText(log_).substr(0, 4000);

  // And the window shows it: the box with its text over the hidden board.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const PixmapPtr paused = Capture(window_);
  ASSERT_TRUE(paused);
  EXPECT_GT(ParchmentShare(*paused, x0, y0, x1, y1), 0.6) << "no pause box in the window";
  ASSERT_NO_FATAL_FAILURE(EndGame());
}

TEST_F(CliDesktopWindow, ALogoutDuringALevelInAWindowParksItAndExitsWith0) {
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  ASSERT_NO_FATAL_FAILURE(StartGame(kWindowedSettings, {"--level", "4"}));
  ASSERT_TRUE(WaitUntil([&] { return Logged("Scene 12\n"); }, kRunTimeout)) << ReadText(log_);
  ASSERT_NO_FATAL_FAILURE(EndGame());
  PlayerProfile player;
  player.SetFilePath(FromUtf8((user_ / "players1.ppp").string()));
  ASSERT_EQ(player.LoadFromDisk(), 1);
  EXPECT_EQ(player.hasSuspendedLevel, 1);
  EXPECT_EQ(player.suspendedLevel, 4);
}

TEST_F(CliDesktopWindow, AResizedWindowShowsTheWholePictureScaledAndKeepsItsSize) {
  ASSERT_NO_FATAL_FAILURE(StartWindowManager());
  ASSERT_NO_FATAL_FAILURE(StartGame(kWindowedSettings));
  RunResult resize = RunProgram(XTool(xdotool_, {"windowsize", window_, "1200", "600"}), Millis(10000));
  ASSERT_EQ(resize.status, ExitedWith(0)) << resize.err;
  // 1024 x 768 into 1200 x 600 keeps its shape at 800 x 600: 200 black columns each side.
  PixmapPtr shown;
  bool scaled = WaitUntil(
      [&] {
        shown = Capture(window_);
        return shown && shown->width == 1200 && shown->height == 600 && BlackShare(*shown, 0, 0, 195, 600) == 1.0 &&
               BlackShare(*shown, 1005, 0, 1200, 600) == 1.0 && BlackShare(*shown, 205, 0, 995, 600) < 0.5;
      },
      Millis(15000));
  ASSERT_TRUE(shown) << "the window could not be captured";
  EXPECT_TRUE(scaled) << "shown " << shown->width << " x " << shown->height << ", black share left "
                      << BlackShare(*shown, 0, 0, 195, shown->height) << ", middle "
                      << BlackShare(*shown, 205, 0, std::min(995, shown->width), shown->height);
  ASSERT_NO_FATAL_FAILURE(EndGame());

  const std::vector<std::string> settings = Lines(ReadText(user_ / "settings.txt"));
  ASSERT_EQ(settings.size(), 8u) << ReadText(user_ / "settings.txt");
  EXPECT_EQ(settings[6], "1200\r");
  EXPECT_EQ(settings[7], "600\r");

  // The next start opens the window at the size the player chose.
  ASSERT_NO_FATAL_FAILURE(StartGame(ReadText(user_ / "settings.txt")));
  WindowInfo again = Window();
  EXPECT_EQ(again.width, 1200);
  EXPECT_EQ(again.height, 600);
  ASSERT_NO_FATAL_FAILURE(EndGame());
}

TEST_F(CliDesktopWindow, FullScreenWithoutAWindowManagerFillsTheScreenScaled) {
  ASSERT_NO_FATAL_FAILURE(StartGame("1\r\n140\r\n210\r\n-1\r\n0\r\n0\r\n"));
  // 1024 x 768 on 1280 x 1024 keeps its shape at 1280 x 960: 32 black rows above and below.
  PixmapPtr screen;
  bool filled = WaitUntil(
      [&] {
        screen = Capture("root");
        return screen && BlackShare(*screen, 0, 0, kScreenWidth, 30) == 1.0 &&
               BlackShare(*screen, 0, kScreenHeight - 30, kScreenWidth, kScreenHeight) == 1.0 &&
               BlackShare(*screen, 0, 40, 120, kScreenHeight - 40) < 0.5 &&
               BlackShare(*screen, kScreenWidth - 120, 40, kScreenWidth, kScreenHeight - 40) < 0.5;
      },
      Millis(15000));
  ASSERT_TRUE(screen) << "the screen could not be captured";
  EXPECT_TRUE(filled) << "black share: top " << BlackShare(*screen, 0, 0, kScreenWidth, 30) << ", left edge "
                      << BlackShare(*screen, 0, 40, 120, kScreenHeight - 40) << ", right edge "
                      << BlackShare(*screen, kScreenWidth - 120, 40, kScreenWidth, kScreenHeight - 40);
  ASSERT_NO_FATAL_FAILURE(EndGame());
}

}  // namespace
}  // namespace cli
