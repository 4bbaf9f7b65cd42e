#pragma once
// The one object that holds what the client knows about its chat partners: its connection state, the own
// chat member, the open chat sessions, the friend groups, and the chat client it sends through. First
// version: the Communication task attaches the chat client and sets the state; until then nothing is sent.
#include <cstdint>
#include <string_view>

#include "client/comms/ChatMember.h"
#include "client/comms/ChatSessionManager.h"
#include "client/comms/FriendGroup.h"
#include "client/comms/MemberEntry.h"

class cmsClientEx;

class CommunicationClient {
  public:
    static constexpr std::int32_t kConnected = 3;

    static CommunicationClient& GetInstance();

    std::int32_t GetConnectionState() const { return connectionState; }
    std::int32_t GetOwnPlayerId() const { return ownMember.GetPlayerId(); }
    void GetOwnMember(ChatMember& out) const { out = ownMember; }
    ChatSessionManager& Sessions() { return sessions_; }
    // Group and party chats together.
    std::int32_t OpenSessionCount() const { return sessions_.GetGroupCount() + sessions_.GetPartyCount(); }
    FriendGroupSet& FriendGroups() { return friendGroups_; }
    void AttachChatClient(cmsClientEx* chat) { transport = chat; }

    // The new member told to the session's members; -1 without a chat client.
    std::int32_t AnnounceGroupMember(const ChatSession& session, const ChatMember& member);
    // The group request sent to the invitee; -1 without a chat client.
    std::int32_t InviteToGroupChat(const ChatSession& session, const ChatMember& member);
    // The friend-status packets of sections 3 (removal), 4 (accept) and 5 (refusal) about the entry; -1
    // without a chat client.
    std::int32_t SendFriendRemove(const MemberEntry& entry);
    std::int32_t SendFriendAccept(const MemberEntry& entry);
    std::int32_t SendFriendRefuse(const MemberEntry& entry);

    std::int32_t connectionState = 0;
    ChatMember ownMember;
    // Not owned; null while no chat connection is up.
    cmsClientEx* transport = nullptr;

  private:
    ChatSessionManager sessions_;
    FriendGroupSet friendGroups_;
};

inline CommunicationClient& GetCommunicationClient() { return CommunicationClient::GetInstance(); }

// The member list of the session's conversation window filled anew from its members, with the count.
void RefreshChatSessionWindow(const ChatSessionKey& key);

// The friend operations of the message-box answers, by the name the friend lists store (a friend's key).
// The entry of the name in friend group 0, copied out; false when the group has none.
bool FindFriendEntry(std::u16string_view name, MemberEntry& out);
// The member status of the name in friend group 0 or 1; false when that group has no such name.
bool SetFriendStatusInGroup0(std::u16string_view name, std::uint32_t status);
bool SetFriendStatusInGroup1(std::u16string_view name, std::uint32_t status);
// Section 3 (removal) for the entry.
std::int32_t SendFriendRemoval(const MemberEntry& entry);
