#pragma once
// The question of a party-chat invitation, asked by the group-chat receiver through the catalogue's
// ShowConfirmPartyChatInvite (the code is here), and its answer.
#include <cstdint>
#include <string>

#include "client/comms/ChatSession.h"

class ConversationView;

// What the box keeps for its answer: the session's key, looked up again then, and the session's window,
// used only while the session manager still lists it.
struct PartyChatInvitation {
    ChatSessionKey key;
    ConversationView* window = nullptr;
};

// The invitation text: text 280 with the inviter's name for a party chat (kind 2), empty for any other.
std::u16string ShowPartyChatInvite(std::uint32_t sessionKind, const std::u16string& inviterName);
// With the session there: accept joins it (the window comes up), decline sends the refusal and closes the
// session with its window. With the session gone: accept shows the window emptied, controls off, with the
// deleted text; decline closes the window.
void OnPartyChatInviteAnswer(std::int32_t button, const PartyChatInvitation& invitation);
