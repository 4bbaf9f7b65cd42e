/*
 * Turns the raw bytes of the two group packets into structs, reading through a PayloadWindow
 * limited to the packet's room. A user packet needs one size check, while a request is checked in
 * steps: header, group-name field, member count, then each record. The request is returned only
 * after its last record has passed, so a bad record leaves nothing behind.
 */
#include "client/comms/GroupPayloads.h"

#include "client/comms/PayloadWindow.h"

namespace {

constexpr std::size_t kKeyAt = 4;
constexpr std::size_t kUserPlayerAt = 24;
constexpr std::size_t kUserStateAt = 28;
constexpr std::size_t kUserNameAt = 32;
constexpr std::size_t kUserSenderAt = 96;
constexpr std::size_t kInvitedAt = 28;
constexpr std::size_t kInviterAt = 32;
constexpr std::size_t kCountAt = 36;
constexpr std::size_t kNameFieldAt = 44;
constexpr std::size_t kRecordSizeAt = 8;

}  // namespace

std::optional<GroupUserPayload> ReadGroupUser(const std::uint8_t* payload, std::size_t length) {
    const PayloadWindow in(payload, length, group_payload::kUserRoom);
    // The sender word at 96 to 99 is the last one read, so this one check covers every field
    // below.
    if (!in.Holds(0, group_payload::kUserFixed)) return std::nullopt;
    GroupUserPayload user;
    user.chatStatus = in.Word(0);
    user.key = ChatSessionKey::Read(in.bytes + kKeyAt);
    user.playerId = static_cast<std::int32_t>(in.Word(kUserPlayerAt));
    user.state = static_cast<std::int32_t>(in.Word(kUserStateAt));
    user.name = chatbytes::LoadName(in.bytes + kUserNameAt);
    user.senderId = static_cast<std::int32_t>(in.Word(kUserSenderAt));
    return user;
}

std::optional<GroupRequestPayload> ReadGroupRequest(const std::uint8_t* payload, std::size_t length) {
    using namespace group_payload;
    const PayloadWindow in(payload, length, kRequestRoom);
    if (!in.Holds(0, kRequestHeader)) return std::nullopt;
    const std::uint32_t nameField = in.Word(kNameFieldAt);
    if (!in.Holds(kRequestHeader, nameField)) return std::nullopt;
    std::size_t at = kRequestHeader + nameField;
    const std::uint32_t count = in.Word(kCountAt);
    // Bounds the count before the loop. With 832 bytes and a name field of 20, at is 68 and (832 -
    // 68) / 14 allows 54 records.
    if (count > (in.size - at) / kRecordLeast) return std::nullopt;

    GroupRequestPayload request;
    request.key = ChatSessionKey::Read(in.bytes + kKeyAt);
    request.invitedId = static_cast<std::int32_t>(in.Word(kInvitedAt));
    request.inviterId = static_cast<std::int32_t>(in.Word(kInviterAt));
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!in.Holds(at, kRecordFixed)) return std::nullopt;
        const std::uint32_t size = in.Word(at + kRecordSizeAt);
        // The least size also makes the loop advance: a record size of 0 would leave at on the
        // same record.
        if (size < kRecordLeast || !in.Holds(at, size)) return std::nullopt;
        ChatName name{};
        // The name is looked for only up to the end of its own record, not in the next one.
        if (!in.Name(at + kRecordFixed, at + size, name)) return std::nullopt;
        ChatMember member;
        member.SetPlayerId(static_cast<std::int32_t>(in.Word(at)));
        member.SetState(static_cast<std::int32_t>(in.Word(at + 4)));
        member.SetName(chatbytes::TextOf(name));
        request.members.push_back(member);
        at += size;
    }
    return request;
}
