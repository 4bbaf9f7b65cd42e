#include "client/player/AreaTransportPoints.h"

// No area-transport table is loaded yet, so no point is ever found.
std::int32_t PlaceOwnPlayerAtTransportPoint(std::int32_t, std::int32_t) { return 0; }
