// Fuzzes a bitmap font, .fmf (BitmapFont::Load).
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_feeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return feeds::FuzzOneInput("font", data, size);
}
