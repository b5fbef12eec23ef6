// The branding pages shown at start.
#pragma once

#include "generators.h"

namespace assetgen::story {

// data/branding/: the splash pictures and splashconfig.txt.
void MakeBranding(const GenContext& ctx);

}  // namespace assetgen::story
