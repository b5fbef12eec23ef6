#include "scenes/splash_config.h"

#include "app/log.h"

TSplashConfig g_readSplashConfig(TStream& stream) {
  TSplashConfig c;
  int page = 1;  // may run past the last slot; such lines are dropped
  int lines = 0;
  bool droppedPages = false;
  while (!Eof(stream) && lines < SPLASH_MAX_LINES) {
    String line = ReadLine(stream);
    ++lines;
    String keyword = Left(line, 4);
    String value = Mid(line, 6);
    if (page <= SPLASH_MAX_PAGES) c._Position[size_t(page)] = page;
    if (keyword == u";---") {
      ++page;
      continue;
    }
    if (page > SPLASH_MAX_PAGES) {
      droppedPages = true;
      continue;
    }
    if (keyword == u"file") c._path[size_t(page)] = value;
    else if (keyword == u"time") c._frames[size_t(page)] = TextToInt(value);
    else if (keyword == u"skip") c._skip[size_t(page)] = Upper(value) == u"TRUE" ? 1 : 0;
  }
  if (droppedPages) g_log(u"splashconfig: more than " + IntToText(SPLASH_MAX_PAGES) + u" pages, the rest ignored");
  c._lastPage = page < SPLASH_MAX_PAGES ? page : SPLASH_MAX_PAGES;
  c._pages = 0;
  for (int p = 1; p <= c._lastPage; ++p)
    if (c._path[size_t(p)] != u"none") ++c._pages;
  return c;
}

int g_readSplashConfigFile(TSplashConfig& config) {
  config = TSplashConfig();
  StreamPtr s = ReadFile(u"data/branding/splashconfig.txt");
  if (!s) {
    g_log(u"splashconfig: data/branding/splashconfig.txt cannot be opened");
    return 0;
  }
  config = g_readSplashConfig(*s);
  CloseFile(s);
  return 1;
}
