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

}  // namespace
