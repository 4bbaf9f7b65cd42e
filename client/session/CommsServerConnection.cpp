/*
 * Keeps the client's connection to the communication server and its local picture of the player's
 * identity, team and member status. Received messages are filtered and queued under queueLock_;
 * Poll later takes one out and lets DispatchMessage update the picture before the caller sees it.
 * Outgoing requests build a record, serialize it and pass through SendBody, with the keep-alive
 * going its own way. Team requests check the local picture first but do not change it: the change
 * comes with the server's notice. Messages meant for another player are wrapped by Relay.
 */
#include "client/session/CommsServerConnection.h"

#include <algorithm>
#include <mutex>

#include "chrCommon/chrOutput.h"
#include "client/core/LongLived.h"
#include "client/protocol/EquipmentQuestRecords.h"
#include "client/protocol/RelayRecords.h"
#include "client/session/CommsRecords.h"
#include "serial/DumpPrint.h"

namespace {

enum Request : std::uint32_t {
    kLogin = 1,
    kLogout = 2,
    kSetStatus = 4,
    kChat = 5,
    kKeepAlive = 6,
    kRelay = 9,
    kPlayerName = 0xA,
    kMemberStatus = 0xC,
    kCreateTeam = 0x90000,
    kAddTeamMember = 0x90001,
    kDismissTeamMember = 0x90002,
    kLeaveTeam = 0x90003,
    kTeamInfo = 0x90004,
    kDisbandTeam = 0x90005,
    kTeamPlayerInfo = 0x90006,
};

enum Notice : std::uint32_t {
    kLoginNotice = 0x8001,
    kLogoutNotice = 0x8002,
    kStatusNotice = 0x8004,
    kStatusListNotice = 0x800A,
    kTeamInvitation = 0x90007,
    kMessage90008 = 0x90008,
    kResultToPlayers = 0x98007,
    kTeamCreated = 0xA8000,
    kTeamJoined = 0xA8001,
    kMemberDismissed = 0xA8002,
    kMemberLeft = 0xA8003,
    kTeamInfoNotice = 0xA8004,
    kTeamDisbanded = 0xA8005,
    kTeamPlayerInfoNotice = 0xA8006,
};

constexpr std::uint16_t kCreateTeamSection = 28;
constexpr std::uint16_t kResultSection = 30;
constexpr std::uint16_t kSuccess = 2;
constexpr std::uint32_t kMemberInfoFlag = 2;
constexpr std::int32_t kSpinCount = 4000;

// Wider than what DispatchMessage handles: 0x8003, 0x8005, 0x8008 and 0x8009, for example, pass
// this filter and reach the caller of Poll without changing the connection's own state.
bool IsAccepted(std::uint32_t id) {
    return (id >= 0x8001 && id <= 0x800A) || id == kTeamInvitation || id == kMessage90008 ||
           id == kResultToPlayers || (id >= kTeamCreated && id <= kTeamPlayerInfoNotice);
}

// The record read from the payload, starting from its defaults; a short payload is applied as far as read.
template <class Record>
Record Read(const CommsMessage& message) {
    Record record;
    serialbuffer body(message.payload.data(), message.payload.size());
    record.Deserialize(body);
    return record;
}

serialbuffer BodyOf(const MessageRecord& record) {
    serialbuffer body;
    record.Serialize(body);
    return body;
}

LongLivedSlot<CommsServerConnection>& Slot() {
    static LongLivedSlot<CommsServerConnection> connection;
    return connection;
}

}  // namespace

CommsServerConnection& GetCommsServerConnection() {
    return Slot().Get([] { return std::make_unique<CommsServerConnection>(std::string_view{}); });
}

void InstallCommsServerConnection(std::unique_ptr<CommsServerConnection> connection) {
    Slot() = std::move(connection);
}

// The new connection is fully built before it replaces the old one. Code that kept a reference
// from GetCommsServerConnection must fetch it again afterwards.
void RebuildCommsServerConnection(std::string_view protocolKey,
                                  std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable) {
    Slot() = std::make_unique<CommsServerConnection>(protocolKey, std::move(scrambleTable));
}

CommsServerConnection::CommsServerConnection(std::string_view protocolKey,
                                             std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable)
    : chrTCPMsgClient(1, protocolKey, std::move(scrambleTable)), queueLock_(kSpinCount) {}

// Closing here happens while queue_ and queueLock_ still exist. The receive thread reaches both
// through OnMessage, and they are destroyed before the base destructor runs.
CommsServerConnection::~CommsServerConnection() { Close(); }

// The payload is copied because it is read later, on the main thread, after this call has
// returned. Id words 1 and 2 become the sender's player and team.
void CommsServerConnection::OnMessage(const std::uint8_t* body, std::uint32_t bodyLength, std::uint32_t id) {
    const auto& ids = ReceivedIds();
    Queue({id, std::vector<std::uint8_t>(body, body + bodyLength), {ids[1], ids[2]}});
}

void CommsServerConnection::Queue(CommsMessage message) {
    const std::uint32_t id = message.id;
    // Tested ahead of IsAccepted, which does not list this id and would have it reported as
    // unknown.
    if (id == kKeepAlive) return;
    if (!IsAccepted(id)) {
        devUZI::chrDbgPrint("***unknown message*** msgID:0x%04x(%d)\n", id, static_cast<int>(id));
        return;
    }
    std::lock_guard guard(queueLock_);
    queue_.push_back(std::move(message));
}

// Returns false and leaves the argument untouched when the queue is empty. A message that
// DispatchMessage has no case for still returns true.
bool CommsServerConnection::Poll(CommsMessage& message) {
    {
        // The lock covers just the removal, so the receive thread can go on queueing while the
        // message is applied.
        std::lock_guard guard(queueLock_);
        if (queue_.empty()) return false;
        message = std::move(queue_.front());
        queue_.pop_front();
    }
    DispatchMessage(message);
    return true;
}

void CommsServerConnection::Close() {
    ownPlayerId = kNone;
    ownName.clear();
    ownTeamId = kNone;
    ownStatus = kNone;
    {
        std::lock_guard guard(queueLock_);
        queue_.clear();
    }
    ownTeamInfo = KQ_TeamInfo();
    memberStatus.clear();
    chrTCPMsgClient::Close();
}

// Id and team record are reset together, because InTeam reads the first and IsLeader the second.
void CommsServerConnection::LeaveOwnTeam() {
    ownTeamId = kNone;
    ownTeamInfo = KQ_TeamInfo();
}

// Removes the first entry with this id; an unknown player leaves the list's content as it was.
void CommsServerConnection::RemoveMember(std::uint32_t playerId) {
    std::vector<KQ_TeamPlayerInfo> members = ownTeamInfo.MemberList.List;
    const auto found = std::find_if(members.begin(), members.end(), [&](const KQ_TeamPlayerInfo& member) {
        return member.PlayerID == playerId;
    });
    // Needed because erasing the end iterator is undefined.
    if (found != members.end()) members.erase(found);
    ownTeamInfo.MemberList.List = std::move(members);
}

void CommsServerConnection::DispatchMessage(const CommsMessage& message) {
    switch (message.id) {
        case kLoginNotice: {
            DumpPrint("--NOTIFY_LOGIN--\n");
            const CommsLoginNotice login = Read<CommsLoginNotice>(message);
            ownTeamId = login.value4;
            ownSex = login.sex;
            ownRank = login.rank;
            break;
        }
        case kLogoutNotice: {
            DumpPrint("--NOTIFY_LOGOUT--\n");
            ownPlayerId = kNone;
            ownName.clear();
            ownStatus = kNone;
            LeaveOwnTeam();
            memberStatus.clear();
            DumpCommsResult(Read<comms_result>(message));
            break;
        }
        // Updates a player already listed in memberStatus but adds no one. The value is stored
        // signed there, so 0xFFFFFFFF becomes -1, while ownStatus keeps the unsigned form.
        case kStatusNotice: {
            const comms_result status = Read<comms_result>(message);
            if (IsOwn(status.playerId)) ownStatus = status.value;
            for (auto& [player, value] : memberStatus) {
                if (player == status.playerId) {
                    value = static_cast<std::int32_t>(status.value);
                    break;
                }
            }
            DumpCommsResult(status);
            break;
        }
        // The list replaces the former one, so players it does not name are dropped.
        case kStatusListNotice: {
            memberStatus.clear();
            // The loop binds to a data member of the temporary record, which keeps the whole
            // record alive until the loop ends. A function returning a reference to the entries
            // would not extend its life before C++23.
            for (const CommsStatusEntry& entry : Read<CommsStatusList>(message).entries)
                memberStatus.emplace_back(entry.playerId, entry.status);
            break;
        }
        case kTeamCreated: {
            const CmsResult created = Read<CmsResultCreateTeam>(message);
            // Both section and code must fit, otherwise the team state stays as it is. On success
            // resultValue[0] is the new team's id and resultValue[1] its creation time, and the
            // own player becomes leader.
            if (created.result.resultSection != kCreateTeamSection || created.result.resultCode != kSuccess)
                break;
            DumpCmsResultCreateTeam(created);
            ownTeamId = created.result.resultValue[0];
            ownTeamInfo.TeamID = created.result.resultValue[0];
            ownTeamInfo.TeamLeaderID = ownPlayerId;
            ownTeamInfo.Name = created.teamName;
            ownTeamInfo.CreateTime = created.result.resultValue[1];
            ownTeamInfo.Dump();
            break;
        }
        case kTeamJoined: {
            const CmsResult joined = Read<CmsResult>(message);
            // Just the team id is set here; name, leader and members come with kTeamInfoNotice.
            // Success for another player changes nothing.
            if (joined.result.resultCode == kSuccess && IsOwn(joined.result.resultValue[2]))
                ownTeamId = joined.result.resultValue[0];
            DumpCmsResult(joined);
            break;
        }
        case kMemberDismissed:
        case kMemberLeft: {
            const CmsResult left = Read<CmsResult>(message);
            // resultValue[2] names the player who went. With own id 7, a notice for 9 takes 9 off
            // the member list, while one for 7 clears the whole team.
            if (left.result.resultCode == kSuccess) {
                if (IsOwn(left.result.resultValue[2]))
                    LeaveOwnTeam();
                else
                    RemoveMember(left.result.resultValue[2]);
            }
            DumpCmsResult(left);
            break;
        }
        case kTeamInfoNotice: {
            KQ_TeamInfo info = Read<KQ_TeamInfo>(message);
            // A record without a team id is ignored, so it cannot wipe the team already known.
            if (info.TeamID != kNone) ownTeamInfo = std::move(info);
            break;
        }
        case kTeamDisbanded: {
            const KQ_ResultMsg result = Read<KQ_ResultMsg>(message);
            if (result.resultCode != kSuccess) break;
            if (IsOwn(result.resultValue[2])) {
                LeaveOwnTeam();
            } else {
                RemoveMember(result.resultValue[2]);
                ownTeamInfo.TeamLeaderID = kNone;
            }
            break;
        }
        case kTeamPlayerInfoNotice: {
            const KQ_TeamPlayerInfo member = Read<KQ_TeamPlayerInfo>(message);
            // LastCreateTime serves as a marker here: a record with any value but 2 is skipped. An
            // accepted one overwrites the listed member as a whole, and a player not on the list
            // is not added.
            if (member.LastCreateTime != kMemberInfoFlag) break;
            for (KQ_TeamPlayerInfo& listed : ownTeamInfo.MemberList.List) {
                if (listed.PlayerID == member.PlayerID) {
                    listed = member;
                    break;
                }
            }
            break;
        }
        default:
            break;
    }
}

// Every message sent this way carries the own player id in id word 1, so ownPlayerId has to be set
// before sending.
bool CommsServerConnection::SendBody(std::uint32_t id, const serialbuffer& body, std::uint32_t firstId) {
    const std::uint32_t ids[3] = {firstId, ownPlayerId, 0};
    return SendWithIdList(body.Data(), static_cast<std::uint32_t>(body.Size()), ids, 3, id);
}

// The body is the header followed directly by the inner record's bytes. The outer message goes out
// as kRelay, and the header's MessageId says what the inner record is.
bool CommsServerConnection::Relay(std::uint32_t innerId, std::uint32_t playerId, const MessageRecord& inner) {
    KQ_SendPlayerIDList header;
    header.MessageId = innerId;
    header.PlayerIDList = {playerId};
    serialbuffer body = BodyOf(header);
    const serialbuffer innerBody = BodyOf(inner);
    body.Write(innerBody.Data(), innerBody.Size());
    return SendBody(kRelay, body);
}

bool CommsServerConnection::RequestLogin(std::uint32_t playerId, const std::u16string& name) {
    // Set before sending because SendBody puts ownPlayerId in the id words. Both values stay set
    // if the send fails.
    ownPlayerId = playerId;
    ownName = name;
    CommsLoginRequest request;
    request.playerId = playerId;
    request.playerName = name;
    return SendBody(kLogin, BodyOf(request));
}

// The identity is kept until kLogoutNotice arrives, which clears it along with the team.
bool CommsServerConnection::RequestLogout() {
    CommsIdValue request;
    request.playerId = ownPlayerId;
    return SendBody(kLogout, BodyOf(request));
}

// ownStatus is not touched here; it follows when the server reports the status back.
bool CommsServerConnection::RequestSetStatus(std::uint32_t status) {
    CommsIdValue request;
    request.playerId = ownPlayerId;
    request.value = status;
    return SendBody(kSetStatus, BodyOf(request));
}

namespace {

CommsChatLine ChatLine(std::uint32_t sender, const std::u16string& text, std::int32_t kind,
                       std::vector<std::uint32_t> recipients) {
    CommsChatLine line;
    line.sender = sender;
    line.text = text;
    line.kind = kind;
    line.recipients = std::move(recipients);
    return line;
}

}  // namespace

bool CommsServerConnection::SendChat(const std::u16string& text,
                                     const std::vector<std::uint32_t>& recipients) {
    return SendBody(kChat, BodyOf(ChatLine(ownPlayerId, text, 0, recipients)));
}

bool CommsServerConnection::SendAllianceChat(const std::u16string& text,
                                             const std::vector<std::uint32_t>& recipients) {
    return SendBody(kChat, BodyOf(ChatLine(ownPlayerId, text, 1, recipients)));
}

// Recipients come from the local member list without the own player. If no one else is listed, the
// line is still sent, with an empty recipient list.
bool CommsServerConnection::SendTeamChat(const std::u16string& text) {
    std::vector<std::uint32_t> recipients;
    for (const KQ_TeamPlayerInfo& member : ownTeamInfo.MemberList.List) {
        if (!IsOwn(member.PlayerID)) recipients.push_back(member.PlayerID);
    }
    return SendBody(kChat, BodyOf(ChatLine(ownPlayerId, text, 2, std::move(recipients))));
}

// Bypasses SendBody so that all id words are zero, and sends a default record, so it needs no
// login.
bool CommsServerConnection::SendKeepAlive() {
    CommsIdValue request;
    const serialbuffer body = BodyOf(request);
    const std::uint32_t ids[3] = {0, 0, 0};
    return SendWithIdList(body.Data(), static_cast<std::uint32_t>(body.Size()), ids, 3, kKeepAlive);
}

bool CommsServerConnection::SendTeamInvitation(std::uint32_t playerId) {
    CommsTeamInvitation invitation;
    invitation.teamName = ownTeamInfo.Name;
    invitation.teamId = ownTeamId;
    invitation.invitingPlayerId = ownPlayerId;
    return Relay(kTeamInvitation, playerId, invitation);
}

bool CommsServerConnection::SendMessage90008(std::uint32_t playerId, std::uint32_t value) {
    KQ_IDMsg message;
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. Player 5 with
    // value 7 gives 0x0000000500000007.
    message.id64 = std::uint64_t{ownPlayerId} << 32 | value;
    return Relay(kMessage90008, playerId, message);
}

bool CommsServerConnection::SendResultToPlayers(std::uint32_t playerId, std::uint32_t value, bool accepted) {
    KQ_ResultMsg result(kResultSection, accepted ? kSuccess : 1);
    result.resultValue[0] = value;
    // The own id goes into slot 2, the same slot DispatchMessage reads as the player concerned in
    // team results.
    result.resultValue[2] = ownPlayerId;
    return Relay(kResultToPlayers, playerId, result);
}

bool CommsServerConnection::RequestPlayerName(std::uint32_t playerId) {
    KQ_IDMsg request;
    request.id64 = playerId;
    return SendBody(kPlayerName, BodyOf(request));
}

bool CommsServerConnection::RequestMemberStatus() {
    KQ_SendPlayerIDList list;
    // The id put in the list is the one under which DispatchMessage replaces memberStatus. Unlike
    // SendTeamChat, this does not leave out the own player.
    list.MessageId = kStatusListNotice;
    for (const KQ_TeamPlayerInfo& member : ownTeamInfo.MemberList.List)
        list.PlayerIDList.push_back(member.PlayerID);
    return SendBody(kMemberStatus, BodyOf(list));
}

bool CommsServerConnection::RequestCreateTeam(const std::u16string& name) {
    // Length is counted in UTF-16 units: 16 pass, 17 are refused, and a character outside the
    // basic plane counts as two.
    if (ownPlayerId == kNone || name.size() > kMaxTeamName) return false;
    KQ_RequestCreateTeam request;
    request.TeamName = name;
    request.TeamLeaderID = ownPlayerId;
    request.Dump();
    return SendBody(kCreateTeam, BodyOf(request));
}

bool CommsServerConnection::RequestAddTeamMember(std::uint32_t playerId) {
    // The two checks read state set by different notices. After joining, ownTeamId may be set
    // while ownTeamInfo still waits for kTeamInfoNotice.
    if (!InTeam() || !IsLeader()) return false;
    KQ_RequestAddTeamMember request;
    request.TeamLeaderID = ownPlayerId;
    request.AddPlayerID = playerId;
    request.TeamID = ownTeamInfo.TeamID;
    return SendBody(kAddTeamMember, BodyOf(request));
}

bool CommsServerConnection::RequestDismissTeamMember(std::uint32_t playerId) {
    // The leader cannot dismiss himself; RequestDisbandTeam is his way out, as RequestLeaveTeam
    // refuses leaders.
    if (IsOwn(playerId) || !InTeam() || !IsLeader()) return false;
    KQ_RequestDismissTeamMember request;
    request.TeamLeaderID = ownPlayerId;
    request.DismissPlayerID = playerId;
    request.TeamID = ownTeamId;
    return SendBody(kDismissTeamMember, BodyOf(request));
}

bool CommsServerConnection::RequestLeaveTeam() {
    if (!InTeam() || IsLeader()) return false;
    KQ_RequestLeaveTeam request;
    request.LeavePlayerID = ownPlayerId;
    request.TeamID = ownTeamId;
    return SendBody(kLeaveTeam, BodyOf(request));
}

bool CommsServerConnection::RequestTeamInfo() {
    if (ownPlayerId == kNone || !InTeam()) return false;
    KQ_IDMsg request;
    request.id64 = ownTeamId;
    request.Dump();
    return SendBody(kTeamInfo, BodyOf(request));
}

bool CommsServerConnection::RequestDisbandTeam() {
    if (!InTeam() || !IsLeader()) return false;
    KQ_RequestDismissTeamMember request;
    request.TeamLeaderID = ownPlayerId;
    // Disbanding borrows the dismissal record with no player named; the message id sets the two
    // requests apart.
    request.DismissPlayerID = kNone;
    request.TeamID = ownTeamId;
    return SendBody(kDisbandTeam, BodyOf(request));
}

// Sex and rank come from the caller, not from ownSex and ownRank; the id, team and name are the
// connection's own.
bool CommsServerConnection::SendTeamPlayerInfo(std::uint8_t sex, std::uint8_t rank) {
    KQ_TeamPlayerInfo info;
    info.PlayerID = ownPlayerId;
    info.TeamID = ownTeamId;
    info.LastCreateTime = 0;
    info.PlayerName = ownName;
    info.Sex = sex;
    info.Rank = rank;
    return SendBody(kTeamPlayerInfo, BodyOf(info));
}
