/*
 * Keeps the friend groups in step with the server once the list is complete: it drains the friend
 * queue, sorts status messages by section, and applies presence notices. Most handlers change
 * group 0 first and go on to group 1 and the community window only if the player was found there,
 * so messages about strangers have no effect. Some relations need the player's word, and those
 * open a message box instead. The functions at the end serve callers outside the queue, and work
 * on the same groups of the one communication client.
 */
#include "client/comms/FriendStatus.h"

#include <string>

#include "client/comms/FriendList.h"
#include "client/comms/PayloadWindow.h"
#include "client/comms/cmsClientEx.h"
#include "client/core/CommunityPort.h"
#include "client/core/MessageBoxPort.h"
#include "platform/resources/StringTable.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kFriendStatusCode = 12;
constexpr std::uint32_t kFriendNoticeCode = 14;
constexpr std::uint32_t kFirstErrorText = 295;

std::u16string NameOf(const MemberEntryData& member) {
    return std::u16string(chatbytes::TextOf(member.name));
}

FriendGroupSet& Groups() { return GetCommunicationClient().FriendGroups(); }

}  // namespace

// Never stores another routine, so the TCB stays here until ChatWaitGameLogin sets it back after a
// reconnect.
void WatchFriendStatusRoutine() { DrainFriendQueue(GetCommunicationClient()); }

void DrainFriendQueue(CommunicationClient& client) {
    CmhRecvDataBase record;
    while (client.Chat().PopFriendMessage(record)) DispatchFriendStatusPacket(client, record);
    client.Chat().SwapFriendQueue();
}

void DispatchFriendStatusPacket(CommunicationClient& client, const CmhRecvDataBase& record) {
    switch (record.GetUserCode()) {
        case kFriendStatusCode:
            OnFriendStatus(client, record);
            break;
        case kFriendNoticeCode:
            OnFriendNotice(client, record);
            break;
        default:
            break;
    }
}

void OnFriendStatus(CommunicationClient& client, const CmhRecvDataBase& record) {
    const auto status = ReadFriendStatus(record.Payload(), PayloadLengthOf(record));
    if (!status) return;
    // Handlers get the destination, which is the other party; the source entry is not used.
    const MemberEntryData& member = status->destination;
    switch (status->section) {
        case friend_section::kAdded:
            OnFriendAdded(client, member);
            break;
        case friend_section::kRemoved:
            OnFriendRemoved(client, member);
            break;
        case friend_section::kAccepted:
            OnFriendAccepted(client, member);
            break;
        case friend_section::kRefused:
            OnFriendRefused(client, member);
            break;
        case friend_section::kChanged:
            OnFriendStatusChanged(client, member);
            break;
        default:
            // Sections in the error range share one handler; a section that is neither named above
            // nor in the range is dropped.
            if (status->section >= friend_section::kFirstError &&
                status->section <= friend_section::kLastError)
                ShowFriendError(status->section);
            break;
    }
}

void OnFriendAdded(CommunicationClient& client, const MemberEntryData& member) {
    FriendGroupSet& groups = client.FriendGroups();
    MemberEntry entry;
    entry.data = member;
    entry.condition = friend_condition::kUnknown;
    // Spread only if group 0 took the entry as new. Here the group bits are the server's own,
    // unlike in the list reception, which sets them to 1.
    if (groups.AddMember(0, entry)) SpreadEntryToGroups(groups, entry);
    const std::uint32_t id = member.playerId;
    if (member.status == friend_status::kOwnRequest) {
        // Also reaches a player who was in group 0 before this message, whose stored entry the
        // insertion left alone. Group 1 is changed without a test, as the friend need not be in
        // it.
        if (groups.HasMember(id) && groups.ChangeMemberCondition(id, friend_condition::kRequestPending))
            groups.ChangeGroup1MemberCondition(id, friend_condition::kRequestPending);
        RefreshCommunityFriendList();
    } else if (member.status == friend_status::kAddedPlayer) {
        MessageBoxPort::Get().ShowConfirmAddedToFriendList(NameOf(member), id);
    }
}

void OnFriendRemoved(CommunicationClient& client, const MemberEntryData& member) {
    FriendGroupSet& groups = client.FriendGroups();
    // Group 0 decides: if the player is not there, neither group 1 nor the window is touched.
    if (!groups.RemoveMember(member.playerId)) return;
    groups.RemoveGroup1Member(member.playerId);
    RefreshCommunityFriendList();
}

void OnFriendAccepted(CommunicationClient& client, const MemberEntryData& member) {
    // An acceptance counts only with the mutual status; any other leaves the groups as they are
    // and sends nothing.
    if (member.status != friend_status::kMutual) return;
    FriendGroupSet& groups = client.FriendGroups();
    const std::uint32_t id = member.playerId;
    if (!groups.HasMember(id) || !groups.SetMemberStatus(id, friend_status::kMutual)) return;
    // Tells the new friend that the player is online, after group 0 has taken the mutual status.
    client.SendOnlineNoticeTo(static_cast<std::int32_t>(id));
    groups.SetGroup1MemberStatus(id, friend_status::kMutual);
    RefreshCommunityFriendList();
}

void OnFriendRefused(CommunicationClient& client, const MemberEntryData& member) {
    MemberEntry found;
    // The box takes its name and id from the stored entry, not from the message, and a player not
    // in group 0 gets no box.
    if (!client.FriendGroups().GetMember(member.playerId, found)) return;
    // The entry stays in the groups until the player has read the box.
    MessageBoxPort::Get().ShowMsgFriendRequestRefused(NameOf(found.data), found.data.playerId);
}

void OnFriendStatusChanged(CommunicationClient& client, const MemberEntryData& member) {
    FriendGroupSet& groups = client.FriendGroups();
    MemberEntry found;
    // Serves only as a test that the player is a friend; the name and status used below come from
    // the message.
    if (!groups.GetMember(member.playerId, found)) return;
    // Group 0 keeps the status it has.
    groups.SetGroup1MemberStatus(member.playerId, member.status);
    switch (member.status) {
        case friend_status::kMutual:
            RefreshCommunityFriendList();
            break;
        case friend_status::kRemovedPlayer:
            MessageBoxPort::Get().ShowMsgRemovedFromFriendList(NameOf(member), member.playerId);
            break;
        case friend_status::kOnline:
            client.SendOnlineNoticeTo(static_cast<std::int32_t>(member.playerId));
            break;
        default:
            break;
    }
}

void ShowFriendError(std::uint32_t section) {
    // Texts follow the sections one for one: kFirstError takes text 295, the section after it 296.
    // The section number is also handed to the text as its format argument, and an empty text
    // shows no box.
    const std::u16string format(
        platform::StringTable::Program().Find(kFirstErrorText + (section - friend_section::kFirstError)));
    if (format.empty()) return;
    MessageBoxPort::Get().ShowPlainMessageBox(
        platform::WideFormatString(format.c_str(), static_cast<std::int32_t>(section)));
}

void OnFriendNotice(CommunicationClient& client, const CmhRecvDataBase& record) {
    const auto notice = ReadFriendNotice(record.Payload(), PayloadLengthOf(record));
    // The test of notice comes first, since the section can be read only if the packet was.
    if (notice && notice->section == friend_section::kPresence) OnFriendPresence(client, *notice);
}

void OnFriendPresence(CommunicationClient& client, const FriendNoticePayload& notice) {
    FriendGroupSet& groups = client.FriendGroups();
    const std::uint32_t id = notice.playerId;
    MemberEntry found;
    // Strangers' presence is ignored.
    if (!groups.GetMember(id, found)) return;
    // A friend who comes online before the player has answered learns that the player is online too.
    if (found.condition == friend_condition::kUnknown)
        client.SendOnlineNoticeTo(static_cast<std::int32_t>(id));
    // The presence becomes the condition itself. After an online notice it is 1, so the next
    // notice gets no answer from the test above; an offline notice puts it to 0, the unknown
    // condition, and the next one is answered again. The copy in found still has the condition
    // from before this change.
    if (!groups.HasMember(id) || !groups.ChangeMemberCondition(id, notice.presence)) return;
    groups.ChangeGroup1MemberCondition(id, notice.presence);
    RefreshCommunityFriendList();
}

bool FindFriendEntry(std::uint32_t playerId, MemberEntry& out) {
    return Groups().GetMember(playerId, out) != 0;
}

// Changes group 0 alone; a caller that wants both groups to agree must call
// SetFriendStatusInGroup1 as well.
bool SetFriendStatusInGroup0(std::uint32_t playerId, std::uint32_t status) {
    return Groups().SetMemberStatus(playerId, status) != 0;
}

bool SetFriendStatusInGroup1(std::uint32_t playerId, std::uint32_t status) {
    return Groups().SetGroup1MemberStatus(playerId, status) != 0;
}

std::int32_t RequestFriendRemoval(const MemberEntry& entry) {
    // Only sends the request: the entry stays in the groups until a removal message reaches
    // OnFriendRemoved.
    return GetCommunicationClient().SendFriendRemove(entry);
}

void SendOfflineNoticeToFriends() {
    std::vector<MemberEntry> friends;
    // Reads group 0, so it must run before the groups are reset and while the chat connection can
    // still send, as CommunicationTaskEnd does. Friends who are not mutual are left out, and with
    // no mutual friend nothing is sent.
    Groups().CopyMembers(0, friends);
    std::vector<std::int32_t> mutual;
    for (const MemberEntry& entry : friends)
        if (entry.data.status == friend_status::kMutual)
            mutual.push_back(static_cast<std::int32_t>(entry.data.playerId));
    if (!mutual.empty()) GetCommunicationClient().SendOfflineNotice(mutual);
}

void ClearCommunityWindowList(std::vector<MemberEntry>& list) {
    const CommunityPort& community = CommunityPort::Get();
    if (!community.HasCommunityWindow()) return;
    // Rebuilt from the window's chosen ids in their order, dropping those no longer in group 0:
    // chosen 5, 9 and 12 with 9 gone gives the entries of 5 and 12. Without a window the list
    // keeps its content.
    list.clear();
    for (std::uint32_t id : community.ChosenPlayerIds()) {
        MemberEntry entry;
        if (FindFriendEntry(id, entry)) list.push_back(entry);
    }
}

void ResetFriendLists() {
    if (CommunityPort::Get().HasCommunityWindow()) CommunityPort::Get().ResetFriendList();
    // This also clears the announcement marks and the state, so entries can reach group 1 by
    // spreading only after a new announcement.
    Groups().Reset();
}
