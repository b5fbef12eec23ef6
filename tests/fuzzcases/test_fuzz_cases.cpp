// Every seed of the fuzz targets, every input that once broke a reader and the
// game's own generated data files go through the same feeds the fuzzers use
// (tests/fuzz/reader_feeds.h). No reader may crash on them, and each keeps its
// promises: a defined result, a line in the debug log for a file it refuses,
// and no player data lost. The seeds and the generated files are good files,
// so their reader must also take them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "fuzz/reader_feeds.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const fs::path kFuzzFolder = fs::path(VELMORA_TEST_SOURCE_DIR) / "fuzz";
const fs::path kDataFolder = fs::path(VELMORA_BINARY_DIR) / "data";

// The generated files of build/data a reader also gets: a folder below the
// data folder (searched through) and the endings of the files taken.
struct DataFiles {
  const char* folder;
  std::vector<std::string> endings;
  std::vector<std::string> skipped;  // file names of the folder for another reader
};

DataFiles GeneratedFilesOf(const std::string& reader) {
  if (reader == "level") return {"levels", {".lvl"}, {"lvla000.lvl"}};
  if (reader == "item_targets") return {"levels", {"lvla000.lvl"}, {}};
  if (reader == "font") return {"fonts", {".fmf"}, {}};
  if (reader == "language") return {"texts", {".txt"}, {}};
  if (reader == "splash_config") return {"branding", {"splashconfig.txt"}, {}};
  if (reader == "picture") return {"", {".png", ".jpg"}, {}};
  // The music is long and decoded by the sound data tests already.
  if (reader == "sound") return {"sound", {".ogg", ".wav"}, {}};
  return {nullptr, {}, {}};
}

bool EndsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

std::vector<fs::path> FilesIn(const fs::path& folder, const std::vector<std::string>& endings = {},
                              const std::vector<std::string>& skipped = {}) {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (std::find(skipped.begin(), skipped.end(), name) != skipped.end()) continue;
    if (!endings.empty() &&
        std::none_of(endings.begin(), endings.end(), [&](const std::string& e) { return EndsWith(name, e); }))
      continue;
    files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string Broken(const feeds::FeedResult& result) {
  std::string text;
  for (const std::string& promise : result.broken) text += "\n  broken: " + promise;
  return text;
}

// Feeds every file; good files must also be taken by the reader.
void FeedAll(const feeds::Reader& reader, const std::vector<fs::path>& files, bool good) {
  for (const fs::path& file : files) {
    const Bytes bytes = ReadBytes(file);
    const feeds::FeedResult result = reader.feed(bytes.data(), bytes.size());
    EXPECT_TRUE(result.broken.empty()) << file << Broken(result);
    if (good) {
      EXPECT_TRUE(result.read) << reader.name << " refused a good file: " << file;
    }
  }
}

class FuzzCases : public ::testing::TestWithParam<std::string> {
 protected:
  const feeds::Reader& Reader() const { return *feeds::FindReader(GetParam()); }
};

TEST_P(FuzzCases, SeedsAreReadWithEveryPromiseKept) {
  const std::vector<fs::path> seeds = FilesIn(kFuzzFolder / "seeds" / GetParam());
  ASSERT_FALSE(seeds.empty()) << "no seeds in tests/fuzz/seeds/" << GetParam();
  FeedAll(Reader(), seeds, true);
}

TEST_P(FuzzCases, InputsThatOnceBrokeTheReaderKeepEveryPromise) {
  FeedAll(Reader(), FilesIn(kFuzzFolder / "regressions" / GetParam()), false);
}

std::vector<std::string> ReaderNames() {
  std::vector<std::string> names;
  for (const feeds::Reader& reader : feeds::AllReaders()) names.push_back(reader.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCases, ::testing::ValuesIn(ReaderNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The readers of files the build generates into build/data.
class GeneratedFuzzCases : public FuzzCases {};

TEST_P(GeneratedFuzzCases, GeneratedDataFilesAreReadWithEveryPromiseKept) {
  const DataFiles data = GeneratedFilesOf(GetParam());
  const std::vector<fs::path> files = FilesIn(kDataFolder / data.folder, data.endings, data.skipped);
  ASSERT_FALSE(files.empty()) << "no generated files for " << GetParam() << " in " << kDataFolder / data.folder;
  FeedAll(Reader(), files, true);
}

std::vector<std::string> ReadersOfGeneratedFiles() {
  std::vector<std::string> names;
  for (const std::string& name : ReaderNames())
    if (GeneratedFilesOf(name).folder) names.push_back(name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(Readers, GeneratedFuzzCases, ::testing::ValuesIn(ReadersOfGeneratedFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A reader without a fuzz target, or a target without a reader, means the two
// lists drifted apart.
TEST(FuzzTargets, EveryReaderHasItsFuzzTargetAndNoTargetLacksAReader) {
  std::set<std::string> targets;
  for (const fs::path& file : FilesIn(kFuzzFolder, {".cpp"})) {
    const std::string name = file.stem().string();
    if (file.parent_path() == kFuzzFolder && name.rfind("fuzz_", 0) == 0) targets.insert(name.substr(5));
  }
  const std::vector<std::string> readers = ReaderNames();
  EXPECT_EQ(targets, std::set<std::string>(readers.begin(), readers.end()));
}

}  // namespace
