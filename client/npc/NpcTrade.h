#pragma once

#include <cstdint>

struct BackNpcTalkState;

// The NPC manager's side of a trade with a background NPC: whether it takes the NPC's message as one it
// trades on, and the start of the trade with the NPC.
bool AcceptNpcMessage(const BackNpcTalkState& state);
bool StartNpcTrade(std::uint32_t npcId);
