/*
 * Checks how a bitmap font draws text. Each test builds a font from solid-colour test glyphs,
 * draws, and then reads either pixels of the presented frame or the calls a recording render
 * effect received. Recorder is installed as the font's RenderFX and appends one Call per begin,
 * end and glyph pass to the log vector held by the FontDraw fixture; Only then picks entries by
 * name. Setting handleMask makes the effect claim layers, so the font skips their pictures and a
 * test can look only at logged positions. The FontMeasure tests need no drawing and check text
 * width, glyph getters, rounding, rotation and exception text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.h"
#include "support/draw_fixture.h"
#include "text/font_fixture.h"

namespace {

// What a render effect was told, in order.
struct Call {
  std::string what;  // effect name and operation
  // Character of a glyph pass as it reached the effect; 0 for begin and end.
  int ch = 0;
  float x = 0, y = 0;
  // Scale taken from the glyph action; Text never fills it, so begin and end log 0.
  float sx = 0, sy = 0;
  // The pass's GlyphLayer bit (the blend test expects 4 for the shadow, 2 for the border and 1 for
  // the face); 0 for begin and end, which the blend test uses to tell glyph passes apart.
  int status = 0;
  int blend = 0;      // blend mode in force when called
  int handledIn = 0;  // Handled as the effect received it
  // Filled only by begin and end, from the action's text.
  String text;
};

// Logs into a vector it does not own; the fixture's log must outlive every draw that reaches the
// effect.
class Recorder : public TextRenderEffect {
 public:
  Recorder(std::vector<Call>* log, std::string name) : log_(log), name_(std::move(name)) {}
  int handleMask = 0;  // layers (GlyphLayer bits) this effect draws itself
  int swapFaceTo = 0;  // character drawn instead in the face pass, 0 none

  void DrawTextBegin(DrawTextAction& a) override { Text("begin", a); }
  void DrawTextEnd(DrawTextAction& a) override { Text("end", a); }
  void DrawShadowChar(DrawCharAction& a) override { Char("shadow", a); }
  void DrawBorderChar(DrawCharAction& a) override { Char("border", a); }
  // The call is logged before the swap, so the log keeps the original character while the font
  // goes on with the swapped one.
  void DrawFaceChar(DrawCharAction& a) override {
    Char("face", a);
    if (swapFaceTo) a.Char = swapFaceTo;
  }

 private:
  void Text(const char* op, DrawTextAction& a) {
    Call c;
    c.what = name_ + " " + op;
    c.x = a.X, c.y = a.Y, c.text = a.Text, c.blend = GetBlend();
    log_->push_back(c);
  }
  void Char(const char* op, DrawCharAction& a) {
    EXPECT_NE(a.font, nullptr);
    // Fields in Call's order. Handled is logged as received, before this effect may set it, so a
    // chained effect's entry shows what the earlier effect left.
    log_->push_back({name_ + " " + op, a.Char, a.X, a.Y, a.CurrentScaleX, a.CurrentScaleY, a.Status, GetBlend(),
                     a.Handled, String()});
    // Handled is only ever raised here, never cleared; with handleMask 0 every layer is left to
    // the font.
    if (handleMask & a.Status) a.Handled = 1;
  }
  std::vector<Call>* log_;
  std::string name_;
};

// Keeps the log's order, so index 0 is the first matching call.
std::vector<Call> Only(const std::vector<Call>& log, const std::string& what) {
  std::vector<Call> out;
  for (const Call& c : log)
    if (c.what == what) out.push_back(c);
  return out;
}

class FontDraw : public DrawTest {
 protected:
  // Writes the glyphs with the font writer and loads them with filtered images.
  static void Make(BitmapFont& font, const std::vector<TestGlyph>& glyphs) { LoadFontBytes(font, FontBytes(glyphs)); }
  std::vector<Call> log;
  // The recorder is named "fx", so its entries read "fx begin", "fx face" and so on; installing it
  // replaces any RenderFX the font had.
  std::shared_ptr<Recorder> Record(BitmapFont& font, int handleMask = 0) {
    auto r = std::make_shared<Recorder>(&log, "fx");
    r->handleMask = handleMask;
    font.RenderFX = r;
    return r;
  }
};

// Passed as handleMask it claims every layer, so the font draws no pictures and only the logged
// positions matter.
constexpr int kAll = GlyphLayer::Face | GlyphLayer::Border | GlyphLayer::Shadow;

}  // namespace

TEST_F(FontDraw, TheShadowSitsAtItsOffsetsAndTheFaceAtThePen) {
  BitmapFont font;
  // Both layers carry offsets (-2, -3), yet only the shadow moves: on a first load the face
  // picture's handle comes from offsets the glyph held before, which are none, so its corner stays
  // on the pen.
  Make(font, {{.code = 65, .layer = u"SHADOW", .r = 255, .g = 0, .b = 0, .offX = -2, .offY = -3},
              {.code = 65, .layer = u"FACE", .r = 0, .g = 255, .b = 0, .offX = -2, .offY = -3}});
  ClearScreen();
  font.DrawText(u"A", 100, 100, 1, 0);
  PixmapPtr shot = Present();
  EXPECT_RGB_NEAR(At(shot, 98, 97), 255, 0, 0);  // shadow's corner: 2 left, 3 up
  EXPECT_RGB_NEAR(At(shot, 101, 99), 255, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 100, 100), 0, 255, 0);  // face's corner on the pen
  EXPECT_RGB_NEAR(At(shot, 103, 103), 0, 255, 0);
  // Points just outside each 4 x 4 picture: left of the shadow (which covers 98-101 by 97-100),
  // right of the shadow, and right of the face (100-103).
  EXPECT_RGB_NEAR(At(shot, 97, 97), 0, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 102, 99), 0, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 104, 103), 0, 0, 0);
}

TEST_F(FontDraw, APictureThatDoesNotDecodeDrawsNothingLeavesItsGapAndIsLoggedOnce) {
  const int kAdvanceOfA = 6;
  // A is written by hand with an undecodable PNG and pen advance 6; B follows as a normally
  // written record, so the load itself succeeds.
  const std::vector<uint8_t> bytes =
      Concat(RawRecord(65, "FACE\n", UndecodablePng(SolidPixmap(4, 4, 255, 0, 0)), {0, 0, 4, 4, kAdvanceOfA}),
             FontBytes({TestGlyph{.code = 66, .layer = u"FACE", .r = 0, .g = 255, .b = 0}}));
  std::vector<std::string> lines;
  // The sink lambda holds lines by reference, so the sink is cleared at the end of the test before
  // lines goes away.
  SetDebugLogSink([&](const std::string& line) { lines.push_back(line); });
  BitmapFont font;
  EXPECT_NO_THROW(LoadFontBytes(font, bytes));
  EXPECT_EQ(font.FontLoaded(), 1);
  EXPECT_TRUE(lines.empty()) << "decoded before it was drawn";

  // Two frames show that the failed picture is neither retried nor logged again.
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    ClearScreen();
    font.DrawText(u"AB", 100, 100, 1, 0);
    PixmapPtr shot = Present();
    EXPECT_RGB_NEAR(At(shot, 100, 100), 0, 0, 0);
    EXPECT_RGB_NEAR(At(shot, 103, 103), 0, 0, 0);
    // B starts at 100 + 6: A's advance is kept although its picture is gone.
    EXPECT_RGB_NEAR(At(shot, 100 + kAdvanceOfA, 100), 0, 255, 0);
    EXPECT_RGB_NEAR(At(shot, 103 + kAdvanceOfA, 103), 0, 255, 0);
  }
  EXPECT_FALSE(font.GetFaceImage(65));
  EXPECT_TRUE(font.GetFaceImage(66));
  // Effects are not asked to draw the missing picture; the gap stays.
  Record(font);
  font.DrawText(u"AB", 100, 100, 1, 0);
  const std::vector<Call> faces = Only(log, "fx face");
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].ch, 66);
  EXPECT_FLOAT_EQ(faces[0].x, 100 + kAdvanceOfA);
  // By now three draws have run, yet the count below must be one.
  SetDebugLogSink(nullptr);

  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("character 65 (face)"), std::string::npos) << lines[0];
}

// "W" measures 101, and the scaled width is truncated before use. At scale 2 it is 202, so centre
// gives 300 - 101 = 199 and right 300 - 202 = 98. At 1.5 it is trunc(151.5) = 151, so centre gives
// 300 - 75.5 = 224.5 and right 149. Align 7 acts like 0.
TEST_F(FontDraw, AlignmentMovesTheStartByTheTruncatedScaledWidth) {
  struct Case {
    float scale;
    uint8_t align;
    float x;
  };
  // "W" measures 101: its picture width, as the last character.
  const Case cases[] = {{2, 0, 300}, {2, 1, 199}, {2, 2, 98}, {2, 7, 300}, {1.5f, 1, 224.5f}, {1.5f, 2, 149}};
  BitmapFont font;
  // Advance 50 and picture width 101 differ, so a measured 101 shows the last character counts by
  // its picture.
  Make(font, {{.code = 87, .layer = u"FACE", .drawWidth = 101, .charwidth = 50}});
  ASSERT_EQ(font.GetTextWidth(u"W"), 101);
  Record(font, kAll);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " align " << int(c.align));
    log.clear();
    SetScale(c.scale, c.scale);
    font.DrawText(u"W", 300, 40, 0, c.align);
    std::vector<Call> faces = Only(log, "fx face");
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_FLOAT_EQ(faces[0].x, c.x);
    // The begin call already gets the shifted start, not the given 300.
    EXPECT_FLOAT_EQ(Only(log, "fx begin")[0].x, c.x);
  }
}

TEST_F(FontDraw, EachLayerDrawsInItsOwnBlendAndTheOldOneComesBack) {
  struct Case {
    int applyBlends, shadow, border;
    std::vector<std::pair<int, int>> passes;  // (status, blend in force)
  };
  // Passes come shadow (4), border (2), face (1). Only applyBlends 1 uses the font's per-layer
  // blends; 0 and 2 draw every pass in the blend that was in force. With shadow and border off,
  // only the face pass runs.
  const Case cases[] = {
      {1, 1, 1, {{4, kLightBlend}, {2, kShadeBlend}, {1, kSolidBlend}}},
      {0, 1, 1, {{4, kMaskBlend}, {2, kMaskBlend}, {1, kMaskBlend}}},
      {2, 1, 0, {{4, kMaskBlend}, {1, kMaskBlend}}},
      {1, 0, 0, {{1, kSolidBlend}}},
      {0, 0, 0, {{1, kMaskBlend}}},
  };
  BitmapFont font;
  Make(font, {{.code = 65, .layer = u"SHADOW"}, {.code = 65, .layer = u"BORDER"}, {.code = 65, .layer = u"FACE"}});
  font.SetShadowBlend(FontBlend::Light);
  font.SetBorderBlend(FontBlend::Shade);
  font.SetFaceBlend(FontBlend::Solid);
  Record(font, kAll);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "applyBlends " << c.applyBlends << " shadow " << c.shadow << " border "
                                    << c.border);
    log.clear();
    font.SetDrawShadow(c.shadow);
    font.SetDrawBorder(c.border);
    // Set before each case, so the check after drawing sees the blend restored rather than one
    // left by the previous case.
    SetBlend(kMaskBlend);
    font.DrawText(u"A", 10, 10, c.applyBlends, 0);
    EXPECT_EQ(FontBlend::GetCurrent(), kMaskBlend);
    std::vector<std::pair<int, int>> passes;
    // Begin and end have status 0, so this keeps only the glyph passes.
    for (const Call& call : log)
      if (call.status) passes.push_back({call.status, call.blend});
    EXPECT_EQ(passes, c.passes);
    // The font records the blend in force when the draw started.
    EXPECT_EQ(font.PrivateData.RenderStatus.OldBlend, kMaskBlend);
  }
}

TEST_F(FontDraw, ALineFeedStartsTheNextLineWhereTheFirstStarted) {
  BitmapFont font;
  // Code 32 sets the line height 20; A has picture 8 and advance 10.
  Make(font,
       {{.code = 65, .layer = u"FACE", .w = 8, .charwidth = 10}, {.code = 32, .layer = u"FACE", .drawHeight = 20}});
  font.Kerning.SetVKerning(2);
  Record(font, kAll);
  SetScale(2, 2);
  // "A\nA" measures 18 (the line feed is no glyph); scaled 36.
  for (auto [align, x] : {std::pair{0, 200.0f}, {1, 182.0f}, {2, 164.0f}}) {
    SCOPED_TRACE(align);
    log.clear();
    // "A\nA" measures 10 - 10 + 8 = 18 over the whole text, or 36 scaled, so centre starts at 200
    // - 18 = 182 and right at 200 - 36 = 164, and both lines share that start.
    font.DrawText(u"A\nA", 200, 50, 0, uint8_t(align));
    std::vector<Call> faces = Only(log, "fx face");
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_FLOAT_EQ(faces[0].x, x);
    EXPECT_FLOAT_EQ(faces[1].x, x);
    EXPECT_FLOAT_EQ(faces[0].y, 50);
    // Next line: 50 + (line height 20 + vertical kerning 2) * scale 2 = 94.
    EXPECT_FLOAT_EQ(faces[1].y, 50 + (20 + 2) * 2);
  }
}

// Each drawn line shows up as one "fx begin" with its text and y. With advance 10 and picture 8, a
// width of 30 takes three glyphs and 29 only two; at scale 2 a width of 38 takes one. A break
// found before any character gives an empty line at the same y, whereas line feeds advance y even
// for empty lines. In the last two cases the lines whose y would be 770 or 780 are not drawn.
TEST_F(FontDraw, DrawTextMaxWidthBreaksAtAnyCharacterAndStopsBelowTheScreen) {
  struct Line {
    String text;
    float y;
    bool operator==(const Line&) const = default;
  };
  struct Case {
    const char* name;
    String text;
    double maxWidth;
    float scale;
    float y;
    std::vector<Line> lines;
  };
  // Glyphs advance 10 with pictures 8 wide; lines are 20 high.
  const Case cases[] = {
      {"narrower than a glyph", u"ABC", 5, 1, 0, {{u"", 0}, {u"A", 0}, {u"B", 20}, {u"C", 40}}},
      {"three fit", u"ABCDE", 30, 1, 0, {{u"ABC", 0}, {u"DE", 20}}},
      {"picture reaches the margin", u"ABCDE", 29, 1, 0, {{u"AB", 0}, {u"CD", 20}, {u"E", 40}}},
      {"margin is one scaled pixel", u"ABC", 38, 2, 0, {{u"A", 0}, {u"B", 40}, {u"C", 80}}},
      {"line feed", u"AB\nC", 100, 1, 0, {{u"AB", 0}, {u"C", 20}}},
      {"empty lines still advance", u"\n\nA", 100, 1, 0, {{u"", 0}, {u"", 20}, {u"A", 40}}},
      {"missing glyph dropped", u"A?B", 100, 1, 0, {{u"AB", 0}}},
      {"code past the table ends the line", u"A\u0100B", 100, 1, 0, {{u"A", 0}, {u"B", 20}}},
      {"stops after a line feed below the screen", u"A\nB\nC\nD", 100, 1, 730, {{u"A", 730}, {u"B", 750}}},
      {"stops after a break below the screen", u"ABCDEF", 5, 1, 740, {{u"", 740}, {u"A", 740}, {u"B", 760}}},
  };
  // Code 32 holds only the line height; there is no '?' glyph, and code 0x100 lies past the
  // 256-entry table.
  std::vector<TestGlyph> glyphs = {{.code = 32, .layer = u"FACE", .drawHeight = 20}};
  for (int c = 'A'; c <= 'F'; ++c) glyphs.push_back({.code = c, .layer = u"FACE", .w = 8, .charwidth = 10});
  BitmapFont font;
  Make(font, glyphs);
  Record(font, kAll);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    SetScale(c.scale, c.scale);
    font.DrawTextMaxWidth(c.text, 5, c.y, c.maxWidth, 0);
    std::vector<Line> lines;
    for (const Call& call : Only(log, "fx begin")) {
      // Every line starts at the given x of 5.
      EXPECT_FLOAT_EQ(call.x, 5);
      lines.push_back({call.text, call.y});
    }
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(ToUtf8(lines[i].text), ToUtf8(c.lines[i].text)) << "line " << i;
      EXPECT_FLOAT_EQ(lines[i].y, c.lines[i].y) << "line " << i;
    }
  }
}

// A and B are 8 x 6 with advance 10. At 90 degrees the advance points down, so B's point is (100,
// 110), and each picture covers x 94-99 and runs 8 rows down from its point: A rows 100-107, B
// rows 110-117.
TEST_F(FontDraw, RotationPlacesTheGlyphsAlongTheTurnedLine) {
  BitmapFont font;
  Make(font, {{.code = 65, .layer = u"FACE", .w = 8, .h = 6, .r = 255, .g = 0, .b = 0, .charwidth = 10},
              {.code = 66, .layer = u"FACE", .w = 8, .h = 6, .r = 0, .g = 255, .b = 0, .charwidth = 10}});
  ClearScreen();
  SetRotation(90);
  font.DrawText(u"AB", 100, 100, 0, 0);
  // Drawing leaves the rotation as it was set.
  EXPECT_FLOAT_EQ(GetRotation(), 90);
  PixmapPtr shot = Present();
  // Turned a quarter clockwise: each picture runs down from its point and
  // spreads to the left; B's point is 10 below A's.
  EXPECT_RGB_NEAR(At(shot, 97, 104), 255, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 97, 114), 0, 255, 0);
  // Row 109 falls in the gap between A and B; the next two points sit where the unturned pictures
  // would have been.
  EXPECT_RGB_NEAR(At(shot, 97, 109), 0, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 104, 103), 0, 0, 0);
  EXPECT_RGB_NEAR(At(shot, 113, 103), 0, 0, 0);
}

TEST_F(FontDraw, RenderEffectsRunAlongTheChainAndMayDrawGlyphsThemselves) {
  BitmapFont font;
  Make(font, {{.code = 65, .layer = u"SHADOW", .r = 255, .g = 0, .b = 0, .offX = 10},
              {.code = 65, .layer = u"BORDER", .r = 0, .g = 0, .b = 255, .offX = 20},
              {.code = 65, .layer = u"FACE", .r = 0, .g = 255, .b = 0}});
  // second is reached only through first's ChainFX; second claims the border and first claims
  // nothing.
  auto first = std::make_shared<Recorder>(&log, "first");
  auto second = std::make_shared<Recorder>(&log, "second");
  second->handleMask = GlyphLayer::Border;
  first->ChainFX = second;
  font.RenderFX = first;

  ClearScreen();
  SetScale(2, 2);
  font.DrawText(u"A", 100, 50, 0, 0);
  PixmapPtr shot = Present();

  // Each glyph pass goes to first, then to second; begin and end reach first only.
  const std::vector<std::tuple<std::string, int, float, float>> expected = {
      {"first begin", 0, 0, 0},   {"first shadow", 4, 0, 0}, {"second shadow", 4, 0, 0}, {"first border", 2, 2, 2},
      {"second border", 2, 2, 2}, {"first face", 1, 2, 2},   {"second face", 1, 2, 2},   {"first end", 0, 0, 0},
  };
  ASSERT_EQ(log.size(), expected.size());
  for (size_t i = 0; i < log.size(); ++i) {
    SCOPED_TRACE(log[i].what);
    EXPECT_EQ(log[i].what, std::get<0>(expected[i]));
    EXPECT_EQ(log[i].status, std::get<1>(expected[i]));
    EXPECT_FLOAT_EQ(log[i].sx, std::get<2>(expected[i]));
    EXPECT_FLOAT_EQ(log[i].sy, std::get<3>(expected[i]));
    // Every call sees the pen (100, 50), not the layer's offset.
    EXPECT_FLOAT_EQ(log[i].x, 100);
    EXPECT_FLOAT_EQ(log[i].y, 50);
    // Handled reaches second as 0 even for the border it claims, since first claims nothing.
    EXPECT_EQ(log[i].handledIn, 0);
    if (log[i].status) {
      EXPECT_EQ(log[i].ch, 65);
    }
  }
  EXPECT_EQ(ToUtf8(log.front().text), "A");
  EXPECT_EQ(ToUtf8(log.back().text), "A");

  EXPECT_RGB_NEAR(At(shot, 123, 53), 255, 0, 0);  // shadow: offset 10, scaled
  EXPECT_RGB_NEAR(At(shot, 143, 53), 0, 0, 0);    // border: the effect took it
  EXPECT_RGB_NEAR(At(shot, 103, 53), 0, 255, 0);  // face
}

// A has picture 4 and advance 5, B picture 6 and advance 8; the effect turns every face pass into
// B.
TEST_F(FontDraw, AnEffectMaySwapTheCharacterForItsPictureAndAdvance) {
  BitmapFont font;
  Make(font, {{.code = 65, .layer = u"FACE", .w = 4, .r = 255, .g = 0, .b = 0, .charwidth = 5},
              {.code = 66, .layer = u"FACE", .w = 6, .r = 0, .g = 255, .b = 0, .charwidth = 8}});
  Record(font)->swapFaceTo = 66;
  ClearScreen();
  font.DrawText(u"AA", 100, 50, 0, 0);
  PixmapPtr shot = Present();
  std::vector<Call> faces = Only(log, "fx face");
  ASSERT_EQ(faces.size(), 2u);
  // The log shows the original 65, and the second glyph starts at 100 + 8, which is B's advance
  // rather than A's 5.
  EXPECT_EQ(faces[1].ch, 65);
  EXPECT_FLOAT_EQ(faces[1].x, 108);
  // Both points are green, so B's 6-wide picture is drawn at 100-105 and at 108-113.
  EXPECT_RGB_NEAR(At(shot, 101, 51), 0, 255, 0);
  EXPECT_RGB_NEAR(At(shot, 112, 51), 0, 255, 0);
}

TEST_F(FontDraw, PixelSnappingRoundsPositionAndSizeInDevicePixels) {
  struct Case {
    const char* name;
    int rounding;
    float vw, vh, scale;
    float x, y;
    std::vector<std::pair<int, int>> green, black;
  };
  // A 5 x 5 face. At scale 1.5 from (10.6, 20.6) the snapped picture covers
  // device pixels 11-18 and 21-28; unsnapped it ends before the middle of
  // pixel 18. At half the resolution and scale 1.25 the device size 12.5
  // becomes 13.
  const Case cases[] = {
      {"snapped", 1, 1024, 768, 1.5f, 10.6f, 20.6f, {{11, 21}, {18, 24}, {14, 28}}, {{10, 24}, {19, 24}, {14, 29}}},
      {"not snapped", 0, 1024, 768, 1.5f, 10.6f, 20.6f, {{11, 21}, {17, 24}, {14, 27}}, {{18, 24}, {14, 28}}},
      {"snapped at half resolution",
       1,
       512,
       384,
       1.25f,
       5.3f,
       10.3f,
       {{11, 21}, {23, 28}, {14, 33}},
       {{10, 24}, {24, 28}, {14, 34}}},
      {"not snapped at half resolution",
       0,
       512,
       384,
       1.25f,
       5.3f,
       10.3f,
       {{11, 21}, {22, 28}, {14, 32}},
       {{23, 28}, {14, 33}}},
  };
  BitmapFont font;
  Make(font, {{.code = 65, .layer = u"FACE", .w = 5, .h = 5, .r = 0, .g = 255, .b = 0}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets to a 1024 x 768 device for each case, so the virtual resolution and scale of one case
    // do not carry into the next.
    ResetDrawState(1024, 768);
    ClearScreen();
    // Snapping rounds in device pixels: x 10.6 becomes 11 and the size 5 * 1.5 = 7.5 becomes 8,
    // covering 11-18. Unsnapped, the picture ends at 18.1, short of pixel 18's middle.
    font.snapToDevicePixels = c.rounding;
    // At 512 x 384 each virtual unit is two device pixels: x 5.3 becomes 10.6 and the size 5 *
    // 1.25 * 2 = 12.5. Snapped, these round to 11 and 13 and cover 11-23; unsnapped, the picture
    // ends at 23.1, so 22 is the last green pixel.
    SetVirtualResolution(c.vw, c.vh);
    SetScale(c.scale, c.scale);
    font.DrawText(u"A", c.x, c.y, 0, 0);
    // Drawing leaves the virtual resolution and the scale as they were set.
    EXPECT_FLOAT_EQ(VirtualResolutionWidth(), c.vw);
    EXPECT_FLOAT_EQ(VirtualResolutionHeight(), c.vh);
    float sx, sy;
    GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, c.scale);
    EXPECT_FLOAT_EQ(sy, c.scale);
    PixmapPtr shot = Present();
    for (auto [x, y] : c.green) {
      SCOPED_TRACE(testing::Message() << "green at " << x << "," << y);
      EXPECT_RGB_NEAR(At(shot, x, y), 0, 255, 0);
    }
    for (auto [x, y] : c.black) {
      SCOPED_TRACE(testing::Message() << "black at " << x << "," << y);
      EXPECT_RGB_NEAR(At(shot, x, y), 0, 0, 0);
    }
  }
}

// A null font is refused with a DrawTextException that carries no font.
TEST_F(FontDraw, DrawBitmapTextTurnsFailuresIntoDrawTextExceptions) {
  try {
    DrawBitmapText(nullptr, u"A", 0, 0, 1);
    ADD_FAILURE() << "no exception";
  } catch (const DrawTextException& e) {
    EXPECT_EQ(ToUtf8(e.ToString()), "Can't draw text becouse the bitmapfont is null.");
    EXPECT_EQ(e.GetFontObject(), nullptr);
  }

  // Throws from the face pass only, with whatever exception the case gives.
  struct Thrower : TextRenderEffect {
    std::function<void()> fail;
    void DrawFaceChar(DrawCharAction&) override { fail(); }
  };
  const std::string prefix =
      "There was an unhandled exception inside this drawtext operation. The exception source is: ";
  struct Case {
    std::function<void()> fail;
    std::string text;
  };
  BitmapFont font;
  Make(font, {{.code = 65, .layer = u"FACE"}});
  // The wrapped text is the prefix, the caught type's name, a colon and its message. The default
  // DrawTextException message shows when none is given, and a BitmapFontLoadException keeps its
  // own type name.
  const Case cases[] = {
      {[] { throw std::runtime_error("boom"); }, prefix + "std::runtime_error:boom"},
      {[&] { throw BitmapFontLoadException(u"inner", &font); }, prefix + "BitmapFontLoadException:inner"},
      {[] { throw DrawTextException(); }, prefix + "DrawTextException:The requested action could not be completed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto fx = std::make_shared<Thrower>();
    fx->fail = c.fail;
    font.RenderFX = fx;
    SetBlend(kMaskBlend);
    try {
      DrawBitmapText(&font, u"A", 0, 0, 1);
      ADD_FAILURE() << "no exception";
    } catch (const DrawTextException& e) {
      EXPECT_EQ(ToUtf8(e.ToString()), c.text);
      EXPECT_EQ(std::string(e.what()), c.text);
      // The font pointer the inner exception held does not carry over.
      EXPECT_EQ(e.GetFontObject(), nullptr);
    }
    // The blend was mask before the draw and is mask again after the exception.
    EXPECT_EQ(GetBlend(), kMaskBlend);
  }
}

// --- measuring and glyph getters ---

TEST(FontMeasure, WidthAddsAdvancesAndKerningAndEndsWithThePicture) {
  // Width adds each advance and the horizontal kerning, truncating after each step, and then swaps
  // the last glyph's advance for its picture width: B alone gives trunc(0 + 12 + 1) - 12 + 14 =
  // 15. Line feeds, codes without a glyph and codes past the table add nothing.
  struct Case {
    const char* name;
    String text;
    int width;
  };
  // A advances 10, B 12 with a 14 wide picture; kerning 1.
  const Case cases[] = {
      {"two characters", u"AB", 26},  // trunc(trunc(0 + 10 + 1) + 12 + 1) - 12 + 14
      {"one", u"B", 15},
      {"empty", u"", 0},
      {"line feed is no glyph", u"A\nB", 26},
      {"missing and outside codes skipped", u"A?\u0100B", 26},
      {"a missing last glyph ends on the last present one", u"AB?", 26},
  };
  BitmapFont font;
  LoadFontBytes(font, FontBytes({{.code = 65, .layer = u"FACE", .drawWidth = 8, .charwidth = 10},
                                 {.code = 66, .layer = u"FACE", .drawWidth = 14, .charwidth = 12}}));
  font.Kerning.SetHKerning(1.0f);
  for (const Case& c : cases) EXPECT_EQ(font.GetTextWidth(c.text), c.width) << c.name;

  font.Kerning.SetHKerning(0.6f);  // truncated at every step: 10.6 -> 10, 22.6 -> 22
  // With 0.6 the fraction is lost at each step, so the result is 22 - 12 + 14 = 24.
  EXPECT_EQ(font.GetTextWidth(u"AB"), 24);

  // A glyph of code 0 counts even in an empty text.
  BitmapFont zero;
  LoadFontBytes(zero, FontBytes({{.code = 0, .layer = u"FACE", .drawWidth = 7, .charwidth = 3}}));
  // Here 0 - 3 + 7 = 4: the advance is swapped for the picture of code 0 even though no character
  // was added.
  EXPECT_EQ(zero.GetTextWidth(u""), 4);
  // A font that never loaded measures 0.
  EXPECT_EQ(BitmapFont().GetTextWidth(u"AB"), 0);
}

TEST(FontMeasure, GettersReportTheGlyphsOfEachLayer) {
  BitmapFont font;
  LoadFontBytes(
      font,
      FontBytes({{.code = 32, .layer = u"FACE", .offX = 1, .offY = 2, .drawWidth = 3, .drawHeight = 17, .charwidth = 6},
                 {.code = 65, .layer = u"SHADOW", .offX = -2, .offY = -3},
                 {.code = 65, .layer = u"BORDER", .offX = 4, .offY = 5},
                 {.code = 300, .layer = u"FACE"}}));
  // The height is the draw height 17 of code 32's face glyph.
  EXPECT_EQ(font.GetFontHeight(), 17);
  // The rectangle holds the face's draw offsets and draw size.
  std::optional<Rectangle> face = font.GetFaceInfo(32);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->X, 1);
  EXPECT_EQ(face->Y, 2);
  EXPECT_EQ(face->Width, 3);
  EXPECT_EQ(face->Height, 17);
  EXPECT_EQ(font.GetCharOffset(32), 6);
  // There is no glyph for 66, so there is no rectangle and the advance is 0.
  EXPECT_FALSE(font.GetFaceInfo(66));
  EXPECT_EQ(font.GetCharOffset(66), 0);
  EXPECT_FALSE(font.GetShadowInfo(32)->Width);  // glyph object without a picture
  EXPECT_FALSE(font.GetShadowImage(32));
  EXPECT_TRUE(font.GetShadowImage(65));
  // A was given shadow and border pictures only.
  EXPECT_FALSE(font.GetFaceImage(65));

  DrawingPoint shadow = font.GetCharShadowOffset(65), border = font.GetCharBorderOffset(65);
  EXPECT_EQ(shadow.X, -2);
  EXPECT_EQ(shadow.Y, -3);
  EXPECT_EQ(border.X, 4);
  EXPECT_EQ(border.Y, 5);
  // A code without a glyph gives (0, 0).
  DrawingPoint none = font.GetCharBorderOffset(66);
  EXPECT_EQ(none.X, 0);
  EXPECT_EQ(none.Y, 0);
  // The getters take a byte: code 300 is seen as 44.
  EXPECT_FALSE(font.GetFaceImage(uint8_t(300)));
}

TEST(FontMeasure, RoundHalfAwayAndRotatePoint) {
  // Halves go away from zero on both sides.
  const std::pair<double, int> rounds[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-2.49, -2}, {0, 0}, {0.5, 1}, {-0.5, -1}};
  for (auto [v, want] : rounds) EXPECT_EQ(RoundHalfAway(v), want) << v;

  const DrawingPoint origin = DrawingPoint::Create(10, 20), p = DrawingPoint::Create(13, 24);
  struct Case {
    float rotation, x, y;
  };
  // A rotation of 0.01 either way leaves the point unchanged. Otherwise these cases put it at its
  // distance 5 from the origin in the rotation's direction, with 90 pointing down: (10, 25) for
  // 90, (5, 20) for 180 and (10, 15) for -90.
  const Case cases[] = {{0.01f, 13, 24}, {-0.01f, 13, 24}, {90, 10, 25}, {180, 5, 20}, {-90, 10, 15}};
  for (const Case& c : cases) {
    DrawingPoint q = RotatePoint(c.rotation, p, origin);
    EXPECT_NEAR(q.X, c.x, 1e-4) << c.rotation;
    EXPECT_NEAR(q.Y, c.y, 1e-4) << c.rotation;
  }
}

TEST(FontMeasure, ExceptionsDescribeThemselves) {
  BitmapFont font;
  // An empty message falls back to the default text.
  const BitmapFontLoadException load(u"", &font);
  EXPECT_EQ(ToUtf8(load.ToString()), "The requested action could not be completed.");
  EXPECT_STREQ(load.what(), "The requested action could not be completed.");
  EXPECT_EQ(load.GetFontObject(), &font);
  // Read through the base class, the font pointer is the same.
  const DrawTextException& base = load;
  EXPECT_EQ(base.GetFontObject(), &font);
}
