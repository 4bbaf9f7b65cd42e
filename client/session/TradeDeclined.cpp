/*
 * Ends the player's trade with an NPC, but only when the open trade list belongs to that very NPC.
 */
#include "client/session/TradeDeclined.h"

#include <cstdint>

#include "client/core/MessageBoxPort.h"
#include "client/core/WindowsPort.h"
#include "client/npc/BackNpcData.h"

namespace {

constexpr std::int32_t kTradeListWindow = 272;
constexpr std::int32_t kTradeListAmountWindow = 283;

}  // namespace

void OnTradeDeclined(const BackNpcData& npc) {
    WindowsPort& windows = WindowsPort::Get();
    std::int32_t state = 0;
    // The window is tested first, and state stays 0 until it is read; a trade with another NPC is
    // left untouched.
    if (!windows.HasWindow(kTradeListWindow) || !windows.GetTradeListTradeState(state) ||
        state != npc.npcDataId)
        return;
    MessageBoxPort::Get().ShowMsgTradeDeclined(npc.name, kTradeListWindow);
    windows.CloseTradeListWindow();
    if (windows.HasWindow(kTradeListAmountWindow)) windows.HideWindow(kTradeListAmountWindow);
}
