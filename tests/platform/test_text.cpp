/*
 * Pins the behaviour of the platform text helpers on UTF-16 String values: one-based slicing and
 * search, trimming, case mapping, splitting and replacing, code-unit conversion, number parsing
 * and formatting, and the UTF-8 and one-byte-per-character codecs. Most tests are tables of cases
 * checked in a loop. Each row carries a label or the printed call, streamed into the failure
 * message so a failing row names itself. The tests share no state and can run in any order.
 * ToUtf8, itself under test below, is also what turns UTF-16 inputs into readable failure
 * messages.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "platform/text.h"

namespace {

TEST(TextSlice, LeftRightSubstring) {
  // Each Case holds the result of a call already made, so every call runs while the vector is
  // built and the loop only compares; the call text is the row's label.
  struct Case {
    const char* call;
    String got;
    String want;
  };
  const String abc = u"abc";
  const String abcdef = u"abcdef";
  // Positions are one-based and a negative n means the rest of the string. The window runs from
  // pos to pos+n-1: Substring(abc, -1, 4) covers positions -1 to 2, of which only 1 and 2 exist,
  // giving ab. Substring(abc, INT_MIN, INT_MAX) ends at position -2, so nothing is left. Counts
  // past the end clamp, as the INT_MAX Left row shows.
  const std::vector<Case> cases = {
      {"Left 2", Left(abcdef, 2), u"ab"},
      {"Left past end", Left(abc, 10), u"abc"},
      {"Left 0", Left(abc, 0), u""},
      {"Left negative", Left(abc, -1), u""},
      {"Left INT_MAX", Left(abc, INT_MAX), u"abc"},
      {"Right 2", Right(abcdef, 2), u"ef"},
      {"Right past end", Right(abc, 10), u"abc"},
      {"Right 0", Right(abc, 0), u""},
      {"Right negative", Right(abc, -3), u""},
      {"Mid rest", Substring(abcdef, 3, -1), u"cdef"},
      {"Mid default n", Substring(abcdef, 3), u"cdef"},
      {"Mid 2 from 2", Substring(abcdef, 2, 2), u"bc"},
      {"Mid n past end", Substring(abcdef, 5, 10), u"ef"},
      {"Mid last char", Substring(abc, 3, 1), u"c"},
      {"Mid pos past end", Substring(abc, 4, 1), u""},
      {"Mid pos far past end", Substring(abc, 100, -1), u""},
      {"Mid n 0", Substring(abc, 2, 0), u""},
      // Positions before 1 don't exist but still count against n.
      {"Mid pos 0", Substring(abc, 0, 2), u"a"},
      {"Mid pos -1", Substring(abc, -1, 2), u""},
      {"Mid pos -1 n 4", Substring(abc, -1, 4), u"ab"},
      {"Mid pos 0 rest", Substring(abc, 0, -1), u"abc"},
      {"Mid pos INT_MIN", Substring(abc, INT_MIN, INT_MAX), u""},
      {"Mid empty", Substring(u"", 1, 1), u""},
  };
  // EXPECT rather than ASSERT, so every failing row is reported in one run.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.call;
}

// PositionOf is one-based and returns 0 for no match. In abcabc, bc from start 3 skips the match
// at 2 and finds the one at 5; from start 6 only c is left, so 0. An empty sub matches at start
// itself while start is at most length plus one (4 for abc), and gives 0 beyond that.
TEST(TextPositionOf, Positions) {
  struct Case {
    String s, sub;
    int start;
    int want;
  };
  const std::vector<Case> cases = {
      {u"abcabc", u"bc", 1, 2},
      {u"abcabc", u"bc", 2, 2},
      {u"abcabc", u"bc", 3, 5},
      {u"abcabc", u"bc", 6, 0},
      {u"abcabc", u"x", 1, 0},
      {u"abcabc", u"abcabcd", 1, 0},
      {u"abc", u"c", 3, 3},
      {u"abc", u"a", 0, 1},    // start before 1 searches from the first char
      {u"abc", u"a", 100, 0},
      {u"abc", u"", 1, 1},
      {u"abc", u"", 3, 3},
      {u"abc", u"", 4, 4},     // just past the end still counts
      {u"abc", u"", 5, 0},
      {u"", u"", 1, 1},
      {u"", u"a", 1, 0},
  };
  for (const Case& c : cases) {
    // The message rebuilds the call with its arguments as Instr, so a failing row can be found in
    // the table.
    EXPECT_EQ(PositionOf(c.s, c.sub, c.start), c.want)
        << "Instr(\"" << ToUtf8(c.s) << "\", \"" << ToUtf8(c.sub) << "\", " << c.start << ")";
  }
}

// Every code unit of value 32 or below is stripped from both ends: tabs, line ends, other control
// characters and NUL as well as spaces. Blanks inside the text stay.
TEST(TextTrim, DropsControlAndBlankAtBothEnds) {
  EXPECT_EQ(Trim(u" \t\r\n\x01 a b \x1f\x20"), u"a b");
  // The length argument keeps the embedded NULs, which a plain literal would cut at the first one.
  EXPECT_EQ(Trim(String(u"\0x\0", 3)), u"x");
  EXPECT_EQ(Trim(u"   "), u"");
  EXPECT_EQ(Trim(u""), u"");
  // 0xA0 (no-break space) is above 32 and stays.
  EXPECT_EQ(Trim(u"\u00a0x "), u"\u00a0x");
}

// Results keep the length of the input, so a character whose case partner is more than one
// character, such as ß, stays as it is. The pairs table must hold true round trips only; one-way
// mappings are checked after it.
TEST(TextCase, UpperAndLower) {
  struct Case {
    String lower, upper;
  };
  // Pairs that map both ways.
  const std::vector<Case> pairs = {
      {u"az09_!", u"AZ09_!"},
      {u"äöüàþ", u"ÄÖÜÀÞ"},
      {u"ÿ", u"\u0178"},
      {u"ąćłńźž", u"ĄĆŁŃŹŽ"},      // both parities of Latin Extended-A
      {u"ĳŋœŷ", u"ĲŊŒŶ"},
      {u"αβγωάέώ", u"ΑΒΓΩΆΈΏ"},
      {u"ϣϯ", u"ϢϮ"},
      {u"абвяёђџ", u"АБВЯЁЂЏ"},
      {u"ѡҍӂӏӑӿ", u"ѠҌӁӀӐӾ"},
  };
  // Both directions are checked for each pair, so a row that maps only one way fails here.
  for (const Case& c : pairs) {
    EXPECT_EQ(Upper(c.lower), c.upper) << ToUtf8(c.lower);
    EXPECT_EQ(Lower(c.upper), c.lower) << ToUtf8(c.upper);
  }
  // One-way mappings and characters without a single-character partner.
  EXPECT_EQ(Upper(u"ß"), u"ß");
  EXPECT_EQ(Lower(u"ß"), u"ß");
  // Final sigma uppers to Σ, but Σ lowers to the ordinary σ, which is why neither can sit in the
  // pairs table.
  EXPECT_EQ(Upper(u"ς"), u"Σ");
  EXPECT_EQ(Lower(u"Σ"), u"σ");
  // Dotless ı and dotted İ fold into the ASCII letters one way only; long s below does the same.
  EXPECT_EQ(Upper(u"ı"), u"I");
  EXPECT_EQ(Lower(u"İ"), u"i");
  EXPECT_EQ(Upper(u"ſ"), u"S");
  EXPECT_EQ(Upper(u"×÷ĸŉ"), u"×÷ĸŉ");
  EXPECT_EQ(Lower(u"×÷"), u"×÷");
  // Characters next to the mapped ranges stay put.
  EXPECT_EQ(Upper(u"@[`{"), u"@[`{");
  EXPECT_EQ(Lower(u"@[`{"), u"@[`{");
  // A caseless character and a surrogate pair pass through unchanged.
  EXPECT_EQ(Upper(u"\u4e2d\U0001F600"), u"\u4e2d\U0001F600");
}

// Empty pieces are kept, so n separators give n+1 pieces. An empty input gives one empty piece,
// and an empty separator leaves the input whole. Matches are taken left to right without overlap:
// a:::b split by :: cuts at the first two colons and leaves :b.
TEST(TextSplit, PieceCounts) {
  struct Case {
    String s, sep;
    std::vector<String> want;
  };
  const std::vector<Case> cases = {
      {u"a,b,c", u",", {u"a", u"b", u"c"}},
      {u"a,,b", u",", {u"a", u"", u"b"}},
      {u",", u",", {u"", u""}},
      {u"a,", u",", {u"a", u""}},
      {u"", u",", {u""}},
      {u"abc", u"", {u"abc"}},
      {u"abc", u"x", {u"abc"}},
      {u"a::b::", u"::", {u"a", u"b", u""}},
      {u"a:::b", u"::", {u"a", u":b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Split(c.s, c.sep), c.want) << "\"" << ToUtf8(c.s) << "\" by \"" << ToUtf8(c.sep) << "\"";
  }
}

// Scanning resumes after each inserted replacement. So aaa with a→aa gives six a's instead of
// looping forever, and aaaa with aa→b finds two separate matches, giving bb. An empty pattern
// changes nothing.
TEST(TextReplace, AllOccurrencesWithoutRescanning) {
  EXPECT_EQ(Replace(u"a.b.c", u".", u"::"), u"a::b::c");
  EXPECT_EQ(Replace(u"aaa", u"a", u"aa"), u"aaaaaa");
  EXPECT_EQ(Replace(u"aaaa", u"aa", u"b"), u"bb");
  EXPECT_EQ(Replace(u"abc", u"", u"x"), u"abc");
  EXPECT_EQ(Replace(u"abc", u"b", u""), u"ac");
}

// FirstCharCode reads the first UTF-16 code unit as an unsigned value and returns -1 for an empty
// string. CharFromCode keeps the low 16 bits of its argument: 0x10041 becomes 0x0041 (A), and -1
// becomes 0xFFFF.
TEST(TextCharCodes, CodeUnits) {
  EXPECT_EQ(FirstCharCode(u""), -1);
  EXPECT_EQ(FirstCharCode(u"A"), 65);
  EXPECT_EQ(FirstCharCode(u"\uffff"), 0xFFFF);  // unsigned, never negative
  EXPECT_EQ(CharFromCode(65), u"A");
  EXPECT_EQ(CharFromCode(0x10041), u"A");
  EXPECT_EQ(CharFromCode(0), String(1, u'\0'));
  EXPECT_EQ(CharFromCode(-1), u"\uffff");
}

TEST(TextNumber, IntToText) {
  EXPECT_EQ(IntToText(0), u"0");
  EXPECT_EQ(IntToText(42), u"42");
  EXPECT_EQ(IntToText(-7), u"-7");
  // The magnitude of INT64_MIN does not fit in int64_t, so this row checks that the most negative
  // value still prints in full.
  EXPECT_EQ(IntToText(INT64_MIN), u"-9223372036854775808");
  EXPECT_EQ(IntToText(INT64_MAX), u"9223372036854775807");
}

// Leading spaces, tabs and line ends are skipped, then an optional sign is read. After it comes a
// decimal number, a $ hexadecimal one or a % binary one, ending at the first character that
// doesn't fit; with no digits the result is 0. Values wrap modulo 2^32: 4294967297 is 2^32 + 1,
// giving 1, and $FFFFFFFF gives -1. 1e3 gives 1 because there is no exponent form.
TEST(TextNumber, TextToInt) {
  struct Case {
    String text;
    int want;
  };
  const std::vector<Case> cases = {
      {u" 42x", 42},
      {u"-7", -7},
      {u"+7", 7},
      {u"$1F", 31},
      {u"$ff", 255},
      {u"-$10", -16},
      {u"%101", 5},
      {u"%102", 2},       // stops at the first non-binary digit
      {u"abc", 0},
      {u"", 0},
      {u"-", 0},
      {u"$", 0},
      {u"\t\r\n 12 34", 12},
      {u"- 5", 0},        // no blanks between the sign and the digits
      {u"007", 7},
      {u"1e3", 1},
      {u"2147483647", 2147483647},
      {u"2147483648", INT_MIN},  // wraps as 32-bit
      {u"4294967297", 1},
      {u"-2147483648", INT_MIN},
      {u"$FFFFFFFF", -1},
      {u"$100000001", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.want) << "\"" << ToUtf8(c.text) << "\"";
}

// Nine significant digits are kept. 512 gets six decimals and 1024 five, 123456789 keeps its point
// with no decimals, and 1e20 switches to exponent form. The leading zero of 0.5 doesn't count, so
// nine digits follow its point; zero itself shows nine digits in all.
TEST(TextNumber, FloatToText) {
  struct Case {
    double value;
    String want;
  };
  const std::vector<Case> cases = {
      {512, u"512.000000"},
      {1024, u"1024.00000"},
      {0.5, u"0.500000000"},
      {0, u"0.00000000"},
      {-1.25, u"-1.25000000"},
      {1e20, u"1.00000000e+20"},
      {123456789, u"123456789."},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToText(c.value), c.want) << c.value;
}

// The longest leading number is read after blanks, and the rest of the text is ignored; text with
// no number gives 0. EXPECT_DOUBLE_EQ allows a few units in the last place.
TEST(TextNumber, TextToFloat) {
  struct Case {
    String text;
    double want;
  };
  const std::vector<Case> cases = {
      {u"1.5", 1.5},
      {u"  -2.25xyz", -2.25},
      {u"+.5", 0.5},
      {u"1e3", 1000},
      {u"3.", 3},
      {u"1,5", 1},  // the C locale: a comma ends the number
      {u"abc", 0},
      {u"", 0},
      {u"-", 0},
      {u"12\u20ac", 12},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TextToFloat(c.text), c.want) << "\"" << ToUtf8(c.text) << "\"";
  // inf is read as infinity rather than refused as a word.
  EXPECT_TRUE(std::isinf(TextToFloat(u"inf")));
}

// Four-byte sequences become surrogate pairs and NUL bytes are kept. A stray continuation byte
// becomes one U+FFFD. Overlong, surrogate and out-of-range sequences give one U+FFFD per byte. A
// truncated sequence gives a single U+FFFD for its cut-off part and leaves the following ASCII
// character intact.
TEST(TextUtf8, Decoding) {
  struct Case {
    const char* name;
    std::string bytes;
    String want;
  };
  const std::vector<Case> cases = {
      {"ascii", "Hi", u"Hi"},
      {"two bytes", "\xc3\xa4", u"ä"},
      {"three bytes", "\xe2\x82\xac", u"€"},
      {"four bytes to a surrogate pair", "\xf0\x9f\x98\x80", u"\U0001F600"},
      {"highest code point", "\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
      {"stray continuation", "a\x80z", u"a\ufffdz"},
      {"truncated at end", "a\xe2\x82", u"a\ufffd"},
      {"truncated before ascii", "\xe2\x82z", u"\ufffdz"},
      {"overlong slash", "\xc0\xaf", u"\ufffd\ufffd"},
      {"overlong three bytes", "\xe0\x80\xaf", u"\ufffd\ufffd\ufffd"},
      {"encoded surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
      {"invalid lead bytes", "\xfe\xff", u"\ufffd\ufffd"},
      {"zero byte kept", std::string("a\0b", 3), String(u"a\0b", 3)},
  };
  for (const Case& c : cases) EXPECT_EQ(FromUtf8(c.bytes), c.want) << c.name;
}

// In each of these arrays every surrogate that is not a high one directly followed by a low one,
// whether lone, reversed or cut off at the end, is written as the replacement character, while the
// letters around it are kept.
TEST(TextUtf8, Encoding) {
  EXPECT_EQ(ToUtf8(u"ä€"), "\xc3\xa4\xe2\x82\xac");
  EXPECT_EQ(ToUtf8(u"\U0001F600"), "\xf0\x9f\x98\x80");
  const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00, 0};
  EXPECT_EQ(ToUtf8(lone), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
  const char16_t reversed[] = {0xDC00, 0xD800, 0};
  EXPECT_EQ(ToUtf8(reversed), "\xef\xbf\xbd\xef\xbf\xbd");
  const char16_t highAtEnd[] = {u'x', 0xD83D, 0};
  EXPECT_EQ(ToUtf8(highAtEnd), "x\xef\xbf\xbd");

  // The round trip covers one character of each UTF-8 length plus U+FFFF, the highest BMP value,
  // so encoding and decoding must agree at every size.
  const String mixed = u"a\u00e4\u0416\u20ac\U0001F600\uffff";
  EXPECT_EQ(FromUtf8(ToUtf8(mixed)), mixed);
}

// FromBytes maps each byte to the code unit of the same value. ToBytes keeps the low byte of each
// code unit, so U+0141 becomes 0x41 and U+FFFF becomes 0xFF, and an embedded NUL survives.
TEST(TextBytes, OneBytePerCharacter) {
  EXPECT_EQ(FromBytes("\xe4\x41\xff"), u"\u00e4A\u00ff");
  EXPECT_EQ(ToBytes(u"\u00e4A\u0141\uffff"), "\xe4\x41\x41\xff");
  EXPECT_EQ(ToBytes(String(u"a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
