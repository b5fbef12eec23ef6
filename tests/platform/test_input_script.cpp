// Reading input scripts: a line of nothing but blanks, whatever blanks they
// are, is a blank line between events, never a bad line or a crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input_script.h"

namespace {

struct BlankLine {
  const char* name;
  std::string line;
};

class InputScriptBlankLines : public ::testing::TestWithParam<BlankLine> {};

TEST_P(InputScriptBlankLines, AreSkippedBetweenEvents) {
  const std::string script = "1 move 10 20\n" + GetParam().line + "\n2 click 1\n";
  std::vector<ScriptedEvent> events;
  ScriptError error;
  ASSERT_TRUE(ParseInputScript(script, events, error)) << "line " << error.line << ": " << error.message;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].frame, 1);
  EXPECT_EQ(events[0].event.kind, InputEvent::Move);
  EXPECT_EQ(events[1].frame, 2);
  EXPECT_EQ(events[1].event.kind, InputEvent::Click);
}

INSTANTIATE_TEST_SUITE_P(Blanks, InputScriptBlankLines,
                         ::testing::Values(BlankLine{"Empty", ""}, BlankLine{"Spaces", "   "},
                                           BlankLine{"CarriageReturn", "\r"}, BlankLine{"CarriageReturns", " \r\r"},
                                           BlankLine{"FormFeed", "\f"}, BlankLine{"VerticalTab", "\v"},
                                           BlankLine{"Mixed", " \t\f\v \r"}),
                         [](const ::testing::TestParamInfo<BlankLine>& info) { return std::string(info.param.name); });

// The end of a line is every carriage return before its line feed; typed text
// keeps the blanks and carriage returns inside it.
TEST(InputScriptText, EndsBeforeTheCarriageReturnsOfTheLineEndAndReadsBackTheSameOnceWritten) {
  std::vector<ScriptedEvent> events;
  ScriptError error;
  ASSERT_TRUE(ParseInputScript("3 text a\r b \r\r\n4 text c\r\r\r", events, error)) << error.message;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].event.text, u"a\r b ");
  EXPECT_EQ(events[1].event.text, u"c");

  std::string written;
  for (const ScriptedEvent& e : events) written += FormatScriptLine(e) + "\n";
  std::vector<ScriptedEvent> again;
  ASSERT_TRUE(ParseInputScript(written, again, error)) << error.message;
  EXPECT_EQ(again, events);
}

}  // namespace
