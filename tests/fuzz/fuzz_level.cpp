// Fuzzes a level file of data/levels/ (Match3Scene::SetUpLevel).
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_feeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return feeds::FuzzOneInput("level", data, size);
}
