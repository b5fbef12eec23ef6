#include "generators.h"

namespace assetgen {

void GenerateFonts(const GenContext&) {}

}  // namespace assetgen
