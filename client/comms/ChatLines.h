#pragma once
// The incoming chat lines, each filtered by the chat word list first: the communication server's lines by
// kind (notice 0x8005: local and alliance lines as balloons and in the journal, team lines in the team
// log) and the group and party chat lines of the chat queue in their sessions' conversation windows.
#include <cstdint>
#include <string>

struct ChatPacketView;
struct ChatSessionKey;

void ShowLocalChatLine(std::uint32_t senderId, const std::u16string& text);
void ShowAllianceChatLine(std::uint32_t senderId, const std::u16string& text);
// Shown only for a member of the own team; with the team log (295) hidden the HUD tells of it.
void ShowTeamChatLine(std::uint32_t senderId, const std::u16string& text);

// A chat-queue line of a group or party chat; the sender of a session not held here is told so (status 9).
void ShowGroupChatPacket(const ChatPacketView& packet);
// The line in the session's window when its sender is a member of the session.
void PostSessionChatLine(const ChatSessionKey& key, std::int32_t senderId, const std::u16string& text);
