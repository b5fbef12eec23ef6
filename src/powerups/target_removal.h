// What the two targeting power-ups share: the button click rules and taking
// one target item off the board.
#pragma once

class Level;
class PowerUp;

// Click on the button of a power-up that then waits for a target: unlock,
// busy, cancel the selection, select, or not ready.
void clickTargetedPowerUp(PowerUp& powerUp);

enum class TargetRemoval { Line, SameItem };

// Item i of the level goes: counted for the goal, scored, rising and shrinking away with a
// flare, its moss cleared and a new item dropped into its column. A line sweep
// passes over stones (and brakes) and only counts them when their kind is a
// goal kind.
void removeTargetItem(Level& level, int i, TargetRemoval how);
