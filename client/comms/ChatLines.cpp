#include "client/comms/ChatLines.h"

// First versions: the balloons, the journal and the team log take the lines once they are built.
void ShowLocalChatLine(std::uint32_t, const std::u16string&) {}
void ShowAllianceChatLine(std::uint32_t, const std::u16string&) {}
void ShowTeamChatLine(std::uint32_t, const std::u16string&) {}
