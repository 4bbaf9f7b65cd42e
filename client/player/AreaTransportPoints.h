#pragma once

#include <cstdint>

// Places the own player at a point of the area-transport table (its landing point after a transport):
// 1 when placed, 0 when the player or the point is not there.
std::int32_t PlaceOwnPlayerAtTransportPoint(std::int32_t groupId, std::int32_t pointId);
