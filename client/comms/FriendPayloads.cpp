/*
 * Turns raw friend packets into typed values through a PayloadWindow, which bounds each read. A
 * reader tests that a block fits before it loads words from it, and gives up with nullopt at the
 * first block that does not. The lists are built in local values, so a caller gets the whole
 * result or none. The two list readers walk entries of varying length with a running offset, the
 * other two read fixed places.
 */
#include "client/comms/FriendPayloads.h"

#include "client/comms/PayloadWindow.h"

namespace {

constexpr std::size_t kListHeader = 20;
constexpr std::size_t kListCountAt = 16;
constexpr std::size_t kGroupFixed = 12;
constexpr std::size_t kPageHeader = 16;
constexpr std::size_t kPageTotalAt = 4;
constexpr std::size_t kPageCountAt = 8;
constexpr std::size_t kMemberFixed = 20;
constexpr std::size_t kMemberSizeAt = 16;
// The section word takes 4 bytes and the source entry 80, so the destination starts at 84; its own
// 80 bytes end at 164, which is kStatusRoom.
constexpr std::size_t kStatusDestinationAt = 84;
constexpr std::size_t kNoticeBlock = 80;

}  // namespace

std::optional<std::vector<FriendGroupAnnouncement>> ReadFriendList(const std::uint8_t* payload,
                                                                   std::size_t length) {
    const PayloadWindow in(payload, length, friend_payload::kListRoom);
    if (!in.Holds(0, kListHeader)) return std::nullopt;
    // The count is not limited itself: each turn tests the room first, so a count too large for
    // the packet ends in nullopt, not in a read past the end.
    const std::uint32_t count = in.Word(kListCountAt);
    std::vector<FriendGroupAnnouncement> groups;
    std::size_t at = kListHeader;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!in.Holds(at, kGroupFixed)) return std::nullopt;
        FriendGroupAnnouncement group;
        group.index = static_cast<std::int32_t>(in.Word(at));
        group.value = in.Word(at + 4);
        const auto nameBytes = in.Name(at + kGroupFixed, in.size, group.name);
        if (!nameBytes) return std::nullopt;
        groups.push_back(group);
        // The step depends on the name's bytes: for a group at 20 whose name takes 6, the next
        // starts at 20 + 12 + 6 = 38.
        at += kGroupFixed + *nameBytes;
    }
    return groups;
}

std::optional<FriendMemberPage> ReadFriendMemberPage(const std::uint8_t* payload, std::size_t length) {
    const PayloadWindow in(payload, length, friend_payload::kPageRoom);
    if (!in.Holds(0, kPageHeader)) return std::nullopt;
    FriendMemberPage page;
    page.total = in.Word(kPageTotalAt);
    const std::uint32_t count = in.Word(kPageCountAt);
    std::size_t at = kPageHeader;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!in.Holds(at, kMemberFixed)) return std::nullopt;
        // The size counts the fixed 20 bytes too: an entry of size 28 at offset 16 has 8 bytes for
        // its name, and the next entry starts at 44.
        const std::uint32_t size = in.Word(at + kMemberSizeAt);
        // An entry holds its fixed part and at least a terminator, and ends inside the payload.
        if (size < kMemberFixed + 2 || !in.Holds(at, size)) return std::nullopt;
        MemberEntryData member;
        member.userId = in.Word(at);
        member.playerId = in.Word(at + 4);
        member.groupBits = in.Word(at + 8);
        member.status = in.Word(at + 12);
        // Bounded by the end of the entry, not of the payload, so a name cannot take in bytes of
        // the next entry.
        if (!in.Name(at + kMemberFixed, at + size, member.name)) return std::nullopt;
        page.members.push_back(member);
        // Moves on by the stated size, not the name's length, so spare bytes after a name are
        // skipped.
        at += size;
    }
    return page;
}

std::optional<FriendStatusPayload> ReadFriendStatus(const std::uint8_t* payload, std::size_t length) {
    const PayloadWindow in(payload, length, friend_payload::kStatusRoom);
    if (!in.Holds(0, friend_payload::kStatusRoom)) return std::nullopt;
    FriendStatusPayload status;
    status.section = in.Word(0);
    status.source = MemberEntryData::Read(in.bytes + 4);
    status.destination = MemberEntryData::Read(in.bytes + kStatusDestinationAt);
    return status;
}

std::optional<FriendNoticePayload> ReadFriendNotice(const std::uint8_t* payload, std::size_t length) {
    const PayloadWindow in(payload, length, friend_payload::kNoticeRoom);
    // Only the first 80 bytes are needed and read, though the window allows for 284.
    if (!in.Holds(0, kNoticeBlock)) return std::nullopt;
    FriendNoticePayload notice;
    notice.section = in.Word(0);
    notice.userId = in.Word(4);
    notice.playerId = in.Word(8);
    notice.presence = static_cast<std::int32_t>(in.Word(12));
    notice.name = chatbytes::LoadName(in.bytes + 16);
    return notice;
}
