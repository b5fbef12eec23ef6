#include "generators.h"

namespace assetgen {

void GenerateInterface(const GenContext&) {}

}  // namespace assetgen
