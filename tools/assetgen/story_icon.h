// The game's icon: the window icon beside the data folder and the desktop
// icons a package installs, all painted from one drawing.
#pragma once

#include <string>

#include "canvas.h"
#include "generators.h"

namespace assetgen::story {

// The square sizes of the desktop icons, in pixels.
inline constexpr int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};

// The icon at size x size pixels, straight alpha. Small sizes leave out the
// finer parts so they stay crisp; large ones add detail.
Pixmap PaintIcon(int size);

// Where the desktop icon of one size goes below the output folder.
std::string DesktopIconPath(int size);

// icon32.ico beside the data folder, and the desktop icons under icons/.
void MakeIcons(const GenContext& ctx);

}  // namespace assetgen::story
