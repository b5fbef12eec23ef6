// The campaign map and the waypoint table it is drawn around.
#pragma once

#include <cairo.h>

#include <cstdint>

namespace assetgen::scenery {

// Screen positions of the 80 waypoints, in level order, as the roadmap
// scene places them.
extern const int kWaypoints[80][2];

void PaintRoadmap(cairo_t* cr, uint64_t seed);

}  // namespace assetgen::scenery
