#pragma once
// The one object that holds what the client knows about its chat partners: the own member and friend
// data, the chat sessions, the friend groups and the chat client that talks to the chat server. Every
// sender is a thin layer over a sender of the chat client that first updates the local data where it must.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "client/comms/ChatMember.h"
#include "client/comms/ChatSessionManager.h"
#include "client/comms/FriendGroup.h"
#include "client/comms/MemberEntry.h"

class cmsClientEx;

class CommunicationClient {
  public:
    CommunicationClient();
    virtual ~CommunicationClient();
    CommunicationClient(const CommunicationClient&) = delete;
    CommunicationClient& operator=(const CommunicationClient&) = delete;

    // The chat client's spare word -1, the own member and the friend groups reset; the own friend entry
    // and the sessions stay.
    void Reset();

    std::int32_t GetOwnPlayerId() const { return ownMember_.GetPlayerId(); }
    std::u16string_view GetOwnName() const { return ownMember_.Name(); }
    void CopyOwnMember(ChatMember& out) const { out = ownMember_; }
    void SetOwnMember(const ChatMember& member);
    const MemberEntry& OwnFriendEntry() const { return ownFriend_; }
    // The entry's member data and condition, then the chat client's own friend block from them.
    void SetOwnFriendData(const MemberEntry& entry);
    // The own player's account id; 0 until the chat connection steps take it from the own player.
    std::int32_t ownUserId = 0;

    ChatSessionManager& Sessions() { return sessions_; }
    // Group and party chats together.
    std::int32_t OpenSessionCount() const { return sessions_.GetGroupCount() + sessions_.GetPartyCount(); }
    // The chat server took the login (chat state 3).
    bool IsConnected();
    FriendGroupSet& FriendGroups() { return friendGroups_; }
    // The chat client: the attached one, else the client's own, made on first use.
    cmsClientEx& Chat();
    // A chat client that stands in for the own one (a test's); null returns to the own.
    void AttachChatClient(cmsClientEx* chat) { attached_ = chat; }

    // Group and party chats. The first four send only when the session holds the own member, whose state
    // they set first (4, 2, 3, 3); their answer means nothing otherwise.
    std::int32_t InviteToGroupChat(const ChatSession& session, const ChatMember& invitee);
    std::int32_t SendGroupStatus6(const ChatSession& session);
    std::int32_t SendGroupStatus7(const ChatSession& session);
    std::int32_t SendGroupStatus4(const ChatSession& session);
    std::int32_t SendGroupStatus2(const ChatSession& session);
    std::int32_t SendGroupStatus4For(const ChatSession& session, std::int32_t playerId);
    std::int32_t AnnounceGroupMember(const ChatSession& session, const ChatMember& member);
    std::int32_t SendGroupStatus9To(const ChatSessionKey& key, std::int32_t playerId);
    // A line to the session's members: at most 255 characters go whole, a longer one loses all but its
    // first 254; line feeds become '_'.
    std::int32_t SendSessionText(const ChatSession& session, std::u16string_view text);

    // Friends. The status goes from the own friend entry; the notices carry its data with presence 1 or
    // 0 and leave the entry as it is.
    std::int32_t SendFriendStatus();
    std::int32_t SendFriendRequest(const MemberEntry& entry);
    std::int32_t SendFriendRemove(const MemberEntry& entry);
    std::int32_t SendFriendAccept(const MemberEntry& entry);
    std::int32_t SendFriendRefuse(const MemberEntry& entry);
    std::int32_t SendOnlineNotice(const std::vector<std::int32_t>& playerIds);
    std::int32_t SendOfflineNotice(const std::vector<std::int32_t>& playerIds);
    std::int32_t SendOnlineNoticeTo(std::int32_t playerId);

  private:
    // The session's own member with the state set; null when the session does not hold it.
    ChatMember* SetOwnState(const ChatSession& session, std::int32_t state);
    void CopyOwnFriendToChat();
    std::int32_t SendNotice(const std::vector<std::int32_t>& playerIds, std::uint32_t presence);

    ChatMember ownMember_;
    MemberEntry ownFriend_;
    ChatSessionManager sessions_;
    FriendGroupSet friendGroups_;
    std::unique_ptr<cmsClientEx> chat_;
    cmsClientEx* attached_ = nullptr;
};

// The one communication client, a long-lived object: the shell's owner makes it before the
// communication-server connection, so that it ends after it.
CommunicationClient& GetCommunicationClient();
