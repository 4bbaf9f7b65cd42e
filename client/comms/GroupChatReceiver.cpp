/*
 * Applies the packets of the group queue to the client's chat sessions. DrainGroupQueue hands each
 * record to DispatchGroupPacket, which parses it and passes an invitation to OnGroupRequest and a
 * member event to OnGroupUserPacket. The latter finds the session, checks the sender and picks the
 * handler by chat status. The handlers keep no state of their own: they reach the sessions held by
 * the client through a key, copied out of the session beforehand.
 */
#include "client/comms/GroupChatReceiver.h"

#include <string>

#include "chrCommon/chrOutput.h"
#include "client/comms/ChatSessionOperations.h"
#include "client/comms/ChatSessionTexts.h"
#include "client/comms/PayloadWindow.h"
#include "client/comms/cmsClientEx.h"
#include "client/core/ConversationPort.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/WindowsPort.h"

namespace {

constexpr std::uint32_t kGroupRequestCode = 5;
constexpr std::uint32_t kGroupUserCode = 6;
constexpr std::uint32_t kMemberNoticeCode = 8;
// The chats of one kind the player may have open.
constexpr std::int32_t kSessionLimit = 4;
constexpr std::int32_t kInvited = 1;
constexpr std::int32_t kTakingPart = 2;

bool IsParty(const ChatSessionKey& key) { return key.GroupStatus == kPartyChatSession; }
// Cast to the signed type of a packet's senderId, so that SenderMayAct can compare the two
// directly.
std::int32_t LeaderOf(const ChatSessionKey& key) { return static_cast<std::int32_t>(key.LeaderId); }

void PostChatSystemJournalLine(const std::u16string& text) {
    WindowsPort::Get().PostJournalMessage(text, journal_kind::kChatSystem);
}

// The statuses a member's client sends only about its own player.
bool IsAboutSender(std::uint32_t chatStatus) {
    return chatStatus == chat_status::kJoined || chatStatus == chat_status::kDeclined ||
           chatStatus == chat_status::kAbsent;
}

// Three tests in turn: the sender is a member, a status about oneself names the sender, and a
// party deletion comes from the leader. Member 7 reporting player 9 as joined (6) is refused,
// while member 7 sending a state (5) for player 9 passes. In a group chat a deletion passes from
// any member.
bool SenderMayAct(const ChatSession& session, const GroupUserPayload& packet) {
    if (!session.FindMember(packet.senderId)) return false;
    if (IsAboutSender(packet.chatStatus) && packet.playerId != packet.senderId) return false;
    return packet.chatStatus != chat_status::kDeleted || !IsParty(session.Key()) ||
           packet.senderId == LeaderOf(session.Key());
}

// The player declines a new chat that cannot be opened: the refusal, the session closed with its window.
void DeclineAndClose(CommunicationClient& client, const ChatSessionKey& key) {
    DeclineChatSession(client, key);
    CloseChatSession(client, key, 1);
}

}  // namespace

void DrainGroupQueue(CommunicationClient& client) {
    CmhRecvDataBase record;
    while (client.Chat().PopGroupMessage(record)) DispatchGroupPacket(client, record);
    // Swapped once, after the loop has found nothing more to pop; whatever can be popped after the
    // swap waits for the next call.
    client.Chat().SwapGroupQueue();
}

void WatchGroupMessage() { DrainGroupQueue(GetCommunicationClient()); }

void DispatchGroupPacket(CommunicationClient& client, const CmhRecvDataBase& record) {
    switch (record.GetUserCode()) {
        case kGroupRequestCode:
            // The reader gives no value for a packet that does not fit, so such a record ends here
            // before any session is touched.
            if (const auto request = ReadGroupRequest(record.Payload(), PayloadLengthOf(record)))
                OnGroupRequest(client, *request);
            break;
        case kGroupUserCode:
            if (const auto packet = ReadGroupUser(record.Payload(), PayloadLengthOf(record)))
                OnGroupUserPacket(client, *packet);
            break;
        case kMemberNoticeCode:
            // Same layout as code 6, but passed straight to the conversation windows: neither the
            // session lookup nor SenderMayAct is applied to it.
            if (const auto notice = ReadGroupUser(record.Payload(), PayloadLengthOf(record)))
                ConversationPort::Get().OnGroupMemberNotice(client, *notice);
            break;
        default:
            break;
    }
}

void OnGroupRequest(CommunicationClient& client, const GroupRequestPayload& request) {
    ChatSessionManager& sessions = client.Sessions();
    const bool existed = sessions.Find(request.key) != nullptr;
    if (!existed && !CreateRequestedSession(client, request.key)) return;
    // A copy, because the session may be closed further down while the key is still needed for the
    // journal texts.
    const ChatSessionKey key = sessions.Find(request.key)->Key();
    AddRequestMembers(client, key, request.members);
    RefreshChatSessionWindow(client, key);
    // A repeated invitation only adds members and refreshes the window; the player is not asked
    // again and the limit is not checked.
    if (existed) return;

    const bool party = IsParty(key);
    ChatMember asker;
    // The asker is copied out here, so its name is still at hand for the declined text after
    // DeclineAndClose has removed the session.
    if (!FindSessionMember(client, key, party ? LeaderOf(key) : request.inviterId, asker)) {
        // Nobody to answer: the session would stay hidden and count against the limit.
        CloseChatSession(client, key, 1);
        return;
    }
    // The new session is already among those counted, hence the test with > below: with four chats
    // open before, the count is 5 and the new one is declined; with three it is 4 and goes on.
    const std::int32_t open = party ? sessions.GetPartyCount() : sessions.GetGroupCount();
    // Tested before the limit, so with party chat off the invitation is declined without the two
    // journal lines.
    if (party && !IsPartyChatEnabled()) {
        DeclineAndClose(client, key);
    } else if (open > kSessionLimit) {
        DeclineAndClose(client, key);
        PostChatSystemJournalLine(FormatSessionLimitText(key.GroupStatus));
        PostChatSystemJournalLine(FormatInvitationDeclinedText(key.GroupStatus, asker.GetName()));
    } else if (party) {
        MessageBoxPort::Get().ShowConfirmPartyChatInvite(key, std::u16string(asker.Name()));
    } else {
        OpenChatSessionWindow(client, key);
    }
}

void OnGroupUserPacket(CommunicationClient& client, const GroupUserPayload& packet) {
    // The own client never sends itself a member event: one in the own player's name is another's.
    if (packet.senderId == client.GetOwnPlayerId()) return;
    const ChatSession* session = client.Sessions().Find(packet.key);
    if (!session) {
        // Answering an absence reply with another would bounce between two clients for ever.
        if (packet.chatStatus != chat_status::kAbsent) client.SendGroupStatus9To(packet.key, packet.senderId);
        return;
    }
    if (!SenderMayAct(*session, packet)) return;
    // Copied because a handler such as OnGroupDeleted closes the session that holds the original.
    const ChatSessionKey key = session->Key();
    switch (packet.chatStatus) {
        case chat_status::kDeleted:
            OnGroupDeleted(client, key, packet);
            break;
        case chat_status::kAnnounced:
            OnGroupMemberAnnounced(client, key, packet);
            break;
        case chat_status::kLeft:
            OnGroupMemberLeft(client, key, packet);
            break;
        case chat_status::kState:
            OnGroupMemberState(client, key, packet);
            break;
        case chat_status::kJoined:
            OnGroupMemberJoined(client, key, packet);
            break;
        case chat_status::kDeclined:
            RecvGroupChatRequestCancel(client, key, packet);
            break;
        case chat_status::kAbsent:
            OnGroupMemberAbsent(client, key, packet);
            break;
        default:
            break;
    }
}

void OnGroupDeleted(CommunicationClient& client, const ChatSessionKey& key, const GroupUserPayload&) {
    // Written before the closing, while there is still a session to take the text.
    if (IsParty(key)) AppendSessionText(client, key, FormatSessionDeletedText(key.GroupStatus));
    CloseChatSession(client, key, 0);
}

void OnGroupMemberAnnounced(CommunicationClient& client, const ChatSessionKey& key,
                            const GroupUserPayload& packet) {
    ChatMember member;
    member.SetPlayerId(packet.playerId);
    member.SetState(packet.state);
    member.SetName(chatbytes::TextOf(packet.name));
    UpdateSessionMember(client, key, member);
}

void OnGroupMemberLeft(CommunicationClient& client, const ChatSessionKey& key,
                       const GroupUserPayload& packet) {
    RemoveLeavingMember(client, key, packet.playerId, {.inviterLeft = !IsParty(key)});
}

void OnGroupMemberState(CommunicationClient& client, const ChatSessionKey& key,
                        const GroupUserPayload& packet) {
    ChatMember before;
    if (!SetSessionMemberState(client, key, packet.playerId, packet.state, before)) return;
    // Only the step from 1 to 2 is reported as joining. A member already at 2 that sends 2 again
    // just has the window refreshed.
    if (before.GetState() == kInvited && packet.state == kTakingPart)
        AppendSessionText(client, key, FormatMemberJoinedText(key.GroupStatus, before.GetName()));
    RefreshChatSessionWindow(client, key);
}

void OnGroupMemberJoined(CommunicationClient& client, const ChatSessionKey& key,
                         const GroupUserPayload& packet) {
    ChatMember before;
    if (!SetSessionMemberState(client, key, packet.playerId, packet.state, before)) return;
    AppendSessionText(client, key, FormatMemberJoinedText(key.GroupStatus, before.GetName()));
    RefreshChatSessionWindow(client, key);
}

void RecvGroupChatRequestCancel(CommunicationClient& client, const ChatSessionKey& key,
                                const GroupUserPayload& packet) {
    devUZI::chrDbgPrint("RecvGroupChatRequestCancel --------------- Start\n");
    ChatMember removed;
    // Removed first, since the text below takes the name from the removed member and not from the
    // packet.
    if (!RemoveSessionMember(client, key, packet.playerId, removed)) return;
    // In a party chat only the leader, who invited, hears of it.
    if (!IsParty(key) || LeaderOf(key) == client.GetOwnPlayerId())
        AppendSessionText(client, key, FormatMemberDeclinedText(key.GroupStatus, removed.GetName()));
}

void OnGroupMemberAbsent(CommunicationClient& client, const ChatSessionKey& key,
                         const GroupUserPayload& packet) {
    const bool party = IsParty(key);
    // The removal stands first in the condition so that it runs for both kinds of chat; only a
    // party chat goes on to the message below.
    if (!RemoveDepartedMember(client, key, packet.playerId, {.invitedDeclined = party}) || !party) return;
    if (const ChatSession* session = client.Sessions().Find(key))
        client.SendGroupStatus4For(*session, packet.playerId);
}
