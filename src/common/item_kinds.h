// Item kinds: the values of board.itemKind. A parked level stores them in the
// player's profile, so the numbers never change. They live in int arrays and
// are compared with < and <=, hence plain ints.
#pragma once

constexpr int kItemNone = 0;  // a free item slot
// The five gems, 1 to 5; the goals of a level count them by kind.
constexpr int kItemGemFirst = 1;
constexpr int kItemGemLast = 5;
// Five of this gem in one removal list leave a bomb; level 1 never gets it.
constexpr int kItemBombGem = 4;
constexpr int kItemBeetle = 6;  // switched off in this game, never placed
constexpr int kItemStone = 7;
constexpr int kItemBomb = 10;
constexpr int kItemMushroom = 12;  // the explosive mushroom an opened door may leave
// Power-up items, never placed in this game; the line sweep passes them by.
constexpr int kItemPowerUpFirst = 13;
constexpr int kItemPowerUpLast = 16;
constexpr int kItemDoor = 18;
// The invisible stop under each column run; every real item kind lies below it.
constexpr int kItemBrake = 999;

constexpr bool isGem(int kind) { return kind >= kItemGemFirst && kind <= kItemGemLast; }

// Anything that lies on the board as an item: not a free slot, not a brake.
constexpr bool isBoardItem(int kind) { return kind >= 1 && kind < kItemBrake; }

constexpr bool isPowerUpItem(int kind) { return kind >= kItemPowerUpFirst && kind <= kItemPowerUpLast; }

// Stones and doors stay where they are and break instead of matching.
constexpr bool isObstacle(int kind) { return kind == kItemStone || kind == kItemDoor; }

// The items that take part in lines of three: all but beetles, stones and doors.
constexpr bool formsLines(int kind) { return isBoardItem(kind) && kind != kItemBeetle && !isObstacle(kind); }

// The items the replacement wave redraws as new gems and the rescue bomb may
// replace: those that form lines, except bombs and mushrooms.
constexpr bool isReplaceable(int kind) { return formsLines(kind) && kind != kItemBomb && kind != kItemMushroom; }
// What a press on the board can act on: a gem is picked, a bomb goes off.
constexpr bool isPickable(int kind) { return isGem(kind) || kind == kItemBomb; }
