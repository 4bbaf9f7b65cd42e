/*
 * Copies members field by field and fills them from packet records.
 */
#include "client/comms/ChatMember.h"

void ChatMember::CopyFrom(const ChatMember& other) {
    if (&other == this) return;
    firstWord_ = other.firstWord_;
    SetName(other.Name());
    playerId_ = other.playerId_;
    state_ = other.state_;
}

// Performs no length check, so the caller must supply kRecordSize readable bytes; firstWord_ keeps
// its value.
void ChatMember::SetRecord(const std::uint8_t* record) {
    playerId_ = static_cast<std::int32_t>(chatbytes::Load32(record));
    state_ = static_cast<std::int32_t>(chatbytes::Load32(record + 4));
    name_ = chatbytes::LoadName(record + 8);
}
