// Input scripts: one input event per line with the frame it arrives in, as
// --record writes them and --replay (and the tests) feed them back.
//
//   <frame> move <x> <y> | down <b> | up <b> | click <b> | keydown <code>
//   <frame> keyup <code> | key <code> | text <characters> | focus lost|gained
//   <frame> close
#pragma once

#include <string>
#include <vector>

#include "platform/input.h"

struct ScriptedEvent {
  int frame = 0;
  InputEvent event;
  bool operator==(const ScriptedEvent&) const = default;
};

struct ScriptError {
  int line = 0;  // 1-based line of the script
  std::string message;
};

// A whole number in decimal, nothing else in the word, from min to max.
bool ParseWholeNumber(const std::string& word, long long min, long long max, long long& out);
bool ParseWholeNumber(const std::string& word, int min, int max, int& out);
// The words of a line, split at blanks.
std::vector<std::string> SplitWords(const std::string& line);

// Parses a whole script (UTF-8). Blank lines (of any blanks) and lines
// starting with "#" are skipped. Returns false with the first bad line's number and reason.
bool ParseInputScript(const std::string& utf8, std::vector<ScriptedEvent>& out, ScriptError& error);
// One line (without line end) for an event.
std::string FormatScriptLine(const ScriptedEvent& e);

// Feeds a parsed script into the input layer frame by frame.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptedEvent> events);
  // Injects every event of the given frame, in script order.
  void Feed(int frame);
  bool Finished() const { return next_ >= events_.size(); }
  int LastFrame() const;

 private:
  std::vector<ScriptedEvent> events_;
  size_t next_ = 0;
};
