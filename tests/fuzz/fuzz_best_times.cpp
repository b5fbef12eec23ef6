// Fuzzes the best-times table, besttimes.ppp (g_loadBestTimes).
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_feeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return feeds::FuzzOneInput("best_times", data, size);
}
