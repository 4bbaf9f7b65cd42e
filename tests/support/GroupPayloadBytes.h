#pragma once
// The group payloads one member's client sends another through the chat server, written from their
// layouts for the tests and the fuzz seeds: a group request (code 5) and a group user packet (code 6; the
// chat server's member notice, code 8, has the same layout). Words are little-endian, names UTF-16 with a
// terminator.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/Bytes.h"
#include "tests/support/FriendPayloadBytes.h"

namespace testsupport {

// The five key words: group id, group time, kind, leader id, spare.
struct GroupKeyWords {
    std::uint32_t groupId = 0;
    std::uint32_t groupTime = 0;
    std::uint32_t kind = 0;
    std::uint32_t leaderId = 0;
    std::uint32_t spare = 0;
};

inline Bytes GroupKeyBytes(const GroupKeyWords& key) {
    return Concat(
        {Le32(key.groupId), Le32(key.groupTime), Le32(key.kind), Le32(key.leaderId), Le32(key.spare)});
}

// Chat status, key, the member's player id and state, its name in 32 units, the sender, the receivers.
inline Bytes GroupUserBytes(std::uint32_t chatStatus, const GroupKeyWords& key, std::uint32_t playerId,
                            std::uint32_t state, const std::u16string& name, std::uint32_t senderId,
                            const std::vector<std::uint32_t>& receivers = {7}) {
    Bytes bytes =
        Concat({Le32(chatStatus), GroupKeyBytes(key), Le32(playerId), Le32(state), NameField32(name),
                Le32(senderId), Le32(static_cast<std::uint32_t>(receivers.size()))});
    for (std::uint32_t id : receivers) bytes = Concat({bytes, Le32(id)});
    return bytes;
}

struct GroupRecord {
    std::uint32_t playerId = 0;
    std::uint32_t state = 0;
    std::u16string name;
};

// One member record: player id, state, the record's size, the name.
inline Bytes GroupRecordBytes(const GroupRecord& record) {
    const Bytes name = Utf16Terminated(record.name);
    return Concat({Le32(record.playerId), Le32(record.state),
                   Le32(static_cast<std::uint32_t>(12 + name.size())), name});
}

// Status 1, key, the packet estimate 1, the invited and the inviting player, the record count, a reserved
// word, the group name's field (the name, its terminator and padding to whole words), the records.
inline Bytes GroupRequestBytes(const GroupKeyWords& key, std::uint32_t invitedId, std::uint32_t inviterId,
                               const std::vector<GroupRecord>& records,
                               const std::u16string& groupName = u"") {
    Bytes name = Utf16Terminated(groupName);
    name.resize((name.size() + 3) / 4 * 4, 0);
    Bytes bytes = Concat({Le32(1), GroupKeyBytes(key), Le32(1), Le32(invitedId), Le32(inviterId),
                          Le32(static_cast<std::uint32_t>(records.size())), Le32(0),
                          Le32(static_cast<std::uint32_t>(name.size())), name});
    for (const GroupRecord& record : records) bytes = Concat({bytes, GroupRecordBytes(record)});
    return bytes;
}

}  // namespace testsupport
