// Small synthetic sounds written as WAV bytes, the mixer rendered into
// buffers, a scratch folder per test and the trace lines collected.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/audio.h"
#include "platform/files.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Samples = std::vector<int16_t>;  // interleaved left, right

// 16-bit PCM WAV; the default is the mixer's own format, so samples come
// through a load unchanged.
inline Bytes WavBytes(const Samples& samples, int channels = 2, int rate = kMixerRate) {
  Bytes b;
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(s[i]));
  };
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
  };
  auto u16 = [&](uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
  };
  const uint32_t data = uint32_t(samples.size() * 2);
  text("RIFF");
  u32(36 + data);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);
  u16(uint32_t(channels));
  u32(uint32_t(rate));
  u32(uint32_t(rate * channels * 2));
  u16(uint32_t(channels * 2));
  u16(16);
  text("data");
  u32(data);
  for (int16_t s : samples) u16(uint16_t(s));
  return b;
}

// Stereo frames from a function of the frame index.
inline Samples Frames(int n, const std::function<int16_t(int)>& left, const std::function<int16_t(int)>& right) {
  Samples s;
  for (int i = 0; i < n; ++i) {
    s.push_back(left(i));
    s.push_back(right(i));
  }
  return s;
}

// Left counts 1, 2, 3 … and right -1, -2, -3 …, so every frame says where it came from.
inline Samples Ramp(int n) {
  return Frames(n, [](int i) { return int16_t(i + 1); }, [](int i) { return int16_t(-(i + 1)); });
}

inline Samples Constant(int n, int16_t left, int16_t right) {
  return Frames(n, [=](int) { return left; }, [=](int) { return right; });
}

inline SoundPtr SoundOf(const Samples& samples, int flags = 0) {
  return LoadSoundFromBytes(WavBytes(samples), flags, u"synthetic.wav");
}

inline Samples Mix(int frames) {
  Samples out(size_t(frames) * 2);
  MixAudio(out.data(), frames);
  return out;
}

inline Samples Left(const Samples& s) {
  Samples l;
  for (size_t i = 0; i < s.size(); i += 2) l.push_back(s[i]);
  return l;
}

inline Samples Right(const Samples& s) {
  Samples r;
  for (size_t i = 1; i < s.size(); i += 2) r.push_back(s[i]);
  return r;
}

inline bool Silent(const Samples& s) {
  for (int16_t v : s)
    if (v != 0) return false;
  return true;
}

inline void WriteBytes(const fs::path& p, const Bytes& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline Bytes ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Every test starts with an empty mixer and no device; the file root points
// at a scratch folder of its own.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShutdownAudio();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir_ = fs::temp_directory_path() / ("velmora-audio-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    oldRoot_ = FileRoot();
    SetFileRoot(dir_.string());
    SetDebugLogSink([this](const std::string& line) { log_.push_back(line); });
  }

  void TearDown() override {
    ShutdownAudio();
    SetDebugLogSink(nullptr);
    SetFileRoot(oldRoot_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  fs::path At(const std::string& name) const { return dir_ / name; }

  bool Logged(const std::string& part) const {
    for (const std::string& line : log_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  fs::path dir_;
  std::string oldRoot_;
  std::vector<std::string> log_;
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
      had_ = true;
    }
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      ::setenv(name_.c_str(), old_.c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool had_ = false;
};
