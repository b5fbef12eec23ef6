// A demo that a player starts plays in a scratch folder of its own, so the
// player's profiles, best times and settings stay exactly as they were; the
// scratch folder goes when the demo ends.

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>

#include "cli/cli_fixture.h"

namespace cli {
namespace {

using CliDemoFolder = CliTest;

// Every file below a folder with its bytes and its time of last change.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Snapshot(const fs::path& folder) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[fs::relative(entry.path(), folder).string()] = {std::string(std::istreambuf_iterator<char>(in), {}),
                                                          entry.last_write_time()};
  }
  return files;
}

TEST_F(CliDemoFolder, ADemoStartedByAPlayerLeavesThePlayersFolderAsItWas) {
  // The player's own folder, where a run without --user-dir plays: a player
  // with a level parked in quick play.
  const fs::path own = At("data-home") / "Velmora";
  RunResult play =
      Velmora({"--headless", "--seed", "5", "--level", "1", "--frames", "300", "--user-dir", own.string()});
  ASSERT_EQ(play.status, ExitedWith(0)) << play.err;
  const auto before = Snapshot(own);
  ASSERT_TRUE(before.count("players1.ppp")) << "no player was made";
  ASSERT_TRUE(before.count("settings.txt"));

  const fs::path scratch = At("tmp");
  fs::create_directory(scratch);
  ProcessSetup demo =
      VelmoraSpec({"--headless", "--seed", "9", "--demo", "--frames", "4000", "--log", "demo.log", "--user-dir", "-"});
  demo.args.resize(demo.args.size() - 2);  // no --user-dir: the player's own folder is the default
  demo.env["TMPDIR"] = scratch.string();
  RunResult r = RunProgram(demo, kRunTimeout * 4);
  ASSERT_EQ(r.status, ExitedWith(0)) << r.err;

  const auto after = Snapshot(own);
  EXPECT_EQ(after.size(), before.size()) << "files were added to or removed from the player's folder";
  for (const auto& [name, file] : before) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(after.count(name));
    EXPECT_TRUE(after.at(name).first == file.first) << "its bytes changed";
    EXPECT_TRUE(after.at(name).second == file.second) << "it was written again";
  }
  EXPECT_TRUE(fs::is_empty(scratch)) << "the demo's scratch folder was left behind";
  std::ifstream logFile(At("demo.log"));
  const std::string log(std::istreambuf_iterator<char>(logFile), {});
  EXPECT_NE(log.find("The demo plays in " + (scratch / "velmora-demo-").string()), std::string::npos);
  EXPECT_NE(log.find("Scene 12"), std::string::npos) << "the demo did not get as far as a level";
}

}  // namespace
}  // namespace cli
