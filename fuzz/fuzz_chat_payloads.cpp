// Chat payloads from the chat server, untrusted, through the chat client's receive queues. The input is a
// run of packets, each a user code byte and a little-endian two-byte length before its payload (cut below
// 1200 bytes); the client has sent its chat login, so a login result among them opens the queues. After
// each packet the four queues are swapped and drained: a chat record's size stays inside its 928-byte
// data area and its second text is null or inside what was copied; every other record is a whole packet,
// and the session key and friend entry read from it write back to the same bytes. The friend records
// (codes 10, 11, 12 and 14) go through the friend handlers of a communication client, and their readers
// also read an exact copy of the payload, so that a read past it is caught; friend group 0 holds only ids
// of member records that fitted. The group records (codes 5, 6 and 8) go through the group chat receiver
// of the same client the same way: a packet its reader drops leaves the sessions as they were, and no
// kind ever holds more than four sessions. A group chat line of the chat queue (word 0 equal to 3) is read
// from an exact copy of what its chat record holds.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "client/comms/ChatSession.h"
#include "client/comms/CommunicationClient.h"
#include "client/comms/FriendList.h"
#include "client/comms/FriendPayloads.h"
#include "client/comms/FriendStatus.h"
#include "client/comms/GroupChatLine.h"
#include "client/comms/GroupChatReceiver.h"
#include "client/comms/GroupPayloads.h"
#include "client/comms/MemberEntry.h"
#include "client/comms/PayloadWindow.h"
#include "client/comms/cmsClientEx.h"
#include "client/comms/cmsPackets.h"
#include "fuzz/FuzzTarget.h"
#include "platform/output/Output.h"
#include "tests/support/FriendPayloadBytes.h"
#include "tests/support/GroupPayloadBytes.h"
#include "tests/support/ShippedFiles.h"

namespace {

class FuzzedChatClient : public cmsClientEx {
  public:
    FuzzedChatClient() : cmsClientEx(testsupport::ShippedScrambleTable()) {}

    std::int32_t SendMsg(const void*, std::int32_t, std::uint32_t) override { return 0; }
    void Feed(std::uint32_t userCode, const std::uint8_t* payload, std::int32_t length) {
        CmhRecvDataBase record;
        record.SetKind(CMH_DATA);
        record.SetUserCode(userCode);
        record.SetVersion(kCmhVersion);
        record.SetRecvData(payload, length);
        OnRecvUserData(record);
    }
};

// The fixed records read out of a packet's payload write back to the same bytes, but for a name's last
// unit, which always reads as a terminator.
void CheckFixedRecords(const CmhRecvDataBase& record) {
    const std::uint8_t* payload = record.Payload();
    const auto length = static_cast<std::size_t>(record.PayloadLength());
    if (length >= 4 + ChatSessionKey::kSize) {
        std::uint8_t written[ChatSessionKey::kSize];
        ChatSessionKey::Read(payload + 4).Write(written);
        if (!std::equal(written, written + sizeof written, payload + 4)) std::abort();
    }
    if (length >= 4 + MemberEntryData::kSize) {
        std::uint8_t written[MemberEntryData::kSize];
        const MemberEntryData data = MemberEntryData::Read(payload + 4);
        if (data.name[kChatNameUnits - 1] != 0) std::abort();
        data.Write(written);
        if (!std::equal(written, written + MemberEntryData::kSize - 2, payload + 4)) std::abort();
    }
}

void CheckRecord(const CmhRecvDataBase& record) {
    if (record.length < kCmhHeaderSize || record.length >= kCmhPacketRoom) std::abort();
    CheckFixedRecords(record);
}

// The player ids of the member records that fitted, as the friend handlers may add them to group 0.
using FittedIds = std::set<std::uint32_t>;

// The friend payload read again from an exact copy: a reader that looks past it reads past the copy.
void ReadFriendPayload(const CmhRecvDataBase& record, FittedIds& fitted) {
    const std::vector<std::uint8_t> exact(record.Payload(), record.Payload() + PayloadLengthOf(record));
    switch (record.GetUserCode()) {
        case 10:
            ReadFriendList(exact.data(), exact.size());
            break;
        case 11:
            if (const auto page = ReadFriendMemberPage(exact.data(), exact.size()))
                for (const MemberEntryData& member : page->members) fitted.insert(member.playerId);
            break;
        case 12:
            if (const auto status = ReadFriendStatus(exact.data(), exact.size());
                status && status->section == friend_section::kAdded)
                fitted.insert(status->destination.playerId);
            break;
        case 14:
            ReadFriendNotice(exact.data(), exact.size());
            break;
        default:
            break;
    }
}

// The group payload read again from an exact copy; whether its reader took it.
bool ReadGroupPayload(const CmhRecvDataBase& record) {
    const std::vector<std::uint8_t> exact(record.Payload(), record.Payload() + PayloadLengthOf(record));
    if (record.GetUserCode() == cms_code::kGroupInfo)
        return ReadGroupRequest(exact.data(), exact.size()).has_value();
    return ReadGroupUser(exact.data(), exact.size()).has_value();
}

std::vector<ChatSessionKey> SessionKeys(CommunicationClient& comms) {
    std::vector<ChatSessionKey> keys;
    comms.Sessions().CollectKeys(keys);
    return keys;
}

void DispatchGroupRecord(CommunicationClient& comms, const CmhRecvDataBase& record) {
    const std::vector<ChatSessionKey> before = SessionKeys(comms);
    const bool read = ReadGroupPayload(record);
    DispatchGroupPacket(comms, record);
    if (!read && SessionKeys(comms) != before) std::abort();
    if (comms.Sessions().GetGroupCount() > 4 || comms.Sessions().GetPartyCount() > 4) std::abort();
}

// A group chat line read from an exact copy of what the chat record holds: nothing is read past it, and
// the text holds no terminator and at most 255 characters.
void CheckGroupChatLine(const ChatPacketView& view) {
    if (view.size < 4 || view.data[0] != cms_code::kGroupChat) return;
    const std::vector<std::uint8_t> exact(view.data.begin(), view.data.begin() + view.size);
    const std::optional<GroupChatLine> line = ReadGroupChatLine(exact.data(), exact.size());
    if (!line) return;
    if (line->text.size() > GroupChatLine::kMaxTextLength || line->text.find(u'\0') != std::u16string::npos)
        std::abort();
}

void CheckGroup0(CommunicationClient& comms, const FittedIds& fitted) {
    std::vector<MemberEntry> members;
    comms.FriendGroups().CopyMembers(0, members);
    for (const MemberEntry& entry : members)
        if (!fitted.count(entry.data.playerId)) std::abort();
}

void Drain(FuzzedChatClient& client, CommunicationClient& comms, FittedIds& fitted) {
    client.SwapAllQueues();
    ChatPacketView view;
    while (client.PopChatMessage(view) == 1) {
        if (view.size < 0 || view.size > ChatPacketView::kDataRoom) std::abort();
        if (view.secondText != nullptr &&
            (view.secondText < view.data.data() || view.secondText >= view.data.data() + view.size))
            std::abort();
        CheckGroupChatLine(view);
    }
    CmhRecvDataBase record;
    while (client.PopGroupMessage(record) == 1) {
        CheckRecord(record);
        DispatchGroupRecord(comms, record);
    }
    while (client.PopFriendListMessage(record) == 1) {
        CheckRecord(record);
        ReadFriendPayload(record, fitted);
        DispatchFriendListPacket(comms, record);
    }
    while (client.PopFriendMessage(record) == 1) {
        CheckRecord(record);
        ReadFriendPayload(record, fitted);
        DispatchFriendStatusPacket(comms, record);
    }
    CheckGroup0(comms, fitted);
}

void Append(std::string& seed, std::uint32_t userCode, const std::uint8_t* payload, std::size_t length) {
    seed += static_cast<char>(userCode);
    seed += static_cast<char>(length & 0xFF);
    seed += static_cast<char>(length >> 8);
    seed.append(reinterpret_cast<const char*>(payload), length);
}

void Append(std::string& seed, std::uint32_t userCode, const std::vector<std::uint8_t>& payload) {
    Append(seed, userCode, payload.data(), payload.size());
}

void Append(std::string& seed, std::uint32_t userCode, const cmsPacketBase& packet) {
    Append(seed, userCode, packet.GetData(), static_cast<std::size_t>(packet.GetDataSize()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::output::SetSink([](platform::output::Stream, std::string_view) {});
        return true;
    }();
    (void)quiet;
    FuzzedChatClient client;
    client.Login(7);
    CommunicationClient comms;
    comms.AttachChatClient(&client);
    ChatMember own;
    own.SetPlayerId(7);
    own.SetName(u"Ada");
    comms.SetOwnMember(own);
    FittedIds fitted;
    for (std::size_t at = 0; at + 3 <= size;) {
        const std::uint32_t userCode = data[at];
        const std::size_t length = std::size_t{data[at + 1]} | std::size_t{data[at + 2]} << 8;
        at += 3;
        const std::size_t taken = std::min({length, size - at, std::size_t{kCmhMaxPayload - 1}});
        client.Feed(userCode, data + at, static_cast<std::int32_t>(taken));
        at += std::min(length, size - at);
        Drain(client, comms, fitted);
    }
    comms.AttachChatClient(nullptr);
    client.Disconnect();
    return 0;
}

// Sessions as our own senders write them: the login result, then a group chat line, a group request and
// a member status, a friend status and a notice, and a chat payload of the longest size; and one of the
// friend payloads as the chat server writes them: the groups, two pages, the statuses and a presence.
std::vector<std::string> KqFuzzSeeds() {
    const ChatSessionKey key{7, 1234, 1, 7, 0};
    ChatMember member;
    member.SetPlayerId(8);
    member.SetName(u"Ben");
    cmsGroupChat chat(key, 7, u"hello");
    chat.AddPlayer(7);
    chat.AddPlayer(8);
    cmsGroupInfo info(key, 2, 8, 7, u"ab");
    info.TryAdd(member);
    cmsGroupUser user(3, key, 8, 1, u"Ben", 7);
    user.AddReceiver(8);
    cmsFriendStatus status(2, FriendRecord{1, 7, 0, 1, {}}, FriendRecord{2, 8, 0, 1, {}});
    OwnFriendData own{1, 7, 1, {}};
    cmsFriendNotice notice(own);
    notice.AddId(8);
    const std::uint8_t accepted[8] = {};
    const std::vector<std::uint8_t> longest(1199, 0x41);

    std::string session;
    Append(session, cms_code::kLoginResult, accepted, sizeof accepted);
    Append(session, cms_code::kGroupChat, chat);
    Append(session, cms_code::kGroupInfo, info);
    Append(session, cms_code::kGroupUser, user);
    Append(session, cms_code::kFriendStatus, status);
    Append(session, cms_code::kFriendNotice, notice);
    Append(session, cms_code::kGroupChat, longest.data(), longest.size());
    using namespace testsupport;
    std::string friends;
    Append(friends, cms_code::kLoginResult, Bytes(8, 0));
    Append(friends, 10, FriendListBytes({0, 1}));
    Append(friends, 11, FriendPageBytes(3, {{8, 3, u"Ann", 1}, {9, 2, u"Bob"}}));
    Append(friends, 11, FriendPageBytes(3, {{10, 1, u"Cid"}}));
    Append(friends, cms_code::kFriendStatus, FriendStatusBytes(2, 11, 1, u"Dan"));
    Append(friends, cms_code::kFriendStatus, FriendStatusBytes(6, 8, 5, u"Ann"));
    Append(friends, cms_code::kFriendStatus, FriendStatusBytes(0x1002, 8, 0, u"Ann"));
    Append(friends, cms_code::kFriendNotice, FriendNoticeBytes(8, 1));
    // Ben (9) invites Ada (7) into a group chat and a party chat, then the members' events about them,
    // and an event for a chat Ada does not hold.
    std::string groups;
    const GroupKeyWords group{9, 500, 1, 9, 0};
    const GroupKeyWords party{9, 501, 2, 9, 0};
    const std::vector<GroupRecord> members = {{9, 4, u"Ben"}, {7, 1, u"Ada"}, {8, 1, u"Ann"}};
    Append(groups, cms_code::kLoginResult, Bytes(8, 0));
    Append(groups, cms_code::kGroupInfo, GroupRequestBytes(group, 7, 9, members, u"ab"));
    Append(groups, cms_code::kGroupInfo, GroupRequestBytes(party, 7, 9, members));
    for (const GroupKeyWords& key : {group, party}) {
        cmsGroupChat line({key.groupId, key.groupTime, key.kind, key.leaderId, key.spare}, 8, u"hi all");
        line.AddPlayer(7);
        Append(groups, cms_code::kGroupChat, line);
    }
    for (const std::uint32_t status : {3u, 5u, 6u, 9u, 7u, 4u, 2u})
        for (const GroupKeyWords& key : {group, party})
            Append(groups, cms_code::kGroupUser,
                   GroupUserBytes(status, key, 8, 2, u"Ann", status == 3 ? 9 : 8));
    Append(groups, 8, GroupUserBytes(0, party, 9, 0, u"", 0));
    Append(groups, cms_code::kGroupUser, GroupUserBytes(5, {1, 2, 1, 1, 0}, 8, 2, u"", 8));
    std::string unopened;
    Append(unopened, cms_code::kGroupChat, chat);
    Append(unopened, 11, longest.data(), 20);
    return {session, unopened, friends, groups};
}
