// The campaign check: the bot plays every level of the campaign headless,
// without power-ups, from a fixed seed per level, and must win each within
// ten minutes of game time. One test per chapter, so they run side by side.
//
// The rules, the input path and the drawing code all run as in the game;
// only the rasterising of each finished frame is dropped, which is what
// makes some 200 000 frames affordable on a machine without a GPU.
//
// VELMORA_CAMPAIGN_REPORT=<folder> turns on the report: all 80 levels are
// played and their table and plot written to the folder (the repository
// keeps them in docs/campaign). VELMORA_CAMPAIGN_SEEDS=<n> adds n more seeds
// per level to the report, summarised in seeds.txt.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bot/player_bot.h"
#include "campaign/difficulty_chart.h"
#include "scenes/match3_scene.h"
#include "platform/draw.h"
#include "platform/pixmap.h"
#include "player/profile.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTenMinutes = 24000;  // frames at 40 per second
constexpr int kFramesPerMinute = 2400;

int SeedOf(int level, int round) { return level + 1000 * round; }

struct LevelResult {
  int level = 0, seed = 0;
  bool won = false;
  int frames = 0;   // from entering the level to its goals being met
  int moves = 0;    // swaps and bomb clicks
  int seconds = 0;  // the level clock, as the score board pays its bonus
};

LevelResult PlayLevel(int level, int seed, const fs::path& screenshot = {}, int frameLimit = kTenMinutes) {
  LevelResult r;
  r.level = level;
  r.seed = seed;
  GameHarness game({"--level", std::to_string(level), "--seed", std::to_string(seed), "--data-dir", VELMORA_BINARY_DIR});
  SetFrameDropping(true);
  if (!game.Boot()) {
    SetFrameDropping(false);
    ADD_FAILURE() << "level " << level << " did not start";
    return r;
  }
  PlayerBot bot;
  for (int frame = 1; frame <= frameLimit; ++frame) {
    if (!game.Step()) break;
    if (g_match3.winSequenceFrame >= 1) {
      r.won = true;
      r.frames = frame;
      break;
    }
    bot.Act();
  }
  r.moves = bot.Moves();
  r.seconds = g_playerInPlay().time;
  if (!screenshot.empty()) {
    PixmapPtr shot = game.Screen();
    EXPECT_TRUE(shot && SavePixmapPNG(*shot, FromUtf8(screenshot.string())));
  }
  if (!r.won) r.frames = kTenMinutes;
  SetFrameDropping(false);
  return r;
}

std::string Minutes(int frames) {
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", frames / kFramesPerMinute, frames % kFramesPerMinute / 40);
  return text;
}

std::string Table(const std::vector<LevelResult>& results) {
  std::ostringstream out;
  out << "level  seed  frames  time   moves  clock  result\n";
  for (const LevelResult& r : results) {
    char line[96];
    std::snprintf(line, sizeof line, "%5d %5d %7d %6s %6d %5ds  %s\n", r.level, r.seed, r.frames,
                  Minutes(r.frames).c_str(), r.moves, r.seconds, r.won ? "won" : "NOT WON");
    out << line;
  }
  return out.str();
}

fs::path ResultsFolder() {
  const fs::path folder = fs::path(VELMORA_BINARY_DIR) / "campaign";
  fs::create_directories(folder);
  return folder;
}

class Chapter : public ::testing::TestWithParam<int> {};

TEST_P(Chapter, EveryLevelIsWonWithinTenMinutes) {
  const int chapter = GetParam();
  std::vector<LevelResult> results;
  for (int level = chapter * 10 - 9; level <= chapter * 10; ++level) {
    results.push_back(PlayLevel(level, SeedOf(level, 0)));
    EXPECT_TRUE(results.back().won) << "level " << level << " (seed " << SeedOf(level, 0) << ") not won in ten minutes";
  }
  const std::string table = Table(results);
  std::printf("%s", table.c_str());
  std::ofstream(ResultsFolder() / ("chapter" + std::to_string(chapter) + ".txt")) << table;
}

INSTANTIATE_TEST_SUITE_P(Campaign, Chapter, ::testing::Range(1, 9));

std::vector<ChartBar> ChartBars(const std::vector<LevelResult>& results) {
  std::vector<ChartBar> bars;
  for (const LevelResult& r : results) bars.push_back({r.level, r.frames, r.won});
  return bars;
}

// The time axis ends on the first round step above the slowest level, so the
// bars fill the chart; a level not won stretches it to the ten-minute limit.
TEST(DifficultyChart, TheTimeScaleFitsTheSlowestLevel) {
  const struct {
    int slowestFrames;
    int top, step;  // seconds
  } cases[] = {
      {6606, 180, 30},         // 2:45, the slowest of the campaign as it stands
      {2400, 60, 10},          // exactly a minute
      {2401, 70, 10},          // a frame over it
      {1, 5, 5},               // a level won at once
      {kTenMinutes, 600, 60},  // a level not won
  };
  for (const auto& c : cases) {
    const TimeScale scale = FitTimeScale(c.slowestFrames);
    EXPECT_EQ(scale.top, c.top) << c.slowestFrames << " frames";
    EXPECT_EQ(scale.step, c.step) << c.slowestFrames << " frames";
  }
}

// Draws the chart again from a table already written, without playing:
// VELMORA_CAMPAIGN_PLOT=<folder> reads difficulty.txt there.
TEST(CampaignReport, ChartFromTable) {
  const char* folder = std::getenv("VELMORA_CAMPAIGN_PLOT");
  if (!folder || !*folder) GTEST_SKIP() << "set VELMORA_CAMPAIGN_PLOT=<folder> to draw its chart again";
  const fs::path dir = fs::absolute(folder);
  const std::vector<ChartBar> bars = ReadChartBars((dir / "difficulty.txt").string());
  ASSERT_EQ(int(bars.size()), kCampaignLevels) << "levels in " << (dir / "difficulty.txt");
  EXPECT_TRUE(WriteDifficultyChart(bars, (dir / "difficulty.png").string()));
}

// One level from one seed, with a picture of where the bot ended: for
// looking into a level that took long. VELMORA_CAMPAIGN_LEVEL=<n>, and
// optionally VELMORA_CAMPAIGN_SEED=<s> (else the level's own seed) and
// VELMORA_CAMPAIGN_FRAMES=<f> to stop after f frames and see where it stands.
TEST(CampaignReport, OneLevel) {
  const char* levelText = std::getenv("VELMORA_CAMPAIGN_LEVEL");
  if (!levelText || !*levelText) GTEST_SKIP() << "set VELMORA_CAMPAIGN_LEVEL=<n> to play one level";
  const int level = std::atoi(levelText);
  const char* seedText = std::getenv("VELMORA_CAMPAIGN_SEED");
  const int seed = seedText && *seedText ? std::atoi(seedText) : SeedOf(level, 0);
  const char* framesText = std::getenv("VELMORA_CAMPAIGN_FRAMES");
  const int limit = framesText && *framesText ? std::atoi(framesText) : kTenMinutes;
  const fs::path shot = ResultsFolder() / ("level" + std::to_string(level) + "-seed" + std::to_string(seed) + ".png");
  const LevelResult r = PlayLevel(level, seed, shot, limit > 0 ? limit : kTenMinutes);
  std::printf("%s(picture: %s)\n", Table({r}).c_str(), shot.string().c_str());
}

TEST(CampaignReport, TableAndPlot) {
  const char* folder = std::getenv("VELMORA_CAMPAIGN_REPORT");
  if (!folder || !*folder) GTEST_SKIP() << "set VELMORA_CAMPAIGN_REPORT=<folder> to write the report";
  const fs::path out = fs::absolute(folder);
  fs::create_directories(out);

  std::vector<LevelResult> results;
  for (int level = 1; level <= kCampaignLevels; ++level) results.push_back(PlayLevel(level, SeedOf(level, 0)));
  std::ofstream(out / "difficulty.txt")
      << "# The bot's campaign: frames from entering a level to its goals met (40 frames a\n"
      << "# second; time is minutes:seconds), its moves (swaps and bomb clicks) and the\n"
      << "# level clock. No power-ups. Made by test_campaign with VELMORA_CAMPAIGN_REPORT.\n"
      << Table(results);
  EXPECT_TRUE(WriteDifficultyChart(ChartBars(results), (out / "difficulty.png").string()));

  const char* seeds = std::getenv("VELMORA_CAMPAIGN_SEEDS");
  const int rounds = seeds ? std::atoi(seeds) : 0;
  if (rounds <= 0) return;
  std::ostringstream summary;
  summary << "level  won  min     median  max     (frames over " << rounds + 1 << " seeds)\n";
  int lost = 0;
  for (int level = 1; level <= kCampaignLevels; ++level) {
    std::vector<int> frames{results[size_t(level - 1)].frames};
    int won = results[size_t(level - 1)].won ? 1 : 0;
    for (int round = 1; round <= rounds; ++round) {
      const LevelResult r = PlayLevel(level, SeedOf(level, round));
      frames.push_back(r.frames);
      won += r.won ? 1 : 0;
    }
    lost += rounds + 1 - won;
    std::sort(frames.begin(), frames.end());
    char line[96];
    std::snprintf(line, sizeof line, "%5d %3d/%d %7d %7d %7d\n", level, won, rounds + 1, frames.front(),
                  frames[frames.size() / 2], frames.back());
    summary << line;
  }
  summary << "levels lost: " << lost << "\n";
  std::ofstream(out / "seeds.txt") << summary.str();
  std::printf("%s", summary.str().c_str());
}

}  // namespace
