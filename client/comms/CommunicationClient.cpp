/*
 * Keeps the own member and friend data in step with a chat client and passes sends on to it. The
 * senders reach that client through Chat(), which returns the attached one or makes its own. Group
 * senders that stand for a change of the own player first write the new state into the session's
 * own member, and friend notices are built from the own friend entry with a presence given by the
 * caller.
 */
#include "client/comms/CommunicationClient.h"

#include "client/comms/ChatText.h"
#include "client/comms/cmsClientEx.h"
#include "client/core/LongLived.h"

namespace {

constexpr std::int32_t kInviting = 4;
constexpr std::int32_t kTakingPart = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kNotSent = -1;
constexpr std::uint32_t kOnline = 1;
constexpr std::uint32_t kOffline = 0;

OwnFriendData FriendDataOf(const MemberEntryData& data, std::uint32_t status) {
    OwnFriendData out;
    out.userId = data.userId;
    out.playerId = data.playerId;
    out.status = status;
    out.name = data.name;
    return out;
}

}  // namespace

// Defined here, where cmsClientEx is complete: the header only declares it, and the unique_ptr
// member has to be able to delete it.
CommunicationClient::CommunicationClient() = default;
CommunicationClient::~CommunicationClient() = default;

void CommunicationClient::Reset() {
    // Going through Chat() makes the chat client if there is none yet.
    Chat().spare = -1;
    ownMember_.Reset();
    friendGroups_.Reset();
}

void CommunicationClient::SetOwnMember(const ChatMember& member) {
    if (&member != &ownMember_) ownMember_.CopyFrom(member);
}

void CommunicationClient::SetOwnFriendData(const MemberEntry& entry) {
    if (&entry != &ownFriend_) ownFriend_ = entry;
    // Outside the test, so passing the own entry back in still refreshes the chat client's copy.
    CopyOwnFriendToChat();
}

void CommunicationClient::CopyOwnFriendToChat() {
    Chat().ownFriend = FriendDataOf(ownFriend_.data, ownFriend_.data.status);
}

cmsClientEx& CommunicationClient::Chat() {
    // The attached client wins even when an own one exists; that one is kept and comes back into
    // use after a detach.
    if (attached_) return *attached_;
    if (!chat_) chat_ = std::make_unique<cmsClientEx>();
    return *chat_;
}

ChatMember* CommunicationClient::SetOwnState(const ChatSession& session, std::int32_t state) {
    ChatMember* own = session.FindMember(GetOwnPlayerId());
    // The session is const, yet the member found is changed in place, so the new state stays
    // whatever the send answers.
    if (own) own->SetState(state);
    return own;
}

std::int32_t CommunicationClient::InviteToGroupChat(const ChatSession& session, const ChatMember& invitee) {
    // Without the own member in the session nothing goes out and -1 comes back.
    if (!SetOwnState(session, kInviting)) return kNotSent;
    return Chat().SendGroupRequest(session, invitee.GetPlayerId());
}

std::int32_t CommunicationClient::SendGroupStatus6(const ChatSession& session) {
    return SetOwnState(session, kTakingPart) ? Chat().SendGroupStatus6(session) : kNotSent;
}

std::int32_t CommunicationClient::SendGroupStatus7(const ChatSession& session) {
    return SetOwnState(session, kLeft) ? Chat().SendGroupStatus7(session) : kNotSent;
}

std::int32_t CommunicationClient::SendGroupStatus4(const ChatSession& session) {
    return SetOwnState(session, kLeft) ? Chat().SendGroupStatus4(session) : kNotSent;
}

std::int32_t CommunicationClient::SendGroupStatus2(const ChatSession& session) {
    // No own state is set here, so the call is passed on even when the session does not hold the
    // own member.
    return Chat().SendGroupStatus2(session);
}

std::int32_t CommunicationClient::SendGroupStatus4For(const ChatSession& session, std::int32_t playerId) {
    return Chat().SendGroupStatus4For(session, playerId);
}

std::int32_t CommunicationClient::AnnounceGroupMember(const ChatSession& session, const ChatMember& member) {
    return Chat().AnnounceGroupMember(session, member);
}

std::int32_t CommunicationClient::SendGroupStatus9To(const ChatSessionKey& key, std::int32_t playerId) {
    return Chat().SendGroupStatus9To(key, playerId);
}

std::int32_t CommunicationClient::SendSessionText(const ChatSession& session, std::u16string_view text) {
    return Chat().SendGroupChat(CutSessionText(text), session);
}

std::int32_t CommunicationClient::SendFriendStatus() {
    // Copied once more, so that the chat client's block matches the entry at the time of sending.
    CopyOwnFriendToChat();
    return Chat().SendFriendStatus();
}
std::int32_t CommunicationClient::SendFriendRequest(const MemberEntry& entry) {
    return Chat().SendFriendRequest(entry);
}
std::int32_t CommunicationClient::SendFriendRemove(const MemberEntry& entry) {
    return Chat().SendFriendRemove(entry);
}
std::int32_t CommunicationClient::SendFriendAccept(const MemberEntry& entry) {
    return Chat().SendFriendAccept(entry);
}
std::int32_t CommunicationClient::SendFriendRefuse(const MemberEntry& entry) {
    return Chat().SendFriendRefuse(entry);
}

std::int32_t CommunicationClient::SendNotice(const std::vector<std::int32_t>& playerIds,
                                             std::uint32_t presence) {
    // The presence replaces the status only in this block: an entry with status 1 stays at 1 while
    // an offline notice carries 0.
    return Chat().SendFriendNotice(playerIds, FriendDataOf(ownFriend_.data, presence));
}
std::int32_t CommunicationClient::SendOnlineNotice(const std::vector<std::int32_t>& playerIds) {
    return SendNotice(playerIds, kOnline);
}
std::int32_t CommunicationClient::SendOfflineNotice(const std::vector<std::int32_t>& playerIds) {
    return SendNotice(playerIds, kOffline);
}
std::int32_t CommunicationClient::SendOnlineNoticeTo(std::int32_t playerId) {
    return SendOnlineNotice({playerId});
}

bool CommunicationClient::IsConnected() { return Chat().GetChatState() == cmsClient::CHAT_LOGGED_IN; }

CommunicationClient& GetCommunicationClient() {
    static LongLivedSlot<CommunicationClient> client;
    return client.Get();
}
