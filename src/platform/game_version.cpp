#include "platform/game_version.h"

// VELMORA_VERSION comes from the project's version in CMakeLists.txt.
const char* GameVersion() {
  return VELMORA_VERSION;
}
