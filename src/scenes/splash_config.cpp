/*
 * Turns the intro's branding description into a BrandingPages record. g_readSplashConfig parses
 * any stream, g_readSplashConfigFileQuietly opens the fixed file for it, and
 * g_readSplashConfigFile adds the log lines.
 */
#include "scenes/splash_config.h"

#include "platform/log.h"

BrandingPages g_readSplashConfig(Stream& stream) {
  BrandingPages c;
  int page = 1;  // may run past the last slot; such lines are dropped
  int lines = 0;
  while (!StreamAtEnd(stream) && lines < kSplashMaxLines) {
    String line = ReadLine(stream);
    ++lines;
    String keyword = Left(line, 4);
    String value = Substring(line, 6);
    // Set before the separator test, so a page counts as begun even when its only line is the
    // separator that ends it.
    if (page <= kSplashMaxPages) c.pageNumbers[size_t(page)] = page;
    if (keyword == u";---") {
      ++page;
      continue;
    }
    if (page > kSplashMaxPages) {
      c.droppedPages = true;
      continue;
    }
    if (keyword == u"file")
      c.pagePaths[size_t(page)] = value;
    else if (keyword == u"time")
      c.pageFrames[size_t(page)] = TextToInt(value);
    else if (keyword == u"skip")
      c.pageSkippable[size_t(page)] = Upper(value) == u"TRUE" ? 1 : 0;
  }
  // Three separators give page 4 even if nothing follows the last one; eight give 9, capped to 6.
  c.lastPageBegun = page < kSplashMaxPages ? page : kSplashMaxPages;
  c.pagesToShow = 0;
  for (int p = 1; p <= c.lastPageBegun; ++p)
    if (c.pagePaths[size_t(p)] != u"none") ++c.pagesToShow;
  return c;
}

bool g_readSplashConfigFileQuietly(BrandingPages& config) {
  // Cleared first, so a failed open leaves nothing from an earlier read.
  config = BrandingPages();
  StreamPtr s = ReadFile(u"data/branding/splashconfig.txt");
  if (!s) return false;
  config = g_readSplashConfig(*s);
  CloseFile(s);
  return true;
}

int g_readSplashConfigFile(BrandingPages& config) {
  if (!g_readSplashConfigFileQuietly(config)) {
    g_log(u"splashconfig: data/branding/splashconfig.txt cannot be opened");
    return 0;
  }
  if (config.droppedPages)
    g_log(u"splashconfig: more than " + IntToText(kSplashMaxPages) + u" pages, the rest ignored");
  return 1;
}
