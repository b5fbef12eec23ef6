// Fuzzes the table of items to destroy per level (PlayerProfile::LoadItemTargets).
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_feeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return feeds::FuzzOneInput("item_targets", data, size);
}
