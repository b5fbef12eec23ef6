#include "generators.h"

namespace assetgen {

void GenerateTexts(const GenContext&) {}

}  // namespace assetgen
