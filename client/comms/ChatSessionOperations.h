#pragma once
// The operations on one chat session, given its key: between the received group packets, the chat windows
// and commands, and the sessions of a communication client. They add, update and remove members, write
// lines and the member list into the session's conversation window, open the window when the player
// joins and close the session with or without its window. Each looks the session up first and, when no
// session has the key, changes nothing and answers 0 (or null).
#include <cstdint>
#include <string_view>
#include <vector>

#include "client/comms/ChatMember.h"
#include "client/comms/ChatSession.h"
#include "client/comms/ChatSessionTexts.h"

class CommunicationClient;

// Member operations. The out member is a copy taken before the change (so it keeps the old state).
std::int32_t FindSessionMember(CommunicationClient& client, const ChatSessionKey& key, std::int32_t playerId,
                               ChatMember& out);
// Added when new, every field overwritten when present; 0 also for a kind other than 1 and 2 or a full
// session.
std::int32_t UpdateSessionMember(CommunicationClient& client, const ChatSessionKey& key,
                                 const ChatMember& member);
std::int32_t RemoveSessionMember(CommunicationClient& client, const ChatSessionKey& key,
                                 std::int32_t playerId, ChatMember& out);
std::int32_t SetSessionMemberState(CommunicationClient& client, const ChatSessionKey& key,
                                   std::int32_t playerId, std::int32_t state, ChatMember& out);
// The members of a group request, in order; a member already present stays as it is.
std::int32_t AddRequestMembers(CommunicationClient& client, const ChatSessionKey& key,
                               const std::vector<ChatMember>& members);
// A session (with its window, hidden) for a key none has; 1 when a session has the key afterwards.
std::int32_t CreateRequestedSession(CommunicationClient& client, const ChatSessionKey& key);
// A member gone from the session: removed, the line of its old state in the window (the lines chosen as
// the caller says), the member list anew. 1 when the session held the member.
std::int32_t RemoveDepartedMember(CommunicationClient& client, const ChatSessionKey& key,
                                  std::int32_t playerId, DepartureLines lines = {});
// The same for a member who left; when that was a party chat's leader, the party ends too: the deleted
// line last and the session closed, its window kept.
void RemoveLeavingMember(CommunicationClient& client, const ChatSessionKey& key, std::int32_t playerId,
                         DepartureLines lines = {});

// Window operations.
// The window's member list anew: the own name first, then every other member taking part or inviting
// (states 2 and 4), and the count of them all. The session, or null.
ChatSession* RefreshChatSessionWindow(CommunicationClient& client, const ChatSessionKey& key);
// A non-empty line into the session's window; 0 when nothing was appended.
std::int32_t AppendSessionText(CommunicationClient& client, const ChatSessionKey& key,
                               std::u16string_view text);
// The player joins: the join goes to the other members (the own member in state 2), and the window comes
// up with its controls on (a party chat's invitation control off), emptied, its member list filled, in
// front.
void OpenChatSessionWindow(CommunicationClient& client, const ChatSessionKey& key);
// Close-window 1: the window closes with the session. Otherwise it stays open, the text (when given) as its
// last line, its controls off and its link to the session cleared. The session goes in both cases.
std::int32_t CloseChatSession(CommunicationClient& client, const ChatSessionKey& key,
                              std::int32_t closeWindow, std::u16string_view text = {});
void CloseSessionAndWindow(CommunicationClient& client, ChatSession& session, std::int32_t closeWindow,
                           std::u16string_view text);
// The decline goes to the other members (the own member in state 3).
void DeclineChatSession(CommunicationClient& client, const ChatSessionKey& key);
// The option "EnablePartyChat"; off without the settings.
bool IsPartyChatEnabled();
