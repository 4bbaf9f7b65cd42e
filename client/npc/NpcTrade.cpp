// First versions: the NPC manager keeps no trade of its own yet, so every message is taken and every
// trade starts.
#include "client/npc/NpcTrade.h"

bool AcceptNpcMessage(const BackNpcTalkState&) { return true; }
bool StartNpcTrade(std::uint32_t) { return true; }
