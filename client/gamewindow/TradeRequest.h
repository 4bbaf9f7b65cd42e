#pragma once

#include <cstdint>

// The players must stand within this distance of each other to trade.
inline constexpr float kTradeReach = 50.0f;

// Starts an item exchange with a nearby player: the trade window opens waiting for the partner's answer
// and the start request goes out. While another window action runs, a trade under way comes to the front
// instead; a partner too far away gets the too-far notice, a partner who takes no trades the declined one.
void RequestTradeWithPlayer(std::int32_t partnerId);
