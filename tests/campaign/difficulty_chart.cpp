/*
 * Turns the campaign report's table into a PNG bar chart drawn with cairo. ReadChartBars picks one
 * bar out of each data line, FitTimeScale picks a round time axis from the slowest bar, and
 * WriteDifficultyChart paints the whole picture. Bars keep the table's order, each in an
 * equal-width column, with heights scaled against the axis top in seconds. Drawing order matters:
 * the grid goes down before the bars so the bars cover it, and the level axis comes after them so
 * its baseline lies over the bars' feet.
 */
#include "campaign/difficulty_chart.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

constexpr int kFramesPerSecond = 40;
// The most grid steps FitTimeScale accepts before it tries a larger round step.
constexpr int kMostSteps = 10;
// Round steps of the time axis, in seconds.
constexpr int kRoundSteps[] = {5, 10, 15, 30, 60, 120, 300, 600};

// The picture and the plot area inside it, in pixels.
constexpr int kWidth = 1000, kHeight = 460;
// The left margin holds the clock labels, and the bottom margin holds the level numbers, chapter
// names and the axis name.
constexpr double kPlotLeft = 78, kPlotRight = kWidth - 24, kPlotTop = 62, kPlotBottom = kHeight - 78;
// With 80 bars, each column is (976 - 78) / 80 = 11.225 pixels, so a bar is 8.98 wide with 1.12 of
// gap on each side.
constexpr double kBarShare = 0.8;  // of a level's column; the rest is the gap
constexpr int kLevelsPerChapter = 10;
constexpr const char* kFontFace = "DejaVu Sans";

struct Colour {
  double r, g, b;
};
constexpr Colour kInk{0.15, 0.15, 0.18};
constexpr Colour kGrid{0.85, 0.85, 0.87};
// Chapters alternate between these two shades by the parity of their chapter number.
constexpr Colour kChapterColours[2] = {{0.16, 0.35, 0.59}, {0.24, 0.47, 0.78}};
constexpr Colour kNotWon{0.86, 0.16, 0.16};

std::string Clock(int seconds) {
  char text[16];
  // 125 seconds gives "2:05".
  std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
  return text;
}

void SetColour(cairo_t* cr, const Colour& c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// Text placed by a point of its box: ax, ay from 0 (left, top) to 1 (right, bottom).
void Label(cairo_t* cr, const std::string& text, double x, double y, double ax, double ay, double size,
           bool bold = false) {
  cairo_select_font_face(cr, kFontFace, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Taking off the bearings puts the ink box's top left at (x, y), and the width and height shares
  // then shift it; ax 1 with ay 0.5 puts the right edge at x, centred on y.
  cairo_move_to(cr, x - e.x_bearing - e.width * ax, y - e.y_bearing - e.height * ay);
  cairo_show_text(cr, text.c_str());
}

void HorizontalLine(cairo_t* cr, double y, double width, const Colour& c) {
  // Adding 0.5 after rounding centres a 1-pixel line on one pixel row, so it is not smeared over
  // two rows.
  cairo_move_to(cr, kPlotLeft, std::round(y) + 0.5);
  cairo_line_to(cr, kPlotRight, std::round(y) + 0.5);
  cairo_set_line_width(cr, width);
  SetColour(cr, c);
  cairo_stroke(cr);
}

// The time axis: a grid line and a clock label at every step, and its name.
void DrawTimeAxis(cairo_t* cr, const TimeScale& scale, double plotHeight) {
  // A label goes at every step from 0 to the top, but the grid line at 0 is left out because
  // DrawLevelAxis draws the baseline there.
  for (int s = 0; s <= scale.top; s += scale.step) {
    const double y = kPlotBottom - plotHeight * s / scale.top;
    if (s > 0) HorizontalLine(cr, y, 1, kGrid);
    SetColour(cr, kInk);
    Label(cr, Clock(s), kPlotLeft - 8, y, 1, 0.5, 12);
  }
  // Saving and restoring around the rotation keeps later drawing upright; the rotated name reads
  // from bottom to top.
  cairo_save(cr);
  cairo_translate(cr, 18, (kPlotTop + kPlotBottom) / 2);
  cairo_rotate(cr, -M_PI / 2);
  Label(cr, "time to win (minutes:seconds)", 0, 0, 0.5, 0.5, 13);
  cairo_restore(cr);
}

// The level axis: the first level and each chapter's last one numbered,
// chapter names below, and the axis's name.
void DrawLevelAxis(cairo_t* cr, const std::vector<ChartBar>& bars, double column) {
  SetColour(cr, kInk);
  HorizontalLine(cr, kPlotBottom, 1.5, kInk);
  for (size_t i = 0; i < bars.size(); ++i) {
    const int level = bars[i].level;
    const double x = kPlotLeft + column * (double(i) + 0.5);
    if (level == 1 || level % kLevelsPerChapter == 0) {
      cairo_move_to(cr, std::round(x) + 0.5, kPlotBottom);
      cairo_line_to(cr, std::round(x) + 0.5, kPlotBottom + 4);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      Label(cr, std::to_string(level), x, kPlotBottom + 7, 0.5, 0, 11);
    }
    // Level 15 gives (15 - 1) / 10 + 1 = chapter 2. Its x plus half a column falls between the
    // fifth and sixth bars, in the middle of the chapter's ten.
    if (level % kLevelsPerChapter == kLevelsPerChapter / 2)
      Label(cr, "chapter " + std::to_string((level - 1) / kLevelsPerChapter + 1), x + column / 2, kPlotBottom + 24, 0.5,
            0, 12);
  }
  Label(cr, "level", (kPlotLeft + kPlotRight) / 2, kHeight - 14, 0.5, 1, 13);
}

// A small key at the top right: a bar of each kind and what it means.
void DrawKey(cairo_t* cr, bool anyLost) {
  // Items are laid out from the right edge leftwards: each one steps back by its text's advance,
  // then 18 for the swatch, then 16 for the gap. That puts the first item called, the not-won one,
  // rightmost.
  double x = kPlotRight;
  const auto item = [&](const Colour& c, const std::string& text) {
    cairo_select_font_face(cr, kFontFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    x -= e.x_advance;
    SetColour(cr, kInk);
    Label(cr, text, x, kPlotTop - 12, 0, 0.5, 12);
    x -= 18;
    SetColour(cr, c);
    cairo_rectangle(cr, x, kPlotTop - 18, 12, 12);
    cairo_fill(cr);
    x -= 16;
  };
  if (anyLost) item(kNotWon, "not won in ten minutes");
  item(kChapterColours[1], "won (chapters alternate in shade)");
}

}  // namespace

TimeScale FitTimeScale(int slowestFrames) {
  // Frames round up to whole seconds, with a least of 1; 2500 frames gives 63.
  const int seconds = std::max(1, (slowestFrames + kFramesPerSecond - 1) / kFramesPerSecond);
  // Steps are tried from the smallest up, and the first needing at most ten wins. For 63 s, a step
  // of 5 needs 13, while a step of 10 needs 7, giving a top of 70.
  for (int step : kRoundSteps) {
    const int steps = (seconds + step - 1) / step;
    if (steps <= kMostSteps) return {steps * step, step};
  }
  // Above 6000 seconds, the largest step is kept and the step count grows past ten.
  const int step = kRoundSteps[std::size(kRoundSteps) - 1];
  return {(seconds + step - 1) / step * step, step};
}

std::vector<ChartBar> ReadChartBars(const std::string& tablePath) {
  std::vector<ChartBar> bars;
  std::ifstream in(tablePath);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    ChartBar bar;
    int seed = 0;
    std::string time;
    // Seed and time are read only so the line must hold four leading fields.
    if (!(fields >> bar.level >> seed >> bar.frames >> time)) continue;  // a comment or the heading
    // A bar counts as won unless "NOT WON" appears anywhere on its line.
    bar.won = line.find("NOT WON") == std::string::npos;
    bars.push_back(bar);
  }
  return bars;
}

bool WriteDifficultyChart(const std::vector<ChartBar>& bars, const std::string& pngPath) {
  // An empty list draws nothing, which also keeps the column width from dividing by zero.
  if (bars.empty()) return false;
  int slowest = 0;
  bool anyLost = false;
  // Lost bars count toward the slowest as well, so they fit under the axis top too.
  for (const ChartBar& b : bars) slowest = std::max(slowest, b.frames), anyLost = anyLost || !b.won;
  const TimeScale scale = FitTimeScale(slowest);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  SetColour(cr, kInk);
  Label(cr, "Velmora campaign: how long the player bot takes to win each level", 16, 14, 0, 0, 17, true);
  Label(cr, "one game per level from a fixed seed, without power-ups, at a quick player's pace", 16, 38, 0, 0, 12);
  DrawKey(cr, anyLost);

  const double plotHeight = kPlotBottom - kPlotTop;
  DrawTimeAxis(cr, scale, plotHeight);
  const double column = (kPlotRight - kPlotLeft) / double(bars.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    const ChartBar& b = bars[i];
    const double seconds = double(b.frames) / kFramesPerSecond;
    // The scale top is at least the slowest time, so no bar rises above the plot. With a top of 70
    // s and a height of 320, 62.5 s gives a bar top near 96.3.
    const double top = kPlotBottom - plotHeight * seconds / scale.top;
    // Level 11 gives chapter 1 and so takes the second shade.
    const int chapter = (b.level - 1) / kLevelsPerChapter;
    SetColour(cr, b.won ? kChapterColours[chapter % 2] : kNotWon);
    cairo_rectangle(cr, kPlotLeft + column * double(i) + column * (1 - kBarShare) / 2, top, column * kBarShare,
                    kPlotBottom - top);
    cairo_fill(cr);
  }
  DrawLevelAxis(cr, bars, column);

  cairo_destroy(cr);
  // Only the context is gone at this point; the surface is destroyed just after, whether or not
  // the PNG was written.
  const bool written = cairo_surface_write_to_png(surface, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}
