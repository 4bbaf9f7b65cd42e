#pragma once

#include <cstdint>
#include <string>

#include "client/comms/ChatMember.h"
#include "client/comms/ChatSession.h"

class ChatSessionManager;

// Group message kind 8 of the group-message watcher: a member of a chat left it or declined to join.
struct GroupMemberNotice {
    ChatSessionKey key;
    // The member concerned; the session's owner is the key's leader id.
    std::int32_t memberId = ChatMember::kNoPlayer;
    ChatMember member;
};

// The chat's line for the member: "left" for states 2 and 4, "declined" for state 1, by the session kind
// (1 group chat, 2 party chat); empty for any other state or kind.
std::u16string GroupMemberNoticeText(std::uint32_t sessionKind, const ChatMember& member);
// The line that a deleted chat of the kind shows.
std::u16string GetChatClosedText(std::uint32_t sessionKind);

// Writes the member's line into the session's conversation; when the owner of a party chat is the one
// who left, the conversation also shows that the chat was deleted and the session closes. No session, or
// no member: nothing.
void OnGroupMemberNotice(ChatSessionManager& chats, const GroupMemberNotice& notice);
