// The game in a real window, on an X server of the test's own (Xvfb), driven
// by synthetic X events the way a player's mouse would.

#include <algorithm>

#include "cli/x_display.h"

namespace cli {
namespace {

using CliWindow = XDisplayTest;

TEST_F(CliWindow, OpensA1024x768VelmoraWindowAndRecordsARealClick) {
  fs::path xvfb = Require(kXvfb), xdotool = Require(kXdotool), xwininfo = Require(kXwininfo);
  ASSERT_FALSE(xvfb.empty() || xdotool.empty() || xwininfo.empty());

  XServer server(xvfb, At("xvfb.log"));
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  display_ = server.Display();

  // Settings of an earlier start in a window; a first start would open full screen.
  fs::path user = NewUserDir();
  fs::create_directory(user);
  WriteText(user / "settings.txt", "0\r\n140\r\n210\r\n-1\r\n0\r\n0\r\n");

  // A real window keeps real time, 40 frames a second: 320 frames leave some
  // seconds for finding the window and clicking into it.
  ProcessSetup setup = VelmoraSpec({"--record", "R.txt", "--frames", "320", "--user-dir", user.string()});
  // Without its language file the game stops at a message box before the
  // window opens; when the build has no data/ beside the program, give it one.
  if (!fs::is_directory(fs::path(VELMORA_EXE).parent_path() / "data")) {
    fs::create_directories(At("data/texts"));
    WriteText(At("data/texts/codetexts.txt"), "");
    setup.args.insert(setup.args.end(), {"--data-dir", Folder().string()});
  }
  setup.env["DISPLAY"] = display_;
  ChildProcess game(setup);
  ASSERT_TRUE(game.Started()) << game.Error();

  RunResult search = RunProgram(XTool(xdotool, {"search", "--sync", "--name", "^Velmora$"}), Millis(15000));
  ASSERT_EQ(search.status, ExitedWith(0))
      << search.err << "\nvelmora's stderr:\n" << ReadText(setup.stderrFile) << "\nwindows on the display:\n"
      << RunProgram(XTool(xwininfo, {"-root", "-children"}), Millis(5000)).out;
  std::vector<std::string> ids = Lines(search.out);
  ASSERT_EQ(ids.size(), 1u) << "windows named Velmora:\n" << search.out;
  const std::string id = ids[0];

  // Found by name, it may not be mapped yet; a click must land on it.
  WindowInfo info;
  std::string described;
  bool viewable = WaitUntil(
      [&] {
        RunResult r = RunProgram(XTool(xwininfo, {"-id", id}), Millis(5000));
        described = r.out + r.err;
        info = ParseWindowInfo(r.out);
        return info.viewable || r.status != ExitedWith(0);
      },
      Millis(10000));
  ASSERT_TRUE(viewable && info.viewable) << "the window never became viewable:\n" << described;
  EXPECT_EQ(info.title, "Velmora");
  EXPECT_EQ(info.width, 1024);
  EXPECT_EQ(info.height, 768);

  ASSERT_TRUE(game.Running()) << "the game ended before the click; give it more --frames";
  RunResult click = RunProgram(XTool(xdotool, {"mousemove", "--window", id, "300", "200", "click", "1"}), Millis(5000));
  ASSERT_EQ(click.status, ExitedWith(0)) << click.err;

  std::optional<ExitStatus> ended = game.Wait(kRunTimeout);
  ASSERT_TRUE(ended) << "the game did not end after its --frames";
  EXPECT_EQ(*ended, ExitedWith(0)) << ReadText(setup.stderrFile);

  // The events without their frames: when they came depends on the machine.
  std::vector<std::string> events;
  std::string recorded;
  for (const std::string& e : ScriptEvents(ReadText(At("R.txt")))) {
    events.push_back(e.substr(e.find(' ') + 1));
    recorded += e + "\n";
  }
  auto has = [&](const std::string& what) { return std::find(events.begin(), events.end(), what) != events.end(); };
  EXPECT_TRUE(has("move 300 200")) << recorded;
  EXPECT_TRUE((has("down 1") && has("up 1")) || has("click 1")) << recorded;
}

}  // namespace
}  // namespace cli
