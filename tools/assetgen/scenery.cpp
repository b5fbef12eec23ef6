#include "generators.h"

namespace assetgen {

void GenerateScenery(const GenContext&) {}

}  // namespace assetgen
