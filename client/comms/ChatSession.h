#pragma once
// One open group chat or party chat: the key its participants share (it travels in every group packet),
// its participants and its conversation window. The session owns its members, not its window.
#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

#include "client/comms/ChatMember.h"

class ConversationView;

struct ChatSessionKey {
    static constexpr std::size_t kSize = 20;

    // The opener's player id, the opener's creation stamp, the kind, the leader's player id.
    std::uint32_t GroupId = 0;
    std::uint32_t GroupTime = 0;
    std::uint32_t GroupStatus = 0;
    std::uint32_t LeaderId = 0;
    // Sent with the others, never compared.
    std::uint32_t spare = 0;

    // Stored key against a probe: id, time and kind equal, and every bit of the stored leader id set in
    // the probe's (so a stored leader id of 0 matches any probe).
    bool Matches(const ChatSessionKey& probe) const {
        return GroupId == probe.GroupId && GroupTime == probe.GroupTime && GroupStatus == probe.GroupStatus &&
               (LeaderId & probe.LeaderId) == LeaderId;
    }
    static ChatSessionKey Read(const std::uint8_t* bytes);
    void Write(std::uint8_t* bytes) const;

    bool operator==(const ChatSessionKey&) const = default;
};

// The session kinds, the key's GroupStatus.
enum ChatSessionKind : std::uint32_t {
    kGroupChatSession = 1,
    kPartyChatSession = 2,
};

class ChatSession {
  public:
    static constexpr std::int32_t kMaxMembers = 50;
    static constexpr std::size_t kTextUnits = 256;
    using Members = std::list<std::unique_ptr<ChatMember>>;

    explicit ChatSession(const ChatSessionKey& key) : key_(key) {}

    const ChatSessionKey& Key() const { return key_; }
    std::uint32_t Kind() const { return key_.GroupStatus; }

    ChatMember* FindMember(std::int32_t playerId) const;
    // Null when the session is full (even for a present id); the present member unchanged when its id is
    // there; else a copy appended at the end.
    ChatMember* AddMember(const ChatMember& member);
    // 0 when no member has the id.
    std::int32_t RemoveMember(std::int32_t playerId);
    void RemoveAllMembers() { members_.clear(); }
    const Members& GetMembers() const { return members_; }
    std::int32_t MemberCount() const { return static_cast<std::int32_t>(members_.size()); }

    // The group name the member-list requests carry; nothing writes it yet, so it goes empty.
    std::array<char16_t, kTextUnits> text{};
    // Not owned; null until the manager makes the window.
    ConversationView* window = nullptr;

  private:
    ChatSessionKey key_;
    Members members_;
};
