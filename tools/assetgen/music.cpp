#include "generators.h"

namespace assetgen {

void GenerateMusic(const GenContext&) {}

}  // namespace assetgen
