// The kept best run's file: written and read back whole, refused when cut
// short or damaged, kept inside the user's folder, gone with its player; and
// the random engine's state that lets a level start again as it started.
#include "platform/game_version.h"
#include "platform/timing.h"
#include "player/best_run.h"
#include "player/config.h"
#include "player/profile.h"
#include "player/roster.h"
#include "player/save_file.h"
#include "player_fixture.h"

namespace {

// Builds one run that sets every field the file holds, with nonzero profile values so the round
// trip has something to check. Calling it reseeds the global random engine with 42.
BestRun SampleRun() {
  BestRun run;
  run.level = 7;
  run.version = GameVersion();
  run.levelChecksum = 0x0badf00d;
  run.seconds = 95;
  run.levelPoints = 1234;
  run.storyPoints = 5678;
  SeedRandom(42);
  run.randomState = SaveRandomState();
  PlayerProfile p;
  p.StoryPoints = 900;
  p.helpEnabled = 1;
  p.removeLineUnlocked = 1;
  p.itemTargets[7][3] = 12;
  run.profile = g_levelStartProfile(p, 7);
  run.startBrightness = 32;
  run.keyboardMark = 1;
  run.pointerX = 500;
  run.pointerY = 300;
  run.leftHeld = 1;
  // Clock frames must rise; the ClockGoingBack case swaps two of them and is refused.
  run.clockFrames = {191, 231, 271};
  // Each event is paired with its frame number. Their text forms, such as 160 down and 170 up 1,
  // are what the damaged cases below edit.
  run.events = {{2, InputEvent::Of(InputEvent::Move, 400, 380)},
                {160, InputEvent::Of(InputEvent::Down, 1)},
                {170, InputEvent::Of(InputEvent::Up, 1)},
                {400, InputEvent::Of(InputEvent::Key, kKeyEscape)}};
  return run;
}

// Formats and parses back, comparing field by field. The same text is then fed to
// ParseInputScript, and the parsed profile is applied to a fresh player.
TEST(BestRunFile, ReadsBackWhatItWrote) {
  const BestRun run = SampleRun();
  const std::string text = FormatBestRun(run);
  BestRun back;
  std::string why;
  ASSERT_TRUE(ParseBestRun(text, back, why)) << why;
  EXPECT_EQ(back.level, run.level);
  EXPECT_EQ(back.version, run.version);
  EXPECT_EQ(back.levelChecksum, run.levelChecksum);
  EXPECT_EQ(back.seconds, run.seconds);
  EXPECT_EQ(back.levelPoints, run.levelPoints);
  EXPECT_EQ(back.storyPoints, run.storyPoints);
  EXPECT_EQ(back.randomState, run.randomState);
  EXPECT_EQ(back.profile, run.profile);
  EXPECT_EQ(back.startBrightness, 32);
  EXPECT_EQ(back.keyboardMark, 1);
  EXPECT_EQ(back.pointerX, 500);
  EXPECT_EQ(back.leftHeld, 1);
  EXPECT_EQ(back.clockFrames, run.clockFrames);
  EXPECT_EQ(back.events, run.events);

  // It is an input script too: --replay reads the same events from it.
  std::vector<ScriptedEvent> events;
  ScriptError error;
  ASSERT_TRUE(ParseInputScript(text, events, error)) << error.message;
  EXPECT_EQ(events, run.events);

  // The profile values put back what the level reads.
  PlayerProfile q;
  ASSERT_TRUE(g_applyLevelStartProfile(back.profile, 7, q));
  EXPECT_EQ(q.StoryPoints, 900);
  EXPECT_EQ(q.removeLineUnlocked, 1);
  EXPECT_EQ(q.itemTargets[7][3], 12);
}

struct DamagedCase {
  const char* name;
  std::function<std::string(const std::string&)> damage;
};

// Lets gtest show a case's name in test output instead of the bytes of its std::function.
void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

// Unlike the String Replace, this one changes only the first match and leaves the text alone when
// there is none.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

class DamagedRun : public ::testing::TestWithParam<DamagedCase> {};

// Every damaged text must be refused, and a nonempty reason given.
TEST_P(DamagedRun, IsRefusedWithAReason) {
  const std::string text = GetParam().damage(FormatBestRun(SampleRun()));
  BestRun back;
  std::string why;
  EXPECT_FALSE(ParseBestRun(text, back, why));
  EXPECT_FALSE(why.empty());
}

// CutInTheRandomState ends the text 40 characters after where # random begins, partway through the
// state. BadChecksum drops one hex digit, and MoreAfterTheEnd appends an event. The last lambda
// gives each instance its case name.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedRun,
    ::testing::Values(
        DamagedCase{"Empty", [](const std::string&) { return std::string(); }},
        DamagedCase{"SomeOtherScript", [](const std::string& t) { return "# Velmora input script\n" + t; }},
        DamagedCase{"CutInTheEvents", [](const std::string& t) { return t.substr(0, t.find("160 down")); }},
        DamagedCase{"CutInTheRandomState", [](const std::string& t) { return t.substr(0, t.find("# random") + 40); }},
        DamagedCase{"AnEventLost", [](const std::string& t) { return Replace(t, "170 up 1\n", ""); }},
        DamagedCase{"ABadEvent", [](const std::string& t) { return Replace(t, "170 up 1", "170 up 9"); }},
        DamagedCase{"NoClock", [](const std::string& t) { return Replace(t, "# clock 191 231 271\n", ""); }},
        DamagedCase{"ClockGoingBack",
                    [](const std::string& t) { return Replace(t, "# clock 191 231 271", "# clock 191 271 231"); }},
        DamagedCase{"BadChecksum", [](const std::string& t) { return Replace(t, "0badf00d", "0badf00"); }},
        DamagedCase{"MoreAfterTheEnd", [](const std::string& t) { return t + "500 click 1\n"; }},
        DamagedCase{"AnUnknownInputRule",
                    [](const std::string& t) { return Replace(t, "# input every-press", "# input every-other"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A run says how the presses between two frames were read while it was
// played; one kept before that line was written is read the old way.
TEST(BestRunFile, TellsHowItsPressesWereRead) {
  BestRun run = SampleRun();
  BestRun back;
  std::string why;
  // Both rules are set on the same run in turn and must come back unchanged.
  for (const PressRule rule : {PressRule::kEveryPress, PressRule::kOnePerFrame}) {
    run.pressRule = rule;
    ASSERT_TRUE(ParseBestRun(FormatBestRun(run), back, why)) << why;
    EXPECT_EQ(back.pressRule, rule);
  }
  const std::string kept = Replace(FormatBestRun(SampleRun()), "# input every-press\n", "");
  ASSERT_TRUE(ParseBestRun(kept, back, why)) << why;
  EXPECT_EQ(back.pressRule, PressRule::kOnePerFrame);
}

TEST(BestRunFile, UnknownProfileNamesLeaveTheProfileAlone) {
  PlayerProfile p;
  p.StoryPoints = 5;
  for (const char* name : {"story-pointz", "item-target-9", "item-target-0", "power-up-entry-12"}) {
    // Each list pairs a valid story-points entry with one name that is refused. The false result,
    // with StoryPoints still 5, shows the whole list is rejected before anything is applied.
    EXPECT_FALSE(g_applyLevelStartProfile({{"story-points", 77}, {name, 1}}, 3, p)) << name;
    EXPECT_EQ(p.StoryPoints, 5) << name;
  }
}

TEST(RandomState, ALevelDrawsTheSameNumbersFromItsSavedState) {
  SeedRandom(1234);
  // Moves the engine off its seeded start, so the restore has to bring back a mid-run state and
  // not just the seed.
  RandomInt(1, 6);  // somewhere in a run, not at its start
  const std::string state = SaveRandomState();
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(RandomInt(1, 5));
  ASSERT_TRUE(RestoreRandomState(state));
  std::vector<int> again;
  for (int i = 0; i < 50; ++i) again.push_back(RandomInt(1, 5));
  EXPECT_EQ(first, again);
  // Saving draws nothing: the numbers go on as without it.
  SeedRandom(9);
  const int plain = RandomInt(0, 1000000);
  SeedRandom(9);
  SaveRandomState();
  EXPECT_EQ(RandomInt(0, 1000000), plain);
}

TEST(RandomState, TextThatIsNoStateLeavesTheEngineAlone) {
  SeedRandom(77);
  const std::string state = SaveRandomState();
  // Empty, too short, extended and prefixed texts are each refused. Afterwards the engine saves to
  // the same text as before, so none of them changed it.
  for (const std::string& bad : {std::string(), std::string("12 34"), state.substr(0, state.size() / 2), state + " 99",
                                 std::string("x") + state})
    EXPECT_FALSE(RestoreRandomState(bad));
  EXPECT_EQ(SaveRandomState(), state);
}

using BestRunFolder = PlayerFolderTest;

TEST_F(BestRunFolder, PathsStayInTheUserFolderWithTwoDigitLevels) {
  // The level is written with two digits under replays/ and the slot number.
  EXPECT_EQ(ToUtf8(g_bestRunPath(g_userFolder, 3, 7)), dir_.string() + "/replays/3/level07.txt");
  EXPECT_EQ(ToUtf8(g_bestRunPath(g_userFolder, 1, 80)), dir_.string() + "/replays/1/level80.txt");
  struct Outside {
    int slot, level;
  };
  // Slots 0, 9, -1 and 1 << 30 and levels 0, 81 and -5 are outside the accepted ranges. Each gives
  // an empty path, and a save returning 0 that creates no replays folder.
  for (const Outside o : {Outside{0, 1}, Outside{9, 1}, Outside{-1, 1}, Outside{1, 0}, Outside{1, 81}, Outside{1, -5},
                          Outside{1 << 30, 1}}) {
    EXPECT_TRUE(g_bestRunPath(g_userFolder, o.slot, o.level).empty()) << o.slot << " " << o.level;
    BestRun run = SampleRun();
    run.level = o.level;
    EXPECT_EQ(g_saveBestRun(g_userFolder, o.slot, run), 0);
  }
  EXPECT_FALSE(fs::exists(At("replays")));
}

TEST_F(BestRunFolder, SavedRunsLoadAndDamagedOnesAreTold) {
  BestRun run = SampleRun();
  ASSERT_EQ(g_saveBestRun(g_userFolder, 2, run), 1);
  BestRun back;
  // The sample's checksum is no level file's.
  EXPECT_EQ(g_loadBestRun(g_userFolder, 2, 7, back), BestRunProblem::OtherLevelFile);
  EXPECT_EQ(g_loadBestRun(g_userFolder, 2, 8, back), BestRunProblem::Missing);
  EXPECT_EQ(g_loadBestRun(g_userFolder, 3, 7, back), BestRunProblem::Missing);

  run.version = "0.1";
  ASSERT_EQ(g_saveBestRun(g_userFolder, 2, run), 1);
  // The checksum is still wrong here, yet OtherVersion comes back, so the version is checked
  // first.
  EXPECT_EQ(g_loadBestRun(g_userFolder, 2, 7, back), BestRunProblem::OtherVersion);

  const Bytes whole = ReadBytes(At("replays/2/level07.txt"));
  // Half the file no longer parses; it is reported as Unreadable and logged.
  WriteBytes(At("replays/2/level07.txt"), Truncated(whole, whole.size() / 2));
  EXPECT_EQ(g_loadBestRun(g_userFolder, 2, 7, back), BestRunProblem::Unreadable);
  EXPECT_TRUE(Logged("unreadable"));
}

TEST_F(BestRunFolder, NothingIsWrittenWhileSavesAreHeld) {
  // While saves are held, g_saveBestRun still reports 1, but nothing reaches the disk.
  g_holdSaves(true);
  EXPECT_EQ(g_saveBestRun(g_userFolder, 2, SampleRun()), 1);
  g_holdSaves(false);
  EXPECT_FALSE(fs::exists(At("replays")));
}

TEST_F(BestRunFolder, DeletingAPlayerDeletesItsRunsOnly) {
  g_config.SetFilePath(FilePath("settings.txt"));
  // Every slot 0 to 8 gets its own file in the test folder and is erased, so only the two named
  // players exist.
  for (int s = 0; s <= 8; ++s) {
    g_players[s].SetFilePath(FilePath("players" + std::to_string(s) + ".ppp"));
    g_players[s].Erase();
  }
  g_players[2].name = u"Bo";
  g_players[3].name = u"Cid";
  for (int slot : {2, 3})
    for (int level : {1, 7, 80}) {
      BestRun run = SampleRun();
      run.level = level;
      ASSERT_EQ(g_saveBestRun(g_userFolder, slot, run), 1);
    }
  g_currentPlayer = 2;
  // Deleting the current player, slot 2, removes its replays folder and leaves slot 3's runs.
  g_deleteCurrentPlayer();
  EXPECT_FALSE(fs::exists(At("replays/2")));
  for (int level : {1, 7, 80}) EXPECT_TRUE(g_bestRunExists(g_userFolder, 3, level)) << level;
}

}  // namespace
