/*
 * Text functions over the UTF-16 String type: conversion to and from UTF-8 and one-byte text,
 * 1-based substring and search helpers, table-driven case mapping for Latin, Greek and Cyrillic,
 * and number conversions that do not depend on the user's locale. Positions count from 1, and
 * arguments out of range give empty text or 0 rather than an error. Both case tables are sorted by
 * their first character, which lets MapCase stop early. Numbers are always written and read with a
 * point as the decimal separator, whatever LC_NUMERIC is set to.
 */
#include "platform/text.h"

#include <locale.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

// Every malformed UTF-8 sequence and every unpaired surrogate comes out as this character.
constexpr char16_t kReplacement = 0xFFFD;

// Code points above U+FFFF become a surrogate pair: for U+1F600, subtracting 0x10000 leaves
// 0xF600, giving 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00. FromUtf8 never passes anything
// past U+10FFFF.
void AppendCodePoint(String& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

// Encodes one code point in one to four bytes, chosen by its range; U+00E9, for example, gives
// 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// A run of characters whose case partner lies `delta` away. With step 2 only
// every other character starts at `first` (the alternating upper/lower pairs
// of Latin Extended-A, Greek and Cyrillic).
struct CaseRange {
  char16_t first;
  char16_t last;
  int delta;
  int step;
};

// Lower case to upper case (Unicode simple mapping; ß and others without a
// one-character upper case stay as they are).
constexpr CaseRange kToUpper[] = {
    {0x0061, 0x007A, -32, 1},
    {0x00B5, 0x00B5, 0x039C - 0x00B5, 1},  // micro sign -> capital mu
    {0x00E0, 0x00F6, -32, 1},
    {0x00F8, 0x00FE, -32, 1},
    {0x00FF, 0x00FF, 0x0178 - 0x00FF, 1},
    {0x0101, 0x012F, -1, 2},
    {0x0131, 0x0131, 0x0049 - 0x0131, 1},  // dotless i -> I
    {0x0133, 0x0137, -1, 2},
    {0x013A, 0x0148, -1, 2},
    {0x014B, 0x0177, -1, 2},
    {0x017A, 0x017E, -1, 2},
    {0x017F, 0x017F, 0x0053 - 0x017F, 1},  // long s -> S
    {0x0371, 0x0373, -1, 2},
    {0x0377, 0x0377, -1, 1},
    {0x037B, 0x037D, 0x03FD - 0x037B, 1},
    {0x03AC, 0x03AC, 0x0386 - 0x03AC, 1},
    {0x03AD, 0x03AF, 0x0388 - 0x03AD, 1},
    {0x03B1, 0x03C1, -32, 1},
    {0x03C2, 0x03C2, 0x03A3 - 0x03C2, 1},  // final sigma
    {0x03C3, 0x03CB, -32, 1},
    {0x03CC, 0x03CC, 0x038C - 0x03CC, 1},
    {0x03CD, 0x03CE, 0x038E - 0x03CD, 1},
    {0x03D0, 0x03D0, 0x0392 - 0x03D0, 1},
    {0x03D1, 0x03D1, 0x0398 - 0x03D1, 1},
    {0x03D5, 0x03D5, 0x03A6 - 0x03D5, 1},
    {0x03D6, 0x03D6, 0x03A0 - 0x03D6, 1},
    {0x03D7, 0x03D7, 0x03CF - 0x03D7, 1},
    {0x03D9, 0x03EF, -1, 2},
    {0x03F0, 0x03F0, 0x039A - 0x03F0, 1},
    {0x03F1, 0x03F1, 0x03A1 - 0x03F1, 1},
    {0x03F2, 0x03F2, 0x03F9 - 0x03F2, 1},
    {0x03F3, 0x03F3, 0x037F - 0x03F3, 1},
    {0x03F5, 0x03F5, 0x0395 - 0x03F5, 1},
    {0x03F8, 0x03F8, -1, 1},
    {0x03FB, 0x03FB, -1, 1},
    {0x0430, 0x044F, -32, 1},
    {0x0450, 0x045F, -80, 1},
    {0x0461, 0x0481, -1, 2},
    {0x048B, 0x04BF, -1, 2},
    {0x04C2, 0x04CE, -1, 2},
    {0x04CF, 0x04CF, 0x04C0 - 0x04CF, 1},
    {0x04D1, 0x04FF, -1, 2},
    {0x0501, 0x052F, -1, 2},
};

// This table runs in the other direction from kToUpper and is sorted the same way, but it is not
// an exact mirror: 0x0130 maps to i, while no entry of kToUpper produces 0x0130.
constexpr CaseRange kToLower[] = {
    {0x0041, 0x005A, 32, 1},
    {0x00C0, 0x00D6, 32, 1},
    {0x00D8, 0x00DE, 32, 1},
    {0x0100, 0x012E, 1, 2},
    {0x0130, 0x0130, 0x0069 - 0x0130, 1},  // I with dot -> i
    {0x0132, 0x0136, 1, 2},
    {0x0139, 0x0147, 1, 2},
    {0x014A, 0x0176, 1, 2},
    {0x0178, 0x0178, 0x00FF - 0x0178, 1},
    {0x0179, 0x017D, 1, 2},
    {0x0370, 0x0372, 1, 2},
    {0x0376, 0x0376, 1, 1},
    {0x037F, 0x037F, 0x03F3 - 0x037F, 1},
    {0x0386, 0x0386, 0x03AC - 0x0386, 1},
    {0x0388, 0x038A, 0x03AD - 0x0388, 1},
    {0x038C, 0x038C, 0x03CC - 0x038C, 1},
    {0x038E, 0x038F, 0x03CD - 0x038E, 1},
    {0x0391, 0x03A1, 32, 1},
    {0x03A3, 0x03AB, 32, 1},
    {0x03CF, 0x03CF, 0x03D7 - 0x03CF, 1},
    {0x03D8, 0x03EE, 1, 2},
    {0x03F4, 0x03F4, 0x03B8 - 0x03F4, 1},
    {0x03F7, 0x03F7, 1, 1},
    {0x03F9, 0x03F9, 0x03F2 - 0x03F9, 1},
    {0x03FA, 0x03FA, 1, 1},
    {0x03FD, 0x03FF, 0x037B - 0x03FD, 1},
    {0x0400, 0x040F, 80, 1},
    {0x0410, 0x042F, 32, 1},
    {0x0460, 0x0480, 1, 2},
    {0x048A, 0x04BE, 1, 2},
    {0x04C0, 0x04C0, 0x04CF - 0x04C0, 1},
    {0x04C1, 0x04CD, 1, 2},
    {0x04D0, 0x04FE, 1, 2},
    {0x0500, 0x052E, 1, 2},
};

// Scans the table in order and stops at the first range that begins after c. With step 2, only
// characters an even distance from first match: in {0x0101, 0x012F, -1, 2}, 0x0103 maps to 0x0102,
// while 0x0102 lies an odd distance away and is left as it is.
template <size_t N>
char16_t MapCase(char16_t c, const CaseRange (&table)[N]) {
  // No range in either table lies outside A..U+052F, so the scan is skipped for those characters.
  if (c < 0x41 || c > 0x052F) return c;
  for (const CaseRange& r : table) {
    if (c < r.first) break;  // the table is sorted
    if (c <= r.last && (c - r.first) % r.step == 0) return static_cast<char16_t>(c + r.delta);
  }
  return c;
}

// Text to a NUL-terminated byte string for the C parsers; a character outside
// Latin-1 can never be part of a number, so it ends the text.
std::string NumberBytes(const String& s) {
  std::string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    // NUL also stops the copy, since the C parsers would end there anyway.
    if (c == 0 || c > 0xFF) break;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

// Made once and kept for the life of the process; newlocale gives null on failure, and TextToFloat
// checks for that.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

// ASCII passes through unchanged, and each valid multi-byte sequence becomes one or two UTF-16
// units. A byte that cannot start a sequence (0x80..0xC1 or 0xF5..0xFF) becomes a single U+FFFD.
String FromUtf8(std::string_view utf8) {
  String out;
  out.reserve(utf8.size());
  const size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    const uint8_t b = static_cast<uint8_t>(utf8[i]);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    int extra;
    char32_t cp;
    // Bounds of the second byte rule out overlong forms, encoded surrogates
    // and values past U+10FFFF in one check.
    uint8_t lo = 0x80, hi = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0F;
      // After E0 the next byte must be A0..BF, which rules out overlong forms below U+0800; after
      // ED it must be 80..9F, which keeps out the surrogates U+D800..DFFF.
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07;
      // After F0 the next byte must be 90..BF, which rules out forms below U+10000; after F4 it
      // must be 80..8F, so nothing past U+10FFFF gets through.
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // A broken sequence gives one U+FFFD for the bytes that were valid so far;
    // the byte that broke it is read again as the start of the next character.
    size_t j = i + 1;
    bool ok = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= n) {
        ok = false;
        break;
      }
      const uint8_t c = static_cast<uint8_t>(utf8[j]);
      if (c < lo || c > hi) {
        ok = false;
        break;
      }
      // The narrowed bounds apply only to the second byte; each later byte may be any continuation
      // byte.
      lo = 0x80;
      hi = 0xBF;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (ok) {
      AppendCodePoint(out, cp);
    } else {
      out.push_back(kReplacement);
    }
    // On failure j stops at the byte that broke the sequence (or at n), so that byte is scanned
    // again: E2 82 41 gives U+FFFD followed by 'A'.
    i = j;
  }
  return out;
}

// A high surrogate followed by a low one becomes a single four-byte sequence. A lone surrogate of
// either kind becomes U+FFFD, encoded as EF BF BD.
std::string ToUtf8(const String& text) {
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  for (size_t i = 0; i < n; ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// Each byte becomes the unit with the same value, so ToBytes gives the bytes back exactly whenever
// every unit is at most 0xFF.
String FromBytes(std::string_view bytes) {
  String out(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<uint8_t>(bytes[i]);
  return out;
}

std::string ToBytes(const String& text) {
  std::string out(text.size(), '\0');
  // A unit above 0xFF keeps only its low byte: U+0141 becomes 0x41, 'A'.
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i] & 0xFF);
  return out;
}

// substr stops at the end of the text, so Left("abc", 5) is "abc"; an n of 0 or less gives empty
// text.
String Left(const String& s, int n) {
  if (n <= 0) return String();
  return s.substr(0, static_cast<size_t>(n));
}

// An n at or past the length returns the whole text; otherwise the result is the last n units.
String Right(const String& s, int n) {
  if (n <= 0) return String();
  if (static_cast<size_t>(n) >= s.size()) return s;
  return s.substr(s.size() - static_cast<size_t>(n));
}

// pos counts from 1, n is a count of units, and a negative n means up to the end. With pos -1 and
// n 4, positions -1 and 0 use up 2 of the 4, leaving 2 from position 1, so "abcdef" gives "ab".
// The 64-bit arithmetic keeps 1 - start from overflowing when pos is the most negative int.
String Substring(const String& s, int pos, int n) {
  int64_t start = pos;
  int64_t count = n;
  if (start < 1) {
    // Positions before the first character don't exist but still use up n.
    if (count >= 0) count -= 1 - start;
    start = 1;
    // For example, pos 0 with n 1 leaves a count of 0, so the result is empty text.
    if (n >= 0 && count <= 0) return String();
  }
  if (start > static_cast<int64_t>(s.size())) return String();
  if (count < 0) return s.substr(static_cast<size_t>(start - 1));
  return s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

// Returns the 1-based position of the first match of sub at or after start, or 0 if there is none;
// a start below 1 counts as 1. An empty sub is found at start itself, provided start is at most
// size+1, so PositionOf("abc", "", 4) is 4.
int PositionOf(const String& s, const String& sub, int start) {
  if (start < 1) start = 1;
  if (static_cast<int64_t>(start) > static_cast<int64_t>(s.size()) + 1) return 0;
  if (sub.empty()) return start;
  const size_t at = s.find(sub, static_cast<size_t>(start - 1));
  return at == String::npos ? 0 : static_cast<int>(at + 1);
}

// Strips units 0..32 (space and every control character) from both ends; text made only of such
// units gives empty text.
String Trim(const String& s) {
  size_t begin = 0;
  size_t end = s.size();
  while (begin < end && s[begin] <= 32) ++begin;
  while (end > begin && s[end - 1] <= 32) --end;
  return s.substr(begin, end - begin);
}

// Works one UTF-16 unit at a time, so surrogate pairs and characters past U+052F pass through
// unchanged, and the length never changes.
String Upper(const String& s) {
  String out(s);
  for (char16_t& c : out) c = MapCase(c, kToUpper);
  return out;
}

String Lower(const String& s) {
  String out(s);
  for (char16_t& c : out) c = MapCase(c, kToLower);
  return out;
}

// An empty separator returns s as a single piece. Otherwise there is always one more piece than
// there are matches: empty s gives one empty piece, and "a,,b" split on "," gives "a", "", "b".
std::vector<String> Split(const String& s, const String& separator) {
  std::vector<String> pieces;
  if (separator.empty()) {
    pieces.push_back(s);
    return pieces;
  }
  size_t from = 0;
  for (;;) {
    const size_t at = s.find(separator, from);
    if (at == String::npos) break;
    pieces.push_back(s.substr(from, at - from));
    // The search resumes after the match, so matches never overlap.
    from = at + separator.size();
  }
  pieces.push_back(s.substr(from));
  return pieces;
}

// Replaces matches from left to right without overlap, and inserted text is never searched again:
// replacing "aa" in "aaa" gives one replacement and leaves the final a. An empty from returns s
// unchanged.
String Replace(const String& s, const String& from, const String& to) {
  if (from.empty()) return s;
  String out;
  out.reserve(s.size());
  size_t pos = 0;
  for (;;) {
    const size_t at = s.find(from, pos);
    if (at == String::npos) break;
    out.append(s, pos, at - pos);
    out += to;
    pos = at + from.size();
  }
  out.append(s, pos, String::npos);
  return out;
}

// Returns -1 for empty text, a value no unit (0..65535) can have.
int FirstCharCode(const String& s) {
  return s.empty() ? -1 : static_cast<int>(s[0]);
}

// Only the low 16 bits are kept, so 65601 (0x10041) gives 'A'; a code above U+FFFF is not turned
// into a surrogate pair.
String CharFromCode(int code) {
  return String(1, static_cast<char16_t>(code & 0xFFFF));
}

// Digits come out least significant first into the buffer and are then copied out in reverse; 24
// units is more than the 19 digits of any int64 magnitude.
String IntToText(int64_t value) {
  // The magnitude as unsigned, so the most negative value works too.
  uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char16_t digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  String out;
  if (value < 0) out.push_back(u'-');
  while (count > 0) out.push_back(digits[--count]);
  return out;
}

// Skips leading units up to 32, takes one sign, then '$' for hexadecimal or '%' for binary, and
// reads digits until the first one that does not fit the base; if there are no digits the result
// is 0. For example, "%102" reads 1 and 0, stops at 2, and gives 2.
int TextToInt(const String& s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n && s[i] <= 32) ++i;
  bool negative = false;
  if (i < n && (s[i] == u'+' || s[i] == u'-')) {
    negative = s[i] == u'-';
    ++i;
  }
  unsigned base = 10;
  if (i < n && s[i] == u'$') {
    base = 16;
    ++i;
  } else if (i < n && s[i] == u'%') {
    base = 2;
    ++i;
  }
  // Unsigned arithmetic: overflow wraps the way the old 32-bit files expect.
  uint32_t value = 0;
  for (; i < n; ++i) {
    const char16_t c = s[i];
    unsigned digit;
    if (c >= u'0' && c <= u'9') {
      digit = c - u'0';
    } else if (c >= u'a' && c <= u'f') {
      digit = c - u'a' + 10;
    } else if (c >= u'A' && c <= u'F') {
      digit = c - u'A' + 10;
    } else {
      break;
    }
    if (digit >= base) break;
    value = value * base + digit;
  }
  if (negative) value = 0u - value;
  // "$FFFFFFFF" becomes -1 through this cast, and "4294967297" wraps around to 1.
  return static_cast<int>(value);
}

// %#.9g keeps 9 significant digits and always writes a decimal point, so 1.0 comes out as
// "1.00000000".
String FloatToText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%#.9g", value);
  // snprintf follows LC_NUMERIC; saved files always use a point.
  const char* point = std::localeconv()->decimal_point;
  std::string text(buffer);
  // Only the first occurrence of the local separator is replaced; a locale whose separator is
  // already "." is left alone.
  if (point && point[0] && !(point[0] == '.' && point[1] == 0)) {
    const std::string localPoint(point);
    const size_t at = text.find(localPoint);
    if (at != std::string::npos) text = text.substr(0, at) + "." + text.substr(at + localPoint.size());
  }
  return FromBytes(text);
}

// Parses in the C locale so a point is the separator whatever LC_NUMERIC says. The text ends at
// its first NUL or unit above 0xFF, strtod reads as much of it as forms a number, and text with no
// number gives 0.
double TextToFloat(const String& s) {
  const std::string bytes = NumberBytes(s);
  locale_t c = CLocale();
  // If the C locale could not be created, falls back to strtod in the process's current locale.
  if (!c) return std::strtod(bytes.c_str(), nullptr);
  return strtod_l(bytes.c_str(), nullptr, c);
}
