// The campaign map and the waypoint table it is drawn around.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "scenes/map_waypoints.h"

namespace assetgen::scenery {

// The map is painted around the waypoints where the map scene places them.
inline constexpr const auto& kWaypoints = kMapWaypoints;

void PaintRoadmap(cairo_t* cr, uint64_t seed);

}  // namespace assetgen::scenery
