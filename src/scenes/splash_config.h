// The branding pages of the intro, as data/branding/splashconfig.txt
// describes them: per page a picture, a display time in frames and whether
// the player may skip it.
//
// The file is read line by line (one byte per character, carriage returns
// dropped), at most its first 29 lines. In a line the first four characters
// are the keyword, the fifth is a separator of any kind and the value is the
// rest from the sixth on, untrimmed: "file" (picture in data/branding/, or
// "none"), "time" (frames, as text to integer), "skip" ("true" in any case
// skips), ";---" (the next lines describe the next page). Other lines are
// ignored. The first page is page 1.
#pragma once

#include <array>

#include "platform/files.h"

constexpr int kSplashMaxPages = 6;
constexpr int kSplashMaxLines = 29;

struct BrandingPages {
  // Index = page number 1..6; index 0 is not used.
  std::array<String, kSplashMaxPages + 1> pagePaths{};
  std::array<int, kSplashMaxPages + 1> pageFrames{};
  std::array<int, kSplashMaxPages + 1> pageSkippable{};
  std::array<int, kSplashMaxPages + 1> pageNumbers{};
  int lastPageBegun = 1;  // the last page begun (at most 6)
  // Pages to show: the page numbers from 1 to the last page begun whose file
  // is not "none". A begun page without a "file" line counts (empty name).
  int pagesToShow = 0;
  bool droppedPages = false;  // lines for a seventh or later page were skipped
};

// Reads the configuration from a stream, logging nothing. Lines for a
// seventh or later page have no place to go and are skipped. Times are kept as written,
// even ones the intro can never reach.
BrandingPages g_readSplashConfig(Stream& stream);
// From "data/branding/splashconfig.txt"; 0 when the file cannot be opened
// (config is then left with no pages, and a line is logged). Skipped pages
// are logged.
int g_readSplashConfigFile(BrandingPages& config);
// The same, logging nothing; false when the file cannot be opened.
bool g_readSplashConfigFileQuietly(BrandingPages& config);
