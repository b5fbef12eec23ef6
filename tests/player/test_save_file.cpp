// What the player is told when a file of the user's folder lets them down:
// a save that failed keeps the system's reason and says so on standard
// error at once; a damaged file moved aside keeps its new name.
#include <functional>

#include "player/config.h"
#include "player/profile.h"
#include "player/save_file.h"
#include "player_fixture.h"

namespace {

using SaveTrouble = PlayerFolderTest;

TEST_F(SaveTrouble, AFailedSaveKeepsTheSystemsReasonAndSaysItOnStandardError) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> arrange;  // makes the save of settings.txt fail
    WriteErrorCause cause;
    const char* said;
  };
  const Case cases[] = {
      {"the folder removed", [](const fs::path& folder) { fs::remove_all(folder); }, WriteErrorCause::FolderGone,
       "the folder is gone"},
      // Each save writes beside the old file first; that write hits a full disk.
      {"a full disk", [](const fs::path& folder) { fs::create_symlink("/dev/full", folder / "settings.txt.tmp"); },
       WriteErrorCause::DiskFull, "the disk is full"},
      {"a folder in the file's place", [](const fs::path& folder) { fs::create_directories(folder / "settings.txt"); },
       WriteErrorCause::Other, "Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    g_takeFileTroubles();
    g_config.SetFilePath(FilePath("settings.txt"));
    c.arrange(dir_);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(g_config.SaveToDisk(), 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::vector<FileTrouble> told = g_takeFileTroubles();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, FileTrouble::SaveFailed);
    EXPECT_EQ(told[0].path, FilePath("settings.txt"));
    EXPECT_EQ(ClassifyWriteError(told[0].systemError), c.cause);
    EXPECT_EQ(err, "velmora: could not save " + At("settings.txt").string() + ": " + c.said + "\n");
    EXPECT_TRUE(g_takeFileTroubles().empty()) << "told twice";
  }
}

TEST_F(SaveTrouble, ADamagedProfileMovedAsideIsKeptWithItsNewName) {
  WriteBytes(At("players3.ppp"), {'n', 'o', 't', ' ', 'a', ' ', 'p', 'l', 'a', 'y', 'e', 'r'});
  PlayerProfile p;
  p.SetFilePath(FilePath("players3.ppp"));
  EXPECT_EQ(p.LoadFromDisk(), 0);
  const std::vector<FileTrouble> told = g_takeFileTroubles();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].kind, FileTrouble::SetAside);
  EXPECT_EQ(told[0].path, FilePath("players3.ppp"));
  EXPECT_EQ(told[0].keptAs, FilePath("players3.ppp.bad"));
  EXPECT_EQ(DescribeFileTrouble(told[0]),
            "could not read " + At("players3.ppp").string() + "; it was kept as " + At("players3.ppp.bad").string());
}

}  // namespace
