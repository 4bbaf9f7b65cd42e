#pragma once
// One participant of a group or party chat, kept by value in the chat sessions, the conversation windows'
// lists and the chat commands.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "client/comms/ChatBytes.h"

class ChatMember {
  public:
    // The group-chat receiver's record: player id, state, name (32 UTF-16 units).
    static constexpr std::size_t kRecordSize = 8 + 2 * kChatNameUnits;
    static constexpr std::int32_t kNoPlayer = -1;
    static constexpr std::int32_t kDefaultState = 2;

    ChatMember() = default;
    ChatMember(const ChatMember& other) { CopyFrom(other); }
    ChatMember& operator=(const ChatMember& other) {
        CopyFrom(other);
        return *this;
    }

    void Reset() { *this = ChatMember(); }
    // The first word, the name's text (the rest of the name zeroed), player id and state.
    void CopyFrom(const ChatMember& other);
    // At most 31 characters; a longer text is cut.
    void SetName(std::u16string_view text) { name_ = chatbytes::Terminated<kChatNameUnits>(text); }
    void SetPlayerId(std::int32_t id) { playerId_ = id; }
    void SetState(std::int32_t state) { state_ = state; }
    // Player id, state and name from kRecordSize bytes of a packet; the name always ends terminated.
    void SetRecord(const std::uint8_t* record);

    std::int32_t GetPlayerId() const { return playerId_; }
    const char16_t* GetName() const { return name_.data(); }
    std::u16string_view Name() const { return chatbytes::TextOf(name_); }
    std::int32_t GetState() const { return state_; }
    // Travels with the member; nothing here sets it.
    std::uint32_t GetFirstWord() const { return firstWord_; }

  private:
    std::uint32_t firstWord_ = 0;
    std::int32_t playerId_ = kNoPlayer;
    std::int32_t state_ = kDefaultState;
    ChatName name_{};
};
