#pragma once
// The group chat receiver: the group and party chats are run by their members, who send each other the
// invitation with its member list (code 5) and every join, decline, leave and state change (code 6) as
// chat packets through the chat server; the chat server tells of a member it dropped (code 8). The
// "WatchGroupMessage" TCB (CommunicationTask.h) drains the chat client's group queue every frame and
// applies each packet to the sessions of the one communication client.
//
// A status packet acts only when it comes from a member of the session (the sender at offset 96) other
// than the own player, whose client never sends itself one; the statuses each member sends about itself
// (6 joined, 7 declined, 9 absent) only when the member concerned is that sender; a party chat's deletion
// only from its leader. Stamping the sender is the chat server's business: these checks keep one
// member's client from speaking for another.
#include "client/comms/CommunicationClient.h"
#include "client/comms/GroupPayloads.h"
#include "client/comms/cmh/cmhUdpCommon.h"

// One frame of the watcher on a client: every record popped and dispatched, then the queue swapped.
void DrainGroupQueue(CommunicationClient& client);
// Code 5 to OnGroupRequest, 6 to OnGroupUserPacket, 8 to the member notice of the conversation windows;
// code 7, which shares the queue, and packets that do not fit are dropped.
void DispatchGroupPacket(CommunicationClient& client, const CmhRecvDataBase& record);

// An invitation: the session (made when new, its window hidden) gets the members it does not hold. A new
// group chat is joined at once and its window shown; for a new party chat the player is asked, unless
// party chat is off or four party chats are open, when it is declined. A new session whose inviter
// (group chat) or leader (party chat) is not among its members is removed with its window.
void OnGroupRequest(CommunicationClient& client, const GroupRequestPayload& request);
// A member event: one in the own player's name is dropped, an unknown session gets the absence reply
// (never for an absence reply itself), a known one the handler of the chat status.
void OnGroupUserPacket(CommunicationClient& client, const GroupUserPayload& packet);

// The chat-status handlers, each given the stored key of a session that exists and a packet whose sender
// passed the checks.
void OnGroupDeleted(CommunicationClient& client, const ChatSessionKey& key, const GroupUserPayload& packet);
void OnGroupMemberAnnounced(CommunicationClient& client, const ChatSessionKey& key,
                            const GroupUserPayload& packet);
void OnGroupMemberLeft(CommunicationClient& client, const ChatSessionKey& key,
                       const GroupUserPayload& packet);
void OnGroupMemberState(CommunicationClient& client, const ChatSessionKey& key,
                        const GroupUserPayload& packet);
void OnGroupMemberJoined(CommunicationClient& client, const ChatSessionKey& key,
                         const GroupUserPayload& packet);
void RecvGroupChatRequestCancel(CommunicationClient& client, const ChatSessionKey& key,
                                const GroupUserPayload& packet);
void OnGroupMemberAbsent(CommunicationClient& client, const ChatSessionKey& key,
                         const GroupUserPayload& packet);
