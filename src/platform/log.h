// The debug log: numbered trace lines sent to a replaceable sink. By default
// the sink discards every line; --log installs one that writes to a file.
#pragma once

#include <functional>
#include <string>

#include "platform/text.h"

using LogSink = std::function<void(const std::string& utf8Line)>;

// Installs a sink (an empty function restores the discarding default).
void SetDebugLogSink(LogSink sink);
// Sends one line to the sink as it is, without a number.
void DebugLogWrite(const String& line);
void DebugLogWrite(const std::string& utf8Line);

extern int g_logCounter;

// Writes g_logCounter (after counting this line), ": " and the text.
void g_log(const String& text);
void g_log(const std::string& utf8Text);
