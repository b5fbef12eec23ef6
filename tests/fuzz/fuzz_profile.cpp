// Fuzzes a player file, players<slot>.ppp, and the parked level it brings back (PlayerProfile::LoadFromDisk).
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_feeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return feeds::FuzzOneInput("profile", data, size);
}
