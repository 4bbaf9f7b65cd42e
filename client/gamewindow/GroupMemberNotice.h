#pragma once

class CommunicationClient;
struct GroupUserPayload;

// The chat server's notice that a member was dropped from a chat (group message kind 8, read like a group
// user packet: the chat's key and the member's player id). The member leaves the session; the session's
// conversation shows that the member left (states 2 and 4) or declined (state 1) and its member list
// anew. When the member was a party chat's leader, the conversation also shows that the chat was deleted
// and the session closes, the window kept. No session, or no such member: nothing.
void OnGroupMemberNotice(CommunicationClient& client, const GroupUserPayload& notice);
