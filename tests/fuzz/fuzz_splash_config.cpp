// Fuzzes the intro's splashconfig.txt (g_readSplashConfig).
#include <cstddef>
#include <cstdint>

#include "fuzz/reader_feeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return feeds::FuzzOneInput("splash_config", data, size);
}
