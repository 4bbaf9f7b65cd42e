#pragma once
// The group payloads other members' clients send through the chat server: a group request (code 5, the
// invitation with the member list) and a group user packet (code 6, one member event; the chat server's
// member notice, code 8, has its layout). One bounded reader takes each: it looks at no more than its
// packet buffer holds (832 and 304 bytes), checks the member count, each record's size and the group-name
// field against what it looks at, cuts names to 31 characters, and answers nothing for a packet that does
// not fit, whole: no part of such a packet reaches the chat sessions.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/comms/ChatMember.h"
#include "client/comms/ChatSession.h"

namespace group_payload {
inline constexpr std::size_t kRequestRoom = 832;
inline constexpr std::size_t kUserRoom = 304;
// The fixed part of a group user packet, through the sender's player id.
inline constexpr std::size_t kUserFixed = 100;
// The fixed part of a group request, through the group-name field's size.
inline constexpr std::size_t kRequestHeader = 48;
// A member record: player id, state, record size, then the name with at least its terminator.
inline constexpr std::size_t kRecordFixed = 12;
inline constexpr std::size_t kRecordLeast = kRecordFixed + 2;
}  // namespace group_payload

// The chat statuses of a group user packet.
namespace chat_status {
inline constexpr std::uint32_t kDeleted = 2;
inline constexpr std::uint32_t kAnnounced = 3;
inline constexpr std::uint32_t kLeft = 4;
inline constexpr std::uint32_t kState = 5;
inline constexpr std::uint32_t kJoined = 6;
inline constexpr std::uint32_t kDeclined = 7;
inline constexpr std::uint32_t kAbsent = 9;
}  // namespace chat_status

struct GroupUserPayload {
    std::uint32_t chatStatus = 0;
    ChatSessionKey key;
    // The member the event is about, the state it carries and (status 3) its name.
    std::int32_t playerId = ChatMember::kNoPlayer;
    std::int32_t state = 0;
    ChatName name{};
    // The client that sent the packet.
    std::int32_t senderId = ChatMember::kNoPlayer;
};

struct GroupRequestPayload {
    ChatSessionKey key;
    std::int32_t invitedId = ChatMember::kNoPlayer;
    std::int32_t inviterId = ChatMember::kNoPlayer;
    // The records in order, each a member of first word 0.
    std::vector<ChatMember> members;
};

std::optional<GroupUserPayload> ReadGroupUser(const std::uint8_t* payload, std::size_t length);
std::optional<GroupRequestPayload> ReadGroupRequest(const std::uint8_t* payload, std::size_t length);
