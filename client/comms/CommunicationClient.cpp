#include "client/comms/CommunicationClient.h"

#include "client/comms/cmsClientEx.h"
#include "client/core/ConversationPort.h"

CommunicationClient& CommunicationClient::GetInstance() {
    static CommunicationClient client;
    return client;
}

std::int32_t CommunicationClient::AnnounceGroupMember(const ChatSession& session, const ChatMember& member) {
    return transport ? transport->AnnounceGroupMember(session, member) : -1;
}

std::int32_t CommunicationClient::InviteToGroupChat(const ChatSession& session, const ChatMember& member) {
    return transport ? transport->SendGroupRequest(session, member.GetPlayerId()) : -1;
}

void RefreshChatSessionWindow(const ChatSessionKey& key) {
    ChatSession* session = CommunicationClient::GetInstance().Sessions().Find(key);
    if (!session || !session->window) return;
    ConversationView& window = *session->window;
    window.ClearMemberList();
    for (const auto& member : session->GetMembers()) window.AddMemberLine(member->Name());
    window.SetParticipantCount(session->MemberCount());
}
