/*
 * Turns script text into ScriptedEvents and back, and plays them. ParseInputScript reads line by
 * line with SplitWords and ParseWholeNumber and stops at the first bad line. FormatScriptLine
 * writes one event in the grammar ParseInputScript reads. ScriptPlayer sorts events by frame and
 * injects them into the input layer as Feed is called with rising frames.
 */
#include "platform/input_script.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

bool ParseWholeNumber(const std::string& word, long long min, long long max, long long& out) {
  if (word.empty()) return false;
  // errno is cleared first so a range error left by earlier code is not taken for this one;
  // strtoll sets ERANGE on overflow, e.g. for 99999999999999999999.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(word.c_str(), &end, 10);
  // end must reach the terminator, so '12x' fails; strtoll does allow a leading sign, so '+5'
  // passes.
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  out = v;
  return true;
}

bool ParseWholeNumber(const std::string& word, int min, int max, int& out) {
  long long v = 0;
  if (!ParseWholeNumber(word, static_cast<long long>(min), static_cast<long long>(max), v)) return false;
  out = int(v);
  return true;
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

bool ParseInputScript(const std::string& utf8, std::vector<ScriptedEvent>& out, ScriptError& error) {
  out.clear();
  std::istringstream in(utf8);
  std::string line;
  int lineNo = 0;
  // Starts at 0, below the smallest allowed frame, so the first line always passes the order
  // check.
  int lastFrame = 0;
  auto fail = [&](const std::string& why) {
    error.line = lineNo;
    error.message = why;
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // Every carriage return at the end belongs to the line's end, so a text
    // event never ends in one and reads back the same after --record wrote it.
    while (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::vector<std::string> w = SplitWords(line);
    // Blanks other than spaces and tabs (a form feed, a vertical tab) make no word either.
    if (w.empty()) continue;
    ScriptedEvent se;
    if (!ParseWholeNumber(w[0], 1, INT_MAX, se.frame))
      return fail("frame must be a whole number from 1: '" + w[0] + "'");
    // Equal frames are allowed: several events may share a frame and keep their line order.
    if (se.frame < lastFrame) return fail("frames must not go backwards");
    lastFrame = se.frame;
    if (w.size() < 2) return fail("event missing after the frame");
    const std::string& verb = w[1];
    InputEvent& e = se.event;
    // n counts the words after frame and verb: '5 move 10 20' has 4 words and passes argCount(2).
    auto argCount = [&](size_t n) { return w.size() == n + 2; };
    if (verb == "move") {
      // w[3] is read only when argCount(2) held, by short-circuit.
      if (!argCount(2) || !ParseWholeNumber(w[2], -100000, 100000, e.a) ||
          !ParseWholeNumber(w[3], -100000, 100000, e.b))
        return fail("move needs x and y");
      e.kind = InputEvent::Move;
    } else if (verb == "down" || verb == "up" || verb == "click") {
      if (!argCount(1) || !ParseWholeNumber(w[2], 1, 3, e.a)) return fail(verb + " needs a button 1, 2 or 3");
      e.kind = verb == "down" ? InputEvent::Down : verb == "up" ? InputEvent::Up : InputEvent::Click;
    } else if (verb == "keydown" || verb == "keyup" || verb == "key") {
      if (!argCount(1) || !ParseWholeNumber(w[2], 1, 255, e.a)) return fail(verb + " needs a key code from 1 to 255");
      e.kind = verb == "keydown" ? InputEvent::KeyDown : verb == "keyup" ? InputEvent::KeyUp : InputEvent::Key;
    } else if (verb == "text") {
      // Everything after "text " is typed, blanks included.
      size_t at = line.find("text", line.find(w[0]) + w[0].size());
      // at + 4 < size means something follows 'text'; '7 text' alone leaves typed empty and fails
      // below.
      std::string typed = at + 4 < line.size() ? line.substr(at + 5) : std::string();
      if (typed.empty()) return fail("text needs characters");
      e.kind = InputEvent::Text;
      e.text = FromUtf8(typed);
    } else if (verb == "focus") {
      if (!argCount(1) || (w[2] != "lost" && w[2] != "gained")) return fail("focus needs lost or gained");
      e.kind = w[2] == "lost" ? InputEvent::FocusLost : InputEvent::FocusGained;
    } else if (verb == "close") {
      if (!argCount(0)) return fail("close takes nothing more");
      e.kind = InputEvent::Close;
    } else {
      return fail("unknown event '" + verb + "'");
    }
    out.push_back(std::move(se));
  }
  return true;
}

std::string FormatScriptLine(const ScriptedEvent& se) {
  const InputEvent& e = se.event;
  std::string f = std::to_string(se.frame) + " ";
  switch (e.kind) {
    case InputEvent::Move: return f + "move " + std::to_string(e.a) + " " + std::to_string(e.b);
    case InputEvent::Down: return f + "down " + std::to_string(e.a);
    case InputEvent::Up: return f + "up " + std::to_string(e.a);
    case InputEvent::Click: return f + "click " + std::to_string(e.a);
    case InputEvent::KeyDown: return f + "keydown " + std::to_string(e.a);
    case InputEvent::KeyUp: return f + "keyup " + std::to_string(e.a);
    case InputEvent::Key: return f + "key " + std::to_string(e.a);
    case InputEvent::Text: return f + "text " + ToUtf8(e.text);
    case InputEvent::FocusLost: return f + "focus lost";
    case InputEvent::FocusGained: return f + "focus gained";
    case InputEvent::Close: return f + "close";
  }
  return f;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptedEvent> events) : events_(std::move(events)) {
  // stable_sort keeps the script order of events in one frame, and Feed injects them in that
  // order.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
}

void ScriptPlayer::Feed(int frame) {
  // Every event up to the given frame goes in, so a skipped frame number delays events rather than
  // losing them; next_ only moves forward.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    InjectEvent(events_[next_].event);
    ++next_;
  }
}

// After the sort the back holds the largest frame; an empty script gives 0.
int ScriptPlayer::LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
