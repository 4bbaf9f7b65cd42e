/*
 * Copies the session key, sender and text of one group chat line out of a raw payload, after
 * capping the size at kPacketRoom.
 */
#include "client/comms/GroupChatLine.h"

#include <algorithm>

#include "client/comms/ChatBytes.h"

std::optional<GroupChatLine> ReadGroupChatLine(const std::uint8_t* payload, std::size_t size) {
    const std::size_t copied = std::min(size, GroupChatLine::kPacketRoom);
    // A payload of exactly 36 bytes is accepted, and LoadText is then given a length of 0.
    if (!payload || copied < GroupChatLine::kTextOffset) return std::nullopt;
    GroupChatLine line;
    line.key = {chatbytes::Load32(payload + 4), chatbytes::Load32(payload + 8),
                chatbytes::Load32(payload + 12), chatbytes::Load32(payload + 16),
                chatbytes::Load32(payload + 20)};
    line.senderId = static_cast<std::int32_t>(chatbytes::Load32(payload + 24));
    line.text = chatbytes::LoadText(payload + GroupChatLine::kTextOffset, copied - GroupChatLine::kTextOffset,
                                    GroupChatLine::kMaxTextLength);
    return line;
}
