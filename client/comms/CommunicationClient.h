#pragma once
// The communication client as the chat commands reach it: its connection state, the own chat member, the
// open chat sessions, and the announcements and invitations of group chats. First version: the
// connection, the friend lists and the client's own sends come with the communication client; until then
// the state is what its owner sets, and the sends go out only through a chat transport handed to it.
#include <cstdint>

#include "client/comms/ChatMember.h"
#include "client/comms/ChatSessionManager.h"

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

    // The new member told to the session's members; -1 without a transport.
    std::int32_t AnnounceGroupMember(const ChatSession& session, const ChatMember& member);
    // The group request sent to the invitee; -1 without a transport.
    std::int32_t InviteToGroupChat(const ChatSession& session, const ChatMember& member);

    std::int32_t connectionState = 0;
    ChatMember ownMember;
    // Not owned; null while no chat connection is up.
    cmsClientEx* transport = nullptr;

  private:
    ChatSessionManager sessions_;
};

// The member list of the session's conversation window filled anew from its members, with the count.
void RefreshChatSessionWindow(const ChatSessionKey& key);
