/*
 * Keeps the sink in a function-local static and passes lines to it; g_log numbers each line with a
 * global counter that advances even when no sink is installed.
 */
#include "platform/log.h"

int g_logCounter = 0;

namespace {
LogSink& sink() {
  static LogSink s;
  return s;
}
}  // namespace

void SetDebugLogSink(LogSink newSink) { sink() = std::move(newSink); }

void DebugLogWrite(const std::string& utf8Line) {
  if (sink()) sink()(utf8Line);
}

void DebugLogWrite(const String& line) {
  if (sink()) sink()(ToUtf8(line));
}

void g_log(const std::string& utf8Text) {
  g_logCounter += 1;
  if (sink()) sink()(std::to_string(g_logCounter) + ": " + utf8Text);
}

void g_log(const String& text) { g_log(ToUtf8(text)); }
