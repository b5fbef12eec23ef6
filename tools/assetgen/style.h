// Velmora's look: a fairy-tale kingdom of moss, old stone and jewels. The
// interface is warm carved wood and parchment with gold trim; the gems are
// saturated jewel tones that stay apart by shape as well as by colour.
#pragma once

#include "canvas.h"

namespace assetgen::style {

// Interface
inline const Rgba kParchment = Hex(0xF4E6C8);
inline const Rgba kParchmentShade = Hex(0xD9C49A);
inline const Rgba kWoodDark = Hex(0x4A2E1A);
inline const Rgba kWood = Hex(0x7A4B28);
inline const Rgba kWoodLight = Hex(0xA8713E);
inline const Rgba kGold = Hex(0xE9BC4C);
inline const Rgba kGoldDark = Hex(0xA87A22);
inline const Rgba kInk = Hex(0x3A2414);      // text on parchment
inline const Rgba kPlum = Hex(0x5C2B63);     // accents, highlights
inline const Rgba kTeal = Hex(0x2B7F86);
inline const Rgba kLeaf = Hex(0x4F9A3C);
inline const Rgba kMoss = Hex(0x5E8C2E);
inline const Rgba kStone = Hex(0x8C8A86);
inline const Rgba kNight = Hex(0x1C1530);    // dark panels, shadows
inline const Rgba kCream = Hex(0xFFF7E4);    // text face on dark

// Gems 1 to 5: ruby, emerald, sapphire, topaz, amethyst.
inline const Rgba kGem[6] = {Hex(0), Hex(0xD7263D), Hex(0x2BA84A), Hex(0x2F6FDB), Hex(0xF2B71F), Hex(0x9B4DCA)};

}  // namespace assetgen::style
