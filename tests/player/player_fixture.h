// A fresh user folder per test, the game's globals reset around it and the
// trace lines collected.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/globals.h"
#include "platform/log.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/test_folder.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Reads the whole file as bytes; a missing file gives an empty vector, because the stream fails at
// once.
inline Bytes ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates before writing, so shorter content leaves no old tail behind.
inline void WriteBytes(const fs::path& p, const Bytes& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads a 32-bit little-endian integer; at() throws if fewer than four bytes remain from offset.
inline int IntAt(const Bytes& b, size_t offset) {
  return static_cast<int>(uint32_t(b.at(offset)) | uint32_t(b.at(offset + 1)) << 8 | uint32_t(b.at(offset + 2)) << 16 |
                          uint32_t(b.at(offset + 3)) << 24);
}

// Writes v little-endian into four bytes that must already exist.
inline void PutInt(Bytes& b, size_t offset, int v) {
  for (int i = 0; i < 4; ++i) b.at(offset + i) = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// Takes the vector by value, so the caller's copy stays whole.
inline Bytes Truncated(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

class PlayerFolderTest : public ::testing::Test {
 protected:
  // Game globals are reset first. Then g_userFolder points at a fresh temporary folder named for
  // this test, with a trailing slash, and every debug log line is captured into log_.
  void SetUp() override {
    g_resetGame();
    dir_ = fs::temp_directory_path() /
           CurrentTestFolderName("velmora-player");
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    g_userFolder = FromUtf8(dir_.string() + "/");
    SetDebugLogSink([this](const std::string& line) { log_.push_back(line); });
  }

  void TearDown() override {
    // The sink captures this, so it is cleared before the fixture goes away. The error_code
    // overload keeps a failed removal from throwing during teardown.
    SetDebugLogSink(nullptr);
    g_resetGame();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path At(const std::string& name) const { return dir_ / name; }
  String FilePath(const std::string& name) const { return FromUtf8(At(name).string()); }

  // The trace lines without their running numbers.
  std::vector<std::string> Trace() const {
    std::vector<std::string> out;
    for (const std::string& line : log_) {
      // Each line's text after its first colon-space is kept; a line without one stays whole.
      const size_t colon = line.find(": ");
      out.push_back(colon == std::string::npos ? line : line.substr(colon + 2));
    }
    return out;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path dir_;
  std::vector<std::string> log_;
};
