#include "generators.h"

namespace assetgen {

void GenerateBoard(const GenContext&) {}

}  // namespace assetgen
