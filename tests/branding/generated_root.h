// The generated data folder as the game's file root while a test runs; the
// root from before comes back afterwards.
#pragma once

#include <string>

#include "platform/files.h"

class GeneratedDataRoot {
 public:
  GeneratedDataRoot() : oldRoot_(FileRoot()) {
    SetFileRoot(VELMORA_BINARY_DIR);
    ForgetFolderCache();
  }
  ~GeneratedDataRoot() { SetFileRoot(oldRoot_); }
  GeneratedDataRoot(const GeneratedDataRoot&) = delete;
  GeneratedDataRoot& operator=(const GeneratedDataRoot&) = delete;

 private:
  std::string oldRoot_;
};
