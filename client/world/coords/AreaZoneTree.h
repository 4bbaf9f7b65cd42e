#pragma once

#include <memory>
#include <vector>

#include "client/world/coords/AreaZone.h"

// The world's 49 zones, built in code: spheres in space under the unbounded root 50, boxes on the ground
// under root 41, whose parent is the space root although the space root does not list it. In row order
// (the row is the zone's index), each a child of its parent in that order; a parent always precedes its
// children.
std::vector<std::unique_ptr<AreaZone>> BuildAreaObjects();
