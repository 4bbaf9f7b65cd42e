#pragma once

#include <cstdint>
#include <string>

#include "client/comms/ChatSession.h"

class ChatSessionManager;

// The chat layer hands over its sessions; without them no invitation opens.
void SetPartyChatSessions(ChatSessionManager* chats);

// The invitation text: text 280 with the inviter's name for a party chat (kind 2), empty for any other.
std::u16string ShowPartyChatInvite(std::uint32_t sessionKind, const std::u16string& inviterName);
// Asks whether to join the party chat of the key (caption "PartyChat", neither centred nor modal). The box
// keeps a copy of the key, looked up again when the player answers. No session, or a group chat: no box.
void ShowConfirmPartyChatInvite(const ChatSessionKey& key, const std::u16string& inviterName);
// Accept readies the session's conversation (reset, every control off) for the join; a session gone since the
// box opened does nothing.
void OnPartyChatInviteAnswer(std::int32_t button, const ChatSessionKey& key);
