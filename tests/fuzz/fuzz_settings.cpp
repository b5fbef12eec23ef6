// Fuzzes the settings file, settings.txt (GameSettings::LoadFromDisk).
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_feeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return feeds::FuzzOneInput("settings", data, size);
}
