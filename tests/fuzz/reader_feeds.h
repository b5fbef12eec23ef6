// Bytes fed to the game's readers, one function per reader. The fuzz targets
// (tests/fuzz/fuzz_<reader>.cpp) and the fuzz-case test of the normal suite
// (tests/fuzzcases/) both call these, so they always try the same code.
//
// A feed writes the bytes where the reader looks for them (a file in a
// scratch folder in RAM when the reader takes a path, a memory stream or the
// bytes themselves otherwise), runs the game's real loading function, then
// uses what was read the way the game does. It reports whether the reader took
// the bytes and every promise the reader broke: a defined result, a line in
// the debug log for a refused file and no player data lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace feeds {

struct FeedResult {
  bool read = false;                // the reader took the bytes as its data
  std::vector<std::string> broken;  // promises the reader did not keep; empty when all is well
};

using FeedFunction = FeedResult (*)(const uint8_t* data, size_t size);

struct Reader {
  const char* name;  // as in fuzz_<name> and the seed and regression folders
  FeedFunction feed;
};

// Every reader, in a fixed order.
const std::vector<Reader>& AllReaders();
// The reader of that name, or null.
const Reader* FindReader(const std::string& name);

FeedResult FeedSettings(const uint8_t* data, size_t size);
FeedResult FeedProfile(const uint8_t* data, size_t size);
FeedResult FeedBestTimes(const uint8_t* data, size_t size);
FeedResult FeedLevelFile(const uint8_t* data, size_t size);
FeedResult FeedItemTargets(const uint8_t* data, size_t size);
FeedResult FeedFont(const uint8_t* data, size_t size);
FeedResult FeedLanguage(const uint8_t* data, size_t size);
FeedResult FeedSplashConfig(const uint8_t* data, size_t size);
FeedResult FeedInputScript(const uint8_t* data, size_t size);
FeedResult FeedPicture(const uint8_t* data, size_t size);
FeedResult FeedIcon(const uint8_t* data, size_t size);
FeedResult FeedSound(const uint8_t* data, size_t size);

// For a fuzz target: runs the named feed and aborts with the broken promises
// printed when there are any, so the fuzzer keeps the input as a finding.
int FuzzOneInput(const char* reader, const uint8_t* data, size_t size);

}  // namespace feeds
