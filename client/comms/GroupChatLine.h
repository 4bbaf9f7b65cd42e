#pragma once
// The one bounded reader of a group chat line as the chat queue brings it (payload word 0 equal to 3):
// the session key at +4 to +20, the sender at +24, the text at +36. It looks at no more than the 948 bytes
// a group chat packet holds and reads the text only up to its terminator inside them, at most 255
// characters; the text size and recipient words are not needed to show the line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "client/comms/ChatSession.h"

struct GroupChatLine {
    static constexpr std::size_t kPacketRoom = 948;
    static constexpr std::size_t kTextOffset = 36;
    static constexpr std::size_t kMaxTextLength = 255;

    ChatSessionKey key;
    std::int32_t senderId = 0;
    std::u16string text;
};

// None for a payload too short for the words before the text.
std::optional<GroupChatLine> ReadGroupChatLine(const std::uint8_t* payload, std::size_t size);
