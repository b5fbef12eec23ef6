// The front-end scenes run in the whole game, headless: a GameHarness on the
// generated data, or on a copy of it whose branding folder holds a small
// splash configuration of the test's own (the rest linked to the generated
// data). The debug log goes to a file the test can search.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/globals.h"
#include "platform/input_snapshot.h"
#include "engine/scene_handler.h"
#include "platform/draw.h"
#include "scenes/loading_steps.h"
#include "scenes/scenes.h"
#include "sound/sound_handler.h"
#include "support/game_harness.h"

namespace frontendtest {

namespace fs = std::filesystem;

inline fs::path GeneratedDataRoot() { return fs::path(VELMORA_BINARY_DIR); }

inline fs::path UniqueTempPath(const std::string& stem) {
  std::random_device rd;
  return fs::temp_directory_path() / (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
}

// A data root like the generated one, with its own branding folder: the given
// splashconfig.txt (none at all when withConfig is false) beside links to the
// generated branding pictures.
class BrandingDataRoot {
 public:
  explicit BrandingDataRoot(const std::string& splashConfig, bool withConfig = true)
      : root_(UniqueTempPath("velmora-branding")) {
    const fs::path generated = GeneratedDataRoot() / "data";
    fs::create_directories(root_ / "data" / "branding");
    for (const auto& entry : fs::directory_iterator(generated)) {
      const std::string name = entry.path().filename().string();
      if (name == "branding") continue;
      fs::create_directory_symlink(entry.path(), root_ / "data" / name);
    }
    for (const auto& entry : fs::directory_iterator(generated / "branding"))
      if (entry.path().filename() != "splashconfig.txt")
        fs::create_symlink(entry.path(), root_ / "data" / "branding" / entry.path().filename());
    if (withConfig) std::ofstream(root_ / "data" / "branding" / "splashconfig.txt", std::ios::binary) << splashConfig;
  }
  ~BrandingDataRoot() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  BrandingDataRoot(const BrandingDataRoot&) = delete;
  BrandingDataRoot& operator=(const BrandingDataRoot&) = delete;

  const fs::path& Root() const { return root_; }

 private:
  fs::path root_;
};

// The whole game on a data root, with its debug log in a file.
class FrontendGame {
 public:
  explicit FrontendGame(const fs::path& dataRoot = GeneratedDataRoot())
      : logFile_(UniqueTempPath("velmora-log").string() + ".txt"),
        game_({"--data-dir", dataRoot.string(), "--log", logFile_}) {}
  ~FrontendGame() {
    std::error_code ec;
    fs::remove(logFile_, ec);
  }

  GameHarness& Game() { return game_; }
  bool Boot() { return game_.Boot(); }
  bool Step(int n = 1) { return game_.Step(n); }

  // Steps until pred holds, at most maxFrames; the frames it took, or -1.
  template <class Pred>
  int StepUntil(Pred pred, int maxFrames) {
    for (int i = 1; i <= maxFrames; ++i) {
      if (!game_.Step()) return -1;
      if (pred()) return i;
    }
    return -1;
  }

  // The main menu as the loading screen leaves it, without its 430 frames:
  // the loading screen's work done at once, then its last frame.
  void ToMainMenu() {
    ASSERT_TRUE(Boot());
    g_loadingScene.Prepare();
    g_runAllLoadingSteps();
    g_loadingScene.elapsedFrames = LoadingScene::kDuration - 1;
    Step();
    ASSERT_EQ(g_currentScene, kSceneMainMenu) << "loading screen at " << g_loadingScene.ElapsedFrames();
    // The loading screen's fade-in, still in force, ends; after a second the
    // frame rate is known, so popups open at their normal pace.
    Step(41);
    ASSERT_GE(g_fps, 28);
  }

  bool Logged(const std::string& part) const {
    std::ifstream in(logFile_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str().find(part) != std::string::npos;
  }

 private:
  std::string logFile_;
  GameHarness game_;
};

}  // namespace frontendtest
