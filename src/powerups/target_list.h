// A target of a power-up that removes items one after another: the item
// number and the work frame on which it goes.
#pragma once

#include <list>

class PowerUpTarget {
 public:
  int v = 0;  // item number
  int r = 0;  // work frame on which it is removed
  float tx = 0, ty = 0;  // where the item was when it was taken as a target

  // 1 when other lies further right, 0 when level with this, -1 otherwise.
  int Compare(const PowerUpTarget& other) const {
    if (other.tx > tx) return 1;
    if (other.tx == tx) return 0;
    return -1;
  }
};

using PowerUpTargetList = std::list<PowerUpTarget>;
