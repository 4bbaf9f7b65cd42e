#pragma once
// What the communication client tells the others when the player goes: the leave (or, for a chat the
// player alone holds or leads, the deletion) of every chat. The offline notice to mutual friends is the
// friend code's (FriendStatus.h).
#include <cstdint>

// The leave or deletion of every session, in key order; nothing is closed here.
void LeaveAllChatSessions();
// The same for every session, then each is closed: flag 1 destroys the windows, flag 0 keeps them open,
// controls off, with the deleted text as their last line.
void CloseAllChatSessions(std::int32_t closeWindows);
