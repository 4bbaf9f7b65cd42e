#pragma once
// The friend list's reception: the first routine of the "WatchFriendMessage" TCB. It reads the group
// announcement (code 10) and the pages of the member list (code 11) from the chat client's friend-list
// queue into friend group 0; once group 0 holds as many players as the list's total, the members go to
// the announced groups, the community window is rebuilt, the relations that wait for the player are
// answered or shown, the mutual friends learn that the player is online, and the list is complete (state
// 3). From the next frame on the TCB runs the friend status routine.
#include <vector>

#include "client/comms/CommunicationClient.h"
#include "client/comms/cmh/cmhUdpCommon.h"

// The TCB routine over the one communication client.
void WatchFriendMessage();
// One frame of it on a client: every record popped and dispatched, then the queue swapped; true once
// the list is complete.
bool DrainFriendListQueue(CommunicationClient& client);

// Code 10 to OnFriendList, 11 to OnFriendMemberList; other codes are dropped.
void DispatchFriendListPacket(CommunicationClient& client, const CmhRecvDataBase& record);
void OnFriendList(CommunicationClient& client, const CmhRecvDataBase& record);
void OnFriendMemberList(CommunicationClient& client, const CmhRecvDataBase& record);

// A page's records into group 0: every one with group bits 1 and condition 2 for status 1, else 0; a
// player group 0 holds already keeps its entry.
void AddMemberListEntries(FriendGroupSet& groups, const std::vector<MemberEntryData>& records);
// The entry into every announced group its group bits name.
void SpreadEntryToGroups(FriendGroupSet& groups, const MemberEntry& entry);
void SpreadAllEntriesToGroups(FriendGroupSet& groups, const std::vector<MemberEntry>& entries);

// The community window's friend list rebuilt, when the window exists.
void RefreshCommunityFriendList();
