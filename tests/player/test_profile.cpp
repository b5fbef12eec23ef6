/*
 * Tests the player profile's binary file, its suspend-and-resume snapshot, its campaign progress
 * rules and its table of items to destroy. The file holds 26 header ints, 260 cell records of
 * seven ints each, five destroyed counts, seven power-up targets, a name length at 7432 and then
 * one byte per name character from 7436 on. A file that cannot be read is kept aside as a ".bad"
 * copy, and the slot is rewritten in the reset state. Every fixture derives from PlayerFolderTest,
 * which supplies the folder paths, the byte helpers and the captured log that the checks use.
 */
#include <climits>
#include <limits>
#include <random>
#include <utility>

#include "scenes/match3_scene.h"
#include "player/profile.h"
#include "player_fixture.h"
#include "powerups/powerups.h"
#include "scenes/story.h"

namespace {

// Pairs a byte offset in the file with a pointer to the int member stored there, so the write
// check and the read-back check can both loop over one table.
struct HeaderField {
  size_t offset;
  int PlayerProfile::*field;
  const char* name;
};

// The fixed head of the player file, in file order.
const HeaderField kHeader[] = {
    {0, &PlayerProfile::StoryPage, "StoryPage"},
    {4, &PlayerProfile::StoryLevel, "StoryLevel"},
    {8, &PlayerProfile::StoryPoints, "StoryPoints"},
    {12, &PlayerProfile::isStoryFinished, "isStoryFinished"},
    {16, &PlayerProfile::Level, "Level"},
    {20, &PlayerProfile::removeLineUnlocked, "removeLineUnlocked"},
    {24, &PlayerProfile::removeSameItemsUnlocked, "removeSameItemsUnlocked"},
    {28, &PlayerProfile::replaceAllItemsUnlocked, "replaceAllItemsUnlocked"},
    {32, &PlayerProfile::throwExplosiveUnlocked, "throwExplosiveUnlocked"},
    {36, &PlayerProfile::removeLineNextUseFree, "removeLineNextUseFree"},
    {40, &PlayerProfile::removeSameItemsNextUseFree, "removeSameItemsNextUseFree"},
    {44, &PlayerProfile::replaceAllItemsNextUseFree, "replaceAllItemsNextUseFree"},
    {48, &PlayerProfile::throwExplosiveNextUseFree, "throwExplosiveNextUseFree"},
    {52, &PlayerProfile::hasSuspendedLevel, "hasSuspendedLevel"},
    {56, &PlayerProfile::suspendedLevelPoints, "suspendedLevelPoints"},
    {60, &PlayerProfile::suspendedLevel, "suspendedLevel"},
    {64, &PlayerProfile::suspendedSeconds, "suspendedSeconds"},
    {68, &PlayerProfile::suspendedGameType, "suspendedGameType"},
    {72, &PlayerProfile::isIntroDone, "isIntroDone"},
    {76, &PlayerProfile::gameType, "gameType"},
    {80, &PlayerProfile::time, "time"},
    {84, &PlayerProfile::helpEnabled, "helpEnabled"},
    {88, &PlayerProfile::itemsRemoved, "itemsRemoved"},
    {92, &PlayerProfile::mossCleared, "mossCleared"},
    {96, &PlayerProfile::beetleCount, "beetleCount"},
    {100, &PlayerProfile::removalStepCount, "removalStepCount"},
};

// The seven snapshot arrays in the order of a cell record.
int* CellRecord(PlayerProfile& p, int c, int i) {
  // Cell c's record is the c-th entry of each of these seven arrays, taken in this order; i from 0
  // to 6 picks the array, and cells are numbered from 1.
  int* arrays[] = {p.suspendedCellHasMoss, p.suspendedCellHasStone, p.suspendedCellHasDoor,    p.suspendedItemX,
                   p.suspendedItemY,       p.suspendedItemKind,     p.suspendedItemBeetleColor};
  // Nothing checks i or c here, so callers keep i within 0 to 6 and c within the arrays.
  return &arrays[i][c];
}

// Profile tests that write into the test folder and look at the exact bytes on disk.
class ProfileFile : public PlayerFolderTest {
 protected:
  // A saved profile's bytes.
  Bytes Saved(const std::string& name, int storyLevel = 9) {
    // Saves through a scratch file and deletes it afterwards, so the returned bytes are the only
    // copy; the default story level of 9 lets a later load tell file content from the reset value
    // of 1.
    PlayerProfile p;
    p.SetFilePath(FilePath("source.ppp"));
    p.Erase();
    p.name = FromUtf8(name);
    p.StoryLevel = storyLevel;
    EXPECT_EQ(p.SaveToDisk(), 1);
    Bytes b = ReadBytes(At("source.ppp"));
    fs::remove(At("source.ppp"));
    return b;
  }

  // The values Erase leaves behind; a failed or missing load must also end in exactly this state.
  void ExpectResetState(const PlayerProfile& p) {
    EXPECT_TRUE(p.name.empty());
    EXPECT_EQ(p.StoryLevel, 1);
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.helpEnabled, 1);
    EXPECT_EQ(p.removalStepCount, 2);
  }
};

// Erase must clear values set before it, and the saved file must be exactly the fixed part plus a
// name length of zero.
TEST_F(ProfileFile, AnErasedProfileIsTheFixedPartWithAnEmptyName) {
  PlayerProfile p;
  p.SetFilePath(FilePath("players1.ppp"));
  // Values other than the defaults, so the checks below show that Erase reset them before the
  // save.
  p.StoryPoints = 500;
  p.name = u"Someone";
  p.Erase();
  ASSERT_EQ(p.SaveToDisk(), 1);
  EXPECT_EQ(p.isAlreadySaved, 1);
  Bytes b = ReadBytes(At("players1.ppp"));
  // 104 header bytes + 260 * 28 cell bytes + 20 destroyed bytes + 28 target bytes + 4 length bytes
  // = 7436.
  ASSERT_EQ(b.size(), 7436u);
  EXPECT_EQ(IntAt(b, 4), 1);    // StoryLevel
  EXPECT_EQ(IntAt(b, 84), 1);   // helpEnabled
  EXPECT_EQ(IntAt(b, 100), 2);  // removalStepCount
  // StoryPoints at offset 8 is back to zero.
  EXPECT_EQ(IntAt(b, 8), 0);
  // The name length is zero, so no name bytes follow.
  EXPECT_EQ(IntAt(b, 7432), 0);
}

// Fills every stored field with its own value, checks each one's byte offset, then loads into a
// second profile and compares the two.
TEST_F(ProfileFile, EveryStoredFieldHasItsPlaceAndReadsBack) {
  PlayerProfile p;
  p.SetFilePath(FilePath("players2.ppp"));
  // Header field i gets 1000 + i, so two swapped offsets would show up as wrong values.
  for (size_t i = 0; i < std::size(kHeader); ++i) p.*kHeader[i].field = 1000 + static_cast<int>(i);
  // Cell 1's first field is 10 - 900 = -890, so the low cells check that negative ints survive the
  // round trip.
  for (int c = 1; c <= 260; ++c)
    for (int i = 0; i < 7; ++i) *CellRecord(p, c, i) = c * 10 + i - 900;  // some negative
  for (int k = 1; k <= 5; ++k) p.suspendedItemsDestroyed[k] = 50 + k;
  for (int i = 1; i <= 7; ++i) p.powerUpTarget[i] = 60 + i;
  p.name = u"Ann";
  // LevelPoints is not written; the loaded profile must show 0 for it.
  p.LevelPoints = 77;  // not part of the file
  ASSERT_EQ(p.SaveToDisk(), 1);

  Bytes b = ReadBytes(At("players2.ppp"));
  // The name "Ann" adds three bytes after the fixed part.
  ASSERT_EQ(b.size(), 7436u + 3);
  for (size_t i = 0; i < std::size(kHeader); ++i)
    EXPECT_EQ(IntAt(b, kHeader[i].offset), 1000 + static_cast<int>(i)) << kHeader[i].name;
  for (int c = 1; c <= 260; ++c)
    for (int i = 0; i < 7; ++i) ASSERT_EQ(IntAt(b, 104 + (c - 1) * 28 + i * 4), c * 10 + i - 900) << c << "/" << i;
  // The destroyed counts follow the last cell record at 104 + 260 * 28 = 7384; their array index 1
  // is written first.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(IntAt(b, 7384 + (k - 1) * 4), 50 + k);
  // The power-up targets start at 7384 + 20 = 7404 and end at 7432, where the name length is
  // stored.
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(IntAt(b, 7404 + (i - 1) * 4), 60 + i);
  EXPECT_EQ(IntAt(b, 7432), 3);
  EXPECT_EQ(std::string(b.begin() + 7436, b.end()), "Ann");

  PlayerProfile q;
  q.SetFilePath(p.filePath);
  ASSERT_EQ(q.LoadFromDisk(), 1);
  for (const HeaderField& f : kHeader) EXPECT_EQ(q.*f.field, p.*f.field) << f.name;
  for (int c = 1; c <= 260; ++c)
    for (int i = 0; i < 7; ++i) ASSERT_EQ(*CellRecord(q, c, i), *CellRecord(p, c, i)) << c << "/" << i;
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(q.suspendedItemsDestroyed[k], 50 + k);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(q.powerUpTarget[i], 60 + i);
  EXPECT_EQ(q.name, u"Ann");
  EXPECT_EQ(q.LevelPoints, 0);
}

// Each case gives the name as typed, the bytes expected after the length field, and the name a
// fresh load reads back.
TEST_F(ProfileFile, NamesAreTrimmedAndStoredOneBytePerCharacter) {
  struct Case {
    String name;
    std::string bytes;  // after the length
    String readBack;
  };
  // Names are trimmed before saving and only each character's low byte is kept. On reading, the
  // bytes 0x0F, 0x7F and 0x99 in these cases come back as "?", while 0xEB comes back as the same
  // character.
  const Case cases[] = {
      {u"   ", "", u""},
      {u"", "", u""},
      {u"  Bob  ", "Bob", u"Bob"},
      {u"Zo\u00eb", "Zo\xeb", u"Zo\u00eb"},
      {u"\u0141ukas", "Aukas", u"Aukas"},  // only the low 8 bits of a character
      // A name from a build that let any character in: bytes no font draws read as "?".
      {u"\u674e\u5c0f\u9f99", "N\x0f\x99", u"N??"},
      {u"A\u007fB",
       "A\x7f"
       "B",
       u"A?B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    PlayerProfile p;
    p.SetFilePath(FilePath("players1.ppp"));
    p.Erase();
    p.name = c.name;
    ASSERT_EQ(p.SaveToDisk(), 1);
    Bytes b = ReadBytes(At("players1.ppp"));
    // The file grows by exactly the stored byte count, so a name that is only blanks adds nothing.
    ASSERT_EQ(b.size(), 7436 + c.bytes.size());
    EXPECT_EQ(IntAt(b, 7432), static_cast<int>(c.bytes.size()));
    EXPECT_EQ(std::string(b.begin() + 7436, b.end()), c.bytes);
    PlayerProfile q;
    q.SetFilePath(p.filePath);
    ASSERT_EQ(q.LoadFromDisk(), 1);
    EXPECT_EQ(q.name, c.readBack);
  }
}

// Blanks and tabs stored around a name are trimmed again when the file is read.
TEST_F(ProfileFile, BlanksAroundAStoredNameAreDroppedOnReading) {
  // A saved file with an empty name ends at 7436, so the hand-made name can be appended after its
  // length is set.
  Bytes b = Saved("");
  const std::string name = "  Kim \t";
  PutInt(b, 7432, static_cast<int>(name.size()));
  b.insert(b.end(), name.begin(), name.end());
  WriteBytes(At("players1.ppp"), b);
  PlayerProfile p;
  p.SetFilePath(FilePath("players1.ppp"));
  ASSERT_EQ(p.LoadFromDisk(), 1);
  EXPECT_EQ(p.name, u"Kim");
}

// With no file present, the load returns 0, resets the profile and writes a fresh file; there is
// nothing to keep aside, so no ".bad" file appears.
TEST_F(ProfileFile, AMissingFileIsWrittenInTheResetState) {
  PlayerProfile p;
  p.SetFilePath(FilePath("players5.ppp"));
  // A value other than the default, so the reset after the failed load is visible.
  p.StoryLevel = 40;
  EXPECT_EQ(p.LoadFromDisk(), 0);
  ExpectResetState(p);
  EXPECT_EQ(ReadBytes(At("players5.ppp")).size(), 7436u);
  EXPECT_FALSE(fs::exists(At("players5.ppp.bad")));
}

// Every case must make the load return 0, keep the exact original bytes in ".bad", log that path,
// and leave a fresh reset file of 7436 bytes in the slot.
TEST_F(ProfileFile, AFileThatCannotBeTrustedIsKeptAsBadAndTheSlotStartsAfresh) {
  const Bytes good = Saved("Ann");
  Bytes longName = good;
  // The length claims ten name bytes but only three follow, so the file ends too early.
  PutInt(longName, 7432, 10);  // says 10 characters, holds 3
  Bytes hugeName = good;
  // 7436 + INT_MAX does not fit in an int, and the load must still reject this length.
  PutInt(hugeName, 7432, INT_MAX);
  // The name of 300 bytes is present in full, yet it is rejected, so a name length of 300 is above
  // what a load accepts.
  Bytes tooLong = Truncated(good, 7436);
  PutInt(tooLong, 7432, 300);
  tooLong.resize(7436 + 300, 'x');  // present, but more than a name can be
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"cut to 100 bytes", Truncated(good, 100)},
      {"cut just short of the fixed part", Truncated(good, 7435)},
      {"empty", {}},
      {"name longer than the file", longName},
      {"name length near the Int limit", hugeName},
      {"name of 300 characters", tooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(At("players4.ppp"), c.bytes);
    PlayerProfile p;
    p.SetFilePath(FilePath("players4.ppp"));
    p.StoryLevel = 33;
    // Cleared so that Logged sees only the messages of this load.
    log_.clear();
    EXPECT_EQ(p.LoadFromDisk(), 0);
    ExpectResetState(p);
    EXPECT_EQ(ReadBytes(At("players4.ppp.bad")), c.bytes);
    Bytes fresh = ReadBytes(At("players4.ppp"));
    ASSERT_EQ(fresh.size(), 7436u);
    EXPECT_EQ(IntAt(fresh, 4), 1);
    EXPECT_TRUE(Logged("players4.ppp.bad"));
    // Removed so the next case writes ".bad" again instead of the next numbered name.
    fs::remove(At("players4.ppp.bad"));
  }
}

// Files that the game can read load with result 1, stay untouched and are not copied aside.
TEST_F(ProfileFile, FilesTheGameCanReadAreNotSetAside) {
  const Bytes good = Saved("Ann");
  Bytes negative = Truncated(good, 7436);
  // Truncated to the fixed part, so no name bytes follow the negative length.
  PutInt(negative, 7432, -5);  // a length below 1 means no name
  Bytes trailing = good;
  trailing.push_back('z');
  struct Case {
    const char* what;
    Bytes bytes;
    String name;
  };
  const Case cases[] = {{"negative name length", negative, u""}, {"bytes after the name", trailing, u"Ann"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(At("players4.ppp"), c.bytes);
    PlayerProfile p;
    p.SetFilePath(FilePath("players4.ppp"));
    EXPECT_EQ(p.LoadFromDisk(), 1);
    EXPECT_EQ(p.name, c.name);
    // The story level of 9 from Saved shows that the values came from the file and not from a
    // reset.
    EXPECT_EQ(p.StoryLevel, 9);
    EXPECT_FALSE(fs::exists(At("players4.ppp.bad")));
    EXPECT_EQ(ReadBytes(At("players4.ppp")), c.bytes);  // loading writes nothing
  }
}

// An existing ".bad" file is kept; each newer unreadable file takes the next free name, ".bad2",
// ".bad3", ".bad4".
TEST_F(ProfileFile, AnEarlierBadFileIsNeverOverwritten) {
  const Bytes good = Saved("Ann");
  WriteBytes(At("players6.ppp.bad"), {'o', 'l', 'd'});
  // All three sizes are shorter than the fixed part, so each load fails.
  for (size_t size : {10u, 20u, 30u}) {
    WriteBytes(At("players6.ppp"), Truncated(good, size));
    PlayerProfile p;
    p.SetFilePath(FilePath("players6.ppp"));
    EXPECT_EQ(p.LoadFromDisk(), 0);
  }
  EXPECT_EQ(ReadBytes(At("players6.ppp.bad")), (Bytes{'o', 'l', 'd'}));
  EXPECT_EQ(ReadBytes(At("players6.ppp.bad2")), Truncated(good, 10));
  EXPECT_EQ(ReadBytes(At("players6.ppp.bad3")), Truncated(good, 20));
  EXPECT_EQ(ReadBytes(At("players6.ppp.bad4")), Truncated(good, 30));
}

// Any content must either load, with no ".bad" file made, or fail with its exact bytes kept aside.
// The generator is seeded, so a failing round repeats the same way.
TEST_F(ProfileFile, AnyBytesEitherLoadOrAreKeptAside) {
  std::mt19937 rng(20240611);
  const Bytes good = Saved("Ann");
  for (int round = 0; round < 90; ++round) {
    Bytes b;
    switch (round % 3) {
      case 0:  // random size around the fixed part, random content
        // Sizes from 7400 to 7479 fall on both sides of the 7436-byte fixed part.
        b.resize(7400 + rng() % 80);
        for (uint8_t& x : b) x = static_cast<uint8_t>(rng());
        break;
      case 1:  // a good file with a random name length
        b = good;
        // Name lengths from -5 to 14 are set against the three bytes actually present.
        PutInt(b, 7432, static_cast<int>(rng() % 20) - 5);
        break;
      default:  // random ints everywhere, a plausible name
        b.resize(7436 + rng() % 8);
        for (uint8_t& x : b) x = static_cast<uint8_t>(rng());
        // The length always matches the bytes that follow, while every other field is random.
        PutInt(b, 7432, static_cast<int>(b.size()) - 7436);
        break;
    }
    SCOPED_TRACE(round);
    WriteBytes(At("players7.ppp"), b);
    PlayerProfile p;
    p.SetFilePath(FilePath("players7.ppp"));
    if (p.LoadFromDisk() == 1) {
      EXPECT_FALSE(fs::exists(At("players7.ppp.bad")));
      // A loaded name is never longer than the bytes found after the fixed part.
      EXPECT_LE(p.name.size(), b.size() - 7436);
    } else {
      // On failure, the ".bad" copy holds exactly what was on disk.
      ASSERT_EQ(ReadBytes(At("players7.ppp.bad")), b);
      fs::remove(At("players7.ppp.bad"));
    }
  }
}

// A plain file named "not-a-folder" stands where a folder is needed, so the save cannot create its
// file, returns 0 and logs the path.
TEST_F(ProfileFile, AFailedSaveIsLoggedAndReportsZero) {
  WriteBytes(At("not-a-folder"), {'x'});
  PlayerProfile p;
  p.SetFilePath(FilePath("not-a-folder/players1.ppp"));
  p.Erase();
  EXPECT_EQ(p.SaveToDisk(), 0);
  EXPECT_TRUE(Logged("not-a-folder/players1.ppp"));
}

// ---------------------------------------------------------------------------
// The resume snapshot

class ProfileResume : public PlayerFolderTest {};

// Parks a board into the profile, saves and loads it, then continues the level into a reset scene,
// checking every field on the way.
TEST_F(ProfileResume, ASuspendedLevelSurvivesTheFileAndComesBackIntoTheScene) {
  PlayerProfile p;
  p.SetFilePath(FilePath("players2.ppp"));
  p.Erase();
  p.name = u"Eva";
  p.Level = 12;
  p.LevelPoints = 340;
  p.time = 95;
  p.gameType = 2;
  for (int k = 1; k <= 5; ++k) p.itemsDestroyed[k] = 3 * k;
  Match3Scene& m = g_match3;
  for (int c = 1; c <= 260; ++c) {
    // The fractions show how float positions become ints in the profile; cell 7 parks as x = 7
    // from 7.75 and y = -7 from -7.5.
    m.board.itemX[c] = c + 0.75f;
    m.board.itemY[c] = -(c + 0.5f);  // truncated toward zero
    m.board.cellMoss[c] = c % 3;
    m.board.cellStone[c] = c % 4;
    m.board.cellDoor[c] = c % 2;
    m.board.itemKind[c] = c % 6;
    m.board.itemBeetleColour[c] = c % 5 + 100;
  }
  log_.clear();
  // ParkLevel copies the board into the profile's snapshot arrays and runs SuspendLevel, whose
  // entry and exit show in the trace.
  m.ParkLevel(p);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"-> TK_TSPieler.SuspendLevel()", "<- TK_TSPieler.SuspendLevel()"}));
  EXPECT_EQ(p.hasSuspendedLevel, 1);
  ASSERT_EQ(p.SaveToDisk(), 1);

  // The scene is reset, so after the load any board values could only come from a restore.
  g_match3 = Match3Scene();
  PlayerProfile q;
  q.SetFilePath(p.filePath);
  ASSERT_EQ(q.LoadFromDisk(), 1);
  // While a level is suspended, CurrentLevel reports the suspended level.
  EXPECT_EQ(q.CurrentLevel(), 12);
  // Loading reads the parked board into the profile; the scene's board is
  // left alone until the level is started again.
  EXPECT_EQ(q.suspendedItemX[7], 7);
  EXPECT_EQ(q.suspendedItemBeetleColor[7], 102);
  // After the load the scene's board is still zero; only RestoreParkedBoard fills it.
  EXPECT_EQ(m.board.itemX[7], 0.0f);
  EXPECT_EQ(m.board.itemKind[7], 0);
  EXPECT_EQ(q.itemsDestroyed[5], 15);

  // The roadmap may have moved on; continuing brings the stored level back.
  g_match3 = Match3Scene();
  // Different values are set here, so the checks below show what ContinueLevel brought back.
  q.Level = 3;
  q.LevelPoints = 0;
  q.time = 0;
  q.gameType = 1;
  for (int k = 1; k <= 5; ++k) q.itemsDestroyed[k] = 0;
  log_.clear();
  // ContinueLevel restores level, points, time, game type and destroyed counts and clears the
  // suspended flag; RestoreParkedBoard then copies the snapshot into the scene.
  q.ContinueLevel();
  m.RestoreParkedBoard(q);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"-> TK_TSPieler.ResumeLevel()", "Level Resumedaten geladen",
                                                "<- TK_TSPieler.ResumeLevel()"}));
  EXPECT_EQ(q.Level, 12);
  EXPECT_EQ(q.LevelPoints, 340);
  EXPECT_EQ(q.time, 95);
  EXPECT_EQ(q.gameType, 2);
  EXPECT_EQ(q.hasSuspendedLevel, 0);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(q.itemsDestroyed[k], 3 * k);
  for (int c = 1; c <= 260; ++c) {
    SCOPED_TRACE(c);
    // The positions come back as whole numbers, because the fractions were dropped when the board
    // was parked.
    ASSERT_EQ(m.board.itemX[c], static_cast<float>(c));
    ASSERT_EQ(m.board.itemY[c], static_cast<float>(-c));
    ASSERT_EQ(m.board.cellMoss[c], c % 3);
    ASSERT_EQ(m.board.cellStone[c], c % 4);
    ASSERT_EQ(m.board.cellDoor[c], c % 2);
    ASSERT_EQ(m.board.itemKind[c], c % 6);
    ASSERT_EQ(m.board.itemBeetleColour[c], c % 5 + 100);
  }
}

// Turning positions into ints saturates: 1e20 becomes INT_MAX, -1e20 becomes INT_MIN, and NaN
// becomes 0.
TEST_F(ProfileResume, PositionsBeyondTheIntRangeDoNotBreakTheSnapshot) {
  PlayerProfile p;
  g_match3.board.itemX[1] = 1e20f;
  g_match3.board.itemY[1] = -1e20f;
  g_match3.board.itemX[2] = std::numeric_limits<float>::quiet_NaN();
  g_match3.ParkLevel(p);
  EXPECT_EQ(p.suspendedItemX[1], INT_MAX);
  EXPECT_EQ(p.suspendedItemY[1], INT_MIN);
  EXPECT_EQ(p.suspendedItemX[2], 0);
}

// SuspendLevel stores level 12; LevelUp still moves Level to 13, but CurrentLevel stays 12 until
// LevelDone discards the stored level and sets it to -1.
TEST_F(ProfileResume, TheStoredLevelStaysCurrentUntilItIsDiscarded) {
  PlayerProfile p;
  p.Erase();
  p.Level = p.StoryLevel = 12;
  p.SuspendLevel();
  p.LevelUp();
  EXPECT_EQ(p.Level, 13);
  EXPECT_EQ(p.CurrentLevel(), 12);
  p.LevelDone();
  EXPECT_EQ(p.CurrentLevel(), 13);
  EXPECT_EQ(p.suspendedLevel, -1);
}

// All three operations clear the suspended flag, the time and both sets of destroyed counts, but
// they leave different values in suspendedLevel.
TEST_F(ProfileResume, DiscardingAndErasingLeaveDifferentResumeLevels) {
  struct Case {
    const char* what;
    // A pointer to a member function lets one loop body run each operation.
    void (PlayerProfile::*op)();
    int suspendedLevel;
  };
  const Case cases[] = {{"DiscardSuspendedLevel", &PlayerProfile::DiscardSuspendedLevel, -1},
                        {"Erase", &PlayerProfile::Erase, 1},
                        {"StartNewCampaign", &PlayerProfile::StartNewCampaign, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerProfile p;
    p.Level = 30;
    p.time = 50;
    for (int k = 1; k <= 5; ++k) p.itemsDestroyed[k] = k;
    p.SuspendLevel();
    (p.*c.op)();
    EXPECT_EQ(p.hasSuspendedLevel, 0);
    EXPECT_EQ(p.suspendedLevel, c.suspendedLevel);
    EXPECT_EQ(p.time, 0);
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(p.itemsDestroyed[k], 0);
      EXPECT_EQ(p.suspendedItemsDestroyed[k], 0);
    }
  }
}

// ---------------------------------------------------------------------------
// Campaign progress

class ProfileProgress : public PlayerFolderTest {};

// Each case is (level, story level) in and (level, story level, finished flag) out. Below the
// story's front only Level rises; at the front both rise; at 80, Level goes to 81 while the story
// stays at 80 and is marked finished.
TEST_F(ProfileProgress, LevelUpRaisesTheStoryOnlyAtTheFrontAndStopsAt80) {
  struct Case {
    int level, storyLevel;
    int wantLevel, wantStory, finished;
  };
  const Case cases[] = {{5, 7, 6, 7, 0}, {7, 7, 8, 8, 0}, {79, 79, 80, 80, 0}, {80, 80, 81, 80, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.level << "/" << c.storyLevel);
    PlayerProfile p;
    p.Level = c.level;
    p.StoryLevel = c.storyLevel;
    p.LevelUp();
    EXPECT_EQ(p.Level, c.wantLevel);
    EXPECT_EQ(p.StoryLevel, c.wantStory);
    EXPECT_EQ(p.isStoryFinished, c.finished);
  }
}

// Each chapter's first level maps to its story page and raises storyPageDue; any other level
// returns 0 and clears the flag, even when it was already set.
TEST_F(ProfileProgress, StoryPagesFollowTheFirstLevelOfEachChapter) {
  const int levels[] = {1, 11, 21, 31, 41, 51, 61, 71, 81};
  const int pages[] = {1, 3, 4, 5, 7, 8, 11, 13, 16};
  for (size_t i = 0; i < std::size(levels); ++i) {
    PlayerProfile p;
    p.Level = levels[i];
    EXPECT_EQ(p.checkStoryPage(), pages[i]) << levels[i];
    EXPECT_EQ(p.storyPageDue, 1) << levels[i];
  }
  for (int level : {0, 2, 10, 12, 80, 82}) {
    PlayerProfile p;
    p.Level = level;
    p.storyPageDue = 1;
    EXPECT_EQ(p.checkStoryPage(), 0) << level;
    EXPECT_EQ(p.storyPageDue, 0) << level;
  }
}

// Multiples of ten from 10 to 80 give level / 10; 0, 15 and 90 give no chapter.
TEST_F(ProfileProgress, ChaptersEndEveryTenLevelsUpTo80) {
  PlayerProfile p;
  for (auto [level, chapter] : {std::pair{10, 1}, {80, 8}, {90, 0}, {0, 0}, {15, 0}}) {
    p.Level = level;
    EXPECT_EQ(p.FinaleChapter(), chapter) << level;
  }
}

// Spending 80 from 20 leaves 0 instead of -60.
TEST_F(ProfileProgress, SpendingNeverLeavesTheAccountBelowZero) {
  PlayerProfile p;
  p.AddStoryPoints(50);
  p.SpendStoryPoints(30);
  EXPECT_EQ(p.StoryPoints, 20);
  p.SpendStoryPoints(80);
  EXPECT_EQ(p.StoryPoints, 0);
}

// StartNewCampaign keeps name, help, intro, game type and level points. It resets story, level,
// points, targets and removal steps, locks the power-ups and makes their next use free. Erase
// afterwards also clears what the campaign kept.
TEST_F(ProfileProgress, ANewCampaignKeepsWhoThePlayerIs) {
  PlayerProfile p;
  p.Erase();
  p.name = u"Ann";
  p.helpEnabled = 0;
  p.isIntroDone = 1;
  p.gameType = 2;
  p.LevelPoints = 70;
  p.StoryLevel = p.Level = 40;
  p.StoryPoints = 9000;
  p.powerUpTarget[3] = 4;
  p.removeLineUnlocked = 1;
  p.throwExplosiveNextUseFree = 0;
  p.StartNewCampaign();
  EXPECT_EQ(p.name, u"Ann");
  EXPECT_EQ(p.helpEnabled, 0);
  EXPECT_EQ(p.isIntroDone, 1);
  EXPECT_EQ(p.gameType, 2);
  EXPECT_EQ(p.LevelPoints, 70);
  EXPECT_EQ(p.StoryLevel, 1);
  EXPECT_EQ(p.Level, 1);
  EXPECT_EQ(p.StoryPoints, 0);
  EXPECT_EQ(p.powerUpTarget[3], 0);
  EXPECT_EQ(p.removalStepCount, 2);
  EXPECT_EQ(p.removeLineUnlocked, 0);
  EXPECT_EQ(p.throwExplosiveNextUseFree, 1);

  p.Erase();
  EXPECT_EQ(p.name, u"");
  EXPECT_EQ(p.helpEnabled, 1);
  EXPECT_EQ(p.isIntroDone, 0);
  EXPECT_EQ(p.gameType, 3);
  EXPECT_EQ(p.LevelPoints, 0);
}

// Storing copies each of the four power-up objects' flags into its own profile fields, and
// restoring copies them back; the distinct values 10 + i and 20 + i would expose crossed fields.
TEST_F(ProfileProgress, PowerUpFlagsGoToTheirOwnFields) {
  PowerUp* objects[] = {&g_removeLinePowerUp, &g_removeSameItemPowerUp, &g_replaceAllItemsPowerUp,
                        &g_throwExplosivePowerUp};
  PlayerProfile p;
  int* unlocked[] = {&p.removeLineUnlocked, &p.removeSameItemsUnlocked, &p.replaceAllItemsUnlocked,
                     &p.throwExplosiveUnlocked};
  int* firstTime[] = {&p.removeLineNextUseFree, &p.removeSameItemsNextUseFree, &p.replaceAllItemsNextUseFree,
                      &p.throwExplosiveNextUseFree};
  for (int i = 0; i < 4; ++i) {
    objects[i]->isUnlocked = 10 + i;
    objects[i]->isFirstTime = 20 + i;
  }
  g_storePowerUps(p);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(*unlocked[i], 10 + i) << i;
    EXPECT_EQ(*firstTime[i], 20 + i) << i;
    // Set to -1, so only the restore can bring the values back.
    objects[i]->isUnlocked = objects[i]->isFirstTime = -1;
  }
  g_restorePowerUps(p);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(objects[i]->isUnlocked, 10 + i) << i;
    EXPECT_EQ(objects[i]->isFirstTime, 20 + i) << i;
  }
}

// ---------------------------------------------------------------------------
// Items to destroy

class ProfileItemsToDestroy : public PlayerFolderTest {
 protected:
  // 80 levels times 5 kinds of 4-byte ints, level by level: level l, kind k sits at ((l - 1) * 5 +
  // (k - 1)) * 4 and holds l * 100 + k, so level 2, kind 3 is at byte 32 and holds 203.
  static Bytes Table() {
    Bytes b(1600);
    for (int l = 1; l <= 80; ++l)
      for (int k = 1; k <= 5; ++k) PutInt(b, ((l - 1) * 5 + (k - 1)) * 4, l * 100 + k);
    return b;
  }
};

TEST_F(ProfileItemsToDestroy, TheTableFileFillsLevelsAndKindsInOrder) {
  WriteBytes(At("lvla000.lvl"), Table());
  const std::string path = At("lvla000.lvl").string();
  PlayerProfile p;
  log_.clear();
  EXPECT_EQ(p.LoadItemTargets(FromUtf8(path)), 1);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"-> loadAllItemsToDestroyFromDisk(" + path + ")",
                                                "<- loadAllItemsToDestroyFromDisk(" + path + ")"}));
  // Targets are indexed from 1 by both level and kind; row 0 and column 0 stay 0.
  for (int l = 0; l <= 80; ++l)
    for (int k = 0; k <= 5; ++k) ASSERT_EQ(p.itemTargets[l][k], l && k ? l * 100 + k : 0) << l << "/" << k;

  const std::string copy = At("copy.lvl").string();
  log_.clear();
  EXPECT_EQ(p.SaveItemTargets(FromUtf8(copy)), 1);
  // Saving writes bytes identical to the table that was loaded.
  EXPECT_EQ(ReadBytes(copy), Table());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"-> saveAllItemsToDestroyFromDisk(" + copy + ")",
                                                "<- saveAllItemsToDestroyFromDisk(" + copy + ")"}));
}

// For a missing file and for one 4 bytes short, the load returns 0 and changes no target at all,
// not even the entries its bytes would cover.
TEST_F(ProfileItemsToDestroy, AnIncompleteTableFileChangesNoTarget) {
  WriteBytes(At("short.lvl"), Truncated(Table(), 1596));
  for (const char* name : {"missing.lvl", "short.lvl"}) {
    SCOPED_TRACE(name);
    const std::string path = At(name).string();
    PlayerProfile p;
    p.itemTargets[80][5] = 7;
    log_.clear();
    EXPECT_EQ(p.LoadItemTargets(FromUtf8(path)), 0);
    EXPECT_EQ(p.itemTargets[80][5], 7);
    EXPECT_EQ(p.itemTargets[1][1], 0);
    std::vector<std::string> trace = Trace();
    // Other messages may come between the entry and the exit lines.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace.front(), "-> loadAllItemsToDestroyFromDisk(" + path + ")");
    EXPECT_EQ(trace.back(), "<- loadAllItemsToDestroyFromDisk(" + path + ")");
  }
}

// Items left is the target minus the destroyed count, never below 0; the target counts as reached
// once nothing is left.
TEST_F(ProfileItemsToDestroy, ItemsLeftNeverDropBelowZero) {
  PlayerProfile p;
  p.itemTargets[4][2] = 10;
  struct Case {
    int destroyed, left, done;
  };
  for (const Case& c : {Case{3, 7, 0}, Case{10, 0, 1}, Case{15, 0, 1}}) {
    p.itemsDestroyed[2] = c.destroyed;
    EXPECT_EQ(p.ItemsLeftToDestroy(4, 2), c.left) << c.destroyed;
    EXPECT_EQ(p.TargetReached(4, 2), c.done) << c.destroyed;
  }
  p.itemsDestroyed[2] = 0;
  // kItemBomb has no target, so nothing is left for it.
  EXPECT_EQ(p.ItemsLeftToDestroy(4, kItemBomb), 0);  // a bomb has no target
}

// Any level or kind outside the table has nothing left and counts as reached, including the
// extreme ints.
TEST_F(ProfileItemsToDestroy, KindsAndLevelsOutsideTheTableHaveNothingLeft) {
  PlayerProfile p;
  for (auto [level, kind] : {std::pair{81, 1}, {-1, 1}, {4, 6}, {4, -1}, {INT_MAX, INT_MIN}}) {
    EXPECT_EQ(p.ItemsLeftToDestroy(level, kind), 0) << level << "/" << kind;
    EXPECT_EQ(p.TargetReached(level, kind), 1) << level << "/" << kind;
  }
}

// AllTargetsReached checks only kinds 1 to targetKindCount; with a count of 0 it reports 0.
TEST_F(ProfileItemsToDestroy, ALevelIsClearedOnlyWhenEveryKindIsDone) {
  PlayerProfile p;
  for (int k = 1; k <= 5; ++k) p.itemTargets[9][k] = k;
  for (int k = 1; k <= 5; ++k) p.itemsDestroyed[k] = k;
  EXPECT_EQ(p.AllTargetsReached(9), 1);
  p.itemsDestroyed[5] = 4;
  EXPECT_EQ(p.AllTargetsReached(9), 0);
  p.targetKindCount = 4;  // kind 5 no longer counts
  EXPECT_EQ(p.AllTargetsReached(9), 1);
  p.targetKindCount = 0;
  EXPECT_EQ(p.AllTargetsReached(9), 0);
}

}  // namespace
