#pragma once
// One entry of the friend list as the chat server sends it, and the presence the client tracks for it.
#include <cstddef>
#include <cstdint>

#include "client/comms/ChatBytes.h"

// The member data: the 80 bytes that travel in friend packets, in this order.
struct MemberEntryData {
    static constexpr std::size_t kSize = 16 + 2 * kChatNameUnits;

    std::uint32_t userId = 0;
    std::uint32_t playerId = 0;
    // Bit i-1 set: the friend belongs to friend group i (i = 1 to 31).
    std::uint32_t groupBits = 0;
    std::uint32_t status = 0;
    ChatName name{};

    MemberEntryData() = default;
    // Every copy ends the name with a terminator, whatever the source held.
    MemberEntryData(const MemberEntryData& other) { *this = other; }
    MemberEntryData& operator=(const MemberEntryData& other) {
        userId = other.userId;
        playerId = other.playerId;
        groupBits = other.groupBits;
        status = other.status;
        name = other.name;
        name[kChatNameUnits - 1] = 0;
        return *this;
    }

    static MemberEntryData Read(const std::uint8_t* bytes) {
        MemberEntryData data;
        data.userId = chatbytes::Load32(bytes);
        data.playerId = chatbytes::Load32(bytes + 4);
        data.groupBits = chatbytes::Load32(bytes + 8);
        data.status = chatbytes::Load32(bytes + 12);
        data.name = chatbytes::LoadName(bytes + 16);
        return data;
    }
    void Write(std::uint8_t* bytes) const {
        chatbytes::Store32(bytes, userId);
        chatbytes::Store32(bytes + 4, playerId);
        chatbytes::Store32(bytes + 8, groupBits);
        chatbytes::Store32(bytes + 12, status);
        chatbytes::StoreName(bytes + 16, name);
    }
};

struct MemberEntry {
    MemberEntryData data;
    // The friend's presence as the client tracks it; 0 until the server has answered for it.
    std::int32_t condition = 0;
};
