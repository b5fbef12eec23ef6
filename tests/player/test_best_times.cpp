/*
 * Checks the best-times table file. It holds 80 records of 16 bytes, each a little-endian int time
 * followed by a 12-byte name padded with spaces, one byte per character. Saving cuts or pads
 * names, and loading trims them and ignores bytes past 1280. A missing file is written fresh and
 * empty. A short file is kept under the next free numbered .bad name while an empty table is
 * written in its place. Each test runs in the fixture's own user folder.
 */
#include "player/best_times.h"
#include "player_fixture.h"

namespace {

class BestTimesFile : public PlayerFolderTest {
 protected:
  // Builds the 16 bytes one level should hold; name12 must be exactly 12 bytes long.
  static Bytes Record(int time, const std::string& name12) {
    Bytes b(4);
    PutInt(b, 0, time);
    b.insert(b.end(), name12.begin(), name12.end());
    return b;
  }
  static Bytes Slice(const Bytes& b, int level) {
    // Level n occupies bytes (n-1)*16 up to n*16, so level 80 ends at 1280.
    return Bytes(b.begin() + (level - 1) * 16, b.begin() + level * 16);
  }
  Bytes File() { return ReadBytes(At("besttimes.ppp")); }
};

TEST_F(BestTimesFile, AResetTableIs80EmptyRecords) {
  g_bestTime[4] = 30;
  g_bestTimeName[4] = u"Ann";
  EXPECT_EQ(g_resetBestTimes(), 1);
  EXPECT_EQ(g_bestTime[4], -1);
  EXPECT_EQ(g_bestTimeName[4], u"");
  Bytes b = File();
  ASSERT_EQ(b.size(), 1280u);
  // An empty record is time -1 with twelve spaces.
  for (int level = 1; level <= 80; ++level) ASSERT_EQ(Slice(b, level), Record(-1, "            ")) << level;
}

TEST_F(BestTimesFile, NamesArePaddedToTwelveAndTrimmedWhenRead) {
  g_clearBestTimes();
  g_bestTime[1] = 83;
  g_bestTimeName[1] = u"Ann";
  g_bestTime[80] = 4000;
  g_bestTimeName[80] = u"abcdefghijkl";
  g_bestTime[7] = 12;
  // The leading space is stored as written and dropped again when the table is loaded.
  g_bestTimeName[7] = u" Zo\u00eb";
  ASSERT_EQ(g_saveBestTimes(), 1);
  Bytes b = File();
  ASSERT_EQ(b.size(), 1280u);
  EXPECT_EQ(Slice(b, 1), Record(83, "Ann         "));
  EXPECT_EQ(Slice(b, 80), Record(4000, "abcdefghijkl"));
  EXPECT_EQ(Slice(b, 7), Record(12, " Zo\xeb        "));

  g_clearBestTimes();
  ASSERT_EQ(g_loadBestTimes(), 1);
  EXPECT_EQ(g_bestTime[1], 83);
  EXPECT_EQ(g_bestTimeName[1], u"Ann");
  EXPECT_EQ(g_bestTimeName[7], u"Zo\u00eb");
  EXPECT_EQ(g_bestTimeName[80], u"abcdefghijkl");
  EXPECT_EQ(g_bestTime[2], -1);
  EXPECT_EQ(File(), b);  // loading writes nothing
}

TEST_F(BestTimesFile, ALongNameIsCutSoTheRecordsKeepTheirPlaces) {
  g_clearBestTimes();
  g_bestTime[10] = 5;
  g_bestTimeName[10] = u"Maximilianus the Great";
  g_bestTime[11] = 6;
  g_bestTimeName[11] = u"Ida";
  ASSERT_EQ(g_saveBestTimes(), 1);
  Bytes b = File();
  ASSERT_EQ(b.size(), 1280u);
  EXPECT_EQ(Slice(b, 10), Record(5, "Maximilianus"));
  EXPECT_EQ(Slice(b, 11), Record(6, "Ida         "));
}

TEST_F(BestTimesFile, AMissingFileIsWrittenEmpty) {
  g_bestTime[3] = 9;
  EXPECT_EQ(g_loadBestTimes(), 0);
  EXPECT_EQ(g_bestTime[3], -1);
  EXPECT_EQ(File().size(), 1280u);
  EXPECT_FALSE(fs::exists(At("besttimes.ppp.bad")));
}

TEST_F(BestTimesFile, ATooShortFileIsKeptAsBadAndTheTableStartsEmpty) {
  g_clearBestTimes();
  g_bestTime[1] = 77;
  g_bestTimeName[1] = u"Ann";
  ASSERT_EQ(g_saveBestTimes(), 1);
  const Bytes good = File();
  WriteBytes(At("besttimes.ppp.bad"), {'o', 'l', 'd'});
  // The existing .bad file holds old. The 1279-byte file goes to .bad2 and the empty one to .bad3,
  // so no earlier copy is overwritten.
  const Bytes cases[] = {Truncated(good, 1279), Bytes{}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].size());
    WriteBytes(At("besttimes.ppp"), cases[i]);
    g_bestTime[1] = 77;
    EXPECT_EQ(g_loadBestTimes(), 0);
    EXPECT_EQ(g_bestTime[1], -1);
    EXPECT_EQ(g_bestTimeName[1], u"");
    EXPECT_EQ(ReadBytes(At("besttimes.ppp.bad" + std::to_string(i + 2))), cases[i]);
    Bytes fresh = File();
    ASSERT_EQ(fresh.size(), 1280u);
    // The freshly written table starts with -1 for level 1, an empty record.
    EXPECT_EQ(IntAt(fresh, 0), -1);
  }
  EXPECT_EQ(ReadBytes(At("besttimes.ppp.bad")), (Bytes{'o', 'l', 'd'}));
}

TEST_F(BestTimesFile, BytesAfterTheTableAreIgnored) {
  g_clearBestTimes();
  g_bestTime[80] = 1;
  ASSERT_EQ(g_saveBestTimes(), 1);
  Bytes b = File();
  b.push_back('x');
  WriteBytes(At("besttimes.ppp"), b);
  g_bestTime[80] = -1;
  EXPECT_EQ(g_loadBestTimes(), 1);
  EXPECT_EQ(g_bestTime[80], 1);
  EXPECT_FALSE(fs::exists(At("besttimes.ppp.bad")));
}

TEST_F(BestTimesFile, AFailedSaveIsLoggedAndReportsZero) {
  WriteBytes(At("file"), {'x'});
  // Pointing the user folder at a plain file makes writing fail; the save returns 0 and logs the
  // file name.
  g_userFolder = FilePath("file") + u"/";
  EXPECT_EQ(g_saveBestTimes(), 0);
  EXPECT_TRUE(Logged("besttimes.ppp"));
}

}  // namespace
