#pragma once

#include <cstdint>

// The players must stand within this distance of each other to trade.
inline constexpr float kTradeReach = 50.0f;

// Starts an item exchange with a nearby player: the trade window opens waiting for the partner's answer
// and the start request goes out. While another window action runs, a trade under way comes to the front
// instead; a partner too far away gets the too-far notice, a partner who takes no trades the declined one.
void RequestTradeWithPlayer(std::int32_t partnerId);

// The trade window (271) for an exchange just accepted: centred, refreshed, its cancel button enabled and its
// accept button disabled, shown and in front.
void OpenTradeWindow();
// The own yes to a received trade request (unless the other side refused it already): the exchange opens
// (phase 3), the requester is answered and the trade window opens; a requester no longer in the player list
// ends it (phase 0).
void AcceptTradeRequest(std::int32_t requesterId);
// The own no: the requester is told and the exchange forgotten.
void DeclineTradeRequest(std::int32_t requesterId);
