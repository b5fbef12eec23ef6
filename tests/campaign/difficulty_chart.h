// The campaign report's chart: a bar per level, its height the time the bot
// took to win it, with a title, labelled axes and a time scale fitted to the
// slowest level.
#pragma once

#include <string>
#include <vector>

struct ChartBar {
  int level = 0;
  int frames = 0;  // from entering the level to its goals met, 40 a second
  bool won = true;
};

// The time axis: its top and the step between its labelled lines, in seconds.
struct TimeScale {
  int top = 0;
  int step = 0;
};

// The smallest round scale that holds the slowest bar, with five to ten steps.
TimeScale FitTimeScale(int slowestFrames);

// The bars of a table written by the campaign report (difficulty.txt).
std::vector<ChartBar> ReadChartBars(const std::string& tablePath);

// Draws the chart into a PNG file; false when it could not be written.
bool WriteDifficultyChart(const std::vector<ChartBar>& bars, const std::string& pngPath);
