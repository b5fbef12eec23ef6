// Where the game finds its data: --data-dir alone when given; else beside the
// program (a build folder); else share/velmora beside the program's bin/
// folder (an installed copy), wherever it is started from. A folder that is
// missing or incomplete is refused with every folder tried named.

#include "cli/cli_fixture.h"

namespace cli {
namespace {

const fs::path kBuiltDataRoot = fs::path(VELMORA_EXE).parent_path();

// A copy of the program at `to`, which finds its own folder through
// /proc/self/exe; a hard link where the file system allows one.
void PlaceProgram(const fs::path& to) {
  fs::create_directories(to.parent_path());
  std::error_code ec;
  fs::create_hard_link(VELMORA_EXE, to, ec);
  if (ec) fs::copy_file(VELMORA_EXE, to);
}

// A data root made of links to the built data, missing `without` (a path
// below data/, or empty for a complete one).
void PlaceDataRoot(const fs::path& root, const std::string& without = "") {
  fs::create_directories(root / "data");
  fs::create_symlink(kBuiltDataRoot / "icon32.ico", root / "icon32.ico");
  for (const auto& entry : fs::directory_iterator(kBuiltDataRoot / "data")) {
    const std::string name = entry.path().filename().string();
    if (!without.empty() && without.rfind(name + "/", 0) == 0) {
      // Copy the folder that loses a file, link the rest.
      fs::create_directory(root / "data" / name);
      for (const auto& inner : fs::directory_iterator(entry.path()))
        if (name + "/" + inner.path().filename().string() != without)
          fs::create_symlink(inner.path(), root / "data" / name / inner.path().filename());
      continue;
    }
    fs::create_symlink(entry.path(), root / "data" / name);
  }
}

using CliDataFolder = CliTest;

TEST_F(CliDataFolder, AnInstalledCopyFindsShareVelmoraFromAnyFolder) {
  const fs::path prefix = At("prefix");
  PlaceProgram(prefix / "bin" / "velmora");
  PlaceDataRoot(prefix / "share" / "velmora");
  ProcessSetup setup = VelmoraSpec({"--headless", "--frames", "5", "--screenshot", At("shot.png").string()});
  setup.program = prefix / "bin" / "velmora";
  fs::create_directory(At("elsewhere"));
  setup.workDir = At("elsewhere");
  RunResult r = RunProgram(setup, kRunTimeout);
  EXPECT_EQ(r.status, ExitedWith(0)) << r.err;
  PixmapPtr shot = DecodePng(At("shot.png"));
  ASSERT_TRUE(shot) << "no screenshot";
  EXPECT_EQ(shot->width, 1024);
}

struct MissingData {
  const char* name;
  std::string without;  // below data/: what the data root lacks; "-": no data/ at all
  std::string named;    // what the message must say about it
};

class CliMissingData : public CliTest, public ::testing::WithParamInterface<MissingData> {};

TEST_P(CliMissingData, GivenWithDataDirExitsWith1NamingTheFolder) {
  const fs::path root = At("root");
  if (GetParam().without == "-")
    fs::create_directories(root);
  else
    PlaceDataRoot(root, GetParam().without);
  RunResult r = Velmora({"--headless", "--frames", "5", "--data-dir", root.string()});
  EXPECT_EQ(r.status, ExitedWith(1)) << r.err;
  EXPECT_NE(r.err.find(root.string()), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().named), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << "the way out is named:\n" << r.err;
}

INSTANTIATE_TEST_SUITE_P(Cli, CliMissingData,
                         ::testing::Values(MissingData{"NoDataFolder", "-", "no data folder"},
                                           MissingData{"NoTexts", "texts/codetexts.txt", "codetexts.txt"},
                                           MissingData{"NoFont", "fonts/me_text.fmf", "me_text.fmf"},
                                           MissingData{"NoLevels", "levels/lvla001.lvl", "lvla001.lvl"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliDataFolder, AProgramWithoutDataAnywhereNamesBothFoldersItTried) {
  const fs::path prefix = At("prefix");
  PlaceProgram(prefix / "bin" / "velmora");
  ProcessSetup setup = VelmoraSpec({"--headless", "--frames", "5"});
  setup.program = prefix / "bin" / "velmora";
  // The working folder holds a complete data folder: it is not searched, so
  // a game started from some folder never reads what happens to lie there.
  PlaceDataRoot(Folder());
  RunResult r = RunProgram(setup, kRunTimeout);
  EXPECT_EQ(r.status, ExitedWith(1)) << r.err;
  EXPECT_NE(r.err.find((prefix / "bin").string() + " ("), std::string::npos) << r.err;
  EXPECT_NE(r.err.find((prefix / "share" / "velmora").string() + " ("), std::string::npos) << r.err;
}

}  // namespace
}  // namespace cli
