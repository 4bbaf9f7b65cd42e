#pragma once

struct BackNpcData;

// The background-NPC manager's routine for an NPC whose schedule moved on while it was trading: when the
// trade list window holds that NPC's trade, the player is told, the window closes (keeping the trade for
// the box's answer) and its amount window is hidden.
void OnTradeDeclined(const BackNpcData& npc);
