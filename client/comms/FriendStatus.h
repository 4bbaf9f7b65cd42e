#pragma once
// The friend status handling: the second routine of the "WatchFriendMessage" TCB. It reads the friend
// statuses (code 12: additions, removals, acceptances, refusals, relation changes, errors) and the
// presence notices (code 14) from the chat client's friend queue, keeps the two friend groups and the
// community window up to date and opens the boxes that ask or tell the player something. Beside it the
// small friend operations the windows, the boxes' answers and the logout call. A friend is known by its
// player id.
#include <cstdint>
#include <vector>

#include "client/comms/CommunicationClient.h"
#include "client/comms/FriendPayloads.h"
#include "client/comms/cmh/cmhUdpCommon.h"

// The relation status of a friend entry as the server reports it.
namespace friend_status {
// The player asked to add this member; the answer is pending.
inline constexpr std::uint32_t kOwnRequest = 1;
// This member added the player and waits for the player's answer.
inline constexpr std::uint32_t kAddedPlayer = 2;
inline constexpr std::uint32_t kMutual = 3;
inline constexpr std::uint32_t kOnline = 4;
// This member removed the player.
inline constexpr std::uint32_t kRemovedPlayer = 5;
}  // namespace friend_status

// The presence the client tracks for a friend.
namespace friend_condition {
inline constexpr std::int32_t kUnknown = 0;
inline constexpr std::int32_t kOnline = 1;
inline constexpr std::int32_t kRequestPending = 2;
}  // namespace friend_condition

// The sections of a friend status packet.
namespace friend_section {
inline constexpr std::uint32_t kAdded = 2;
inline constexpr std::uint32_t kRemoved = 3;
inline constexpr std::uint32_t kAccepted = 4;
inline constexpr std::uint32_t kRefused = 5;
inline constexpr std::uint32_t kChanged = 6;
inline constexpr std::uint32_t kFirstError = 0x1002;
inline constexpr std::uint32_t kLastError = 0x1008;
inline constexpr std::uint32_t kPresence = 8;
}  // namespace friend_section

// The TCB routine over the one communication client.
void WatchFriendStatusRoutine();
// One frame of it on a client: every record popped and dispatched, then the queue swapped.
void DrainFriendQueue(CommunicationClient& client);

// Code 12 to OnFriendStatus, 14 to OnFriendNotice; the others sharing the queue (9, 13) are dropped.
void DispatchFriendStatusPacket(CommunicationClient& client, const CmhRecvDataBase& record);
void OnFriendStatus(CommunicationClient& client, const CmhRecvDataBase& record);
// The section handlers, each on the destination record: the member is the player it describes.
void OnFriendAdded(CommunicationClient& client, const MemberEntryData& member);
void OnFriendRemoved(CommunicationClient& client, const MemberEntryData& member);
void OnFriendAccepted(CommunicationClient& client, const MemberEntryData& member);
void OnFriendRefused(CommunicationClient& client, const MemberEntryData& member);
void OnFriendStatusChanged(CommunicationClient& client, const MemberEntryData& member);
// Sections 0x1002 to 0x1008: text 295 + (section - 0x1002) with the section's number, in an OK box.
void ShowFriendError(std::uint32_t section);
void OnFriendNotice(CommunicationClient& client, const CmhRecvDataBase& record);
void OnFriendPresence(CommunicationClient& client, const FriendNoticePayload& notice);

// The operations on the one communication client's friends.
// The group-0 entry of the player id, copied out; false when group 0 has none.
bool FindFriendEntry(std::uint32_t playerId, MemberEntry& out);
// The member status of the player id in friend group 0 or 1; false when that group has no such player.
bool SetFriendStatusInGroup0(std::uint32_t playerId, std::uint32_t status);
bool SetFriendStatusInGroup1(std::uint32_t playerId, std::uint32_t status);
// Section 3 (removal) for the entry.
std::int32_t RequestFriendRemoval(const MemberEntry& entry);
// The presence notice 0 to every entry of group 0 with status 3; none: nothing is sent.
void SendOfflineNoticeToFriends();
// When the community window exists: the list emptied and filled with the group-0 entries of the friends
// chosen in the window (those group 0 does not hold are skipped); without it the list stays as it was.
void ClearCommunityWindowList(std::vector<MemberEntry>& list);
// The community window's list reset when it exists, then the friend groups (both empty, state 0).
void ResetFriendLists();
