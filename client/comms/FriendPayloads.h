#pragma once
// The friend payloads the chat server sends: the group announcement (code 10), a page of the member list
// (11), a friend status (12) and a presence notice (14). One bounded reader takes each: it looks at no
// more than its packet buffer holds (740, 412, 164 and 284 bytes), checks every count, entry size and
// name against what it looks at, cuts names to 31 characters, and answers nothing for a packet that
// does not fit, whole: no part of such a packet reaches the friend groups.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/comms/ChatBytes.h"
#include "client/comms/MemberEntry.h"

namespace friend_payload {
inline constexpr std::size_t kListRoom = 740;
inline constexpr std::size_t kPageRoom = 412;
inline constexpr std::size_t kStatusRoom = 164;
inline constexpr std::size_t kNoticeRoom = 284;
}  // namespace friend_payload

// One group of the announcement: its index (0 or 1 mean something), a second value and its name.
struct FriendGroupAnnouncement {
    std::int32_t index = 0;
    std::uint32_t value = 0;
    ChatName name{};
};

struct FriendMemberPage {
    // The members of the whole list.
    std::uint32_t total = 0;
    std::vector<MemberEntryData> members;
};

struct FriendStatusPayload {
    std::uint32_t section = 0;
    MemberEntryData source;
    // The other party as the server presents it to this client.
    MemberEntryData destination;
};

struct FriendNoticePayload {
    std::uint32_t section = 0;
    std::uint32_t userId = 0;
    std::uint32_t playerId = 0;
    // 1 online, 0 offline.
    std::int32_t presence = 0;
    ChatName name{};
};

std::optional<std::vector<FriendGroupAnnouncement>> ReadFriendList(const std::uint8_t* payload,
                                                                   std::size_t length);
std::optional<FriendMemberPage> ReadFriendMemberPage(const std::uint8_t* payload, std::size_t length);
std::optional<FriendStatusPayload> ReadFriendStatus(const std::uint8_t* payload, std::size_t length);
std::optional<FriendNoticePayload> ReadFriendNotice(const std::uint8_t* payload, std::size_t length);
