#include "generators.h"

namespace assetgen {

void GenerateStory(const GenContext&) {}

}  // namespace assetgen
