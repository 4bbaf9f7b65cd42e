#pragma once
// Functions that create several request TCBs at once, and the report line. Main thread only.
#include <cstdint>
#include <string_view>

struct tagQN_TCB;

// One item-information request for each fixed container of the own player (0, 9, 1, 3, 10, 2, 4, 7),
// each counting a pending reply, so the caller can wait for all of them.
void RequestFixedContainerInfos();
// Takes everything out of the own trade box: 1 when it looked at one or more items, 0 when there is no
// trade box or it is empty.
std::int32_t ReturnTradeBoxContents();
// During a trade, moves count units of the item into the own trade box; null otherwise.
tagQN_TCB* MoveItemToTradeBox(std::uint64_t itemId, std::uint32_t count);
// Sends the text to the game server as a report (error level 5), cut to 259 bytes of its narrow form.
bool SendReportLine(std::u16string_view text);
