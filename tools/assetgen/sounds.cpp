#include "generators.h"

namespace assetgen {

void GenerateSounds(const GenContext&) {}

}  // namespace assetgen
