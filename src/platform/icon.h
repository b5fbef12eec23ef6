// Window icons from Windows icon files (.ico), decoded without a window so a
// damaged file can be tried on its own.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/pixmap.h"

// The first picture of an icon file, as PNG or as 32-bit uncompressed DIB,
// always in RGBA (4 bytes a pixel, rows without padding); none when the file
// holds neither.
PixmapPtr DecodeFirstIcon(const std::vector<uint8_t>& bytes);
