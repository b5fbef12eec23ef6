// Writes ".fmf" bitmap font files, as BitmapFont reads them: one record per
// layer of a character, the picture embedded as PNG. Used by the asset tools.
#pragma once

#include <vector>

#include "platform/files.h"
#include "platform/pixmap.h"
#include "platform/text.h"

// One layer of one character.
struct FontRecord {
  int Code = 0;                          // 0 to 65535
  String Layer;                          // "SHADOW", "BORDER" or "FACE"
  Pixmap Image;                          // RGB or RGBA
  int DrawOffsetX = 0, DrawOffsetY = 0;  // shadow and border: picture's corner from the pen
  int DrawWidth = 0, DrawHeight = 0;     // the face height of the space is the line height
  int PenAdvance = 0;                    // pen advance
};

// Writes the records in their order at the stream's position. Nothing is
// written when a record has a code or layer the reader would refuse; false
// then, or when a picture can't be encoded or the stream fails.
bool WriteFontRecords(Stream& stream, const std::vector<FontRecord>& records);
// The same as a file, which replaces the old one only when all was written.
bool SaveFontFile(const String& path, const std::vector<FontRecord>& records);
