// Boots the whole game headless with a fresh user folder, steps it frame by
// frame and feeds it input the way a player makes it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/session.h"
#include "platform/draw.h"
#include "platform/input.h"

class GameHarness {
 public:
  explicit GameHarness(std::vector<std::string> extraArgs = {}) {
    std::random_device rd;
    userDir_ = std::filesystem::temp_directory_path() /
               ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    args_ = {"--headless", "--seed", "1", "--user-dir", userDir_.string()};
    args_.insert(args_.end(), extraArgs.begin(), extraArgs.end());
  }
  // A run on a user folder that outlives it: a later run can start where
  // this one ended.
  GameHarness(std::vector<std::string> extraArgs, std::filesystem::path userDir)
      : userDir_(std::move(userDir)), keepUserDir_(true) {
    args_ = {"--headless", "--seed", "1", "--user-dir", userDir_.string()};
    args_.insert(args_.end(), extraArgs.begin(), extraArgs.end());
  }
  ~GameHarness() {
    session_.Finish();
    if (keepUserDir_) return;
    std::error_code ec;
    std::filesystem::remove_all(userDir_, ec);
  }

  const std::filesystem::path& UserDir() const { return userDir_; }

  // Runs start-up; true when the main loop is ready to run.
  bool Boot() {
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(args_, options, error)) {
      ADD_FAILURE() << error;
      return false;
    }
    return session_.Boot(options) == GameSession::kContinue;
  }

  // Runs n frames; false when the game ended before.
  bool Step(int n = 1) {
    for (int i = 0; i < n; ++i)
      if (!session_.Frame()) return false;
    return true;
  }

  void Move(int x, int y) { InjectEvent(InputEvent::Of(InputEvent::Move, x, y)); }
  void Click(int button = 1) { InjectEvent(InputEvent::Of(InputEvent::Click, button)); }
  void Press(int key) { InjectEvent(InputEvent::Of(InputEvent::KeyDown, key)); }
  void Release(int key) { InjectEvent(InputEvent::Of(InputEvent::KeyUp, key)); }
  void Key(int key) { InjectEvent(InputEvent::Of(InputEvent::Key, key)); }
  void Focus(bool gained) { InjectEvent(InputEvent::Of(gained ? InputEvent::FocusGained : InputEvent::FocusLost)); }
  void Close() { InjectEvent(InputEvent::Of(InputEvent::Close)); }

  PixmapPtr Screen() { return CaptureFrame(); }
  GameSession& Session() { return session_; }

 private:
  std::filesystem::path userDir_;
  std::vector<std::string> args_;
  bool keepUserDir_ = false;
  GameSession session_;
};
