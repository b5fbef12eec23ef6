// The branding pages shown at start and the window icon.
#pragma once

#include "generators.h"

namespace assetgen::story {

// data/branding/: the splash pictures and splashconfig.txt.
void MakeBranding(const GenContext& ctx);
// icon32.ico beside the data folder.
void MakeIcon(const GenContext& ctx);

}  // namespace assetgen::story
