// Fuzzes an input script of --replay (ParseInputScript).
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_feeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return feeds::FuzzOneInput("input_script", data, size);
}
