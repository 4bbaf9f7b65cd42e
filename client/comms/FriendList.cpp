/*
 * Receives the friend list in two stages: the announcement marks which groups exist, then member
 * pages fill group 0 until it reaches the announced total. On that page the entries are spread to
 * the marked groups, the waiting relations are handled and the state becomes complete. That state
 * is what makes WatchFriendMessage hand its TCB over to the friend status routine. The marks must
 * be set before the last page, because spreading skips a group that is not announced.
 */
#include "client/comms/FriendList.h"

#include <string>

#include "client/comms/FriendPayloads.h"
#include "client/comms/FriendStatus.h"
#include "client/comms/PayloadWindow.h"
#include "client/comms/cmsClientEx.h"
#include "client/core/CommunityPort.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/OptionSettings.h"
#include "qn/task/QnTask.h"
#include "serial/DumpPrint.h"

namespace {

// The community option; off without the settings.
bool CommunityEnabled() {
    const OptionSettings* options = GetOptionSettings();
    return options && options->enableCommunity != 0;
}

constexpr std::uint32_t kFriendList = 10;
constexpr std::uint32_t kMemberList = 11;
constexpr std::uint32_t kGroupOneBit = 1;

}  // namespace

void WatchFriendMessage() {
    // The new routine is stored only after the drain has ended, so records popped in this run
    // still go through the list handlers, even those behind the completing page.
    if (DrainFriendListQueue(GetCommunicationClient())) QnCurrentTcb()->routine = WatchFriendStatusRoutine;
}

bool DrainFriendListQueue(CommunicationClient& client) {
    CmhRecvDataBase record;
    while (client.Chat().PopFriendListMessage(record)) DispatchFriendListPacket(client, record);
    client.Chat().SwapFriendListQueue();
    return client.FriendGroups().IsComplete();
}

void DispatchFriendListPacket(CommunicationClient& client, const CmhRecvDataBase& record) {
    switch (record.GetUserCode()) {
        case kFriendList:
            OnFriendList(client, record);
            break;
        case kMemberList:
            OnFriendMemberList(client, record);
            break;
        default:
            break;
    }
}

void OnFriendList(CommunicationClient& client, const CmhRecvDataBase& record) {
    const auto groups = ReadFriendList(record.Payload(), PayloadLengthOf(record));
    // A packet that cannot be read leaves both the marks and the state as they were.
    if (!groups) return;
    DumpPrint("--------------------- cmsFriendList ---------------------\n");
    FriendGroupSet& set = client.FriendGroups();
    // Indexes other than 0 and 1 are refused by the set.
    for (const FriendGroupAnnouncement& group : *groups) set.MarkAnnounced(group.index);
    set.SetState(FriendGroupSet::kStateAnnounced);
}

void OnFriendMemberList(CommunicationClient& client, const CmhRecvDataBase& record) {
    const auto page = ReadFriendMemberPage(record.Payload(), PayloadLengthOf(record));
    if (!page) return;
    FriendGroupSet& groups = client.FriendGroups();
    AddMemberListEntries(groups, page->members);
    // Complete once group 0 holds as many distinct players as the list has, on whatever page.
    if (static_cast<std::uint32_t>(groups.MemberCount()) < page->total) return;

    std::vector<MemberEntry> entries;
    groups.CopyMembers(0, entries);
    // Works from the copy of group 0, and must follow the full count so that each friend is
    // spread, not just those of the last page.
    SpreadAllEntriesToGroups(groups, entries);
    RefreshCommunityFriendList();
    std::vector<std::int32_t> mutual;
    for (const MemberEntry& entry : entries) {
        const std::u16string name(chatbytes::TextOf(entry.data.name));
        switch (entry.data.status) {
            case friend_status::kAddedPlayer:
                // With the community option off the player is not asked: the request is refused at
                // once.
                if (!CommunityEnabled())
                    client.SendFriendRefuse(entry);
                else
                    MessageBoxPort::Get().ShowConfirmAddedToFriendList(name, entry.data.playerId);
                break;
            case friend_status::kMutual:
                // Gathered first, so that one notice serves all mutual friends; with none, no
                // notice is sent.
                mutual.push_back(static_cast<std::int32_t>(entry.data.playerId));
                break;
            case friend_status::kRemovedPlayer:
                MessageBoxPort::Get().ShowMsgRemovedFromFriendList(name, entry.data.playerId);
                break;
            default:
                break;
        }
    }
    if (!mutual.empty()) client.SendOnlineNotice(mutual);
    // Set last: DrainFriendListQueue reads this state once its queue is empty.
    groups.SetState(FriendGroupSet::kStateComplete);
}

void AddMemberListEntries(FriendGroupSet& groups, const std::vector<MemberEntryData>& records) {
    for (const MemberEntryData& record : records) {
        // Each record starts from condition 0: a status other than 1, 2 or 3 keeps 0, never the
        // previous record's.
        MemberEntry scratch;
        scratch.data = record;
        // Replaces the bits that came with the record, so each friend of the list is bound for
        // group 1, whatever the server sent. It has to follow the copy of the data, which would
        // overwrite it.
        scratch.data.groupBits = kGroupOneBit;
        scratch.condition = record.status == friend_status::kOwnRequest ? friend_condition::kRequestPending
                                                                        : friend_condition::kUnknown;
        groups.AddMember(0, scratch);
    }
}

void SpreadEntryToGroups(FriendGroupSet& groups, const MemberEntry& entry) {
    std::vector<std::int32_t> indexes;
    // Bits 1 give index 1, and the entry goes there if group 1 is announced. Bits 6 give 2 and 3,
    // which IsAnnounced answers with 0, so nothing is added.
    FriendGroupSet::GroupBitsToIndexes(entry.data.groupBits, indexes);
    for (std::int32_t group : indexes)
        if (groups.IsAnnounced(group)) groups.AddMember(group, entry);
}

void SpreadAllEntriesToGroups(FriendGroupSet& groups, const std::vector<MemberEntry>& entries) {
    for (const MemberEntry& entry : entries) SpreadEntryToGroups(groups, entry);
}

void RefreshCommunityFriendList() {
    if (CommunityPort::Get().HasCommunityWindow()) CommunityPort::Get().RefreshFriendList();
}
