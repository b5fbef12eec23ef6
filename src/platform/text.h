// Text of the game: strings of 16-bit code units, and the helpers whose edge
// behaviour the file formats rely on. Positions are 1-based.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using String = std::u16string;

// Conversions between the game's text and bytes.
String FromUtf8(std::string_view utf8);        // invalid sequences become U+FFFD
std::string ToUtf8(const String& text);        // lone surrogates become U+FFFD
String FromBytes(std::string_view bytes);      // one byte per character (Latin-1)
std::string ToBytes(const String& text);       // low 8 bits of each character

String Left(const String& s, int n);            // first n chars; all when n > len; empty when n <= 0
String Right(const String& s, int n);           // last n chars, same rules
String Substring(const String& s, int pos, int n = -1);             // n < 0: everything from pos; empty past the end
int PositionOf(const String& s, const String& sub, int start = 1);  // 0 when not found
String Trim(const String& s);                   // drops chars of code <= 32 at both ends
String Upper(const String& s);                  // simple case mapping, ASCII and beyond
String Lower(const String& s);
std::vector<String> Split(const String& s, const String& separator);  // n separators -> n + 1 pieces
String Replace(const String& s, const String& from, const String& to);
int FirstCharCode(const String& s);  // first code unit, -1 for empty
String CharFromCode(int code);

String IntToText(int64_t value);                // decimal, "-" for negatives
int TextToInt(const String& s);                 // blanks, sign, digits; "$" hex, "%" binary; none -> 0
String FloatToText(double value);               // C "%#.9g": 512 -> "512.000000"
double TextToFloat(const String& s);            // leading number as strtod reads it, else 0
