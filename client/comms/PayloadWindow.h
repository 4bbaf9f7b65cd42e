#pragma once
// The bytes a payload reader may look at: the payload cut to the packet buffer it is read into, with the
// bounds checks every chat payload reader makes before it reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "client/comms/ChatBytes.h"
#include "client/comms/cmh/cmhUdpCommon.h"

// The payload's length as the record holds it, never below 0.
inline std::size_t PayloadLengthOf(const CmhRecvDataBase& record) {
    return static_cast<std::size_t>(std::max(record.PayloadLength(), 0));
}

struct PayloadWindow {
    const std::uint8_t* bytes;
    std::size_t size;

    PayloadWindow(const std::uint8_t* payload, std::size_t length, std::size_t room)
        : bytes(payload), size(payload ? std::min(length, room) : 0) {}
    bool Holds(std::size_t at, std::size_t count) const { return at <= size && count <= size - at; }
    std::uint32_t Word(std::size_t at) const { return chatbytes::Load32(bytes + at); }

    // The name from its first unit to its terminator, which must lie before the end; the name keeps at
    // most 31 units. The bytes the name takes with its terminator, or nothing.
    std::optional<std::size_t> Name(std::size_t at, std::size_t end, ChatName& name) const {
        name = {};
        for (std::size_t unit = 0; at + 2 * unit + 2 <= end; ++unit) {
            const char16_t c = chatbytes::Load16(bytes + at + 2 * unit);
            if (c == 0) return 2 * (unit + 1);
            if (unit + 1 < kChatNameUnits) name[unit] = c;
        }
        return std::nullopt;
    }
};
