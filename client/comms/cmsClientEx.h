#pragma once
// The chat client with its senders: group chat lines, group member statuses and requests, friend statuses
// and notices. Each builds its packet, dumps it where the format says so, and hands it to SendMsg with
// its user code; each answers the last SendMsg's result (0 queued, -1 not connected).
#include <cstdint>
#include <vector>

#include "client/comms/ChatSession.h"
#include "client/comms/MemberEntry.h"
#include "client/comms/cmsClient.h"
#include "client/comms/cmsPackets.h"

class cmsClientEx : public cmsClient {
  public:
    using cmsClient::cmsClient;

    // Layout 1 to every member, the sender included, at most 100.
    std::int32_t SendGroupChat(std::u16string_view text, const ChatSession& session);
    // Layout 2 to every member but the sender, at most 50; sent also with no receivers.
    std::int32_t SendGroupUser(const ChatSession& session, std::uint32_t chatStatus, std::int32_t playerId,
                               std::uint32_t memberStatus, std::u16string_view name);
    // The wrappers give chat status, player id, member status and name as the group watchers read them.
    // -1, nothing sent, when the session has no members.
    std::int32_t AnnounceGroupMember(const ChatSession& session, const ChatMember& member);
    std::int32_t SendGroupStatus2(const ChatSession& session);
    std::int32_t SendGroupStatus4(const ChatSession& session);
    std::int32_t SendGroupStatus4For(const ChatSession& session, std::int32_t playerId);
    std::int32_t SendGroupStatus6(const ChatSession& session);
    std::int32_t SendGroupStatus7(const ChatSession& session);
    // Chat status 9 to the one player.
    std::int32_t SendGroupStatus9To(const ChatSessionKey& key, std::int32_t playerId);
    // Layout 3 for the player: the member entries, in as many packets as they need. 0, nothing sent,
    // when the sender is the session's only member.
    std::int32_t SendGroupRequest(const ChatSession& session, std::int32_t playerId);

    // Layout 4 from the own friend data.
    std::int32_t SendFriendStatus();
    std::int32_t SendFriendRequest(const FriendRecord& record);
    std::int32_t SendFriendRemove(const FriendRecord& record);
    std::int32_t SendFriendAccept(const FriendRecord& record);
    std::int32_t SendFriendRefuse(const FriendRecord& record);
    std::int32_t SendFriendRequest(const MemberEntry& entry) { return SendFriendRequest(Record(entry)); }
    std::int32_t SendFriendRemove(const MemberEntry& entry) { return SendFriendRemove(Record(entry)); }
    std::int32_t SendFriendAccept(const MemberEntry& entry) { return SendFriendAccept(Record(entry)); }
    std::int32_t SendFriendRefuse(const MemberEntry& entry) { return SendFriendRefuse(Record(entry)); }
    // Layout 5 in packets of at most 50 ids; an empty list sends nothing. 0.
    std::int32_t SendFriendNotice(const std::vector<std::int32_t>& playerIds, const OwnFriendData& sender);

    // Filled by the communication client before it sends friend packets.
    OwnFriendData ownFriend;
    // A flag the communication client keeps here.
    std::int32_t spare = 0;

  private:
    static FriendRecord Record(const MemberEntry& entry) { return FriendRecord::From(entry.data); }
    std::int32_t SendPacket(const cmsPacketBase& packet, std::uint32_t userCode) {
        return SendMsg(packet.GetData(), packet.GetDataSize(), userCode);
    }
    std::int32_t SendFriendPacket(std::uint32_t sectionStatus, const FriendRecord& destination,
                                  std::uint32_t userCode, bool dump);
};
