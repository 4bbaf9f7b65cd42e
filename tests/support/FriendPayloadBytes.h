#pragma once
// The friend payloads of the chat server, written from their layouts for the tests and the fuzz seeds:
// the group announcement (code 10), a member-list page (11), a friend status (12) and a presence notice
// (14). Words are little-endian, names UTF-16 with a terminator.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/Bytes.h"

namespace testsupport {

inline Bytes Le32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}
// The units of the text and a terminator.
inline Bytes Utf16Terminated(std::u16string_view text) {
    Bytes bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}
// A name field of 32 units.
inline Bytes NameField32(std::u16string_view text) {
    Bytes field = Utf16Terminated(text);
    field.resize(64, 0);
    return field;
}

struct FriendMember {
    std::uint32_t playerId = 0;
    std::uint32_t status = 0;
    std::u16string name;
    std::uint32_t groupBits = 0;
};

// Code 10: 16 unread bytes, the count, then per group its index, a value, 4 bytes of no meaning, a name.
inline Bytes FriendListBytes(const std::vector<std::int32_t>& indexes) {
    Bytes bytes = Concat({Repeat(0, 16), Le32(static_cast<std::uint32_t>(indexes.size()))});
    for (std::int32_t index : indexes)
        bytes =
            Concat({bytes, Le32(static_cast<std::uint32_t>(index)), Le32(0), Le32(0), Utf16Terminated(u"g")});
    return bytes;
}
// One member entry of a page: user id (100 + player id), player id, group bits, status, its size, name.
inline Bytes FriendMemberBytes(const FriendMember& m) {
    const Bytes name = Utf16Terminated(m.name);
    return Concat({Le32(100 + m.playerId), Le32(m.playerId), Le32(m.groupBits), Le32(m.status),
                   Le32(static_cast<std::uint32_t>(20 + name.size())), name});
}
// Code 11: an unread word, the list's total, the page's count, an unread word, the entries.
inline Bytes FriendPageBytes(std::uint32_t total, const std::vector<FriendMember>& members) {
    Bytes bytes = Concat({Le32(0), Le32(total), Le32(static_cast<std::uint32_t>(members.size())), Le32(0)});
    for (const FriendMember& m : members) bytes = Concat({bytes, FriendMemberBytes(m)});
    return bytes;
}
// An 80-byte friend record.
inline Bytes FriendRecordBytes(std::uint32_t playerId, std::uint32_t status, std::u16string_view name) {
    return Concat({Le32(100 + playerId), Le32(playerId), Le32(0), Le32(status), NameField32(name)});
}
// Code 12: the section, the source record (player 7), the destination record.
inline Bytes FriendStatusBytes(std::uint32_t section, std::uint32_t playerId, std::uint32_t status,
                               std::u16string_view name) {
    return Concat(
        {Le32(section), FriendRecordBytes(7, 3, u"Ada"), FriendRecordBytes(playerId, status, name)});
}
// Code 14: the section (8 for a presence), the sender block, one receiver (player 7).
inline Bytes FriendNoticeBytes(std::uint32_t playerId, std::uint32_t presence, std::uint32_t section = 8) {
    return Concat({Le32(section), Le32(100 + playerId), Le32(playerId), Le32(presence), NameField32(u"x"),
                   Le32(1), Le32(7)});
}

}  // namespace testsupport
