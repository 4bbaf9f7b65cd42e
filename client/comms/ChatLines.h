#pragma once
// The chat lines of the communication server (notice 0x8005) by kind: local, alliance and team.
#include <cstdint>
#include <string>

void ShowLocalChatLine(std::uint32_t senderId, const std::u16string& text);
void ShowAllianceChatLine(std::uint32_t senderId, const std::u16string& text);
void ShowTeamChatLine(std::uint32_t senderId, const std::u16string& text);
