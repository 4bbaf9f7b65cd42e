/*
 * Turns session and friend data into packets and sends each under its user code. The group status
 * senders go through SendGroupUser and differ in the status numbers and the player they name,
 * except the one for a single receiver, which builds its packet itself. The friend senders adjust
 * a copy of the record and go through SendFriendPacket, which adds the own data as source. Group
 * requests and friend notices may need several packets, so they fill one until it refuses an
 * entry, send it and go on.
 */
#include "client/comms/cmsClientEx.h"

#include "chrCommon/chrOutput.h"

using devUZI::chrDbgPrint;

namespace {

// Bytes of member entries one packet of a request is reckoned to carry.
constexpr std::size_t kEntriesPerPacket = 804;

}  // namespace

std::int32_t cmsClientEx::SendGroupChat(std::u16string_view text, const ChatSession& session) {
    cmsGroupChat packet(session.Key(), GetPlayerId(), text);
    // AddPlayer refuses once the packet is full, so the members after that point are left out and
    // the line still goes to those already added.
    for (const auto& member : session.GetMembers())
        if (!packet.AddPlayer(member->GetPlayerId())) break;
    packet.Dump();
    return SendPacket(packet, cms_code::kGroupChat);
}

// The player id names whom the status is about; the sender is the own player in every case. A full
// packet refuses further receivers and is sent with those it has.
std::int32_t cmsClientEx::SendGroupUser(const ChatSession& session, std::uint32_t chatStatus,
                                        std::int32_t playerId, std::uint32_t memberStatus,
                                        std::u16string_view name) {
    cmsGroupUser packet(chatStatus, session.Key(), playerId, memberStatus, name, GetPlayerId());
    for (const auto& member : session.GetMembers()) {
        if (member->GetPlayerId() == GetPlayerId()) continue;
        chrDbgPrint("[ cmsClientEx::SendGroupUser ] send playerid %d\n", member->GetPlayerId());
        packet.AddReceiver(member->GetPlayerId());
    }
    return SendPacket(packet, cms_code::kGroupUser);
}

std::int32_t cmsClientEx::AnnounceGroupMember(const ChatSession& session, const ChatMember& member) {
    if (session.MemberCount() == 0) return -1;
    return SendGroupUser(session, 3, member.GetPlayerId(), 1, member.Name());
}

// Names the session's leader, taken from the key, not the own player.
std::int32_t cmsClientEx::SendGroupStatus2(const ChatSession& session) {
    return SendGroupUser(session, 2, static_cast<std::int32_t>(session.Key().LeaderId), 3, {});
}

std::int32_t cmsClientEx::SendGroupStatus4(const ChatSession& session) {
    return SendGroupStatus4For(session, GetPlayerId());
}

std::int32_t cmsClientEx::SendGroupStatus4For(const ChatSession& session, std::int32_t playerId) {
    return SendGroupUser(session, 4, playerId, 3, {});
}

std::int32_t cmsClientEx::SendGroupStatus6(const ChatSession& session) {
    return SendGroupUser(session, 6, GetPlayerId(), 2, {});
}

std::int32_t cmsClientEx::SendGroupStatus7(const ChatSession& session) {
    return SendGroupUser(session, 7, GetPlayerId(), 3, {});
}

// Takes the bare key, so no session is needed, and adds the receiver without comparing it with the
// own id.
std::int32_t cmsClientEx::SendGroupStatus9To(const ChatSessionKey& key, std::int32_t playerId) {
    cmsGroupUser packet(9, key, GetPlayerId(), 5, {}, GetPlayerId());
    packet.AddReceiver(playerId);
    return SendPacket(packet, cms_code::kGroupUser);
}

std::int32_t cmsClientEx::SendGroupRequest(const ChatSession& session, std::int32_t playerId) {
    if (session.MemberCount() == 1) {
        chrDbgPrint("[ cmsClientEx::SendGroupRequest ] no member \n");
        return 0;
    }
    std::size_t entryBytes = 0;
    for (const auto& member : session.GetMembers()) entryBytes += cmsGroupInfo::EntrySize(*member);
    // Rounds the entry bytes up to whole packets and adds one: 804 bytes give 2, 805 give 3. It is
    // fixed before any packet is filled, so the number actually sent can differ.
    const auto estimate =
        static_cast<std::uint32_t>((entryBytes + kEntriesPerPacket - 1) / kEntriesPerPacket + 1);

    cmsGroupInfo packet(session.Key(), estimate, playerId, GetPlayerId(), chatbytes::TextOf(session.text));
    for (const auto& member : session.GetMembers()) {
        // A refused member leaves the packet unchanged. The packet is then sent, its entries
        // cleared and the same member tried again, so that it is not skipped at the boundary. Key,
        // estimate and group name carry over to the next packet.
        if (packet.TryAdd(*member)) continue;
        SendPacket(packet, cms_code::kGroupInfo);
        packet.RestartEntries();
        packet.TryAdd(*member);
    }
    packet.Dump();
    return SendPacket(packet, cms_code::kGroupInfo);
}

// The source's group id is sent as 0; the other source fields come from ownFriend, which therefore
// has to be filled first.
std::int32_t cmsClientEx::SendFriendPacket(std::uint32_t sectionStatus, const FriendRecord& destination,
                                           std::uint32_t userCode, bool dump) {
    const FriendRecord source{ownFriend.userId, ownFriend.playerId, 0, ownFriend.status, ownFriend.name};
    const cmsFriendStatus packet(sectionStatus, source, destination);
    if (dump) packet.Dump();
    return SendPacket(packet, userCode);
}

std::int32_t cmsClientEx::SendFriendStatus() {
    return SendFriendPacket(1, FriendRecord{}, cms_code::kOwnFriendStatus, false);
}

// Works on a copy, so the caller's record keeps its group id and status. The remove, accept and
// refuse senders below do the same but leave the group id in place.
std::int32_t cmsClientEx::SendFriendRequest(const FriendRecord& record) {
    FriendRecord destination = record;
    destination.groupId = 0;
    destination.status = 1;
    return SendFriendPacket(2, destination, cms_code::kFriendStatus, false);
}

std::int32_t cmsClientEx::SendFriendRemove(const FriendRecord& record) {
    FriendRecord destination = record;
    destination.status = 1;
    return SendFriendPacket(3, destination, cms_code::kFriendStatus, true);
}

std::int32_t cmsClientEx::SendFriendAccept(const FriendRecord& record) {
    FriendRecord destination = record;
    destination.status = 3;
    return SendFriendPacket(4, destination, cms_code::kFriendStatus, false);
}

std::int32_t cmsClientEx::SendFriendRefuse(const FriendRecord& record) {
    FriendRecord destination = record;
    destination.status = 5;
    return SendFriendPacket(5, destination, cms_code::kFriendStatus, false);
}

std::int32_t cmsClientEx::SendFriendNotice(const std::vector<std::int32_t>& playerIds,
                                           const OwnFriendData& sender) {
    cmsFriendNotice packet(sender);
    for (std::int32_t id : playerIds) {
        // With 120 ids the 51st is refused, the first 50 go out and the 51st opens a new packet;
        // the packets carry 50, 50 and 20.
        if (!packet.AddId(id)) {
            SendPacket(packet, cms_code::kFriendNotice);
            packet = cmsFriendNotice(sender);
            packet.AddId(id);
        }
    }
    // After a send inside the loop the refused id is added at once, so the count is 0 here just
    // for an empty list. The return value does not show a failed send.
    if (packet.IdCount() > 0) SendPacket(packet, cms_code::kFriendNotice);
    return 0;
}
